// Work-Rest: the switch between the cumulative work count and a rest, and the start of the cycle.
#include "modes/work_rest.h"

#include <mutex>

#include "core/count_engine.h"
#include "core/kept_aside.h"
#include "core/shown_views.h"
#include "core/time_text.h"
#include "core/view_bookkeeping.h"

namespace bix {

void switchWorkRest(Core& core) {
    RuntimeState& rt = core.rt;
    TimerView& shown = core.view(0);
    TimerView& parked = core.view(1);
    const uint32_t old = readShared(rt.specialMode);
    writeShared(rt.specialMode, kSpecialWorkRestSwitching);
    // The switch is one step for the tick of view 0 (never half a work count and half a rest). The
    // paused work count waits in view 1's record, which the mode keeps aside.
    if (isWorking(old)) {
        const uint32_t restMs = normaliseEntry(core, false, 0, 0, readShared(core.settings.workRestDownMinutes), 0);
        {
            BookkeepingLock lock(core);
            const uint32_t now = core.host.tickCount();
            const uint32_t worked = now - readShared(shown.tickMark) + readShared(shown.carryMs);
            writeShared(parked.setTimeMs, readShared(shown.setTimeMs));
            locked::standPaused(core, lock.held(), 1, readShared(shown.setTimeMs), worked);
            shown.countDown.set(lock.held(), 1);
            locked::runFrom(core, lock.held(), 0, restMs, 0, now, kStateRunning);
        }
        updateActive(core);
        writeShared(rt.specialMode, kSpecialResting);
    } else {
        {
            BookkeepingLock lock(core);
            // Work goes on from its total.
            const uint32_t worked = readShared(parked.tickMark) + readShared(parked.carryMs);
            shown.countDown.set(lock.held(), 0);
            // The total at once: the rest's end left "0" there, and the next tick is up to 500 ms away.
            formatViewText(core, lock.held(), worked, 0);
            locked::runFrom(core, lock.held(), 0, readShared(shown.setTimeMs), 0, core.host.tickCount() - worked,
                            kStateRunning);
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
    keepAside(core, KeepViewCount::No);
    {
        BookkeepingLock lock(core);
        view.countDown.set(lock.held(), 0);
        // Counting up from nothing; it shows as running once the state says so below.
        locked::standPaused(core, lock.held(), 0, 0, 0, Shown::Time);
    }

    writeShared(st.lastViewIndex, 0);
    keepSelectionShown(core);
    writeShared(core.rt.specialMode, kSpecialWorking);
    core.window.refreshControls();

    {
        // A repeat step of a view still in its alarm phases writes the state under the lock; this
        // start must not land between its look and its write.
        BookkeepingLock lock(core);
        locked::startHere(core, lock.held(), 0);
    }
    updateActive(core);
}

void returnSecondView(Core& core) {
    if (readShared(core.rt.keptAside.held) == 0) return;
    {
        // The parked work count goes; view 1 is the user's own again, at its own time.
        BookkeepingLock lock(core);
        const RuntimeState::KeptView& own = core.rt.keptAside.views[1];
        writeShared(core.view(1).setTimeMs, own.setTimeMs);
        core.view(1).countDown.set(lock.held(), own.countDown);
        locked::standAtSetTime(core, lock.held(), 1);
    }
    showTitleTime(core, 1);
}

}  // namespace bix
