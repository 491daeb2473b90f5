# The black-box driver and one ctest entry per scenario; under ctest --preset windows they run under Wine
# (CMAKE_CROSSCOMPILING_EMULATOR), each in a fresh program folder below the build folder.
file(GLOB blackbox_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/blackbox/*_win32.cpp)
add_executable(bix_blackbox ${blackbox_sources})
target_link_libraries(bix_blackbox PRIVATE bixcore user32 gdi32 version)
target_include_directories(bix_blackbox PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(bix_blackbox Bix)

set(blackbox_scenarios
  first_start_yes first_start_no command_line command_line_alarm_text blank_screen_notice bad_settings bad_word_list
  keys_start_stop keys_space keys_reset_reverse keys_ctrl keys_arrows keys_menu
  views_commands size_commands full_screen on_top_translucency tray_modes narrow_window
  screenshot_one_view screenshot_four_views flash_phase alarm_text_on_screen resources)
foreach(scenario IN LISTS blackbox_scenarios)
  add_test(NAME blackbox.${scenario}
           COMMAND bix_blackbox ${scenario} $<TARGET_FILE:Bix> ${CMAKE_BINARY_DIR}/blackbox)
  set_tests_properties(blackbox.${scenario} PROPERTIES TIMEOUT 300)
endforeach()

# Runs natively (not a target, so no emulator): the import table of the statically linked program.
add_test(NAME bix_imports_system_dlls_only
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:Bix> -DOBJDUMP=${CMAKE_OBJDUMP}
                 -P ${CMAKE_SOURCE_DIR}/tests/blackbox/check_imports.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/alarm.cmake)

# Commands storming a count that the timing thread ends and restarts meanwhile.
add_test(NAME blackbox.command_storm COMMAND bix_blackbox command_storm $<TARGET_FILE:Bix> ${CMAKE_BINARY_DIR}/blackbox)
set_tests_properties(blackbox.command_storm PROPERTIES TIMEOUT 300)
include(${CMAKE_CURRENT_LIST_DIR}/special_modes.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/options.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/reliability.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/alarm_wait.cmake)
