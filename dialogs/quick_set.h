// Quick Set: the popup button captions and applying the chosen preset.
#pragma once

#include <cstdint>
#include <string>

#include "core/core.h"

namespace bix {

constexpr uint32_t kQuickSetFirstButton = 1201;
constexpr uint32_t kQuickSetLastButton = 1212;
constexpr uint32_t kQuickSetCancel = 2;

// The value as a signed decimal followed by "s", "m", "h", or "d" for any other unit.
std::string quickSetCaption(uint32_t value, uint32_t unit);

// Loads the preset of button promptResult (1201..1212) into the entry fields and the time boxes, makes
// the selected view count down, posts Reset and, with auto start on and the view stopped, StartStop.
// Cancel (2), or any other result, changes nothing.
void applyQuickSetChoice(Core& core, uint32_t promptResult);

}  // namespace bix
