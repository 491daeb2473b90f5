// What a global hotkey does when WM_HOTKEY arrives at the main window.
#pragma once

#include <windows.h>

#include "mainwindow/commands.h"
#include "platform/app_win32.h"

namespace bix {

// WM_HOTKEY: the action of the key, as its decision says.
void onHotkey(App& app, HWND mainWindow, WindowActions& window, WPARAM id);

}  // namespace bix
