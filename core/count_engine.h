// The count engine: the tick arithmetic of the views, the time entry and the start, stop, reset and
// reverse operations, with the active flag and the alarm view slot kept in line. Each operation changes
// a view's run bookkeeping in one step under Core::bookkeeping, with its window calls outside the lock.
#pragma once

#include <cstdint>

#include "core/core.h"

namespace bix {

// Adds up and clamps a days/hours/minutes/seconds entry (3 s .. 49 days 17:02:47) and returns ms;
// writes the normalised values into the time boxes when writeBoxes is set.
uint32_t normaliseEntry(Core& core, bool writeBoxes, uint32_t d, uint32_t h, uint32_t m, uint32_t s);

// The first half of readEntry: the time from the boxes (written back normalised) or a random time, in
// ms. It makes window calls, so it runs before the bookkeeping lock is taken.
uint32_t takeEntry(Core& core);
// Takes the time from the boxes (or a random time) and applies it: target 0..3, kAllViews or kNoView.
void readEntry(Core& core, uint32_t target);
// Writes the four entry fields into the four time boxes.
void showEntry(Core& core);

// Writes the time texts of every view, shown or not, again from their bookkeeping, running or not, and
// repaints the window: for a change of how times are written (days, seconds) or of the views shown.
void rewriteTimeTexts(Core& core, Background background = Background::Keep);
// Whether any view counts (rt.anyViewActive, waking the timing thread when one starts), and the captions
// announced to the window when they changed (Core::captions): callers announce only what else changed.
void updateActive(Core& core);
void setAlarmView(Core& core, uint32_t v);

void startStop(Core& core, uint32_t v);
void startAll(Core& core);
void stopAllExcept(Core& core, uint32_t v);
void resetView(Core& core, uint32_t v);
void reverseView(Core& core, uint32_t v);

// A count-up view made a count-down (Quick Set); its new time comes with the Reset that follows.
void turnToCountDown(Core& core, uint32_t v);

// The alarm's answers, each one step under the bookkeeping lock: view v runs again from the boxes or
// from its own set time; the Series hand-off (every view back to its own time, the next one runs); v
// stops with its time from the boxes or its own set time.
void restartFromEntry(Core& core, uint32_t v);
void restartFromSetTime(Core& core, uint32_t v);
void handOnInSeries(Core& core, uint32_t v);
void stopFromEntry(Core& core, uint32_t v);
// stopAtSetTime is also the Reset of a view's time and the alarm's reload of it: its set time as its
// target with nothing elapsed, whatever its direction.
void stopAtSetTime(Core& core, uint32_t v);

// The same steps for a caller that already holds core.bookkeeping (held comes from its BookkeepingLock):
// they make no window call, and the caller shows the title time (showTitleTime) once the lock is released.
namespace locked {
void applyTime(Core& core, const BookkeepingHeld& held, uint32_t v, uint32_t target, uint32_t ms);
// A restart: the view counts its own set time from tickMark in `state` (10 or more), its text showing it.
void restartAtSetTime(Core& core, const BookkeepingHeld& held, uint32_t v, uint32_t tickMark, uint32_t state);
// Returns the view that now runs.
uint32_t handOnInSeries(Core& core, const BookkeepingHeld& held, uint32_t v);
// The time view v has counted: a running view's since its tick mark, a stopped one's kept in the tick
// mark, and the carried time on top.
uint64_t elapsedMs(Core& core, const BookkeepingHeld& held, uint32_t v);
}  // namespace locked

}  // namespace bix
