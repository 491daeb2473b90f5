// The timing thread's passes, the tick of one view and the repeat step.
#include "alarm/timing.h"

#include "alarm/actions.h"
#include "alarm/alarm_sequence.h"
#include "core/alarm_watch.h"
#include "core/count_engine.h"
#include "core/running_counts.h"
#include "core/spoken_text.h"
#include "core/taskbar_progress.h"
#include "core/time_text.h"
#include "core/view_bookkeeping.h"
#include "modes/chess.h"
#include "resources/ids.h"

namespace bix {
namespace {

constexpr uint32_t kTickMs = 500;
constexpr uint32_t kWarningMs = 4600;
constexpr uint32_t kRestartMinimumMs = 2000;
constexpr uint32_t kHalfRange = 0x80000000u;

bool countEnded(uint32_t targetMs, uint32_t elapsed) {
    // The count ends when its whole time has run. A count with nothing to count (a count-up reversed at
    // once) ends now.
    if (targetMs == 0) return true;
    return elapsed >= targetMs && elapsed - targetMs < kHalfRange;
}

// The next period's start tick after an end at `now`. Normally one period on from the last start; after
// a sleep or a stall of several periods, the ends that are already due are merged into this one: the
// missed periods are skipped, so there is one alarm and the count stays in phase with its start.
uint32_t nextPeriodStart(uint32_t oldTickMark, uint32_t periodMs, uint32_t now) {
    const uint64_t elapsed = now - oldTickMark;
    uint64_t periods = elapsed / periodMs;  // every period whose end has come
    if (periods == 0) periods = 1;
    return oldTickMark + static_cast<uint32_t>(periods * periodMs);
}

// What a tick leaves for after the lock: its window calls and the alarm.
struct TickOutcome {
    bool running = false;
    bool needsEntry = false;  // a single view restarts from the boxes: read them first, then tick again
    bool ended = false;
    bool handedOn = false;
    bool beep = false;
};

// The end of the count, under the lock. `entry` is the time from the boxes for a single view's restart.
void endCount(Core& core, const BookkeepingHeld& held, uint32_t v, uint32_t now, uint32_t entry, TickOutcome& out) {
    TimerView& view = core.view(v);
    out.ended = true;
    // A view running again after its notice keeps the alarm slot until the next repeat step lets it go;
    // a count shorter than the repeat interval can end first, and its alarm thread would then take the
    // slot for a still-cycling alarm of its own and raise nothing. Another view's slot stays as it is.
    if (core.viewState(v) == kStateRunning && readShared(core.rt.alarmView) == v) setAlarmView(core, v);
    core.setViewState(held, v, kStateEnded);
    if (readShared(view.autoRestart) == kRestartAtTimeEnd && readShared(view.targetMs) > kRestartMinimumMs) {
        if (readShared(core.settings.series) != 0) {
            locked::handOnInSeries(core, held, v);
            out.handedOn = true;
        } else if (core.lastViewIndex() == 0) {
            const uint32_t oldSetTime = readShared(view.setTimeMs);
            const uint32_t oldTickMark = readShared(view.tickMark);
            writeShared(view.setTimeMs, entry);
            // The next period follows on from the end of this one, so tick latency never accumulates.
            const uint32_t mark = entry == oldSetTime ? nextPeriodStart(oldTickMark, entry, now) : now;
            locked::restartAtSetTime(core, held, v, mark, kStateRestarted);
        } else {
            const uint32_t oldTickMark = readShared(view.tickMark);
            const uint32_t mark = nextPeriodStart(oldTickMark, readShared(view.setTimeMs), now);
            locked::restartAtSetTime(core, held, v, mark, kStateRestarted);
        }
    } else {
        locked::standEnded(core, held, v);
        writeShared(core.rt.repaintNeeded, 1);
    }
}

// `warnings`: the step of the warning stage, which goes with the 500 ms tick only.
void countOn(Core& core, const BookkeepingHeld& held, uint32_t v, uint32_t elapsed, bool warnings, TickOutcome& out) {
    TimerView& view = core.view(v);
    uint32_t value = elapsed;
    if (readShared(view.countDown) != 0) {
        value = readShared(view.targetMs) - elapsed;
        if (warnings && readShared(view.warningBeeps) != 0) {
            const uint32_t s = core.viewState(v);
            if (value < kWarningMs && s == kStateRunning) {
                core.setViewState(held, v, kStateWarning);
            } else if (isWarning(s)) {
                out.beep = beepsAt(s);
                core.setViewState(held, v, s + 1);
            }
        }
        // The time left, rounded up to the second it is in; a count-up shows the whole seconds counted.
        value = shownRemainingMs(value);
    }
    formatViewText(core, held, value, v);
}

// One tick's bookkeeping, with the lock held: the state, the tick mark and the time the tick reads
// belong together, and what it writes lands before or after a command, never in the middle of one.
// atEnd: the wake at an end, which ends what is due and writes the other counts' times, but takes no
// warning step (the warning stage keeps its places on the 500 ms tick).
TickOutcome tickLocked(Core& core, const BookkeepingHeld& held, uint32_t v, const uint32_t* entry, bool atEnd) {
    TickOutcome out;
    TimerView& view = core.view(v);
    if (!isRunning(core.viewState(v))) return out;
    out.running = true;
    if (isChessPlaying(readShared(core.rt.specialMode))) {
        // A chess clock never warns, repeats, flashes or restarts; they are stored cleared.
        writeShared(view.flashDisplay, 0);
        writeShared(view.autoRestart, kRestartOff);
        writeShared(view.warningBeeps, 0);
        writeShared(view.repeatSound, 0);
    }
    const uint32_t now = core.host.tickCount();
    const uint32_t elapsed = now - readShared(view.tickMark) + readShared(view.carryMs);
    if (readShared(view.countDown) != 0 && countEnded(readShared(view.targetMs), elapsed)) {
        const bool fromBoxes = readShared(view.autoRestart) == kRestartAtTimeEnd &&
                               readShared(view.targetMs) > kRestartMinimumMs && readShared(core.settings.series) == 0 &&
                               core.lastViewIndex() == 0;
        if (fromBoxes && entry == nullptr) {
            out.needsEntry = true;
            return out;
        }
        endCount(core, held, v, now, entry != nullptr ? *entry : 0, out);
    } else {
        countOn(core, held, v, elapsed, !atEnd, out);
    }
    return out;
}

void repeatAccounting(Core& core) {
    RuntimeState& rt = core.rt;
    const uint32_t alarmView = readShared(rt.alarmView);
    if (alarmView == kNoView || readShared(rt.fileChooserOpen) != 0) {
        writeShared(rt.repeatAccumMs, 0);
        writeShared(rt.lastRepeatTick, 0);
        return;
    }
    const uint32_t now = core.host.tickCount();
    const uint32_t last = readShared(rt.lastRepeatTick);
    if (last != 0) {
        // A damaged settings file may hold 0; a step per millisecond at most, and no endless loop.
        uint32_t interval = readShared(core.settings.activeRepeatMs);
        if (interval == 0) interval = 1;
        uint32_t acc = readShared(rt.repeatAccumMs) + (now - last);
        if (acc > interval) {
            if (alarmView < kViewCount) repeatStep(core, alarmView);
            // The same as subtracting the interval until acc <= interval, without looping.
            acc = (acc - 1) % interval + 1;
        }
        writeShared(rt.repeatAccumMs, acc);
    }
    writeShared(rt.lastRepeatTick, now);
}

// The taskbar button, screen readers, the power requests and the tray notification, right after the
// ticks so that an end is told in its own pass.
void tellWatchers(Core& core) {
    updateTaskbarProgress(core);
    announceDisplayChanges(core);
    updatePowerRequests(core);
    updateAlarmNotification(core);
}

// A view whose alarm waits behind another's notice shows at once that it ended: with Flash Display on it
// swaps its colours every pass (state 1 and 2, or 11 and 12 while it counts again), where the repeat
// step would flash it; its sound and notice still wait their turn.
void flashWaitingViews(Core& core) {
    const uint32_t alarmView = readShared(core.rt.alarmView);
    const uint32_t last = core.lastViewIndex();
    for (uint32_t v = 0; v <= last; ++v) {
        if (v == alarmView || readAcquire(core.rt.alarmWaiting[v]) == 0 || readShared(core.view(v).flashDisplay) == 0) {
            continue;
        }
        BookkeepingLock lock(core);
        const uint32_t s = core.viewState(v);
        if (s == kStateEnded || s == kStateRestarted) {
            core.setViewState(lock.held(), v, s + 1);
        } else if (s == kStateEnded + 1 || s == kStateRestarted + 1) {
            core.setViewState(lock.held(), v, s - 1);
        } else {
            continue;
        }
        writeShared(core.rt.repaintNeeded, 1);
    }
}

bool busy(Core& core) {
    return readShared(core.rt.anyViewActive) != 0 || isChessPlaying(readShared(core.rt.specialMode)) ||
           readShared(core.rt.alarmView) != kNoView;
}

void tick(Core& core, uint32_t v, bool atEnd) {
    if (v >= kViewCount) return;
    TickOutcome out;
    {
        BookkeepingLock lock(core);
        out = tickLocked(core, lock.held(), v, nullptr, atEnd);
    }
    if (out.needsEntry) {
        // Reading the boxes is a window call: it comes with the lock released, and the tick is then
        // taken afresh, so a Stop or a Reset that came meanwhile is seen.
        const uint32_t entry = takeEntry(core);
        BookkeepingLock lock(core);
        out = tickLocked(core, lock.held(), v, &entry, atEnd);
    }
    if (!out.running) {
        chessDelayCheck(core);
        return;
    }
    endResumedTitle(core, v);
    if (out.ended) {
        if (readShared(core.rt.soundLength) != 0) core.window.postCommand(CMD_TERMINATE_SOUND);
        for (uint32_t k = 0; k < kViewCount; ++k) {
            if (k == v || out.handedOn) showTitleTime(core, k);
        }
        // Without a thread the view simply stays ended until it is acknowledged.
        (void)core.host.startThread(alarmThread, core, v);
    } else {
        if (out.beep) core.host.messageBeep(Beep::Default);
        showTitleTime(core, v);
        if (core.captions.systemMenuChanged(core)) core.window.rebuildSystemMenu();
    }
    updateActive(core);
}

// The time left until view v's count ends, when it is a running count-down of the shown views (0 once it
// is due).
bool timeToEnd(Core& core, const BookkeepingHeld&, uint32_t v, uint32_t now, uint32_t& left) {
    const TimerView& view = core.view(v);
    if (v > core.lastViewIndex() || !isRunning(core.viewState(v)) || readShared(view.countDown) == 0) return false;
    const uint32_t elapsed = now - readShared(view.tickMark) + readShared(view.carryMs);
    const uint32_t target = readShared(view.targetMs);
    left = countEnded(target, elapsed) ? 0 : target - elapsed;
    return true;
}

// The earliest end among the running count-downs, when it comes within `withinMs` of now.
bool nextEnd(Core& core, uint32_t now, uint32_t withinMs, uint32_t& left) {
    BookkeepingLock lock(core);
    bool found = false;
    for (uint32_t v = 0; v < kViewCount; ++v) {
        uint32_t t = 0;
        if (timeToEnd(core, lock.held(), v, now, t) && t < withinMs && (!found || t < left)) {
            left = t;
            found = true;
        }
    }
    return found;
}

// The counts that are due now are ended, after the times of the others that run are written: an alarm
// (the expiry notice of an hourglass game, which stops the other clock) finds the display at the
// moment of the end. No warning step is taken here; the warning stage keeps to the 500 ms tick.
void endDueCounts(Core& core) {
    bool counting[kViewCount] = {};
    bool due[kViewCount] = {};
    bool anyDue = false;
    {
        BookkeepingLock lock(core);
        const uint32_t now = core.host.tickCount();
        const uint32_t last = core.lastViewIndex();
        for (uint32_t v = 0; v <= last && v < kViewCount; ++v) {
            counting[v] = isRunning(core.viewState(v));
            uint32_t left = 0;
            due[v] = timeToEnd(core, lock.held(), v, now, left) && left == 0;
            anyDue = anyDue || due[v];
        }
    }
    if (!anyDue) return;
    for (uint32_t v = 0; v < kViewCount; ++v) {
        if (counting[v] && !due[v]) tick(core, v, true);
    }
    for (uint32_t v = 0; v < kViewCount; ++v) {
        if (due[v]) tick(core, v, true);
    }
    if (readShared(core.rt.repaintNeeded) != 0) core.window.invalidateDisplay();
    tellWatchers(core);
}

// The rest of a busy pass's 500 ms: the thread also wakes at each end that comes meanwhile, so an alarm
// comes when the whole time has run and not up to a tick later. At most one wake per view: a clock that
// does not move on while the thread sleeps (a test's) cannot hold the pass.
void restOfPass(Core& core) {
    const uint32_t wake = core.host.tickCount() + kTickMs;
    for (uint32_t i = 0; i < kViewCount; ++i) {
        const uint32_t now = core.host.tickCount();
        const uint32_t toWake = wake - now;
        uint32_t left = 0;
        if (toWake == 0 || toWake > kTickMs || !nextEnd(core, now, toWake, left)) break;
        core.host.sleepUntil(now + left);
        endDueCounts(core);
    }
    core.host.sleepUntil(wake);
}

}  // namespace

void tickView(Core& core, uint32_t v) { tick(core, v, false); }

void repeatStep(Core& core, uint32_t v) {
    if (v >= kViewCount) return;
    TimerView& view = core.view(v);
    const uint32_t s = core.viewState(v);
    if (isStopped(s) || s == kStateRunning || isWarning(s)) {
        setAlarmView(core, v);
        return;
    }
    const bool flash = readShared(view.flashDisplay) != 0;
    const bool repeat = readShared(view.repeatSound) != 0;
    if (flash) writeShared(core.rt.repaintNeeded, 1);
    if (repeat && readShared(core.rt.soundLength) == 0) runAlarmAction(core);

    // An expired chess clock shows its 0 until the notice is answered; the answer leaves the game.
    const bool several = core.lastViewIndex() != 0 && !isChess(readShared(core.rt.specialMode));
    bool reset = false;
    {
        BookkeepingLock lock(core);
        // A command that moved the view on since its state was read (a stop, an acknowledge, a restart)
        // has the last word: the step does not write over it.
        if (core.viewState(v) == s) {
            if ((repeat || flash) && advancesInRepeatStep(s)) {
                const uint32_t next = s + 1;
                core.setViewState(lock.held(), v, next);
                if (readShared(view.autoRestart) != kRestartAtTimeEnd && isRepeatTurn(next)) {
                    if (readShared(core.rt.pendingAlarms) != 0 || readShared(core.settings.series) != 0) {
                        // Reset so that a waiting alarm can follow.
                        reset = true;
                    } else {
                        core.setViewState(lock.held(), v, next - kRepeatStepBack);
                    }
                }
            } else if (!isRunning(s)) {
                if (several) {
                    // The view goes back to its own time.
                    reset = true;
                } else {
                    core.setViewState(lock.held(), v, kStateEnded);
                }
            } else {
                core.setViewState(lock.held(), v, kStateRunning);
            }
            if (reset) locked::standAtSetTime(core, lock.held(), v);
        }
    }
    if (reset) {
        showTitleTime(core, v);
        updateActive(core);
    }
    setAlarmView(core, v);
}

void timingPass(Core& core) {
    RuntimeState& rt = core.rt;
    if (busy(core)) {
        if (readShared(rt.anyViewActive) != 0 || isChessPlaying(readShared(rt.specialMode))) {
            endDueCounts(core);
            const uint32_t last = core.lastViewIndex();
            for (uint32_t v = 0; v <= last; ++v) tickView(core, v);
        }
        repeatAccounting(core);
        flashWaitingViews(core);
        offerAlarmTurn(core);
        if (readShared(rt.repaintNeeded) != 0) core.window.invalidateDisplay();
        tellWatchers(core);
        restOfPass(core);
    } else {
        offerAlarmTurn(core);
        // Idle: one wait that a start cuts short, so the start is ticked at once without polling.
        if (readShared(rt.anyViewActive) == 0) core.host.waitForActivity(kTickMs);
        tellWatchers(core);
    }
    checkMediaEnd(core);
}

void timingThread(Core& core) {
    timingStartUp(core);
    for (;;) timingPass(core);
}

}  // namespace bix
