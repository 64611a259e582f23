# The Windows program's own tests, run by ctest on Linux (the suite's
# programs run under wine through CMAKE_CROSSCOMPILING_EMULATOR).
set(FRACTALES_NATIVE_BINARY "" CACHE FILEPATH
  "The Linux program built from the same sources, whose outputs the Windows program's must equal")
set(FRACTALES_WINE_RUN ${PROJECT_SOURCE_DIR}/tools/windows/wine.sh)
if(FRACTALES_NATIVE_BINARY)
  add_test(NAME windows_outputs COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/outputs_test.sh ${FRACTALES_WINE_RUN}
    $<TARGET_FILE:fractales> ${FRACTALES_NATIVE_BINARY})
  set_tests_properties(windows_outputs PROPERTIES TIMEOUT 600 COST 100)
  # One case a part, each on a display and in a wine prefix of its own, so
  # that they run side by side; started first, as the longest.
  foreach(part IN ITEMS keys launcher window fullscreen dpi)
    add_test(NAME windows_window.${part} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/window_test.sh ${FRACTALES_WINE_RUN}
      $<TARGET_FILE:fractales> ${FRACTALES_NATIVE_BINARY} ${part})
    set_tests_properties(windows_window.${part} PROPERTIES TIMEOUT 300 COST 100)
  endforeach()
endif()
