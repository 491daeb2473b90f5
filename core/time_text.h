// The time texts of the views, their width measure, the title view and the button captions.
#pragma once

#include <cstdint>

#include "core/core.h"

namespace bix {

// The remaining time as a count-down shows it: rounded up to whole seconds, so a count shows its whole
// set time in its first second and 1 in its last one, and 0 only once the whole time has run.
uint32_t shownRemainingMs(uint32_t remainingMs);

// A view's new time in two halves: its timeText and timeTextWidth, setting repaintNeeded when the text
// changed (no window call, so it runs under the bookkeeping lock); and the window title while minimised
// and v is the title view, which is a window call and comes after the lock is released.
void formatViewText(Core& core, const BookkeepingHeld& held, uint32_t ms, uint32_t v);
void showTitleTime(Core& core, uint32_t v);
// The "0" of a view whose count has ended.
void zeroTimeText(Core& core, const BookkeepingHeld& held, uint32_t v);

// The view whose time goes into the title and the tray tip, or kNoView.
uint32_t titleView(Core& core);

// The tray tip: the title view's time, or "Bix 1.55".
void trayTip(Core& core, char* tip, size_t size);

const char* startStopCaption(Core& core, uint32_t v);
const char* directionCaption(Core& core, uint32_t v);
// The system menu's Start/Stop entry: "Stop" only while the selected view runs.
const char* systemMenuStartStopCaption(Core& core);

}  // namespace bix
