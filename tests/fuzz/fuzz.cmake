# The libFuzzer targets (clang, ASan + UBSan), configured by the preset "fuzz"; scripts/fuzz runs them.
set(fuzz_common ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_checks.cpp ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_driver.cpp
    ${CMAKE_SOURCE_DIR}/tests/core/fake_host.cpp
    ${CMAKE_SOURCE_DIR}/tests/core/fake_window.cpp)
set(fuzz_targets settings command_line word_list random_pick hand_over extra_settings)
foreach(target IN LISTS fuzz_targets)
  add_executable(bix_fuzz_${target} ${CMAKE_SOURCE_DIR}/tests/fuzz/${target}_fuzz.cpp ${fuzz_common})
  target_link_libraries(bix_fuzz_${target} PRIVATE bixcore)
  target_link_options(bix_fuzz_${target} PRIVATE -fsanitize=fuzzer)
  bix_strict(bix_fuzz_${target})
endforeach()

# Writes the seed corpora (committed under tests/fuzz/corpus); run again only when the seeds change.
add_executable(bix_fuzz_make_seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/make_seeds.cpp)
target_link_libraries(bix_fuzz_make_seeds PRIVATE bixcore)
bix_strict(bix_fuzz_make_seeds)
