// The count engine. Times are unsigned milliseconds and every sum and difference of tick values is
// taken modulo 2^32, so a count may span a wrap of the tick counter.
#include "core/count_engine.h"

#include <mutex>

#include "core/random.h"
#include "core/text.h"
#include "core/time_text.h"
#include "core/view_bookkeeping.h"
#include "resources/ids.h"

namespace bix {
namespace {

// Applied to the sum of the entry, so four zero fields also give 3 seconds.
constexpr uint32_t kMinimumSeconds = 3;
// One second more would not fit: 4294968 * 1000 wraps in 32 bits to 704 ms.
constexpr uint32_t kMaximumSeconds = 4294967;  // 49 days 17:02:47, just under one wrap in ms

bool soundLoaded(Core& core) { return readShared(core.rt.soundLength) != 0; }

void terminateSoundIfLoaded(Core& core) {
    if (soundLoaded(core)) core.window.postCommand(CMD_TERMINATE_SOUND);
}

// What Start/Stop does, by the view's state.
enum class Branch { Start, Acknowledge, Stop };

// Acknowledge is the remainder: a state that is neither running nor stopped is treated as an alarm
// waiting for an answer.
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
    if (v >= kViewCount) return;
    TimerView& view = core.view(v);
    const uint32_t state = core.viewState(v);
    if (isStopped(state)) {
        if (target == kAllViews) {
            standAtSetTime(core, held, v);
        } else {
            standAtNewTime(core, held, v, ms);
        }
        return;
    }
    // A view that counts or waits for its answer takes the time with nothing counted; its caller sets
    // where the count now starts.
    uint32_t t = 0;
    if (readShared(view.countDown) != 0) {
        if (target != kAllViews) writeShared(view.setTimeMs, ms);
        t = readShared(view.setTimeMs);
    }
    runFrom(core, held, v, t, 0, 0, state);
    formatViewText(core, held, t, v);
}

void restartAtSetTime(Core& core, const BookkeepingHeld& held, uint32_t v, uint32_t tickMark, uint32_t state) {
    const uint32_t setTime = readShared(core.view(v).setTimeMs);
    runFrom(core, held, v, setTime, 0, tickMark, state);
    formatViewText(core, held, setTime, v);
}

uint32_t handOnInSeries(Core& core, const BookkeepingHeld& held, uint32_t v) {
    // Every view back at its own time; in a series one view counts at a time, so one that Start All
    // set counting too stops there.
    for (uint32_t k = 0; k < kViewCount; ++k) {
        if (isRunning(core.viewState(k))) {
            standAtSetTime(core, held, k);
        } else {
            locked::applyTime(core, held, k, kAllViews, 0);
        }
    }
    const uint32_t next = v < core.lastViewIndex() ? v + 1 : 0;
    startHere(core, held, next);
    return next;
}

uint64_t elapsedMs(Core& core, const BookkeepingHeld&, uint32_t v) {
    const TimerView& view = core.view(v);
    const uint32_t mark = readShared(view.tickMark);
    // The difference is taken in 32 bits so that a wrap of the tick counter cancels out; only the
    // sum with the carry is widened, so it cannot overflow.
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
    // Splits the clamped sum so that each field is in its usual range: an entry of 90 minutes 75
    // seconds is 5475 s and comes back as 1 h 31 min 15 s.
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
    // Fits in 32 bits because of the clamp: at most 4294967000, below 4294967296.
    return seconds * 1000;
}

uint32_t takeEntry(Core& core) {
    SettingsBlock& st = core.settings;
    bool boxes = true;
    if (readShared(core.rt.randomOn) != 0) {
        // The whole random time goes into the minutes field, however large; normaliseEntry clamps
        // it like a typed one, so 0 minutes becomes 3 seconds. The boxes are not written, so they
        // keep what the user typed.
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
        for (uint32_t v = 0; v < kViewCount; ++v) {
            if (target == v || target == kAllViews) locked::applyTime(core, lock.held(), v, target, ms);
        }
    }
    showTitleTimes(core, target);
}

void showEntry(Core& core) {
    const SettingsBlock& st = core.settings;
    core.window.writeTimeBox(TimeBox::Days, readShared(st.entryDays));
    core.window.writeTimeBox(TimeBox::Hours, readShared(st.entryHours));
    core.window.writeTimeBox(TimeBox::Minutes, readShared(st.entryMinutes));
    core.window.writeTimeBox(TimeBox::Seconds, readShared(st.entrySeconds));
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
                shown = elapsed < target ? shownRemainingMs(target - elapsed) : 0;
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
    // The system menu's Start/Stop follows every change of state, an alarm's answer too.
    if (core.captions.systemMenuChanged(core)) core.window.rebuildSystemMenu();
}

// Keeps the slot for the first alarm: a view in an alarm state claims it only while it is empty. A
// stopped or plainly running view empties it, even if another view held it, and kNoView empties it
// unconditionally. It takes no lock and makes no window call, so applyBranch may call it with the
// lock held.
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
    // Stop never needs the boxes, so a stop makes no window call before it takes the lock.
    bool needsEntry(Branch b) const {
        return (b == Branch::Start && autoReset) || (b == Branch::Acknowledge && single);
    }
};

