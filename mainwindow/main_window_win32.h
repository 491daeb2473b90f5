// The main window: its class, its window procedure, the control strip and the layout.
#pragma once

#include <windows.h>

#include "platform/app_win32.h"

namespace bix {

[[nodiscard]] bool registerMainWindowClass(App& s);
// The timing thread over app().core, in its own COM apartment; false when it could not be created.
[[nodiscard]] bool startTimingThread();
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Main thread only: the controls placed for the client area's size (Win32Window::refreshControls from
// other threads).
void layoutControls(App& s);

}  // namespace bix
