// The command dispatch and the left click on the Win32 main window.
#pragma once

#include <windows.h>

#include "mainwindow/commands.h"
#include "platform/app_win32.h"

namespace bix {

// WM_COMMAND; false when the id is not a command (the message then goes to DefWindowProc).
bool onCommand(Shell& s, WPARAM wParam);
void onLeftClick(Shell& s, LPARAM position);
// The view under a click, as the context menu needs it before it opens.
void selectViewUnder(Shell& s, LPARAM position);

}  // namespace bix
