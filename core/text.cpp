// Text helpers shared by the file formats, the command line and the captions.
#include "core/text.h"

#include <cstring>

namespace bix {

uint32_t parseDecimal(const char* text) {
    uint32_t value = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        value = value * 10u + static_cast<uint8_t>(*p - 48u);
    }
    return value;
}

std::string numberText(int32_t value) {
    return std::to_string(value);
}

int32_t findText(const char* text, const char* pattern, int32_t start) {
    const auto textLength = static_cast<int32_t>(std::strlen(text));
    const auto patternLength = static_cast<int32_t>(std::strlen(pattern));
    if (patternLength >= textLength) return -1;
    if (start < 1 || start > textLength - patternLength + 1) return -2;
    for (int32_t i = start - 1; i + patternLength <= textLength; ++i) {
        if (std::memcmp(text + i, pattern, static_cast<size_t>(patternLength)) == 0) return i + 1;
    }
    return 0;
}

void copyText(char* dst, size_t size, const char* src) {
    const size_t n = boundedLength(src, size - 1);
    std::memmove(dst, src, n);
    dst[n] = '\0';
}

bool appendText(char* dst, size_t size, const char* src) {
    const size_t have = boundedLength(dst, size);
    const size_t add = std::strlen(src);
    if (have + add >= size) return false;
    std::memcpy(dst + have, src, add + 1);
    return true;
}

size_t boundedLength(const char* text, size_t size) {
    const void* end = std::memchr(text, '\0', size);
    return end ? static_cast<size_t>(static_cast<const char*>(end) - text) : size;
}

void lowerAscii(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

}  // namespace bix
