// The taskbar button's rule: which state and fraction for each mode, direction and phase.
#include "core/taskbar_progress.h"

#include "core/count_engine.h"

namespace bix {
namespace {

constexpr uint32_t kMinimumIntervalMs = 1000;

bool alarmWaiting(Core& core) {
    const uint32_t last = core.lastViewIndex();
    for (uint32_t v = 0; v <= last; ++v) {
        if (isEnded(core.viewState(v))) return true;
    }
    return false;
}

// The view whose count the button follows, and whether a running count there is only paused. A game
// is in its move delay while a deadline is pending: both clocks stand then, and the mode word says
// nothing of it (it is back to playing once the switch is made).
uint32_t followedView(Core& core, bool& paused) {
    const uint32_t mode = readShared(core.rt.specialMode);
    paused = isChess(mode) && readShared(core.rt.chessDelayDeadline) != 0;
    if (isChess(mode)) return readShared(core.rt.chessToMove) == 0 ? 0 : 1;
    if (isWorkRest(mode)) return 0;
    return core.selectedView();
}

// Thousandths of view v's count-down done, from the same bookkeeping the tick reads.
uint32_t fractionDone(Core& core, uint32_t v) {
    BookkeepingLock lock(core);
    const uint32_t target = readShared(core.view(v).targetMs);
    if (target == 0) return kTaskbarProgressTotal;
    const uint64_t elapsed = locked::elapsedMs(core, lock.held(), v);
    if (elapsed >= target) return kTaskbarProgressTotal;
    return static_cast<uint32_t>(elapsed * kTaskbarProgressTotal / target);
}

}  // namespace

TaskbarProgress taskbarProgress(Core& core) {
    if (alarmWaiting(core)) return {TaskbarState::Alarm, kTaskbarProgressTotal};
    bool paused = false;
    const uint32_t v = followedView(core, paused);
    const bool down = readShared(core.view(v).countDown) != 0;
    const uint32_t state = core.viewState(v);
    // In an hourglass game the mover's clock still counts up through the delay and turns when it ends,
    // counting down from what it holds then: nothing of that count is done yet.
    if (paused && isStopped(state)) return {TaskbarState::Paused, down ? fractionDone(core, v) : 0};
    if (!down) return {};
    if (isRunning(state)) return {paused ? TaskbarState::Paused : TaskbarState::Normal, fractionDone(core, v)};
    return {};
}

void updateTaskbarProgress(Core& core) {
    RuntimeState& rt = core.rt;
    const TaskbarProgress now = taskbarProgress(core);
    if (now == rt.taskbarShown) return;
    const uint32_t tick = core.host.tickCount();
    if (now.state == rt.taskbarShown.state && tick - rt.taskbarShownTick < kMinimumIntervalMs) return;
    rt.taskbarShown = now;
    rt.taskbarShownTick = tick;
    core.window.showTaskbarProgress(now);
}

}  // namespace bix
