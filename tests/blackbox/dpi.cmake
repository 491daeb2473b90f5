# The display-scale scenario at 144 and 192 dpi: the script gives it a Wine prefix and screen of its own.
# (The WM_DPICHANGED scenario is registered from its table by blackbox.cmake.)
add_test(NAME blackbox.dpi_scale
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/dpi_scale.sh $<TARGET_FILE:bix_blackbox> $<TARGET_FILE:Bix>
                 ${CMAKE_BINARY_DIR}/blackbox)
set_tests_properties(blackbox.dpi_scale PROPERTIES TIMEOUT 300)

# What must fit where it is shown (the About box, the time, the notice, the Timer page) at 150 %.
add_test(NAME blackbox.fit_at_144_dpi
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/dpi_scale.sh $<TARGET_FILE:bix_blackbox> $<TARGET_FILE:Bix>
                 ${CMAKE_BINARY_DIR}/blackbox fit_at_144_dpi 144 about_controls_apart digits_fit_display
                 notice_grows_with_text timer_page_swatches_labels)
set_tests_properties(blackbox.fit_at_144_dpi PROPERTIES TIMEOUT 300)
