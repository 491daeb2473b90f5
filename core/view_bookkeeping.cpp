// The stands of a stopped view and the two ways into a run, each writing the whole run bookkeeping.
#include "core/view_bookkeeping.h"

#include "core/time_text.h"

namespace bix {
namespace {

void put(Core& core, const BookkeepingHeld& held, uint32_t v, uint32_t targetMs, uint32_t carryMs, uint32_t tickMark,
         uint32_t state) {
    if (v >= kViewCount) return;
    TimerView& view = core.view(v);
    view.targetMs.set(held, targetMs);
    view.carryMs.set(held, carryMs);
    view.tickMark.set(held, tickMark);
    core.setViewState(held, v, state);
}

// The time a stopped view shows: what is left of a count-down, rounded up as the tick shows it (nothing
// once it has run out), what a count-up has counted.
uint32_t shownWhileStopped(const TimerView& view) {
    const uint32_t counted = readShared(view.tickMark);
    if (readShared(view.countDown) == 0) return counted;
    const uint32_t target = readShared(view.targetMs);
    return counted < target ? shownRemainingMs(target - counted) : 0;
}

void show(Core& core, const BookkeepingHeld& held, uint32_t v, Shown shown) {
    if (v >= kViewCount) return;
    TimerView& view = core.view(v);
    switch (shown) {
        case Shown::Time:
            formatViewText(core, held, shownWhileStopped(view), v);
            break;
        case Shown::Kept:
            break;
        case Shown::Zero:
            zeroTimeText(core, held, v);
            break;
    }
}

}  // namespace

namespace locked {

void standAtSetTime(Core& core, const BookkeepingHeld& held, uint32_t v, Shown shown) {
    const TimerView& view = core.view(v);
    put(core, held, v, readShared(view.countDown) != 0 ? readShared(view.setTimeMs) : 0, 0, 0, kStateStopped);
    show(core, held, v, shown);
}

void standAtNewTime(Core& core, const BookkeepingHeld& held, uint32_t v, uint32_t ms) {
    if (v >= kViewCount) return;
    if (readShared(core.view(v).countDown) != 0) writeShared(core.view(v).setTimeMs, ms);
    standAtSetTime(core, held, v, Shown::Time);
}

void standPaused(Core& core, const BookkeepingHeld& held, uint32_t v, uint32_t targetMs, uint32_t countedMs,
                 Shown shown) {
    put(core, held, v, targetMs, 0, countedMs, kStateStopped);
    show(core, held, v, shown);
}

void pauseHere(Core& core, const BookkeepingHeld& held, uint32_t v) {
    if (v >= kViewCount) return;
    const TimerView& view = core.view(v);
    const uint64_t counted = uint64_t{core.host.tickCount() - readShared(view.tickMark)} + readShared(view.carryMs);
    if (readShared(view.countDown) != 0 && counted >= readShared(view.targetMs)) {
        // Stopped past its end before a tick saw it (a hidden view is not ticked): nothing is left to
        // resume, so it shows its end and stands at its own time.
        standAtSetTime(core, held, v, Shown::Zero);
        return;
    }
    // It shows where it stopped, also when no tick has written that yet (a switch, a hidden view).
    standPaused(core, held, v, readShared(view.targetMs), static_cast<uint32_t>(counted), Shown::Time);
}

void standEnded(Core& core, const BookkeepingHeld& held, uint32_t v) {
    put(core, held, v, readShared(core.view(v).setTimeMs), 0, 0, kStateEnded);
    show(core, held, v, Shown::Zero);
}

void startHere(Core& core, const BookkeepingHeld& held, uint32_t v) {
    if (v >= kViewCount) return;
    const TimerView& view = core.view(v);
    const uint32_t counted = readShared(view.tickMark) + readShared(view.carryMs);
    put(core, held, v, readShared(view.targetMs), 0, core.host.tickCount() - counted, kStateRunning);
}

void runFrom(Core& core, const BookkeepingHeld& held, uint32_t v, uint32_t targetMs, uint32_t carryMs,
             uint32_t tickMark, uint32_t state) {
    put(core, held, v, targetMs, carryMs, tickMark, state);
}

}  // namespace locked

void standAllAtSetTime(Core& core) {
    {
        BookkeepingLock lock(core);
        for (uint32_t v = 0; v < kViewCount; ++v) locked::standAtSetTime(core, lock.held(), v);
    }
    for (uint32_t v = 0; v < kViewCount; ++v) showTitleTime(core, v);
}

}  // namespace bix
