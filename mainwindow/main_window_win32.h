// The main window: its class, its window procedure, the control strip and the layout.
#pragma once

#include <windows.h>

#include "platform/app_win32.h"

namespace bix {

bool registerMainWindowClass(Shell& s);
// The timing thread over shell().core, in its own COM apartment; false when it could not be created.
bool startTimingThread();
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Main thread only; other threads go through Win32Window, which hands them over.
void layoutControls(Shell& s);
void refreshControls(Shell& s);
void updateButtonCaptions(Shell& s);

}  // namespace bix
