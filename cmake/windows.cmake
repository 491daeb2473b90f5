# The Windows build: Bix.exe from the Win32 shell, the portable library and the resources, with the
# help page and the master word list beside it, and the black-box tests that drive it under Wine.
enable_language(RC)

set(resource_dir ${CMAKE_SOURCE_DIR}/resources)
set_source_files_properties(${resource_dir}/bix.rc PROPERTIES OBJECT_DEPENDS
  "${resource_dir}/ids.h;${resource_dir}/bix.manifest;${resource_dir}/icons/bix.ico;${resource_dir}/icons/bix_alarm.ico")

add_executable(Bix WIN32 ${win32_sources} ${resource_dir}/bix.rc)
set_target_properties(Bix PROPERTIES OUTPUT_NAME Bix RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_include_directories(Bix PRIVATE ${resource_dir})
target_compile_definitions(Bix PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(Bix PRIVATE bixcore comctl32 comdlg32 gdi32 user32 shell32 ole32 winmm vfw32 advapi32)
target_link_options(Bix PRIVATE -mwindows -static)
# Shipped small: unused functions and data dropped, symbols and the libraries' debug records stripped.
# Wine reads a whole image into memory when its sections are not page-aligned, so every byte kept here is
# resident memory too. Nothing in the program catches an exception or asks for a type at run time (a
# throw from the library ends it, see platform/library_throws_win32.cpp), so its code carries no
# cleanup paths, unwind tables or type records for them; the system's and the libraries' own frames
# keep theirs.
set(bix_shipped_options -ffunction-sections -fdata-sections -fno-exceptions -fno-asynchronous-unwind-tables
    -fno-rtti)
target_compile_options(bixcore PRIVATE ${bix_shipped_options})
target_compile_options(Bix PRIVATE ${bix_shipped_options})
target_link_options(Bix PRIVATE -Wl,--gc-sections -s -Wl,-Map=${CMAKE_BINARY_DIR}/Bix.map)

add_custom_command(TARGET Bix POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${resource_dir}/ReadMe.htm ${resource_dir}/dWords.txt
          $<TARGET_FILE_DIR:Bix>
  COMMENT "Help page and master word list beside Bix.exe")

include(${CMAKE_SOURCE_DIR}/tests/blackbox/blackbox.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/tests/bench/bench.cmake OPTIONAL)
# The paint figure measures the renderer as Bix.exe ships it.
if(TARGET bix_paint_bench)
  target_compile_options(bix_paint_bench PRIVATE ${bix_shipped_options})
endif()

# The strict warning set on every Windows target of the project (GoogleTest is not among them).
foreach(target Bix bix_blackbox bix_marker bix_alarm_win32_tests bix_shell_win32_tests bix_bench_bare
               bix_bench_launcher bix_paint_bench)
  if(TARGET ${target})
    bix_strict(${target})
  endif()
endforeach()
