// The main window's (window's) tray icon: put back when the taskbar is made anew, and its mouse messages.
#pragma once

#include <windows.h>

#include "platform/app_win32.h"

namespace bix {

// The taskbar was created anew (the shell restarted) and knows no icons: add ours again if it is shown.
void restoreTrayIcon(App& app, HWND window);
// Message 1029: the tray icon's mouse messages.
void trayCallback(App& app, HWND window, WPARAM iconId, LPARAM mouseMessage);
// While one of the program's modal windows is open: that window (over window, the main window, or any of
// the program's) brought to the front (the tray click's answer, and the show/hide hotkey's). False when
// none is on show.
bool bringModalWindowForward(HWND window);

}  // namespace bix
