# The planted-DLL test: stand-ins named as the system DLLs the program loads on first use (and those they
# load), which leave a mark and refuse to load, a control program that loads winmm.dll the plain way,
# and the script that runs the scenario with Wine told to prefer a DLL beside the program, as Windows
# does for DLLs that are not among its known DLLs.
set(planted_dll_names winmm msvfw32 msacm32 mciqtz32 mciavi32 avifil32 quartz oleacc)
foreach(name IN LISTS planted_dll_names)
  add_library(bix_planted_${name} SHARED ${CMAKE_SOURCE_DIR}/tests/blackbox/helpers/planted_dll_win32.cpp)
  set_target_properties(bix_planted_${name} PROPERTIES OUTPUT_NAME ${name} PREFIX ""
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test_helpers/planted)
  target_link_options(bix_planted_${name} PRIVATE -static)
  add_dependencies(bix_blackbox bix_planted_${name})
endforeach()
add_executable(bix_plain_loader WIN32 ${CMAKE_SOURCE_DIR}/tests/blackbox/helpers/plain_loader_win32.cpp)
target_link_options(bix_plain_loader PRIVATE -static)
set_target_properties(bix_plain_loader PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test_helpers)
add_dependencies(bix_blackbox bix_plain_loader)

string(REPLACE ";" "," planted_overrides "${planted_dll_names}")
add_test(NAME blackbox.planted_dlls
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/planted_dlls.sh $<TARGET_FILE:bix_blackbox> $<TARGET_FILE:Bix>
                 ${CMAKE_BINARY_DIR}/blackbox ${CMAKE_BINARY_DIR}/test_helpers ${planted_overrides})
set_tests_properties(blackbox.planted_dlls PROPERTIES TIMEOUT 300)
