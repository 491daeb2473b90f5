// The timing thread's start-up step: the entry boxes read, the command line's start request, the auto
// starts and the chess start mode.
#include "alarm/timing.h"

#include "core/count_engine.h"
#include "core/running_counts.h"
#include "resources/ids.h"

namespace bix {
namespace {

constexpr uint32_t kStartWaitStepMs = 100;
// A start request that never takes effect (the selection changed before it was handled) must not
// hold the timing thread at start-up for good.
constexpr uint32_t kStartWaitSteps = 100;

// Sleeps in 100 ms steps until view v has left state 0 (the posted start took effect).
void waitForStart(Core& core, uint32_t v) {
    for (uint32_t i = 0; i < kStartWaitSteps && isStopped(core.viewState(v)); ++i) {
        core.host.sleepMs(kStartWaitStepMs);
    }
}

}  // namespace

void timingStartUp(Core& core) {
    core.host.waitForStartSignal();
    RuntimeState& rt = core.rt;
    SettingsBlock& st = core.settings;
    writeShared(rt.pendingAlarms, 0);
    writeShared(rt.alarmView, kNoView);
    writeShared(rt.lastRepeatTick, core.host.tickCount());
    writeShared(rt.repeatAccumMs, 0);

    readEntry(core, kAllViews);
    core.window.invalidateWindow(Background::Keep);

    // View 0's state holds the command line's requests: one per time switch, ten for the start switch.
    uint32_t requests = 0;
    {
        // Read and cleared in one step against a command of the main thread on view 0.
        BookkeepingLock lock(core);
        requests = core.viewState(0);
        core.setViewState(lock.held(), 0, kStateStopped);
    }
    // Counts that ran when the program last closed go on (a start asked for below is not given to them).
    const uint32_t resumed = resumeCounts(core, requests);
    const auto wasResumed = [resumed](uint32_t v) { return (resumed & (1u << v)) != 0; };

    if (hasStartSwitch(requests)) {
        writeShared(rt.selectedView, 0);
        if (hasTimeSwitch(requests)) core.window.postCommand(CMD_RESET);
        core.window.postCommand(CMD_START_STOP_VIEW_FIRST);
        // Before the selection moves on to the auto-start views, the command line's start must be done.
        waitForStart(core, 0);
    } else if (hasTimeSwitch(requests)) {
        core.window.postCommand(CMD_RESET);
    } else if (readShared(core.view(0).autoStart) != 0 && !wasResumed(0)) {
        writeShared(rt.selectedView, 0);
        core.window.postCommand(CMD_START_STOP_VIEW_FIRST);
        waitForStart(core, 0);
    }

    if (readShared(st.chessStartMode) != 0) {
        core.window.postCommand(CMD_CHESS_MODE);
    } else {
        if (readShared(st.lessButtons) != 0) core.window.refreshControls();
        const uint32_t last = core.lastViewIndex();
        for (uint32_t k = 1; k <= last; ++k) {
            if (readShared(core.view(k).autoStart) == 0 || wasResumed(k)) continue;
            writeShared(rt.selectedView, k);
            core.window.postCommand(CMD_START_STOP_VIEW_FIRST + k);
            waitForStart(core, k);
        }
    }
    writeShared(rt.selectedView, 0);
    core.window.updateButtonCaptions();
}

}  // namespace bix
