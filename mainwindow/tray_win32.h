// The main window's tray icon: put back when the taskbar is made anew, and its mouse messages.
#pragma once

#include <windows.h>

#include "platform/app_win32.h"

namespace bix {

// The taskbar was created anew (the shell restarted) and knows no icons: add ours again if it is shown.
void restoreTrayIcon(App& s);
// Message 1029: the tray icon's mouse messages.
void trayCallback(App& s, WPARAM iconId, LPARAM mouseMessage);

}  // namespace bix
