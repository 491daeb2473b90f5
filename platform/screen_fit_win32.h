// Keeping the program's windows on the screen: the work area of the monitor a window or point is on, and
// the moves that bring a window wholly inside it (platform/screen_fit.holds the rule).
#pragma once

#include <windows.h>

#include "platform/screen_fit.h"

namespace bix {

ScreenRect toScreenRect(const RECT& r);
// The work area of the monitor nearest to the rectangle or the point.
ScreenRect workAreaNear(const RECT& r);
ScreenRect workAreaNear(POINT p);

// Moves (and for Oversize::Shrink sizes) a top-level window wholly into the work area of its monitor;
// a window that already lies inside is not touched.
void keepOnScreen(HWND window, Oversize oversize = Oversize::KeepSize);

// A saved normal position (in workspace coordinates, as WINDOWPLACEMENT holds it) brought wholly onto
// the work area of the nearest monitor; false when it lies on no monitor at all.
[[nodiscard]] bool fitSavedPlacement(RECT& normal);

}  // namespace bix
