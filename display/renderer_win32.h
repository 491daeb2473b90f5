// The display renderer: the views in big digits, double-buffered, and the special-mode header.
#pragma once

#include <windows.h>

#include "mainwindow/shell_win32.h"

namespace bix {

// WM_PAINT of the main window.
void paintDisplay(Shell& s, HWND window);
// Drops the cached surfaces so the next paint makes them at the new size.
void releaseDisplayBitmaps(Shell& s);
void releaseHeaderBitmap(Shell& s);

}  // namespace bix
