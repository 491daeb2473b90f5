# The hotkeys' black-box tests: a program of its own that takes the focus (and may hold a hotkey), and
# the environment of the hotkey scenarios (registered from their table by blackbox.cmake).
add_executable(bix_focus WIN32 ${CMAKE_SOURCE_DIR}/tests/blackbox/helpers/focus_win32.cpp)
target_link_options(bix_focus PRIVATE -static)
set_target_properties(bix_focus PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test_helpers)
add_dependencies(bix_blackbox bix_focus)
bix_strict(bix_focus)

set(hotkey_scenarios hotkeys_from_another_program hotkeys_keys_page hotkeys_key_taken hotkeys_quick_set_at_pointer
    hotkeys_under_modal_windows hotkeys_typed_key hotkeys_in_chess_game hotkeys_in_work_rest hotkeys_keys_note_fits)
foreach(scenario IN LISTS hotkey_scenarios)
  set_tests_properties(blackbox.${scenario} PROPERTIES ENVIRONMENT "BIX_TEST_HELPERS=${CMAKE_BINARY_DIR}/test_helpers")
endforeach()
