# Go client module tests (go vet, go build, go test on the generated Go files).
include(${CMAKE_CURRENT_LIST_DIR}/go_module/tests.cmake)

# A Node test of this folder: FOLDER/run.sh given the plug-in, protoc, node
# and the node_modules of tests/e2e.
function(apikit_gen_node_test name folder)
  apikit_node_test(${name}
    bash ${CMAKE_CURRENT_LIST_DIR}/${folder}/run.sh $<TARGET_FILE:protoc-gen-apikit>
    ${PROTOC_EXECUTABLE} ${NODE_EXECUTABLE} ${APIKIT_NODE_MODULES})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

# ts_types: the golden types.ts files type-checked with tsc (strict), and
# the validators of ts_types_node/order.proto run in Node.
if(NODE_EXECUTABLE)
  file(GLOB ts_types_goldens CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/golden/expected/*/ts/types.ts)
  foreach(golden ${ts_types_goldens})
    get_filename_component(ts_dir ${golden} DIRECTORY)
    get_filename_component(run_dir ${ts_dir} DIRECTORY)
    get_filename_component(run ${run_dir} NAME)
    apikit_node_test(ts_types_tsc_${run}
      ${NODE_EXECUTABLE} ${APIKIT_NODE_MODULES}/.bin/tsc --strict --noEmit --target ES2022 ${golden})
  endforeach()
  apikit_gen_node_test(ts_types_node_validators ts_types_node)
endif()

# clients_*: the generated ts/http_client.ts and ts/nostr_client.ts of
# clients_node/proto type-checked with types.ts (strict) and run in Node.
if(NODE_EXECUTABLE)
  apikit_gen_node_test(clients_node clients_node)
endif()

# server_*: the generated ts/express_server.ts and ts/nostr_transport.ts of
# server_node/service.proto compiled with types.ts and run in Node, the
# server with Express 4 and with Express 5.
if(NODE_EXECUTABLE)
  apikit_gen_node_test(server_node server_node)
endif()

# The Go layout test also runs on the benchmark's smallest synthetic API
# when the benchmarks are built.
if(APIKIT_BENCH)
  target_compile_definitions(gen_go_canonical_test PRIVATE
    APIKIT_BENCH_SCHEMA="$<TARGET_FILE:bench_schema>")
  add_dependencies(gen_go_canonical_test bench_schema)
endif()

# The test plug-in that writes the names the declared-names check declares
# (declared_names.txt), for the tests that hold the outputs' top-level
# declarations to it: the Go files in declared_names_golden_test, the
# TypeScript files in declared_names_node with the pinned compiler.
add_executable(protoc-gen-declared-names ${CMAKE_CURRENT_LIST_DIR}/declared_names_node/dump_names.cpp)
target_link_libraries(protoc-gen-declared-names PRIVATE apikit)
target_compile_definitions(gen_declared_names_golden_test PRIVATE
  APIKIT_NAMES_PLUGIN="$<TARGET_FILE:protoc-gen-declared-names>")
add_dependencies(gen_declared_names_golden_test protoc-gen-declared-names)
if(NODE_EXECUTABLE)
  apikit_gen_node_test(declared_names_node declared_names_node)
  set_property(TEST declared_names_node APPEND PROPERTY ENVIRONMENT
    APIKIT_NAMES_PLUGIN=$<TARGET_FILE:protoc-gen-declared-names>)
endif()

# ts_docs_node: random comment texts (any bytes) on every element kind, each
# case's TypeScript outputs read by the pinned compiler's parser. The test
# plug-in writes the cases (run.sh).
add_executable(protoc-gen-doc-cases ${CMAKE_CURRENT_LIST_DIR}/ts_docs_node/write_cases.cpp)
target_link_libraries(protoc-gen-doc-cases PRIVATE apikit)
target_include_directories(protoc-gen-doc-cases PRIVATE ${CMAKE_SOURCE_DIR}/tests)
if(NODE_EXECUTABLE)
  apikit_gen_node_test(ts_docs_node ts_docs_node)
  set_property(TEST ts_docs_node APPEND PROPERTY ENVIRONMENT
    APIKIT_DOCS_PLUGIN=$<TARGET_FILE:protoc-gen-doc-cases>)
endif()

# docs_node: the schema's comments in client.md, rendered by markdown-it, and
# in openapi.json, for every golden run and for random comment bytes in every
# element of the comments run (the cases write_doc_cases writes).
add_executable(write_doc_cases ${CMAKE_CURRENT_LIST_DIR}/docs_node/write_cases.cpp)
target_link_libraries(write_doc_cases PRIVATE apikit_test_support)
if(NODE_EXECUTABLE)
  apikit_gen_node_test(docs_node docs_node)
  set_property(TEST docs_node APPEND PROPERTY ENVIRONMENT
    APIKIT_DOC_CASES=$<TARGET_FILE:write_doc_cases>)
endif()
