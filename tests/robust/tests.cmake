# Robustness tests that are no plain GoogleTest files (the *_test.cpp files
# here are registered by the glob in tests/CMakeLists.txt).
# Neither runs in a sanitizer build: valgrind cannot run sanitized
# programs, and the sanitizers' shadow memory would swamp the RSS bound.
if(NOT APIKIT_SANITIZE AND NOT APIKIT_SANITIZE_THREAD)
  # A request of about 100 MB in bounded memory. Label "heavy": skip it
  # locally with ctest -LE heavy.
  add_executable(robust_big_request ${CMAKE_CURRENT_LIST_DIR}/big_request.cpp)
  target_link_libraries(robust_big_request PRIVATE apikit_test_support GTest::gtest_main)
  add_dependencies(robust_big_request protoc-gen-apikit)
  add_test(NAME robust.big_request COMMAND robust_big_request)
  set_tests_properties(robust.big_request PROPERTIES LABELS heavy TIMEOUT 300)

  # The example run under valgrind's memcheck.
  find_program(VALGRIND_EXECUTABLE valgrind)
  if(VALGRIND_EXECUTABLE)
    add_test(NAME robust.valgrind_example
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/valgrind.sh $<TARGET_FILE:protoc-gen-apikit>
              ${PROTOC_EXECUTABLE} ${CMAKE_SOURCE_DIR}/examples)
    set_tests_properties(robust.valgrind_example PROPERTIES LABELS valgrind TIMEOUT 300)
  endif()
endif()
