// On-top, translucency and the tray icon of the main window.
#pragma once

#include <windows.h>

#include <cstdint>

#include "mainwindow/shell_win32.h"

namespace bix {

// Top-most only for exactly 1.
void applyOnTop(HWND window, uint32_t onTop);
// The layered style alone, and the alpha when the system has SetLayeredWindowAttributes.
void applyTransparency(HWND window, uint32_t alpha);
// Opaque again: the extended style emptied.
void clearTransparency(HWND window);

// Shell_NotifyIcon with NIM_ADD, NIM_MODIFY or NIM_DELETE; tips longer than 127 characters are cut.
void setTrayIcon(Shell& s, DWORD action, const char* tip);
// The taskbar was created anew (the shell restarted) and knows no icons: add ours again if it is shown.
void restoreTrayIcon(Shell& s);
// Message 1029: the tray icon's mouse messages.
void trayCallback(Shell& s, WPARAM iconId, LPARAM mouseMessage);

}  // namespace bix
