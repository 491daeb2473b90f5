// The few ways a view's run bookkeeping (targetMs, carryMs, tickMark, the state and the time text) may be
// left, each one function that writes all of it under Core::bookkeeping. A stopped view is only ever
// written through the stand* functions, so the next Start always finds a combination it can count from:
// a stopped view's tickMark holds the time counted so far, never a start tick.
#pragma once

#include <cstdint>

#include "core/core.h"

namespace bix {

// What the display shows of a view put to stand: its time as the bookkeeping now says, the text it
// already shows (a paused count's last tick, an ended count's "0"), or "0" (a count-up set back).
enum class Shown { Time, Kept, Zero };

namespace locked {

// Stopped at its own set time with nothing counted: a count-down at setTimeMs, a count-up at 0.
void standAtSetTime(Core& core, const BookkeepingHeld& held, uint32_t v, Shown shown = Shown::Time);
// The same at a new set time ms (a count-down keeps it as its own set time; a count-up's stays).
void standAtNewTime(Core& core, const BookkeepingHeld& held, uint32_t v, uint32_t ms);
// Stopped part way: countedMs counted towards targetMs (a count-up's targetMs is its set time, unused).
void standPaused(Core& core, const BookkeepingHeld& held, uint32_t v, uint32_t targetMs, uint32_t countedMs,
                 Shown shown = Shown::Kept);
// A running view stopped where it is now.
void pauseHere(Core& core, const BookkeepingHeld& held, uint32_t v);
// Ended, waiting for its answer: shows "0" and stands at its set time underneath, so an answer that only
// stops it (or a Stop All) leaves a view whose next Start counts its own time.
void standEnded(Core& core, const BookkeepingHeld& held, uint32_t v);
// A stopped view taken from its stand: what it counted so far goes on from now.
void startHere(Core& core, const BookkeepingHeld& held, uint32_t v);
// A view that runs (state `state`, 10 or more) towards targetMs, with carryMs counted before the tick mark.
void runFrom(Core& core, const BookkeepingHeld& held, uint32_t v, uint32_t targetMs, uint32_t carryMs,
             uint32_t tickMark, uint32_t state);

}  // namespace locked

// Every view stopped at its own set time, and the shown times in the title (the defaults, a load).
void standAllAtSetTime(Core& core);

}  // namespace bix
