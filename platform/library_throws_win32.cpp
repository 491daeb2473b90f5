// Nothing in the program catches an exception, so whatever the standard library throws (a failed
// allocation, a string or vector past its maximum, a mutex the system refuses) ends it through
// std::terminate. These stand in for the library's throw helpers and go there directly: the end is the
// same, and Bix.exe no longer links the library's exception classes, the copy-on-write string they
// carry and the error categories behind std::system_error (about 55 KB). Only Bix.exe links them: a
// test program that catches what the library throws keeps the library's own.
#include <bits/functexcept.h>
#include <exception>

namespace std {
void __throw_bad_alloc() { std::terminate(); }
void __throw_bad_array_new_length() { std::terminate(); }
void __throw_bad_function_call() { std::terminate(); }
void __throw_length_error(const char*) { std::terminate(); }
void __throw_logic_error(const char*) { std::terminate(); }
void __throw_out_of_range_fmt(const char*, ...) { std::terminate(); }
void __throw_system_error(int) { std::terminate(); }
}  // namespace std
