// The random source: random alarm files and random start times.
#pragma once

#include <cstdint>

#include "core/core.h"

namespace bix {

// A whole number from 1 to n (1 for n below 2), from the system's cryptographic source or, without one,
// from the fallback generator whose state is the settings block's randomValue.
uint32_t randomNumber(Core& core, uint32_t n);

}  // namespace bix
