# The end-to-end suite (tests/e2e/run.sh): the example API generated with the
# plug-in, then the generated TypeScript and Go built and run for real. The
# generation and the compilation of the TypeScript are the fixture e2e.
set(e2e_run bash ${CMAKE_CURRENT_LIST_DIR}/run.sh)
set(e2e_env
  E2E_PLUGIN=$<TARGET_FILE:protoc-gen-apikit>
  E2E_PROTOC=${PROTOC_EXECUTABLE}
  E2E_NODE=${NODE_EXECUTABLE}
  E2E_GO=${GO_EXECUTABLE}
  E2E_WORK=${CMAKE_BINARY_DIR}/e2e
  GOCACHE=${CMAKE_BINARY_DIR}/gocache)

function(apikit_e2e_test name)
  apikit_node_test(${name} ${CMAKE_COMMAND} -E env ${e2e_env} ${e2e_run} ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED e2e)
endfunction()

apikit_node_test(e2e_generate ${CMAKE_COMMAND} -E env ${e2e_env} ${e2e_run} generate)
set_tests_properties(e2e_generate PROPERTIES TIMEOUT 300 FIXTURES_SETUP e2e)

apikit_e2e_test(e2e_tsc tsc)
apikit_e2e_test(e2e_starter starter)
apikit_e2e_test(e2e_node_express4 express 4)
apikit_e2e_test(e2e_node_express5 express 5 static)
# The server's app as a program builds on it (tests/e2e/ts/server_app.test.ts).
apikit_e2e_test(e2e_app_express4 app 4)
apikit_e2e_test(e2e_app_express5 app 5)
apikit_e2e_test(e2e_nostr nostr)
apikit_e2e_test(e2e_go_express4 go 4)
apikit_e2e_test(e2e_go_express5 go 5)
# The well-known types between the Go client and the server (wkt/).
apikit_e2e_test(e2e_wkt_express4 wkt 4)
apikit_e2e_test(e2e_wkt_express5 wkt 5)
# The same with int64=string: 64-bit ids of 2^63-1 and 2^64-1 as texts.
apikit_e2e_test(e2e_wkt_int64_string wkt 5 int64=string)
apikit_e2e_test(e2e_buf buf)
apikit_e2e_test(e2e_clients clients)
# The HTTP client in headless Chromium; generates on its own and reports
# itself skipped without chromium or node_modules.
add_test(NAME e2e_browser COMMAND ${CMAKE_COMMAND} -E env ${e2e_env} ${e2e_run} browser)
set_tests_properties(e2e_browser PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
apikit_e2e_test(e2e_golint golint)
apikit_e2e_test(e2e_gotypes gotypes)
# The clients as a browser project compiles them; generates on its own.
apikit_node_test(e2e_frontend_tsc ${CMAKE_COMMAND} -E env ${e2e_env} ${e2e_run} frontend)
set_tests_properties(e2e_frontend_tsc PROPERTIES TIMEOUT 300)
apikit_e2e_test(e2e_hostile_express4 hostile express 4)
apikit_e2e_test(e2e_hostile_express5 hostile express 5)
apikit_e2e_test(e2e_hostile_nostr hostile nostr)
apikit_e2e_test(e2e_validators_express4 validators 4)
apikit_e2e_test(e2e_validators_express5 validators 5)
# The ERROR answers' codes, places and statuses, without and with http_status,
# sent raw and through the TypeScript HTTP and Nostr clients and the Go client.
apikit_e2e_test(e2e_errors_express4 errors 4)
apikit_e2e_test(e2e_errors_express5 errors 5)

# One test per fixture of limitations/ (what the generated code does not do)
# and of sound/ (what it does safely); they generate on their own.
foreach(kind limitations sound)
  file(GLOB services CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${kind}/*/service.proto)
  foreach(service ${services})
    get_filename_component(dir ${service} DIRECTORY)
    get_filename_component(name ${dir} NAME)
    apikit_node_test(e2e_${kind}_${name}
      ${CMAKE_COMMAND} -E env ${e2e_env} ${e2e_run} fixture ${kind} ${name})
    set_tests_properties(e2e_${kind}_${name} PROPERTIES TIMEOUT 300)
  endforeach()
endforeach()

# The server benchmark (bench/server/run.sh) on one short pair: it runs, and
# both servers answer; its figures are not checked here.
apikit_node_test(bench_server_smoke
  bash ${CMAKE_SOURCE_DIR}/bench/server/run.sh --smoke --plugin $<TARGET_FILE:protoc-gen-apikit>
          --protoc ${PROTOC_EXECUTABLE} --node ${NODE_EXECUTABLE})
set_tests_properties(bench_server_smoke PROPERTIES TIMEOUT 120)
# The validators' benchmark (bench/validators/run.sh) on one short round: the
# three agree on every body; its figures are not checked here.
apikit_node_test(bench_validators_smoke
  bash ${CMAKE_SOURCE_DIR}/bench/validators/run.sh --smoke --plugin $<TARGET_FILE:protoc-gen-apikit>
          --protoc ${PROTOC_EXECUTABLE} --node ${NODE_EXECUTABLE})
set_tests_properties(bench_validators_smoke PROPERTIES TIMEOUT 120)

# openapi.json (openapi/run.sh): the documents of every fixture, of the
# example and of random schemas are valid OpenAPI 3.1; the document agrees
# with the generated validators and server and with the e2e tests' requests.
apikit_node_test(e2e_openapi_documents
  ${CMAKE_COMMAND} -E env ${e2e_env} bash ${CMAKE_CURRENT_LIST_DIR}/openapi/run.sh documents)
set_tests_properties(e2e_openapi_documents PROPERTIES TIMEOUT 300)
apikit_node_test(e2e_openapi_conformance
  ${CMAKE_COMMAND} -E env ${e2e_env} bash ${CMAKE_CURRENT_LIST_DIR}/openapi/run.sh conformance)
set_tests_properties(e2e_openapi_conformance PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED e2e)
