// The main thread's message loop, where key-downs go through the keyboard table first.
#pragma once

#include "mainwindow/window_win32.h"

namespace bix {

// Returns the exit code when WM_QUIT arrives.
int runMessageLoop(Win32Window& window);

}  // namespace bix
