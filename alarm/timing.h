// The timing thread: every 500 ms it ticks the shown views, ends their counts, restarts and chains
// them, steps the flash and repeat cycle of the alarm view and watches the end of a media sound.
#pragma once

#include <cstdint>

#include "core/core.h"

namespace bix {

// One tick of view v: the chess delay check while stopped, else the count, its end and the warnings.
void tickView(Core& core, uint32_t v);

// One flash/repeat step of the ended view v (the alarm view).
void repeatStep(Core& core, uint32_t v);

// The start-up step: waits for the host's start signal (the command line applied), loads every view's
// own time and carries out the command line's start request, the auto starts and the chess start mode.
void timingStartUp(Core& core);

// One pass of the loop: a busy pass (ticks, repeat accounting, repaint) or an idle one, each with its
// sleep, then the end-of-media check.
void timingPass(Core& core);

// The body of the timing thread: the start-up step, then passes for ever.
[[noreturn]] void timingThread(Core& core);

}  // namespace bix
