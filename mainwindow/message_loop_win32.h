// The main thread's message loop, where key-downs go through the keyboard table first.
#pragma once

#include "platform/app_win32.h"

namespace bix {

// Returns the exit code when WM_QUIT arrives.
int runMessageLoop(App& s);

}  // namespace bix
