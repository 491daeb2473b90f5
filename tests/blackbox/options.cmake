# The options sheet's and the Quick Set popup's black-box scenarios.
target_link_libraries(bix_blackbox PRIVATE comctl32)
set(options_scenarios
  options_simple_question options_timer_cancel options_timer_stores options_quick_set_page options_misc_page
  options_misc_reset_simple options_alarm_while_open quick_set_popup quick_set_popup_presets quick_set_popup_refused
  options_font_colour_choosers options_file_folder_choosers options_tooltips
  options_screenshots options_simple_then_reset options_bad_settings
  options_text_size_word_list)
foreach(scenario IN LISTS options_scenarios)
  add_test(NAME blackbox.${scenario}
           COMMAND bix_blackbox ${scenario} $<TARGET_FILE:Bix> ${CMAKE_BINARY_DIR}/blackbox)
  set_tests_properties(blackbox.${scenario} PROPERTIES TIMEOUT 300)
endforeach()

# Not a target, so no emulator: the script makes the sounds and runs the driver under wine itself.
add_test(NAME blackbox.options_test_button
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/options_test_sound.sh $<TARGET_FILE:bix_blackbox> $<TARGET_FILE:Bix>
                 ${CMAKE_BINARY_DIR}/blackbox)
set_tests_properties(blackbox.options_test_button PROPERTIES TIMEOUT 300)
