// The alarm thread: waiting its turn, the first sound, the notice and what its answer does.
#pragma once

#include <cstdint>

#include "core/core.h"

namespace bix {

// Thread body for the ended count of view v (in chess mode the player, in Work-Rest mode 0).
void alarmThread(Core& core, uint32_t v);

}  // namespace bix
