// Byte-wise relaxed copies for texts shared between threads (the time texts).
#include "core/shared.h"

#include <cstddef>
#include <string>

namespace bix {

// Ends each copied text with a NUL, even when it is cut, so sizes must be at least 1. A read that
// overlaps a write may mix old and new characters.
void writeSharedText(char* dst, size_t size, const char* src) {
    size_t i = 0;
    for (; i + 1 < size && src[i]; ++i) std::atomic_ref<char>(dst[i]).store(src[i], std::memory_order_relaxed);
    std::atomic_ref<char>(dst[i]).store('\0', std::memory_order_relaxed);
}

void readSharedText(const char* src, size_t size, char* dst) {
    size_t i = 0;
    for (; i + 1 < size; ++i) {
        const char c = std::atomic_ref<char>(const_cast<char&>(src[i])).load(std::memory_order_relaxed);
        dst[i] = c;
        if (!c) return;
    }
    dst[i] = '\0';
}

std::string readSharedString(const char* src, size_t size) {
    std::string text(size, '\0');
    readSharedText(src, size, text.data());
    // The buffer is size characters long; "12:05" read from 64 bytes is cut to 5.
    text.resize(std::char_traits<char>::length(text.data()));
    return text;
}

}  // namespace bix
