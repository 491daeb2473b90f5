# The options sheet's and the Quick Set popup's black-box scenarios.
target_link_libraries(bix_blackbox PRIVATE comctl32)
set(options_scenarios
  options_simple_question options_timer_cancel options_timer_stores)
foreach(scenario IN LISTS options_scenarios)
  add_test(NAME blackbox.${scenario}
           COMMAND bix_blackbox ${scenario} $<TARGET_FILE:Bix> ${CMAKE_BINARY_DIR}/blackbox)
  set_tests_properties(blackbox.${scenario} PROPERTIES TIMEOUT 300)
endforeach()
