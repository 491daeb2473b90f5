// The context menu and the system-menu additions on Win32.
#pragma once

#include <windows.h>

#include "platform/app_win32.h"

namespace bix {

// WM_RBUTTONUP (also the M key, and a right click on the tray icon): the menu at the mouse pointer.
void showContextMenu(Shell& s, LPARAM position);
void rebuildSystemMenu(Shell& s);

}  // namespace bix
