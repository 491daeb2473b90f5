// The display renderer: the views in big digits, double-buffered, and the special-mode header.
#pragma once

#include <windows.h>

#include <string>

#include "core/core.h"
#include "display/geometry.h"
#include "platform/gdi_win32.h"

namespace bix {

// What the renderer draws into and with: the layout's geometry at its dpi (set by the main window's
// layout on the main thread), the cached surfaces and the fonts. Main thread only.
// The font height a view's time was last fitted at, and what it was fitted for.
struct TimeFit {
    std::string text;
    std::string face;
    uint32_t height = 0;
    int32_t width = -1;
    int32_t boxHeight = -1;
    int32_t fontHeight = 0;
};

struct DisplayState {
    uint32_t dpi = kBaseDpi;
    DisplayGeometry geometry;
    Rect headerRect;
    Bitmap displayBitmap;  // cached until the next size change
    Bitmap headerBitmap;
    FontCache fonts;
    TimeFit timeFits[4];
};

// WM_PAINT of the main window.
void paintDisplay(Core& core, DisplayState& d, HWND window);
// Drops the cached surfaces so the next paint makes them at the new size.
void releaseDisplayBitmaps(DisplayState& d);
void releaseHeaderBitmap(DisplayState& d);

}  // namespace bix
