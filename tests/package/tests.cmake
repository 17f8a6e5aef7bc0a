# The Debian package (cpack -G DEB) of this build, made and checked. Not in
# sanitizer builds, whose programs are no release programs.
find_program(DPKG_DEB_EXECUTABLE dpkg-deb)
find_program(DPKG_SHLIBDEPS_EXECUTABLE dpkg-shlibdeps)
if(NOT APIKIT_SANITIZE AND NOT APIKIT_SANITIZE_THREAD AND DPKG_DEB_EXECUTABLE
   AND DPKG_SHLIBDEPS_EXECUTABLE)
  add_test(NAME package_deb
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check.sh ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR}
            ${PROTOC_EXECUTABLE} ${CMAKE_SOURCE_DIR}/examples)
  set_tests_properties(package_deb PROPERTIES TIMEOUT 300)
endif()
