// The main window's timing thread; the window's class, procedure and handlers are its object's
// (window_win32.h).
#pragma once

#include "core/core.h"

namespace bix {

// The timing thread over core, in its own COM apartment; false when it could not be created.
[[nodiscard]] bool startTimingThread(Core& core);

}  // namespace bix
