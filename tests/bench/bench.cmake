# The Windows side of scripts/bench: the bare window Bix is measured against (built the way Bix.exe is
# shipped), the launcher that times a start and drives the program, and the in-process paint figure.
add_executable(bix_bench_bare WIN32 ${CMAKE_SOURCE_DIR}/tests/bench/bare_window_win32.cpp)
target_link_options(bix_bench_bare PRIVATE -static -s)

add_executable(bix_bench_launcher ${CMAKE_SOURCE_DIR}/tests/bench/launcher_win32.cpp)
target_link_libraries(bix_bench_launcher PRIVATE bixcore)
target_link_options(bix_bench_launcher PRIVATE -static)

add_executable(bix_paint_bench
  ${CMAKE_SOURCE_DIR}/tests/bench/paint_bench_win32.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/fake_host.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/fake_window.cpp
  ${CMAKE_SOURCE_DIR}/display/renderer_win32.cpp)
target_compile_definitions(bix_paint_bench PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(bix_paint_bench PRIVATE bixcore gdi32 user32)
target_link_options(bix_paint_bench PRIVATE -static)
