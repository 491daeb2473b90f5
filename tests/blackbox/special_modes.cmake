# The black-box scenarios of the chess clock, Work-Rest and the About box.
set(special_mode_scenarios
  chess_plain_game chess_black_starts chess_move_delay chess_hourglass chess_hourglass_delay chess_dialog_rules
  chess_pending_alarms chess_alarm_controls chess_refuses_options
  work_rest_cycle work_rest_auto_resume work_rest_leave_resting about_box)
foreach(scenario IN LISTS special_mode_scenarios)
  add_test(NAME blackbox.${scenario}
           COMMAND bix_blackbox ${scenario} $<TARGET_FILE:Bix> ${CMAKE_BINARY_DIR}/blackbox)
  set_tests_properties(blackbox.${scenario} PROPERTIES TIMEOUT 300)
endforeach()
# The marker program of alarm.cmake stands in for the program a chess alarm runs.
set_tests_properties(blackbox.chess_alarm_controls PROPERTIES ENVIRONMENT "BIX_TEST_HELPERS=${CMAKE_BINARY_DIR}/test_helpers")
