# The black-box driver and one ctest entry per scenario; under ctest --preset windows they run under Wine
# (CMAKE_CROSSCOMPILING_EMULATOR), each in a fresh program folder below the build folder.
file(GLOB blackbox_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/blackbox/*_win32.cpp)
add_executable(bix_blackbox ${blackbox_sources})
target_link_libraries(bix_blackbox PRIVATE bixcore user32 gdi32 version)
target_include_directories(bix_blackbox PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(bix_blackbox Bix)

# The scenario tables of the sources are the one list: every entry {"name", function} becomes the test
# blackbox.<name>; an entry marked Runs::ByScript is left to its script. The included files below add a
# scenario's own timeout or environment and the script tests.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${blackbox_sources})
set(blackbox_scenarios "")
foreach(source IN LISTS blackbox_sources)
  file(READ ${source} text)
  string(REGEX MATCHALL "const Scenario k[A-Za-z]*Scenarios\\[\\] = {[^;]*}" tables "${text}")
  string(REGEX MATCHALL "{\"[a-z0-9_]+\", [A-Za-z0-9_]+}" entries "${tables}")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^{\"([a-z0-9_]+)\".*" "\\1" scenario "${entry}")
    list(APPEND blackbox_scenarios ${scenario})
  endforeach()
endforeach()
list(LENGTH blackbox_scenarios found)
if(found EQUAL 0)
  message(FATAL_ERROR "blackbox.cmake: no scenario found in the tables of ${CMAKE_CURRENT_LIST_DIR}")
endif()
foreach(scenario IN LISTS blackbox_scenarios)
  add_test(NAME blackbox.${scenario}
           COMMAND bix_blackbox ${scenario} $<TARGET_FILE:Bix> ${CMAKE_BINARY_DIR}/blackbox)
  set_tests_properties(blackbox.${scenario} PROPERTIES TIMEOUT 300)
endforeach()

# Runs natively (not a target, so no emulator): the import table of the statically linked program.
add_test(NAME bix_imports_system_dlls_only
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:Bix> -DOBJDUMP=${CMAKE_OBJDUMP}
                 -P ${CMAKE_SOURCE_DIR}/tests/blackbox/check_imports.cmake)
# Runs natively too: the libraries the shipped link took in, from its map.
add_test(NAME bix_links_no_threads_library
         COMMAND ${CMAKE_COMMAND} -DMAP=${CMAKE_BINARY_DIR}/Bix.map
                 -P ${CMAKE_SOURCE_DIR}/tests/blackbox/check_map_libraries.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/alarm.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/special_modes.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/options.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/reliability.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/alarm_wait.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/hotkeys.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/dpi.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/planted_dlls.cmake)

# The on-screen scenarios run on the run's screen (1024 x 768 unless BIX_SCREEN says otherwise) and, by
# this script, once more on a 1280 x 1024 screen of their own.
add_test(NAME blackbox.onscreen_1280x1024
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/onscreen_other_screen.sh 1280x1024x24 $<TARGET_FILE:bix_blackbox>
                 $<TARGET_FILE:Bix> ${CMAKE_BINARY_DIR}/blackbox onscreen_windows onscreen_sizes onscreen_saved_placement)
set_tests_properties(blackbox.onscreen_1280x1024 PROPERTIES TIMEOUT 600)

# The release package of scripts/package, unpacked and checked (not a target: the script runs the driver).
add_test(NAME blackbox.package
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package_test.sh $<TARGET_FILE:bix_blackbox> $<TARGET_FILE:Bix>
                 ${CMAKE_BINARY_DIR}/blackbox ${CMAKE_OBJDUMP})
set_tests_properties(blackbox.package PROPERTIES TIMEOUT 300)
