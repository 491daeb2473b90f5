// The display as a screen reader speaks it: one text per shown view, what a sighted user reads there,
// and the announcement of the changes that matter (a start, a stop, a reset, a mode switch, an alarm),
// not of every second.
#pragma once

#include <cstdint>
#include <string>

#include "core/core.h"

namespace bix {

// The views the display shows now.
uint32_t shownViewCount(Core& core);
// View v's text: "View 1: 04:59 remaining, counting down", "White 59:57, to move", "Working 00:12,
// counting up"...
std::string viewSpokenName(Core& core, uint32_t v);
// Every shown view's text, joined by "; ".
std::string displaySpokenName(Core& core);
// The time alone, as the view shows it.
std::string viewSpokenTime(Core& core, uint32_t v);

// Tells the window which views changed in a way worth saying since the last call; the timing thread
// calls it at every pass. A running count's seconds are not such a change; its start, stop, reset and
// end are, and so are the mode, the move and the selection.
void announceDisplayChanges(Core& core);

}  // namespace bix
