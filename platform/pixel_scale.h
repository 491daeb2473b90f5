// Pixel sizes at a display's dots per inch: the program's sizes are those of a 96-dpi screen, and a
// window on another screen takes each of them times dpi / 96, rounded to the nearest pixel.
#pragma once

#include <cstdint>

namespace bix {

constexpr uint32_t kBaseDpi = 96;

// A dpi the system reported, made safe to scale by: 0 (not known) and values beyond any screen's count
// as 96.
uint32_t usableDpi(uint32_t dpi);

// pixels (a size at 96 dpi) at dpi; exactly pixels at 96. Rounds halves away from zero, as MulDiv does.
int32_t scalePixels(int32_t pixels, uint32_t dpi);
// The other way: a size measured at dpi as the 96-dpi size it stands for.
int32_t unscalePixels(int32_t pixels, uint32_t dpi);

}  // namespace bix
