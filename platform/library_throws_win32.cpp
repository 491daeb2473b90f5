// Nothing in the program catches an exception, so whatever the standard library throws (a failed
// allocation, a string or vector past its maximum, a mutex the system refuses) ends it. These stand in
// for the library's throw helpers and for the allocation that throws, and end it directly with abort,
// where std::terminate's handler ended it before (platform/terminate_win32.cpp): the end is the same,
// and Bix.exe no longer links the library's exception classes, the copy-on-write string they carry,
// the error categories behind std::system_error (about 55 KB), nor the exception runtime with its
// per-thread records and the threads library under them. Only Bix.exe links them: a test program that
// catches what the library throws keeps the library's own.
#include <bits/functexcept.h>

#include <cstdlib>
#include <new>

namespace std {
void __throw_bad_alloc() { std::abort(); }
void __throw_bad_array_new_length() { std::abort(); }
void __throw_bad_function_call() { std::abort(); }
void __throw_length_error(const char*) { std::abort(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
void __throw_system_error(int) { std::abort(); }
}  // namespace std

// No new handler is ever set, so a failed allocation would throw bad_alloc, which nothing catches.
void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) std::abort();
    return p;
}
