// On-top and translucency of a window.
#pragma once

#include <windows.h>

#include <cstdint>

namespace bix {

// Top-most only for exactly 1.
void applyOnTop(HWND window, uint32_t onTop);
// The layered style alone, and the alpha when the system has SetLayeredWindowAttributes.
void applyTransparency(HWND window, uint32_t alpha);
// Opaque again: the extended style emptied.
void clearTransparency(HWND window);

}  // namespace bix
