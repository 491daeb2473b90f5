# The include direction runs one way: a file includes only files of its own layer or of a lower one.
# Layers, bottom to top:
#   0 resources/ids.h              the numbers of commands and controls
#   1 core/                        settings block, view states, shared words, text, the Host and
#                                  MainWindow interfaces, the random source, the settings rules
#                                  (defaults, Simple mode), the count engine, the time texts, the
#                                  settings file
#   2 modes/                       the chess clock and Work-Rest rules
#   3 alarm/                       the timing thread, the alarm thread, the alarm actions
#   4 dialogs/ mainwindow/ display/ the portable rules of the windows (commands, menus, keys, layout,
#                                  pages, Quick Set, word lists, digit sizes)
#   5 any *_win32.* file           the Win32 shell
# Run: cmake -DBIX_SOURCE_DIR=<tree> -P cmake/check_layers.cmake   (exits non-zero on a violation)
if(NOT DEFINED BIX_SOURCE_DIR)
  get_filename_component(BIX_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

function(bix_layer_of path out)
  if(path MATCHES "_win32\\.(h|cpp)$")
    set(layer 5)
  elseif(path MATCHES "^resources/")
    set(layer 0)
  elseif(path MATCHES "^core/")
    set(layer 1)
  elseif(path MATCHES "^modes/")
    set(layer 2)
  elseif(path MATCHES "^alarm/")
    set(layer 3)
  elseif(path MATCHES "^(dialogs|mainwindow|display)/")
    set(layer 4)
  else()
    set(layer -1)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

set(violations 0)
set(checked 0)
foreach(dir core modes alarm dialogs mainwindow display resources)
  file(GLOB files RELATIVE "${BIX_SOURCE_DIR}" "${BIX_SOURCE_DIR}/${dir}/*.h" "${BIX_SOURCE_DIR}/${dir}/*.cpp")
  foreach(f IN LISTS files)
    bix_layer_of("${f}" from)
    file(STRINGS "${BIX_SOURCE_DIR}/${f}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" target "${line}")
      bix_layer_of("${target}" to)
      math(EXPR checked "${checked} + 1")
      if(to EQUAL -1)
        message(SEND_ERROR "${f}: includes ${target}, which lies in no layer")
        math(EXPR violations "${violations} + 1")
      elseif(to GREATER from)
        message(SEND_ERROR "${f} (layer ${from}) includes ${target} (layer ${to}): a lower layer reaches up")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against the layer order")
endif()
message(STATUS "layers: ${checked} includes checked, every one runs downward or within its layer")
