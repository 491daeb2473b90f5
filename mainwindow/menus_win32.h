// The context menu, and menu entries of the menu model appended to a Win32 menu.
#pragma once

#include <windows.h>

#include <vector>

#include "mainwindow/commands.h"
#include "mainwindow/menus.h"
#include "platform/app_win32.h"

namespace bix {

// WM_RBUTTONUP (also the M key, and a right click on the tray icon): the menu at the mouse pointer.
void showContextMenu(App& app, HWND mainWindow, WindowActions& window, LPARAM position);
// The entries at the end of menu, submenus made as they come (the system menu's additions).
void appendMenuEntries(HMENU menu, const std::vector<MenuEntry>& entries);

}  // namespace bix
