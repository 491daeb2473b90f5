// Work-Rest: the switch between the cumulative work count and a rest, and the start of the cycle.
#include "modes/work_rest.h"

#include <mutex>

#include "core/count_engine.h"
#include "core/shown_views.h"
#include "core/time_text.h"

namespace bix {
namespace {

void copyBookkeeping(TimerView& to, const TimerView& from) {
    writeShared(to.setTimeMs, readShared(from.setTimeMs));
    writeShared(to.tickMark, readShared(from.tickMark));
    writeShared(to.carryMs, readShared(from.carryMs));
}

}  // namespace

void switchWorkRest(Core& core) {
    RuntimeState& rt = core.rt;
    TimerView& shown = core.view(0);
    TimerView& parked = core.view(1);
    const uint32_t old = readShared(rt.specialMode);
    writeShared(rt.specialMode, kSpecialWorkRestSwitching);
    // The switch is one step for the tick of view 0 (never half a work count and half a rest).
    if (isWorking(old)) {
        const uint32_t restMs = normaliseEntry(core, false, 0, 0, readShared(core.settings.workRestDownMinutes), 0);
        {
            BookkeepingLock lock(core);
            core.setViewState(lock.held(), 0, kStateStopped);
            locked::toggleTickMark(core, lock.held(), 0);  // the paused work count now holds the elapsed work
            writeShared(shown.countDown, 1);
            copyBookkeeping(parked, shown);
            writeShared(shown.targetMs, restMs);
            writeShared(shown.carryMs, 0);
            writeShared(shown.tickMark, core.host.tickCount());
            core.setViewState(lock.held(), 0, kStateRunning);
        }
        updateActive(core);
        writeShared(rt.specialMode, kSpecialResting);
    } else {
        {
            BookkeepingLock lock(core);
            core.setViewState(lock.held(), 0, kStateStopped);
            writeShared(shown.countDown, 0);
            copyBookkeeping(shown, parked);
            // The total at once: the rest's end left "0" there, and the next tick is up to 500 ms away.
            formatViewText(core, lock.held(), readShared(shown.tickMark) + readShared(shown.carryMs), 0);
            locked::toggleTickMark(core, lock.held(), 0);  // work goes on from its total
            core.setViewState(lock.held(), 0, kStateRunning);
        }
        updateActive(core);
        writeShared(rt.specialMode, kSpecialWorking);
    }
    // The label is in the header band above the display area: the whole window (header and count) is
    // repainted, as the control strip is hidden in this mode.
    core.window.invalidateWindow(Background::Keep);
}

void startWorkRest(Core& core, const WorkRestStartValues& values) {
    SettingsBlock& st = core.settings;
    writeShared(st.workRestDownMinutes, values.downMinutes);
    writeShared(st.workRestAutoResume, values.autoResume ? 1 : 0);
    storeSharedText(st.workRestUpName, values.upName);
    storeSharedText(st.workRestDownName, values.downName);
    storeSharedText(st.workRestAlarmFile, values.alarmFile);

    TimerView& view = core.view(0);
    {
        BookkeepingLock lock(core);
        if (readShared(core.rt.secondViewParked) == 0) {
            writeShared(core.rt.secondViewSetTimeMs, readShared(core.view(1).setTimeMs));
            writeShared(core.rt.secondViewParked, 1);
        }
        writeShared(view.countDown, 0);
        writeShared(view.targetMs, 0);
        writeShared(view.carryMs, 0);
        writeShared(view.tickMark, core.host.tickCount());
    }

    writeShared(st.lastViewIndex, 0);
    keepSelectionShown(core);
    writeShared(core.rt.specialMode, kSpecialWorking);
    core.window.refreshControls();

    {
        // A repeat step of a view still in its alarm phases writes the state under the lock; this
        // start must not land between its look and its write.
        BookkeepingLock lock(core);
        core.setViewState(lock.held(), 0, kStateRunning);
    }
    updateActive(core);
}

void returnSecondView(Core& core) {
    if (readShared(core.rt.secondViewParked) == 0) return;
    {
        BookkeepingLock lock(core);
        writeShared(core.view(1).setTimeMs, readShared(core.rt.secondViewSetTimeMs));
        core.setViewState(lock.held(), 1, kStateStopped);
        locked::resetViewTime(core, lock.held(), 1);
        writeShared(core.rt.secondViewParked, 0);
    }
    showTitleTime(core, 1);
}

}  // namespace bix
