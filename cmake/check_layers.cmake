# The include direction runs one way: a file includes only files of its own layer or of a lower one.
# Layers, bottom to top:
#   0 resources/ids.h, commands.h  the numbers of controls and commands
#   1 core/                        settings block, view states, shared words, text, the Host and
#                                  MainWindow interfaces, the random source, the settings rules
#                                  (defaults, Simple mode), the count engine, the time texts, the
#                                  settings file, the spoken texts and names
#   2 platform/                    the portable arithmetic under the Win32 base (pixel scale, screen
#                                  fit, text fit)
#   3 modes/                       the chess clock and Work-Rest rules
#   4 alarm/                       the timing thread, the alarm thread, the alarm actions
#   5 hotkeys/ display/ dialogs/   the portable rules of the windows (hotkeys, display geometry, pages,
#     mainwindow/                  Quick Set, word lists, commands, menus, keys, layout)
#   6 any *_win32.* file           the Win32 shell
# Two rules on folders besides:
#   - the folder graph (folder A includes a file of folder B) has no cycle, inside a layer either;
#   - platform/ is the Win32 base: it includes nothing of a feature folder, only core/ and resources/.
# Run: cmake -DBIX_SOURCE_DIR=<tree> -P cmake/check_layers.cmake   (exits non-zero on a violation)
cmake_policy(SET CMP0057 NEW)  # IN_LIST
if(NOT DEFINED BIX_SOURCE_DIR)
  get_filename_component(BIX_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

set(folders resources core platform modes alarm hotkeys display dialogs mainwindow)
set(base_may_include platform core resources)

function(bix_layer_of path out)
  if(path MATCHES "_win32\\.(h|cpp)$")
    set(layer 6)
  elseif(path MATCHES "^resources/")
    set(layer 0)
  elseif(path MATCHES "^core/")
    set(layer 1)
  elseif(path MATCHES "^platform/")
    set(layer 2)
  elseif(path MATCHES "^modes/")
    set(layer 3)
  elseif(path MATCHES "^alarm/")
    set(layer 4)
  elseif(path MATCHES "^(hotkeys|display|dialogs|mainwindow)/")
    set(layer 5)
  else()
    set(layer -1)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

set(violations 0)
set(checked 0)
set(edges "")  # "from>to" for every folder that includes a file of another, with one file that does
foreach(dir IN LISTS folders)
  file(GLOB files RELATIVE "${BIX_SOURCE_DIR}" "${BIX_SOURCE_DIR}/${dir}/*.h" "${BIX_SOURCE_DIR}/${dir}/*.cpp")
  foreach(f IN LISTS files)
    bix_layer_of("${f}" from)
    file(STRINGS "${BIX_SOURCE_DIR}/${f}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" target "${line}")
      bix_layer_of("${target}" to)
      string(REGEX REPLACE "/.*" "" target_dir "${target}")
      math(EXPR checked "${checked} + 1")
      if(to EQUAL -1)
        message(SEND_ERROR "${f}: includes ${target}, which lies in no layer")
        math(EXPR violations "${violations} + 1")
      elseif(to GREATER from)
        message(SEND_ERROR "${f} (layer ${from}) includes ${target} (layer ${to}): a lower layer reaches up")
        math(EXPR violations "${violations} + 1")
      endif()
      if(dir STREQUAL "platform" AND NOT target_dir IN_LIST base_may_include)
        message(SEND_ERROR "${f} includes ${target}: the Win32 base includes no feature folder")
        math(EXPR violations "${violations} + 1")
      endif()
      if(NOT target_dir STREQUAL dir AND NOT "${dir}>${target_dir}" IN_LIST edges)
        list(APPEND edges "${dir}>${target_dir}")
        set(example_${dir}_${target_dir} "${f} includes ${target}")
      endif()
    endforeach()
  endforeach()
endforeach()

# A folder that includes no remaining folder is taken away until none is left; what stays lies on a cycle.
set(remaining ${folders})
set(progress TRUE)
while(progress)
  set(progress FALSE)
  foreach(dir IN LISTS remaining)
    set(leaf TRUE)
    foreach(edge IN LISTS edges)
      if(edge MATCHES "^${dir}>(.+)$" AND CMAKE_MATCH_1 IN_LIST remaining)
        set(leaf FALSE)
      endif()
    endforeach()
    if(leaf)
      list(REMOVE_ITEM remaining ${dir})
      set(progress TRUE)
    endif()
  endforeach()
endwhile()
if(remaining)
  message(SEND_ERROR "folders on a cycle or leading into one: ${remaining}")
  foreach(edge IN LISTS edges)
    string(REPLACE ">" ";" ends "${edge}")
    list(GET ends 0 a)
    list(GET ends 1 b)
    if(a IN_LIST remaining AND b IN_LIST remaining)
      message(SEND_ERROR "  ${a} -> ${b} (${example_${a}_${b}})")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endif()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against the layer order")
endif()
list(LENGTH edges edge_count)
message(STATUS "layers: ${checked} includes checked, every one runs downward or within its layer; "
               "${edge_count} folder edges, no cycle")
