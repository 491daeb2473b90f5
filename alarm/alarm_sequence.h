// The alarm thread: waiting its turn, the first sound, the notice and what its answer does.
#pragma once

#include <cstdint>

#include "core/core.h"

namespace bix {

// Thread body for the ended count of view v (in chess mode the player, in Work-Rest mode 0). At most
// one alarm thread per view waits its turn; another one of the same view ends at once without effect.
void alarmThread(Core& core, uint32_t v);

// Wakes the waiting alarm threads when the way is free. The alarm thread that finishes wakes them itself,
// but the repeat cycle's slot is released by the timing and main threads too, so the timing thread
// offers the turn on its passes.
void offerAlarmTurn(Core& core);

// On close: the waiting alarm threads end without effect, no later one waits, and a notice answered
// afterwards changes nothing.
void closeAlarms(Core& core);

}  // namespace bix
