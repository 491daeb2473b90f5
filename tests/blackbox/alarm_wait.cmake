# Alarms waiting their turn: the short black-box run of a notice left open while another view repeats
# (thread count and memory read from outside). The long soak of the same scenario is
# scripts/soak-alarm-wait, not a test.
set_tests_properties(blackbox.alarm_wait_held_notice PROPERTIES TIMEOUT 400)
target_link_libraries(bix_blackbox PRIVATE ntdll)  # the virtual size of another process (NtQueryInformationProcess)
