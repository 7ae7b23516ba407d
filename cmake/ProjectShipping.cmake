# How the delivered executables are built with MinGW: code and data in
# sections of their own so the linker drops what nothing calls (most of the
# static C++ runtime, streams and locales included), code generated for size,
# and the shipped file stripped, its debug information kept beside it in the
# build folder and named in the executable by a GNU debug link.
if(NOT MINGW)
  function(ship_executable target)
  endfunction()
  return()
endif()

add_compile_options(-ffunction-sections -fdata-sections -g
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/lean_strings.h>")
add_link_options(-Wl,--gc-sections)
foreach(config RELEASE MINSIZEREL RELWITHDEBINFO)
  string(REGEX REPLACE "-O[0-9s]" "-Os" CMAKE_C_FLAGS_${config} "${CMAKE_C_FLAGS_${config}}")
  string(REGEX REPLACE "-O[0-9s]" "-Os" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
endforeach()

set(SHIP_DEBUG_DIR ${CMAKE_BINARY_DIR}/debug)
find_program(MINGW_OBJCOPY NAMES ${CMAKE_OBJCOPY} i686-w64-mingw32-objcopy x86_64-w64-mingw32-objcopy objcopy)
find_program(MINGW_STRIP NAMES ${CMAKE_STRIP} i686-w64-mingw32-strip x86_64-w64-mingw32-strip strip)

# ship_executable(TARGET): links TARGET with the quiet terminate handler and
# strips it after linking; TARGET.exe.debug in build/.../debug holds what was
# stripped.
function(ship_executable target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/lean_terminate.cpp
    ${PROJECT_SOURCE_DIR}/cmake/lean_throw.cpp)
  set(debug ${SHIP_DEBUG_DIR}/${target}.exe.debug)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SHIP_DEBUG_DIR}
    COMMAND ${MINGW_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${debug}
    COMMAND ${MINGW_STRIP} --strip-all $<TARGET_FILE:${target}>
    COMMAND ${MINGW_OBJCOPY} --add-gnu-debuglink=${debug} $<TARGET_FILE:${target}>
    COMMENT "Stripping ${target}; its debug information goes to ${debug}"
    VERBATIM)
endfunction()
