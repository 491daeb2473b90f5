// What the taskbar button shows of the count, and when it is told again.
#pragma once

#include <cstdint>

#include "core/core.h"

namespace bix {

// The button's state for the views as they are now: an alarm waiting for its answer in any shown view
// first; else the clock that matters (the selected view; the mover's clock in chess; the rest in
// Work-Rest) with its fraction done while it counts down, paused during the chess move delay; else none.
TaskbarProgress taskbarProgress(Core& core);

// Tells the window when the state changes, and when only the fraction changes at most once a second;
// the timing thread calls it at every pass. The button starts with nothing shown, so a user who never
// counts down is never told anything.
void updateTaskbarProgress(Core& core);

}  // namespace bix
