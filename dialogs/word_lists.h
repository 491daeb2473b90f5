// The word-list file "dWords.txt": the favourite sounds and alarm texts offered by the menus and the Timer page.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/core.h"

namespace bix {

constexpr uint32_t kDefaultListCapacity = 10;
constexpr size_t kWordLineLimit = 599;  // characters of one line that are kept

// Reads dataFolder + "dWords.txt" (copying the program folder's master there first when it is missing)
// into soundList, textList, soundCount and textCount. Returns 1 when a sound or a text was read, else 0.
uint32_t loadWordLists(Core& core);

// The parser itself, on the file's bytes; loadWordLists uses it after reading the file.
uint32_t parseWordLists(RuntimeState& rt, const uint8_t* data, size_t size);

}  // namespace bix
