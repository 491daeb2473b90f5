// std::snprintf for Bix.exe. With libstdc++ every snprintf goes to mingw-w64's own C99 printf, whose
// floating-point machinery (about 25 KB) the program never uses: it formats integers only, into buffers
// that hold the whole text. This one hands the format to the system's msvcrt, spelling the 64-bit length
// "ll" as "I64" (which every msvcrt knows), and keeps snprintf's promises: the text always ends with
// a zero, and a text cut short returns at least the buffer's size.
#include <cstdarg>
#include <cstddef>
#include <cstdio>

namespace {
// Flags, widths, precisions and length letters: what stands between a % and its conversion letter.
bool partOfSpec(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == ' ' || c == '#' || c == '.' || c == '*' || c == 'l' ||
           c == 'h' || c == 'z' || c == 'I';
}
}  // namespace

extern "C" int __cdecl __mingw_vsnprintf(char* buffer, size_t size, const char* format, va_list args) {
    char spelled[256];
    size_t out = 0;
    bool inSpec = false;
    for (const char* f = format; *f != '\0'; ++f) {
        if (out + 4 >= sizeof spelled) {  // a format this long goes as it is
            out = 0;
            break;
        }
        if (inSpec && f[0] == 'l' && f[1] == 'l') {
            spelled[out++] = 'I';
            spelled[out++] = '6';
            spelled[out++] = '4';
            ++f;
            continue;
        }
        spelled[out++] = *f;
        if (*f == '%') inSpec = !inSpec;  // "%%" opens and closes at once
        else if (inSpec && !partOfSpec(*f)) inSpec = false;
    }
    spelled[out] = '\0';
    const int written = _vsnprintf(buffer, size, out != 0 ? spelled : format, args);
    if (size == 0) return written < 0 ? 0 : written;
    if (written < 0 || static_cast<size_t>(written) >= size) {
        buffer[size - 1] = '\0';
        return written < 0 ? static_cast<int>(size) : written;
    }
    return written;
}
