// The end of the program on an uncaught exception. libstdc++'s default handler writes the exception's
// demangled type to the console, which links its 45 KB demangler into Bix.exe; a windowed program has
// no console, so ending at once shows the user the same.
#include <cstdlib>

namespace __gnu_cxx {
[[noreturn]] void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
