// The Misc page's rules: the transparency percent mapping and the settings that Simple mode sets.
#pragma once

#include <cstdint>

#include "core/core.h"

namespace bix {

// The percent of translucency the page shows for an alpha (255 opaque): 100 - alpha * 100 / 255.
uint32_t percentFromAlpha(uint32_t alpha);

// The alpha stored for a typed percent: 0 gives 255, above 99 gives 5, else (101 - percent) * 255 / 100.
uint32_t alphaFromPercent(uint32_t percent);

// Puts the fixed Simple-mode settings into the block and selects view 0. The caller on the main thread
// then applies onTop to the window and repaints it; nothing here touches a window.
void applySimpleMode(Core& core);

// The Misc page's Reset: every setting back to its default, every view stopped.
void resetToDefaults(Core& core);

}  // namespace bix
