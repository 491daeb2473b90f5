// Small helpers on 8-bit NUL-terminated texts in fixed arrays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bix {

// Each character c: value = value * 10 + (c - 48) mod 256, wrapping; no sign and no validation.
uint32_t parseDecimal(const char* text);

// A signed 32-bit value in decimal, "0" for zero, a leading "-" for negatives.
std::string numberText(int32_t value);

// Copies at most size - 1 bytes and always terminates (size > 0).
void copyText(char* dst, size_t size, const char* src);
template <size_t N>
void copyText(char (&dst)[N], const char* src) {
    copyText(dst, N, src);
}

// Length of a text that may be unterminated in an array of size bytes.
size_t boundedLength(const char* text, size_t size);

// A..Z only.
void lowerAscii(std::string& text);

// Puts a NUL into the last byte of the array.
template <size_t N>
void terminate(char (&text)[N]) {
    text[N - 1] = '\0';
}

}  // namespace bix
