# The reliability scenarios of the driver: the tray icon after a new taskbar, kills during a save and
# four views ending on one tick.
target_link_libraries(bix_blackbox PRIVATE shell32)

# (Registered from their table by blackbox.cmake; these take longer.)
set_tests_properties(blackbox.tray_taskbar_created blackbox.kill_during_save blackbox.four_views_one_tick
                     PROPERTIES TIMEOUT 600)

# In-process tests of the Win32 shell's threads under Wine: every source of the program but its entry and
# the throw helpers and allocation that end it (GoogleTest links the library's own),
# with the test host in place of the system behind the core.
set(shell_test_sources ${win32_sources})
list(FILTER shell_test_sources EXCLUDE REGEX "(startup|library_throws)_win32\\.cpp$")
add_executable(bix_shell_win32_tests
  ${CMAKE_SOURCE_DIR}/tests/platform/base_window_test_win32.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/com_test_win32.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/file_read_test_win32.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/format_test_win32.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/icon_pixels_test_win32.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/static_guard_test_win32.cpp
  ${CMAKE_SOURCE_DIR}/tests/mainwindow/taskbar_button_test_win32.cpp
  ${CMAKE_SOURCE_DIR}/tests/mainwindow/alarm_watch_test_win32.cpp
  ${CMAKE_SOURCE_DIR}/tests/mainwindow/start_failure_test_win32.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/fake_host.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/fake_window.cpp
  ${shell_test_sources}
  ${CMAKE_SOURCE_DIR}/resources/bix.rc)
target_include_directories(bix_shell_win32_tests PRIVATE ${CMAKE_SOURCE_DIR}/resources)
target_compile_definitions(bix_shell_win32_tests PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(bix_shell_win32_tests PRIVATE bixcore GTest::gtest_main comctl32 comdlg32 gdi32 user32 shell32 winmm
                      vfw32 advapi32 ole32)
target_link_options(bix_shell_win32_tests PRIVATE -static)
add_test(NAME bix_shell_win32_tests COMMAND bix_shell_win32_tests --gtest_brief=1)
set_tests_properties(bix_shell_win32_tests PROPERTIES TIMEOUT 300)

# Needs the marker program of the alarm tests (alarm.cmake builds it).
set_tests_properties(blackbox.random_file_among_folders PROPERTIES
                     ENVIRONMENT "BIX_TEST_HELPERS=${CMAKE_BINARY_DIR}/test_helpers")
