# GoogleTest from Debian's source package, built with our own compiler and flags so
# that the cross build and the sanitizer build each get a matching copy.
set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources (Debian package googletest)")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
if(ENABLE_SANITIZERS AND NOT WIN32)
  # The tests and gtest must agree on the sanitizer runtime.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
  add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  # Elsewhere (on Windows with vcpkg, say) an installed GoogleTest will do.
  find_package(GTest CONFIG REQUIRED)
endif()
include(GoogleTest)

# project_test(NAME src...): a GoogleTest executable registered with CTest.
# Native tests are discovered one by one; Windows tests run as one CTest test per
# executable, named by the target so CTest puts the Wine emulator in front.
function(project_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main project_warnings project_sanitizers)
  if(WIN32)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS wine TIMEOUT 600)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
  endif()
endfunction()
