// What every libFuzzer target checks of the state it drove: each text ends in a NUL inside its array,
// each value that indexes something is in range. A broken property aborts, so libFuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/core.h"

namespace bix::fuzz {

// Aborts with the property's name when ok is false.
void require(bool ok, const char* property);

bool terminated(const char* text, size_t size);

// The texts and indexes of the settings block and the runtime state, word lists included.
void checkState(Core& core);

// The file a save wrote: the header and the whole block, nothing else.
void checkSavedFile(const std::vector<uint8_t>& file);

}  // namespace bix::fuzz
