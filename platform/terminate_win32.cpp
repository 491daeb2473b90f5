// The end of the program on an uncaught exception. libstdc++'s default handler writes the exception's
// demangled type to the console, which links its 45 KB demangler into Bix.exe; a windowed program has
// no console, so ending at once shows the user the same.
//
// Nothing in the program catches an exception, so whatever the standard library throws (a failed
// allocation, a string or vector past its maximum, a mutex the system refuses) ends it through
// std::terminate. These stand in for the library's throw helpers and go there directly: the end is the
// same, and Bix.exe no longer links the library's exception classes, its copy-on-write string that
// they carry and the error categories behind std::system_error (about 55 KB).
#include <bits/functexcept.h>
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

namespace std {
void __throw_bad_alloc() { std::terminate(); }
void __throw_bad_array_new_length() { std::terminate(); }
void __throw_bad_function_call() { std::terminate(); }
void __throw_length_error(const char*) { std::terminate(); }
void __throw_logic_error(const char*) { std::terminate(); }
void __throw_out_of_range_fmt(const char*, ...) { std::terminate(); }
void __throw_system_error(int) { std::terminate(); }
}  // namespace std
