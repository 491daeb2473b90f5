// The count engine. Times are unsigned milliseconds and every sum and difference of tick values is
// taken modulo 2^32, so a count may span a wrap of the tick counter.
#include "core/count_engine.h"

#include <mutex>

#include "core/random.h"
#include "core/text.h"
#include "core/time_text.h"
#include "resources/ids.h"

namespace bix {
namespace {

constexpr uint32_t kMinimumSeconds = 3;
constexpr uint32_t kMaximumSeconds = 4294967;  // 49 days 17:02:47, just under one wrap in ms

bool soundLoaded(Core& core) { return readShared(core.rt.soundLength) != 0; }

void terminateSoundIfLoaded(Core& core) {
    if (soundLoaded(core)) core.window.postCommand(CMD_TERMINATE_SOUND);
}

// What Start/Stop does, by the view's state.
enum class Branch { Start, Acknowledge, Stop };

Branch branchOf(uint32_t state) {
    if (isRunning(state)) return Branch::Stop;
    return isStopped(state) ? Branch::Start : Branch::Acknowledge;
}

void showTitleTimes(Core& core, uint32_t target) {
    for (uint32_t v = 0; v < kViewCount; ++v) {
        if (target == v || target == kAllViews) showTitleTime(core, v);
    }
}

}  // namespace

namespace locked {

void applyTime(Core& core, const BookkeepingHeld& held, uint32_t v, uint32_t target, uint32_t ms) {
    TimerView& view = core.view(v);
    uint32_t t = 0;
    if (readShared(view.countDown) != 0) {
        if (target == kAllViews) {
            t = readShared(view.setTimeMs);
        } else {
            writeShared(view.setTimeMs, ms);
            t = ms;
        }
    }
    writeShared(view.targetMs, t);
    formatViewText(core, held, t, v);
    writeShared(view.tickMark, 0);
    writeShared(view.carryMs, 0);
}

void applyEntry(Core& core, const BookkeepingHeld& held, uint32_t target, uint32_t ms) {
    for (uint32_t v = 0; v < kViewCount; ++v) {
        if (target == v || target == kAllViews) locked::applyTime(core, held, v, target, ms);
    }
}

void resetViewTime(Core& core, const BookkeepingHeld& held, uint32_t v) {
    TimerView& view = core.view(v);
    writeShared(view.targetMs, readShared(view.countDown) != 0 ? readShared(view.setTimeMs) : 0);
    formatViewText(core, held, readShared(view.targetMs), v);
    writeShared(view.tickMark, 0);
    writeShared(view.carryMs, 0);
}

void reloadSetTime(Core& core, const BookkeepingHeld& held, uint32_t v) {
    TimerView& view = core.view(v);
    writeShared(view.targetMs, readShared(view.setTimeMs));
    formatViewText(core, held, readShared(view.targetMs), v);
    writeShared(view.tickMark, 0);
    writeShared(view.carryMs, 0);
}

void toggleTickMark(Core& core, const BookkeepingHeld&, uint32_t v) {
    if (v >= kViewCount) return;
    TimerView& view = core.view(v);
    writeShared(view.tickMark, core.host.tickCount() - readShared(view.tickMark));
}

uint32_t handOnInSeries(Core& core, const BookkeepingHeld& held, uint32_t v) {
    locked::applyEntry(core, held, kAllViews, 0);
    const uint32_t next = v < core.lastViewIndex() ? v + 1 : 0;
    locked::toggleTickMark(core, held, next);
    core.setViewState(held, next, kStateRunning);
    return next;
}

uint64_t elapsedMs(Core& core, const BookkeepingHeld&, uint32_t v) {
    const TimerView& view = core.view(v);
    const uint32_t mark = readShared(view.tickMark);
    const uint32_t counted = isRunning(core.viewState(v)) ? core.host.tickCount() - mark : mark;
    return uint64_t{counted} + readShared(view.carryMs);
}

}  // namespace locked

uint32_t normaliseEntry(Core& core, bool writeBoxes, uint32_t d, uint32_t h, uint32_t m, uint32_t s) {
    // The whole entry is added up before it is clamped, so an entry beyond the longest time loads the
    // longest time (cutting the days first would load less); 64 bits hold any four 32-bit fields.
    uint64_t total = ((uint64_t{d} * 24 + h) * 60 + m) * 60 + s;
    if (total < kMinimumSeconds) total = kMinimumSeconds;
    if (total > kMaximumSeconds) total = kMaximumSeconds;
    const auto seconds = static_cast<uint32_t>(total);
    d = seconds / 86400;
    h = seconds / 3600 % 24;
    m = seconds / 60 % 60;
    s = seconds % 60;
    if (writeBoxes) {
        core.window.writeTimeBox(TimeBox::Days, d);
        core.window.writeTimeBox(TimeBox::Hours, h);
        core.window.writeTimeBox(TimeBox::Minutes, m);
        core.window.writeTimeBox(TimeBox::Seconds, s);
    }
    return seconds * 1000;
}

uint32_t takeEntry(Core& core) {
    SettingsBlock& st = core.settings;
    bool boxes = true;
    if (readShared(core.rt.randomOn) != 0) {
        writeShared(st.entryMinutes, randomNumber(core, readShared(st.randomSpreadMinutes)) + readShared(st.randomBaseMinutes));
        writeShared(st.entryDays, 0);
        writeShared(st.entryHours, 0);
        writeShared(st.entrySeconds, 0);
        boxes = false;
    } else {
        writeShared(st.entrySeconds, core.window.readTimeBox(TimeBox::Seconds));
        writeShared(st.entryMinutes, core.window.readTimeBox(TimeBox::Minutes));
        writeShared(st.entryHours, core.window.readTimeBox(TimeBox::Hours));
        writeShared(st.entryDays, core.window.readTimeBox(TimeBox::Days));
    }
    return normaliseEntry(core, boxes, readShared(st.entryDays), readShared(st.entryHours), readShared(st.entryMinutes),
                          readShared(st.entrySeconds));
}

void readEntry(Core& core, uint32_t target) {
    const uint32_t ms = target == kAllViews ? 0 : takeEntry(core);
    if (target == kNoView) return;
    {
        BookkeepingLock lock(core);
        locked::applyEntry(core, lock.held(), target, ms);
    }
    showTitleTimes(core, target);
}

void applyTime(Core& core, uint32_t v, uint32_t target, uint32_t ms) {
    {
        BookkeepingLock lock(core);
        locked::applyTime(core, lock.held(), v, target, ms);
    }
    showTitleTime(core, v);
}

void resetViewTime(Core& core, uint32_t v) {
    {
        BookkeepingLock lock(core);
        locked::resetViewTime(core, lock.held(), v);
    }
    showTitleTime(core, v);
}

void reloadSetTime(Core& core, uint32_t v) {
    {
        BookkeepingLock lock(core);
        locked::reloadSetTime(core, lock.held(), v);
    }
    showTitleTime(core, v);
}

void showEntry(Core& core) {
    const SettingsBlock& st = core.settings;
    core.window.writeTimeBox(TimeBox::Days, readShared(st.entryDays));
    core.window.writeTimeBox(TimeBox::Hours, readShared(st.entryHours));
    core.window.writeTimeBox(TimeBox::Minutes, readShared(st.entryMinutes));
    core.window.writeTimeBox(TimeBox::Seconds, readShared(st.entrySeconds));
}

void zeroTimeText(Core& core, const BookkeepingHeld&, uint32_t v) {
    writeSharedText(core.view(v).timeText, kTimeTextSize, "0");
}

void toggleTickMark(Core& core, uint32_t v) {
    BookkeepingLock lock(core);
    locked::toggleTickMark(core, lock.held(), v);
}

void rewriteTimeTexts(Core& core, Background background) {
    {
        BookkeepingLock lock(core);
        // The hidden views too: a view shown later must not come back in the old format.
        for (uint32_t v = 0; v < kViewCount; ++v) {
            const uint32_t state = core.viewState(v);
            if (isEnded(state)) continue;  // it shows its end, "0", in every format
            const TimerView& view = core.view(v);
            // In 32 bits, as the tick counts.
            const auto elapsed = static_cast<uint32_t>(locked::elapsedMs(core, lock.held(), v));
            uint32_t shown = elapsed;
            if (readShared(view.countDown) != 0) {
                // A count that has run out and waits for its tick shows nothing left.
                const uint32_t target = readShared(view.targetMs);
                shown = elapsed < target ? target - elapsed : 0;
            }
            formatViewText(core, lock.held(), shown, v);
        }
    }
    for (uint32_t v = 0; v < kViewCount; ++v) showTitleTime(core, v);
    core.window.invalidateWindow(background);
}

void updateActive(Core& core) {
    bool active = isActive(core.viewState(0));
    const uint32_t last = core.lastViewIndex();
    for (uint32_t k = 1; k <= last && !active; ++k) active = isActive(core.viewState(k));
    const bool wasActive = readShared(core.rt.anyViewActive) != 0;
    writeShared(core.rt.anyViewActive, active ? 1 : 0);
    if (active && !wasActive) core.host.wakeTimingThread();
    if (core.captions.buttonsChanged(core)) core.window.updateButtonCaptions();
}

void setAlarmView(Core& core, uint32_t v) {
    uint32_t& slot = core.rt.alarmView;
    if (v == kNoView) {
        writeShared(slot, kNoView);
        return;
    }
    const uint32_t s = core.viewState(v);
    if (isStopped(s) || s == kStateRunning) {
        if (readShared(slot) != kNoView) writeShared(slot, kNoView);
    } else if (readShared(slot) == kNoView) {
        writeShared(slot, v);
    }
}

namespace {

// What Start/Stop reads of the settings once, before it decides: whether a start reloads from the
// boxes, and whether only one view is shown (an acknowledged alarm then reloads from the boxes too).
struct StartStopRules {
    bool autoReset;
    bool single;
    bool needsEntry(Branch b) const {
        return (b == Branch::Start && autoReset) || (b == Branch::Acknowledge && single);
    }
};

// One branch's change of the view's run bookkeeping, with the lock held; ms is the time from the boxes.
void applyBranch(Core& core, const BookkeepingHeld& held, uint32_t v, Branch branch, const StartStopRules& rules,
                 uint32_t ms) {
    switch (branch) {
        case Branch::Stop:
            locked::toggleTickMark(core, held, v);
            core.setViewState(held, v, kStateStopped);
            break;
        case Branch::Acknowledge:
            // The alarm is acknowledged and the view reloaded.
            setAlarmView(core, kNoView);
            core.setViewState(held, v, kStateStopped);
            if (rules.single) {
                locked::applyTime(core, held, v, v, ms);
            } else {
                locked::resetViewTime(core, held, v);
            }
            break;
        case Branch::Start:
            if (rules.autoReset) locked::applyTime(core, held, v, v, ms);
            locked::toggleTickMark(core, held, v);
            core.setViewState(held, v, kStateRunning);
            break;
    }
}

// Decides the branch and takes it. The time boxes are read first, with the lock released (a window
// call); the branch is then decided again under the lock, and taken afresh in the rare case that another
// thread moved the view on to a branch that needs the boxes meanwhile.
Branch takeBranch(Core& core, uint32_t v, const StartStopRules& rules) {
    uint32_t ms = 0;
    bool haveEntry = false;
    for (;;) {
        if (rules.needsEntry(branchOf(core.viewState(v))) && !haveEntry) {
            ms = takeEntry(core);
            haveEntry = true;
        }
        BookkeepingLock lock(core);
        const Branch branch = branchOf(core.viewState(v));
        if (rules.needsEntry(branch) && !haveEntry) continue;
        applyBranch(core, lock.held(), v, branch, rules, ms);
        return branch;
    }
}

// What the branch taken tells the window and the rest, after the lock.
void announceBranch(Core& core, uint32_t v, Branch branch, const StartStopRules& rules) {
    const SettingsBlock& st = core.settings;
    switch (branch) {
        case Branch::Stop:
            updateActive(core);  // the captions too, as in each branch
            core.window.refreshControls();
            terminateSoundIfLoaded(core);
            break;
        case Branch::Acknowledge:
            terminateSoundIfLoaded(core);
            updateActive(core);
            core.window.refreshControls();
            showTitleTime(core, v);
            break;
        case Branch::Start:
            if (rules.autoReset) {
                showTitleTime(core, v);
                if (readShared(core.rt.anyViewActive) == 0) core.window.invalidateWindow(Background::Keep);
            }
            if (readShared(st.mutEx) != 0 || readShared(st.series) != 0) {
                stopAllExcept(core, v);
            } else {
                updateActive(core);
            }
            terminateSoundIfLoaded(core);
            core.window.refreshControls();
            // A clock that a special mode starts (each move of a game) leaves the window where it is.
            if (readShared(st.autoMinimise) != 0 && !isSpecial(readShared(core.rt.specialMode))) {
                core.window.minimiseMainWindow();
            }
            break;
    }
    if (core.captions.systemMenuChanged(core)) core.window.rebuildSystemMenu();
}

}  // namespace

void startStop(Core& core, uint32_t v) {
    const StartStopRules rules{readShared(core.settings.autoReset) != 0 && !isSpecial(readShared(core.rt.specialMode)),
                               core.lastViewIndex() == 0};
    announceBranch(core, v, takeBranch(core, v, rules), rules);
}

void startAll(Core& core) {
    {
        BookkeepingLock lock(core);
        const uint32_t last = core.lastViewIndex();
        for (uint32_t v = 0; v <= last; ++v) {
            if (isStopped(core.viewState(v))) {
                locked::toggleTickMark(core, lock.held(), v);
                core.setViewState(lock.held(), v, kStateRunning);
            }
        }
    }
    updateActive(core);
    if (readShared(core.rt.alarmView) != kNoView) setAlarmView(core, kNoView);
    core.window.refreshControls();
}

void stopAllExcept(Core& core, uint32_t v) {
    {
        BookkeepingLock lock(core);
        for (uint32_t k = 0; k < kViewCount; ++k) {
            if (k != v && isActive(core.viewState(k))) {
                core.setViewState(lock.held(), k, kStateStopped);
                locked::toggleTickMark(core, lock.held(), k);
            }
        }
    }
    updateActive(core);
    if (readShared(core.rt.alarmView) != kNoView) setAlarmView(core, kNoView);
}

void resetView(Core& core, uint32_t v) {
    TimerView& view = core.view(v);
    bool countsDown = readShared(view.countDown) != 0;
    uint32_t ms = 0;
    bool haveEntry = false;
    for (;;) {
        // The boxes are read with the lock released; a direction flipped meanwhile is taken afresh.
        if (countsDown && !haveEntry) {
            ms = takeEntry(core);
            haveEntry = true;
        }
        BookkeepingLock lock(core);
        countsDown = readShared(view.countDown) != 0;
        if (countsDown && !haveEntry) continue;
        const bool running = isRunning(core.viewState(v));
        writeShared(view.carryMs, 0);
        if (countsDown) {
            locked::applyTime(core, lock.held(), v, v, ms);
            writeShared(view.tickMark, running ? core.host.tickCount() : 0);
        } else if (running) {
            writeShared(view.tickMark, core.host.tickCount());
        } else {
            writeShared(view.tickMark, 0);
            zeroTimeText(core, lock.held(), v);
        }
        break;
    }
    if (countsDown) showTitleTime(core, v);
    core.window.refreshControls();
}

void reverseView(Core& core, uint32_t v) {
    BookkeepingLock lock(core);
    TimerView& view = core.view(v);
    const bool countsDown = readShared(view.countDown) != 0;
    if (isStopped(core.viewState(v))) {
        if (!countsDown) {
            writeShared(view.countDown, 1);
            writeShared(view.targetMs, readShared(view.tickMark) + readShared(view.carryMs));
            writeShared(view.carryMs, 0);
            writeShared(view.tickMark, 0);
        } else {
            writeShared(view.countDown, 0);
            writeShared(view.carryMs, readShared(view.targetMs) - readShared(view.tickMark));
            writeShared(view.targetMs, readShared(view.setTimeMs));
            writeShared(view.tickMark, 0);
        }
    } else {
        const uint32_t now = core.host.tickCount();
        if (!countsDown) {
            writeShared(view.countDown, 1);
            writeShared(view.targetMs, now - readShared(view.tickMark) + readShared(view.carryMs));
            writeShared(view.carryMs, 0);
            writeShared(view.tickMark, now);
        } else {
            writeShared(view.countDown, 0);
            writeShared(view.carryMs, readShared(view.targetMs) - (now - readShared(view.tickMark)));
            writeShared(view.tickMark, now);
            writeShared(view.targetMs, readShared(view.setTimeMs));
        }
    }
}

void turnToCountDown(Core& core, uint32_t v) {
    BookkeepingLock lock(core);
    TimerView& view = core.view(v);
    if (readShared(view.countDown) != 0) return;
    if (!isRunning(core.viewState(v))) {
        writeShared(view.countDown, 1);
        return;
    }
    // A running count-up has no target to count down to: until its time is reloaded it counts down what
    // it has counted so far, as Reverse would turn it, instead of ending at the next tick.
    const uint32_t now = core.host.tickCount();
    writeShared(view.countDown, 1);
    writeShared(view.targetMs, now - readShared(view.tickMark) + readShared(view.carryMs));
    writeShared(view.carryMs, 0);
    writeShared(view.tickMark, now);
}

void restartFromEntry(Core& core, uint32_t v) {
    const uint32_t ms = takeEntry(core);
    {
        BookkeepingLock lock(core);
        locked::applyTime(core, lock.held(), v, v, ms);
        locked::toggleTickMark(core, lock.held(), v);
        core.setViewState(lock.held(), v, kStateRunning);
    }
    showTitleTime(core, v);
}

void restartFromSetTime(Core& core, uint32_t v) {
    {
        BookkeepingLock lock(core);
        locked::reloadSetTime(core, lock.held(), v);
        locked::toggleTickMark(core, lock.held(), v);
        core.setViewState(lock.held(), v, kStateRunning);
    }
    showTitleTime(core, v);
}

void handOnInSeries(Core& core, uint32_t v) {
    {
        BookkeepingLock lock(core);
        locked::handOnInSeries(core, lock.held(), v);
    }
    showTitleTimes(core, kAllViews);
    if (core.captions.buttonsChanged(core)) core.window.updateButtonCaptions();
}

void stopFromEntry(Core& core, uint32_t v) {
    const uint32_t ms = takeEntry(core);
    {
        BookkeepingLock lock(core);
        core.setViewState(lock.held(), v, kStateStopped);
        locked::applyTime(core, lock.held(), v, v, ms);
    }
    showTitleTime(core, v);
}

void stopAtSetTime(Core& core, uint32_t v) {
    {
        BookkeepingLock lock(core);
        core.setViewState(lock.held(), v, kStateStopped);
        locked::reloadSetTime(core, lock.held(), v);
    }
    showTitleTime(core, v);
}

}  // namespace bix
