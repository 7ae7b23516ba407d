# Wine tests at a display scale. scripts/test.sh makes one Wine prefix per DPI
# (scripts/lib.sh, TEST_DPIS): build/win32/wineprefix at 96 DPI, and
# build/win32/wineprefix-DPI beside it for 120, 144, 192, 240 and 288. A test runs in the
# prefix of its DPI through its environment (wine-run.sh keeps a WINEPREFIX it
# is given); TEST_DPI tells the test which scale it was started for.
set(WINE_PREFIX_96 ${CMAKE_BINARY_DIR}/wineprefix)

# wine_test_at_dpi(TEST DPI): runs the registered Wine test TEST at DPI.
function(wine_test_at_dpi test dpi)
  if(dpi EQUAL 96)
    set(prefix ${WINE_PREFIX_96})
  else()
    set(prefix ${WINE_PREFIX_96}-${dpi})
  endif()
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT WINEPREFIX=${prefix} TEST_DPI=${dpi})
  set_property(TEST ${test} APPEND PROPERTY LABELS dpi${dpi})
endfunction()

# add_wine_test_at_dpis(TARGET DPI...): one more CTest test of the Wine test
# executable TARGET per DPI, named TARGET_at_DPI, with TARGET's properties
# copied (environment, labels, serial running, timeout).
function(add_wine_test_at_dpis target)
  get_test_property(${target} ENVIRONMENT env)
  get_test_property(${target} LABELS labels)
  get_test_property(${target} RUN_SERIAL serial)
  get_test_property(${target} TIMEOUT timeout)
  foreach(dpi IN LISTS ARGN)
    set(test ${target}_at_${dpi})
    add_test(NAME ${test} COMMAND ${target})
    if(env)
      set_property(TEST ${test} PROPERTY ENVIRONMENT ${env})
    endif()
    if(labels)
      set_property(TEST ${test} PROPERTY LABELS ${labels})
    endif()
    if(serial)
      set_property(TEST ${test} PROPERTY RUN_SERIAL ${serial})
    endif()
    if(timeout)
      set_property(TEST ${test} PROPERTY TIMEOUT ${timeout})
    endif()
    wine_test_at_dpi(${test} ${dpi})
  endforeach()
endfunction()
