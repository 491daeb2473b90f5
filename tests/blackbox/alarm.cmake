# The alarm's black-box tests: the marker program that "Run File" alarms open, the alarm scenarios of
# the driver, and the sound and bell checks, which watch PulseAudio and the X server from outside Wine.
add_executable(bix_marker WIN32 ${CMAKE_SOURCE_DIR}/tests/blackbox/helpers/marker_win32.cpp)
target_link_options(bix_marker PRIVATE -static)
set_target_properties(bix_marker PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test_helpers)
add_dependencies(bix_blackbox bix_marker)
target_link_libraries(bix_blackbox PRIVATE advapi32)  # the random source's key container in the registry

# The alarm scenarios (registered from their table by blackbox.cmake) find the marker program here.
set(alarm_scenarios
  alarm_notice_off alarm_at_time_end alarm_when_pressed alarm_notice_look alarm_prompt_keys alarm_two_views
  alarm_run_file alarm_random_file alarm_blank_screen)
foreach(scenario IN LISTS alarm_scenarios)
  set_tests_properties(blackbox.${scenario} PROPERTIES ENVIRONMENT "BIX_TEST_HELPERS=${CMAKE_BINARY_DIR}/test_helpers")
endforeach()

# Not targets, so no emulator: the scripts run the driver under wine themselves.
add_test(NAME blackbox.alarm_sound
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/alarm_sound.sh $<TARGET_FILE:bix_blackbox> $<TARGET_FILE:Bix>
                 ${CMAKE_BINARY_DIR}/blackbox)
add_test(NAME blackbox.alarm_bells
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/alarm_bells.sh $<TARGET_FILE:bix_blackbox> $<TARGET_FILE:Bix>
                 ${CMAKE_BINARY_DIR}/blackbox)
set_tests_properties(blackbox.alarm_sound blackbox.alarm_bells PROPERTIES TIMEOUT 300)

# In-process tests of the prompt dialog and the desktop lock, run under Wine like the core tests.
add_executable(bix_alarm_win32_tests
  ${CMAKE_SOURCE_DIR}/tests/platform/prompt_test_win32.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/desktop_lock_test_win32.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/fake_host.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/fake_window.cpp
  ${CMAKE_SOURCE_DIR}/platform/prompt_win32.cpp
  ${CMAKE_SOURCE_DIR}/platform/accessible_win32.cpp
  ${CMAKE_SOURCE_DIR}/platform/com_win32.cpp
  ${CMAKE_SOURCE_DIR}/platform/lazy_library_win32.cpp
  ${CMAKE_SOURCE_DIR}/platform/dll_search_win32.cpp
  ${CMAKE_SOURCE_DIR}/platform/dpi_win32.cpp
  ${CMAKE_SOURCE_DIR}/platform/screen_fit_win32.cpp
  ${CMAKE_SOURCE_DIR}/platform/desktop_lock_win32.cpp
  ${CMAKE_SOURCE_DIR}/resources/bix.rc)
target_include_directories(bix_alarm_win32_tests PRIVATE ${CMAKE_SOURCE_DIR}/resources)
target_compile_definitions(bix_alarm_win32_tests PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(bix_alarm_win32_tests PRIVATE bixcore GTest::gtest_main user32 gdi32 comctl32)
target_link_options(bix_alarm_win32_tests PRIVATE -static)
add_test(NAME bix_alarm_win32_tests COMMAND bix_alarm_win32_tests --gtest_brief=1)
set_tests_properties(bix_alarm_win32_tests PROPERTIES TIMEOUT 300)
