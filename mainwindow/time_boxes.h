// What the four time boxes of the main window take: digits only, and no more of them than a 32-bit
// number always holds, so a box's text always reads as the number it shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bix {

// Nine digits: every nine-digit number fits 32 bits; ten may not (9999999999).
inline constexpr size_t kTimeBoxDigits = 9;

// Whether a box may hold text: nothing, or up to kTimeBoxDigits digits.
bool timeBoxHolds(std::string_view text);

// Whether the box takes input (typed or pasted) in place of the characters [start, end) of shown (a
// selection reaching past the text ends with it); a refused input (a minus sign, letters, a tenth digit)
// leaves the box with its last number.
bool timeBoxTakes(std::string_view shown, size_t start, size_t end, std::string_view input);

// The number a box's text holds, read saturating: digits beyond what 32 bits hold (another program may
// set any text, past the typing limit) read as the largest number, so the entry loads the longest time.
// Spaces around the digits are allowed; a text that is no number (empty, a sign, letters) reads 0.
uint32_t timeBoxValue(std::string_view text);

}  // namespace bix
