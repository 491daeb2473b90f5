# The black-box scenarios of the chess clock, Work-Rest and the About box are registered from their
# tables by blackbox.cmake.
# The marker program of alarm.cmake stands in for the program a chess alarm runs.
set_tests_properties(blackbox.chess_alarm_controls PROPERTIES ENVIRONMENT "BIX_TEST_HELPERS=${CMAKE_BINARY_DIR}/test_helpers")
