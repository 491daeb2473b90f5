# Fails when the shipped link took in the threads library or the exception runtime: a std::mutex,
# std::thread or thread_local in the Windows program brings back winpthread (about 26 KB) and with it the
# unwinder. The program's own lock (core/lock.h) and TLS slots (platform/thread_value_win32.h) do the work.
# cmake -DMAP=<Bix.map> -P check_map_libraries.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT EXISTS "${MAP}")
  message(FATAL_ERROR "no link map at ${MAP}")
endif()
file(STRINGS "${MAP}" members REGEX "^[^ ].*\\.a\\([^)]+\\)$")
if(NOT members)
  message(FATAL_ERROR "no archive members listed in ${MAP}")
endif()
set(found "")
foreach(member IN LISTS members)
  if(member MATCHES "lib(win)?pthread\\.a\\(|libgcc_eh\\.a\\(|libstdc\\+\\+\\.a\\((eh_|guard)")
    string(APPEND found "\n  ${member}")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "Bix.exe links the threads library or the exception runtime (the map's "
                      "\"Archive member included\" list names what pulls each in):${found}")
endif()
list(LENGTH members count)
message(STATUS "${count} archive members, none of the threads library or the exception runtime")
