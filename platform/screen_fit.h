// Where a window goes so that it lies wholly inside a monitor's work area, moved as little as needed:
// the rule for every window the program opens (the main window, the sheet, the dialogs, the notice and
// the Quick Set popup). The Win32 side only gathers the rectangles and moves the windows.
#pragma once

#include <cstdint>

namespace bix {

struct ScreenRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    constexpr int32_t width() const { return right - left; }
    constexpr int32_t height() const { return bottom - top; }
    friend constexpr bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// What happens to a window wider or taller than the work area: the main window shrinks to it; a dialog
// keeps its size (its controls do not follow) and is put at the area's top left, where its caption and
// first controls can be reached.
enum class Oversize { Shrink, KeepSize };

ScreenRect fitInside(const ScreenRect& window, const ScreenRect& area, Oversize oversize);

// The Quick Set popup of width x height: its top left offset pixels up and left of the pointer, and then
// inside the area.
ScreenRect popupPlace(int32_t pointerX, int32_t pointerY, int32_t width, int32_t height, int32_t offset,
                      const ScreenRect& area);

}  // namespace bix
