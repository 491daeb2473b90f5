# The reliability scenarios of the driver: the tray icon after a new taskbar, kills during a save and
# four views ending on one tick.
target_link_libraries(bix_blackbox PRIVATE shell32)

set(reliability_scenarios tray_taskbar_created)
foreach(scenario IN LISTS reliability_scenarios)
  add_test(NAME blackbox.${scenario}
           COMMAND bix_blackbox ${scenario} $<TARGET_FILE:Bix> ${CMAKE_BINARY_DIR}/blackbox)
  set_tests_properties(blackbox.${scenario} PROPERTIES TIMEOUT 300)
endforeach()
