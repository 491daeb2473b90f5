// Text helpers shared by the file formats, the command line and the captions.
#include "core/text.h"

#include <cstring>

namespace bix {

uint32_t parseDecimal(const char* text) {
    uint32_t value = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        // A digit gives its value and other bytes wrap: '-' is 45, which becomes 253, so "-5"
        // yields 2535.
        value = value * 10u + static_cast<uint8_t>(*p - 48u);
    }
    return value;
}

std::string numberText(int32_t value) {
    return std::to_string(value);
}

void copyText(char* dst, size_t size, const char* src) {
    // One byte stays reserved for the NUL: 64 bytes take 63 characters. memmove allows src to
    // overlap dst.
    const size_t n = boundedLength(src, size - 1);
    std::memmove(dst, src, n);
    dst[n] = '\0';
}

size_t boundedLength(const char* text, size_t size) {
    // The search stops at size, so an unterminated array is not read past its end.
    const void* end = std::memchr(text, '\0', size);
    return end ? static_cast<size_t>(static_cast<const char*>(end) - text) : size;
}

void lowerAscii(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

}  // namespace bix
