// The alarm thread of one ended count: its turn, the first sound, the notice and the answer's effect.
#include "alarm/alarm_sequence.h"

#include <atomic>
#include <cstddef>
#include <iterator>
#include <string>

#include "alarm/actions.h"
#include "core/alarm_watch.h"
#include "alarm/alarm_notice.h"
#include "core/count_engine.h"
#include "core/time_text.h"
#include "core/view_bookkeeping.h"
#include "modes/work_rest.h"
#include "resources/ids.h"

namespace bix {
namespace {

// Which rules apply, read once: specialMode passes through 1 and 11 while a switch is under way.
enum class Family { Normal, Chess, WorkRest };

Family familyOf(uint32_t specialMode) {
    if (!isSpecial(specialMode)) return Family::Normal;
    return isChess(specialMode) ? Family::Chess : Family::WorkRest;
}

// The way is free when no alarm is showing (alarmBusy) and no repeat cycle runs (alarmView). alarmBusy
// is claimed in one atomic step, so two alarms finding the way free on the same poll cannot both pass;
// alarmView is checked again after the claim, because only the holder of alarmBusy sets it and a
// holder may have set it and finished between the first look and the claim.
bool tryClaim(Core& core) {
    if (readShared(core.rt.alarmView) != kNoView) return false;
    uint32_t expected = 0;
    if (!std::atomic_ref<uint32_t>(core.rt.alarmBusy)
             .compare_exchange_strong(expected, 1, std::memory_order_acq_rel, std::memory_order_relaxed)) {
        return false;
    }
    if (readShared(core.rt.alarmView) == kNoView) return true;
    writeRelease(core.rt.alarmBusy, 0);
    return false;
}

bool closed(Core& core) { return readAcquire(core.rt.alarmsClosed) != 0; }

// The turn of the alarm on show (alarmBusy): claimed by waiting for it, and given back once on every way
// out of the alarm thread, waking the alarms that wait for it.
class AlarmTurn {
public:
    explicit AlarmTurn(Core& core) : core_(core) {}
    ~AlarmTurn() { release(true); }
    AlarmTurn(const AlarmTurn&) = delete;
    AlarmTurn& operator=(const AlarmTurn&) = delete;

    // Sleeps on the host's wake-ups until the way is free and claims it; false when the program closes
    // meanwhile (a turn claimed just then is given back at once).
    bool wait(uint32_t v) {
        for (;;) {
            if (closed(core_)) return false;
            if (tryClaim(core_)) break;
            core_.host.waitForAlarmTurn(v);
        }
        held_ = true;
        if (!closed(core_)) return true;
        release(true);
        return false;
    }

    // Closed while the notice was up: the program is ending, and nobody is woken.
    void releaseClosing() { release(false); }

private:
    void release(bool wake) {
        if (!held_) return;
        held_ = false;
        writeRelease(core_.rt.alarmBusy, 0);
        if (wake) core_.host.wakeAlarmTurns();
    }

