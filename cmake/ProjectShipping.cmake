# How every MinGW target is built, the tests' as much as the delivered
# programs': code and data in sections of their own for the linker to drop
# what nothing calls, code generated for size. The delivered executables are
# then stripped, their debug information kept beside them in the build folder
# and named in the executable by a GNU debug link.
if(NOT MINGW)
  function(ship_executable target)
  endfunction()
  return()
endif()

add_compile_options(-ffunction-sections -fdata-sections -g)
add_link_options(-Wl,--gc-sections)
foreach(config RELEASE MINSIZEREL RELWITHDEBINFO)
  string(REGEX REPLACE "-O[0-9s]" "-Os" CMAKE_C_FLAGS_${config} "${CMAKE_C_FLAGS_${config}}")
  string(REGEX REPLACE "-O[0-9s]" "-Os" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
endforeach()

set(SHIP_DEBUG_DIR ${CMAKE_BINARY_DIR}/debug)
find_program(MINGW_OBJCOPY NAMES ${CMAKE_OBJCOPY} i686-w64-mingw32-objcopy x86_64-w64-mingw32-objcopy objcopy)
find_program(MINGW_STRIP NAMES ${CMAKE_STRIP} i686-w64-mingw32-strip x86_64-w64-mingw32-strip strip)

# ship_executable(TARGET): strips TARGET after linking; TARGET.exe.debug in
# build/.../debug holds what was stripped.
function(ship_executable target)
  set(debug ${SHIP_DEBUG_DIR}/${target}.exe.debug)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SHIP_DEBUG_DIR}
    COMMAND ${MINGW_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${debug}
    COMMAND ${MINGW_STRIP} --strip-all $<TARGET_FILE:${target}>
    COMMAND ${MINGW_OBJCOPY} --add-gnu-debuglink=${debug} $<TARGET_FILE:${target}>
    COMMENT "Stripping ${target}; its debug information goes to ${debug}"
    VERBATIM)
endfunction()
