# The compile test (tests/compile/run.sh): the why/ rows, the example, the
# e2e and generator fixtures and random schemas of fuzz/valid_schema.h, each
# refused with a text that says what to change or generating TypeScript that
# type-checks and Go that passes go vet and gofmt -l.
add_executable(write_schemas ${CMAKE_CURRENT_LIST_DIR}/write_schemas.cpp)
target_include_directories(write_schemas PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
# The refusals a schema may end in, written from the parser's refusal table.
add_executable(write_patterns ${CMAKE_CURRENT_LIST_DIR}/write_patterns.cpp)
target_include_directories(write_patterns PRIVATE ${CMAKE_SOURCE_DIR}/src)
set(APIKIT_COMPILE_PATTERNS ${CMAKE_BINARY_DIR}/compile_patterns.txt)
add_custom_command(OUTPUT ${APIKIT_COMPILE_PATTERNS}
  COMMAND write_patterns ${APIKIT_COMPILE_PATTERNS}
  DEPENDS write_patterns)
add_custom_target(compile_patterns ALL DEPENDS ${APIKIT_COMPILE_PATTERNS})
if(NODE_EXECUTABLE AND GO_EXECUTABLE)
  apikit_node_test(compile_schemas
    ${CMAKE_COMMAND} -E env PROTOC=${PROTOC_EXECUTABLE}
            PLUGIN=$<TARGET_FILE:protoc-gen-apikit> NODE=${NODE_EXECUTABLE} GO=${GO_EXECUTABLE}
            WRITER=$<TARGET_FILE:write_schemas> PATTERNS=${APIKIT_COMPILE_PATTERNS}
            WORK=${CMAKE_BINARY_DIR}/compile
            GOCACHE=${CMAKE_BINARY_DIR}/gocache
            bash ${CMAKE_CURRENT_LIST_DIR}/run.sh)
  set_tests_properties(compile_schemas PROPERTIES TIMEOUT 600)
endif()