    Core& core_;
    bool held_ = false;
};

// Each answer's change of the bookkeeping is one step of the count engine, so a tick or a command of
// the same view never sees half of it.
void restart(Core& core, uint32_t v) {
    if (core.lastViewIndex() == 0) {
        restartFromEntry(core, v);
    } else if (readShared(core.settings.series) == 0) {
        restartFromSetTime(core, v);
    } else {
        handOnInSeries(core, v);
    }
    updateActive(core);
}

// The result table of normal mode: the first matching row acts.
void actOnAnswer(Core& core, uint32_t v, const TimerView& r, int result) {
    const uint32_t a = readShared(r.autoRestart);
    if ((a == kRestartWhenPressed && result != 2) || (a == kRestartOff && result == 2) ||
        readShared(core.settings.series) != 0) {
        restart(core, v);
    } else if (a == kRestartWhenPressed) {
        stopAtSetTime(core, v);
        // The view stops here; without this the captions and the active flag would still say running.
        updateActive(core);
    } else if (a == kRestartOff && readShared(r.alarmTextShow) == kTextWindow) {
        if (core.lastViewIndex() == 0) {
            stopFromEntry(core, v);
        } else {
            stopAtSetTime(core, v);
        }
        updateActive(core);
        setAlarmView(core, v);
        core.window.refreshControls();
        core.window.invalidateWindow(Background::Keep);
    } else if (a == kRestartPresentation) {
        {
            // The repeat step decides and writes the state under the lock: one that read it before
            // this answer never writes over the stop. The display keeps its last time, and the next
            // Start counts the view's own time.
            BookkeepingLock lock(core);
            locked::standAtSetTime(core, lock.held(), v, Shown::Kept);
        }
        updateActive(core);
    } else if (a == kRestartAtTimeEnd && result == 2) {
        core.window.postCommand(CMD_START_STOP_VIEW_FIRST + v);
    }
}

// What sets one family's alarm apart, in the order the alarm thread takes it: the notice's text and what
// comes before the first sound; after the sound, whether the notice shows and its second button; what
// the answer does. A normal alarm reads the view's own record (and may blank the screen); the special
// modes read view 0's.
struct FamilyRules {
    bool ownRecord;
    void (*beforeSound)(Core& core, uint32_t v, const TimerView& r, PromptRequest& notice);
    bool (*afterSound)(Core& core, const TimerView& r, PromptRequest& notice);
    void (*onAnswer)(Core& core, uint32_t v, const TimerView& r, int result);
};

constexpr FamilyRules kFamilyRules[] = {
    // Family::Normal
    {true,
     [](Core& core, uint32_t v, const TimerView&, PromptRequest& notice) { notice.message = namedAlarmText(core, v); },
     [](Core&, const TimerView& r, PromptRequest& notice) {
         const uint32_t a = readShared(r.autoRestart);
         notice.autoCloseSeconds = a == kRestartAtTimeEnd ? 3 : 0;
         notice.button2 = a == kRestartOff ? "Repeat Time" : "Stop Repeat";
         return readShared(r.alarmTextShow) == kTextWindow || a == kRestartWhenPressed;
     },
     actOnAnswer},
    // Family::Chess
    {false,
     [](Core& core, uint32_t v, const TimerView&, PromptRequest& notice) {
         const SettingsBlock& st = core.settings;
         notice.message =
             "Time has expired for " + (v == 0 ? sharedText(st.chessLeftName) : sharedText(st.chessRightName));
         if (readShared(st.chessHourglass) != 0) {
             // The other player's clock runs upward; it stops before the notice appears.
             core.window.postCommand(CMD_START_STOP_VIEW_FIRST + (v == 0 ? 1 : 0));
         }
     },
     [](Core&, const TimerView&, PromptRequest& notice) {
         notice.button2 = "Exit Chess mode";
         return true;
     },
     [](Core& core, uint32_t, const TimerView&, int result) {
         core.window.postCommand(result == 1 ? CMD_NEW_CHESS_GAME : CMD_LEAVE_CHESS);
     }},
    // Family::WorkRest
    {false, [](Core&, uint32_t, const TimerView&, PromptRequest& notice) { notice.message = "Maximum rest time"; },
     [](Core& core, const TimerView&, PromptRequest& notice) {
         notice.button2 = "Exit Work-Rest mode";
         return readShared(core.settings.workRestAutoResume) == 0;
     },
     [](Core& core, uint32_t, const TimerView&, int result) {
         if (result == 1) {
             // Only a rest that is still on resumes work; a switch meanwhile must not be undone.
             if (isResting(readShared(core.rt.specialMode))) switchWorkRest(core);
         } else {
             core.window.postCommand(CMD_LEAVE_WORK_REST);
         }
     }},
};
static_assert(std::size(kFamilyRules) == 3, "one row per Family, in its order");

// The line for an end that passed while the program was closed, once: the next alarm of the view is
// an ordinary one.
std::string takeClosedEnd(Core& core, uint32_t v) {
    if (std::atomic_ref<uint32_t>(core.rt.closedEnd[v]).exchange(0, std::memory_order_acq_rel) == 0) return {};
    return sharedText(core.rt.closedEndText[v]);
}

// A plain view's notice also names the views that end while it is up; it reads them again whenever a
// waiting alarm asks the open notices to (refreshNotices).
void addLiveLines(Core& core, uint32_t v, PromptRequest& notice) {
    const std::string text = notice.message;
    const std::string closedLine = takeClosedEnd(core, v);
    notice.message = noticeMessage(text, closedLine, alsoEndedText(core, v));
    notice.liveMessage = [&core, v, text, closedLine] { return noticeMessage(text, closedLine, alsoEndedText(core, v)); };
}

}  // namespace

void alarmThread(Core& core, uint32_t v) {
    if (v >= kViewCount) return;
    RuntimeState& rt = core.rt;
    SettingsBlock& st = core.settings;
    if (closed(core)) return;
    // One view never queues a second alarm behind its own, still cycling one, nor behind its own
    // waiting one: that one rings for this end too.
    if (v == readShared(rt.alarmView)) return;
    uint32_t free = 0;
    if (!std::atomic_ref<uint32_t>(rt.alarmWaiting[v])
             .compare_exchange_strong(free, 1, std::memory_order_acq_rel, std::memory_order_relaxed)) {
        return;
    }

    addShared(rt.pendingAlarms, 1);
    // The notice that is up, if any, names this view at once rather than when its turn comes.
    core.host.refreshNotices();
    AlarmTurn turn(core);
    const bool claimed = turn.wait(v);
    subtractShared(rt.pendingAlarms, 1);
    writeRelease(rt.alarmWaiting[v], 0);
    if (!claimed) return;

    // The chess and Work-Rest dialogs stop every view, also one whose alarm is still waiting here; once
    // the mode is on, that alarm would be taken for the mode's own (a player's time, the end of a
    // rest). A view no longer in its alarm phases has nothing left to raise.
    if (isSpecial(readShared(rt.specialMode)) && !inAlarmPhases(core.viewState(v))) return;

    selectAlarmSource(core, v);
    const Family family = familyOf(readShared(rt.specialMode));
    const FamilyRules& rules = kFamilyRules[static_cast<size_t>(family)];
    const TimerView& r = core.view(rules.ownRecord ? v : 0);
    writeShared(st.activeRepeatMs, readShared(r.repeatIntervalMs));

    PromptRequest notice;
    notice.type = PromptType::Plain;
    notice.button1 = "OK";
    rules.beforeSound(core, v, r, notice);
    if (family == Family::Normal) addLiveLines(core, v, notice);

    runAlarmAction(core);
    setAlarmView(core, v);
    // Once per alarm: the repeat steps ring through the timing thread and are not told again.
    notifyAlarm(core, v, notice.message);

    const bool show = rules.afterSound(core, r, notice);
    int result = 1;
    if (show) {
        if (rules.ownRecord && readShared(r.blankScreen) != 0) {
            // The main window is on the other desktop; the notice there has no owner.
            notice.owner = PromptOwner::None;
            result = core.host.lockedDesktopPrompt(notice);
        } else {
            notice.topMost = readShared(st.alarmOnTop) != 0;
            notice.owner = PromptOwner::MainWindow;
            result = core.host.prompt(notice);
        }
        withdrawAlarmNotification(core);
        if (readShared(rt.soundLength) != 0) core.window.postCommand(CMD_TERMINATE_SOUND);
    }

    // Closed while the notice was up: the settings are saved already and the program is ending.
    if (closed(core)) {
        turn.releaseClosing();
        return;
    }
    rules.onAnswer(core, v, r, result);
}

void offerAlarmTurn(Core& core) {
    const RuntimeState& rt = core.rt;
    if (readShared(rt.pendingAlarms) != 0 && readShared(rt.alarmBusy) == 0 && readShared(rt.alarmView) == kNoView) {
        core.host.wakeAlarmTurns();
    }
}

void closeAlarms(Core& core) {
    writeRelease(core.rt.alarmsClosed, 1);
    core.host.wakeAlarmTurns();
}

}  // namespace bix
