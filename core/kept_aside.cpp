// Keeping views 0 and 1 and the number of views aside during a special mode.
#include "core/kept_aside.h"

#include "core/count_engine.h"
#include "core/time_text.h"
#include "core/view_bookkeeping.h"

namespace bix {
namespace {

using KeptView = RuntimeState::KeptView;

void keepView(KeptView& kept, const TimerView& view) {
    kept.setTimeMs = readShared(view.setTimeMs);
    kept.countDown = readShared(view.countDown);
    kept.flashDisplay = readShared(view.flashDisplay);
    kept.autoRestart = readShared(view.autoRestart);
    kept.warningBeeps = readShared(view.warningBeeps);
    kept.repeatSound = readShared(view.repeatSound);
}

void putSettings(TimerView& view, const KeptView& kept) {
    writeShared(view.flashDisplay, kept.flashDisplay);
    writeShared(view.autoRestart, kept.autoRestart);
    writeShared(view.warningBeeps, kept.warningBeeps);
    writeShared(view.repeatSound, kept.repeatSound);
}

}  // namespace

void keepAside(Core& core, KeepViewCount viewCount) {
    RuntimeState::KeptAside& kept = core.rt.keptAside;
    if (readShared(kept.held) != 0) return;
    kept.keepsViewCount = viewCount == KeepViewCount::Yes ? 1 : 0;
    kept.lastViewIndex = readShared(core.settings.lastViewIndex);
    for (uint32_t v = 0; v < 2; ++v) keepView(kept.views[v], core.view(v));
    writeShared(kept.held, 1);
}

void giveBackKeptAside(Core& core) {
    RuntimeState::KeptAside& kept = core.rt.keptAside;
    if (readShared(kept.held) == 0) return;
    {
        BookkeepingLock lock(core);
        for (uint32_t v = 0; v < 2; ++v) {
            TimerView& view = core.view(v);
            const KeptView& own = kept.views[v];
            putSettings(view, own);
            // A running count does not read its set time, so it gets it back at once; a clock still
            // counting counts on as it is, in its direction.
            const bool changed = readShared(view.setTimeMs) != own.setTimeMs || readShared(view.countDown) != own.countDown;
            writeShared(view.setTimeMs, own.setTimeMs);
            if (!isStopped(core.viewState(v)) || !changed) continue;
            view.countDown.set(lock.held(), own.countDown);
            locked::standAtSetTime(core, lock.held(), v);
        }
    }
    if (kept.keepsViewCount != 0) {
        // A clock that still counts stays in sight.
        const uint32_t counting = isActive(core.viewState(1)) ? 1 : 0;
        writeShared(core.settings.lastViewIndex, kept.lastViewIndex > counting ? kept.lastViewIndex : counting);
    }
    writeShared(kept.held, 0);
    for (uint32_t v = 0; v < 2; ++v) showTitleTime(core, v);
}

void putKeptAside(const Core& core, SettingsBlock& saved) {
    const RuntimeState::KeptAside& kept = core.rt.keptAside;
    if (kept.held == 0) return;
    if (kept.keepsViewCount != 0) saved.lastViewIndex = kept.lastViewIndex;
    for (uint32_t v = 0; v < 2; ++v) {
        TimerView& view = saved.views[v];
        const KeptView& own = kept.views[v];
        putSettings(view, own);
        view.setTimeMs = own.setTimeMs;
        // The copy for the file is no other thread's.
        RecordInHand::put(view.countDown, own.countDown);
        RecordInHand::put(view.targetMs, own.setTimeMs);
        RecordInHand::put(view.carryMs, 0);
        RecordInHand::put(view.tickMark, 0);
        RecordInHand::put(view.state, kStateStopped);
    }
}

}  // namespace bix
