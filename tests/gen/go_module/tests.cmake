# Go module tests of the generated Go client: go vet, go build and go test on
# the outputs of the go_* golden runs of tests/gen/golden, the client test
# also on the client made with go_context.
if(GO_EXECUTABLE)
  set(go_fixtures ${CMAKE_CURRENT_LIST_DIR}/../golden/in)
  set(go_check bash ${CMAKE_CURRENT_LIST_DIR}/check.sh)
  set(go_env PROTOC=${PROTOC_EXECUTABLE} PLUGIN=$<TARGET_FILE:protoc-gen-apikit>
             GO=${GO_EXECUTABLE} GOCACHE=${CMAKE_BINARY_DIR}/gocache)
  add_test(NAME go_build_methods
    COMMAND ${CMAKE_COMMAND} -E env ${go_env}
            ${go_check} build ${go_fixtures}/go_methods shop.proto service.proto)
  add_test(NAME go_build_no_route_params
    COMMAND ${CMAKE_COMMAND} -E env ${go_env}
            ${go_check} build ${go_fixtures}/go_noparams hello.proto service.proto)
  add_test(NAME go_build_no_methods
    COMMAND ${CMAKE_COMMAND} -E env ${go_env}
            ${go_check} build ${go_fixtures}/go_types catalog.proto service.proto)
  add_test(NAME go_client_test
    COMMAND ${CMAKE_COMMAND} -E env ${go_env}
            ${go_check} test ${go_fixtures}/go_methods shop.proto service.proto)
  add_test(NAME go_client_context_test
    COMMAND ${CMAKE_COMMAND} -E env ${go_env}
            ${go_check} context ${go_fixtures}/go_methods shop.proto service.proto)
  set_tests_properties(go_build_methods go_build_no_route_params go_build_no_methods go_client_test
    go_client_context_test PROPERTIES TIMEOUT 300)
  # The deprecated elements of the comments golden run, used from another
  # package, are what staticcheck reports (SA1019).
  find_program(STATICCHECK_EXECUTABLE NAMES go-staticcheck staticcheck)
  if(STATICCHECK_EXECUTABLE)
    add_test(NAME go_deprecated_uses
      COMMAND ${CMAKE_COMMAND} -E env ${go_env} STATICCHECK=${STATICCHECK_EXECUTABLE}
              ${go_check} deprecated ${go_fixtures}/comments options.proto types.proto service.proto)
    set_tests_properties(go_deprecated_uses PROPERTIES TIMEOUT 300)
  endif()
endif()
