# The options sheet's and the Quick Set popup's black-box scenarios.
target_link_libraries(bix_blackbox PRIVATE comctl32)
# (The scenarios themselves are registered from their table by blackbox.cmake.)

# Not a target, so no emulator: the script makes the sounds and runs the driver under wine itself.
add_test(NAME blackbox.options_test_button
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/options_test_sound.sh $<TARGET_FILE:bix_blackbox> $<TARGET_FILE:Bix>
                 ${CMAKE_BINARY_DIR}/blackbox)
set_tests_properties(blackbox.options_test_button PROPERTIES TIMEOUT 300)