// One branch's change of the view's run bookkeeping, with the lock held; ms is the time from the boxes.
void applyBranch(Core& core, const BookkeepingHeld& held, uint32_t v, Branch branch, const StartStopRules& rules,
                 uint32_t ms) {
    switch (branch) {
        case Branch::Stop:
            locked::pauseHere(core, held, v);
            break;
        case Branch::Acknowledge:
            // The alarm is acknowledged and the view reloaded.
            setAlarmView(core, kNoView);
            if (rules.single) {
                locked::standAtNewTime(core, held, v, ms);
            } else {
                locked::standAtSetTime(core, held, v);
            }
            break;
        case Branch::Start:
            if (rules.autoReset) locked::standAtNewTime(core, held, v, ms);
            locked::startHere(core, held, v);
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
        // This look at the state is only a guess made without the lock. If the view has moved on
        // by the time the lock is held, an entry already taken may go unused.
        if (rules.needsEntry(branchOf(core.viewState(v))) && !haveEntry) {
            ms = takeEntry(core);
            haveEntry = true;
        }
        BookkeepingLock lock(core);
        const Branch branch = branchOf(core.viewState(v));
        // Leaving the pass releases the lock, so takeEntry runs unlocked on the next one. Once an
        // entry has been taken this can no longer repeat.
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
                // The flag still has its value from before this start, as updateActive runs
                // further down; moving that call up would suppress this repaint.
                if (readShared(core.rt.anyViewActive) == 0) core.window.invalidateWindow(Background::Keep);
            }
            if (readShared(st.mutEx) != 0 || readShared(st.series) != 0) {
                // stopAllExcept calls updateActive itself, hence the else.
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

// The settings are read once into rules, so the bookkeeping change and the announcements after it
// act on the same answers even if a setting changes in between.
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
            if (isStopped(core.viewState(v))) locked::startHere(core, lock.held(), v);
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
            if (k == v) continue;
            const uint32_t state = core.viewState(k);
            // A count stops where it is; an ended one, which shows its end, stands at its own time.
            if (isRunning(state)) {
                locked::pauseHere(core, lock.held(), k);
            } else if (isEnded(state)) {
                locked::standAtSetTime(core, lock.held(), k, Shown::Kept);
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
        const uint32_t state = core.viewState(v);
        if (isRunning(state)) {
            // It keeps running from the full new time (a count-up from zero).
            if (countsDown) writeShared(view.setTimeMs, ms);
            const uint32_t target = countsDown ? ms : readShared(view.setTimeMs);
            locked::runFrom(core, lock.held(), v, target, 0, core.host.tickCount(), state);
            if (countsDown) formatViewText(core, lock.held(), ms, v);
        } else if (isStopped(state)) {
            if (countsDown) {
                locked::standAtNewTime(core, lock.held(), v, ms);
            } else {
                locked::standAtSetTime(core, lock.held(), v, Shown::Zero);
            }
        } else if (countsDown) {
            locked::applyTime(core, lock.held(), v, v, ms);
        } else {
            locked::runFrom(core, lock.held(), v, readShared(view.setTimeMs), 0, 0, state);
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
        // The time counted so far becomes the time to count down, or the time left the count-up's start.
        const uint32_t counted = readShared(view.tickMark) + readShared(view.carryMs);
        if (!countsDown) {
            view.countDown.set(lock.held(), 1);
            if (counted < 1000) {
                // Nothing counted yet is nothing to count down: the view stands at its own time.
                locked::standAtSetTime(core, lock.held(), v);
            } else {
                locked::standPaused(core, lock.held(), v, counted, 0);
            }
        } else {
            view.countDown.set(lock.held(), 0);
            locked::standPaused(core, lock.held(), v, readShared(view.setTimeMs), readShared(view.targetMs) - counted);
        }
    } else if (isEnded(core.viewState(v))) {
        // An ended view stands at its own time under its "0": only the direction changes.
        view.countDown.set(lock.held(), countsDown ? 0 : 1);
    } else {
        const uint32_t now = core.host.tickCount();
        if (!countsDown) {
            view.countDown.set(lock.held(), 1);
            view.targetMs.set(lock.held(), now - readShared(view.tickMark) + readShared(view.carryMs));
            view.carryMs.set(lock.held(), 0);
            view.tickMark.set(lock.held(), now);
        } else {
            view.countDown.set(lock.held(), 0);
            view.carryMs.set(lock.held(), readShared(view.targetMs) - (now - readShared(view.tickMark)));
            view.tickMark.set(lock.held(), now);
            view.targetMs.set(lock.held(), readShared(view.setTimeMs));
        }
    }
}

namespace {

void turnToCountDownLocked(Core& core, const BookkeepingHeld& held, uint32_t v) {
    TimerView& view = core.view(v);
    if (readShared(view.countDown) != 0) return;
    if (!isRunning(core.viewState(v))) {
        // A stopped count-up has nothing to count down from: it stands at its own set time.
        view.countDown.set(held, 1);
        if (isStopped(core.viewState(v))) locked::standAtSetTime(core, held, v);
        return;
    }
    // A running count-up has no target to count down to: until its time is reloaded it counts down what
    // it has counted so far, as Reverse would turn it, instead of ending at the next tick.
    const uint32_t now = core.host.tickCount();
    view.countDown.set(held, 1);
    view.targetMs.set(held, now - readShared(view.tickMark) + readShared(view.carryMs));
    view.carryMs.set(held, 0);
    view.tickMark.set(held, now);
}

}  // namespace

void turnToCountDown(Core& core, uint32_t v) {
    {
        BookkeepingLock lock(core);
        turnToCountDownLocked(core, lock.held(), v);
    }
    showTitleTime(core, v);
    if (core.captions.buttonsChanged(core)) core.window.updateButtonCaptions();
}

void restartFromEntry(Core& core, uint32_t v) {
    const uint32_t ms = takeEntry(core);
    {
        BookkeepingLock lock(core);
        if (readShared(core.view(v).countDown) != 0) writeShared(core.view(v).setTimeMs, ms);
        locked::restartAtSetTime(core, lock.held(), v, core.host.tickCount(), kStateRunning);
    }
    showTitleTime(core, v);
}

void restartFromSetTime(Core& core, uint32_t v) {
    {
        BookkeepingLock lock(core);
        locked::restartAtSetTime(core, lock.held(), v, core.host.tickCount(), kStateRunning);
    }
    showTitleTime(core, v);
}

void handOnInSeries(Core& core, uint32_t v) {
    {
        BookkeepingLock lock(core);
        locked::handOnInSeries(core, lock.held(), v);
    }
    // The hand-off reloads every view, so all the titles are shown again, not just those of the
    // two views involved.
    showTitleTimes(core, kAllViews);
    if (core.captions.buttonsChanged(core)) core.window.updateButtonCaptions();
}

void stopFromEntry(Core& core, uint32_t v) {
    const uint32_t ms = takeEntry(core);
    {
        BookkeepingLock lock(core);
        locked::standAtNewTime(core, lock.held(), v, ms);
    }
    showTitleTime(core, v);
}

void stopAtSetTime(Core& core, uint32_t v) {
    {
        BookkeepingLock lock(core);
        locked::standAtSetTime(core, lock.held(), v);
    }
    showTitleTime(core, v);
}

}  // namespace bix
