// The chess clock: the move switch, the move delay and the start of a game. Clock changes that
// follow a switch are posted as commands, which the main thread handles in the order posted.
#include "modes/chess.h"

#include <atomic>
#include <mutex>

#include "core/count_engine.h"
#include "core/kept_aside.h"
#include "core/time_text.h"
#include "core/view_bookkeeping.h"
#include "modes/work_rest.h"
#include "resources/ids.h"

namespace bix {
namespace {

// 0 means "no delay pending", so a deadline that falls on tick 0 is moved by a millisecond.
uint32_t deadlineFromNow(Core& core) {
    const uint32_t deadline = core.host.tickCount() + readShared(core.settings.chessDelaySeconds) * 1000;
    return deadline == 0 ? 1 : deadline;
}

void flipSelection(Core& core) { writeShared(core.rt.selectedView, core.selectedView() == 0 ? 1 : 0); }

// The clock that moves is selected, and the command carries it, so a switch handled meanwhile does not
// turn the command onto the other clock.
void selectAndStartStop(Core& core, uint32_t v) {
    writeShared(core.rt.selectedView, v);
    core.window.postCommand(CMD_START_STOP_VIEW_FIRST + v);
}

void switchWithDelay(Core& core) {
    RuntimeState& rt = core.rt;
    const bool hourglass = readShared(core.settings.chessHourglass) != 0;
    writeShared(rt.chessToMove, 1 - readShared(rt.chessToMove));
    writeShared(rt.specialMode, kSpecialChessSwitching);
    const uint32_t old = std::atomic_ref<uint32_t>(rt.chessDelayDeadline).exchange(deadlineFromNow(core));
    if (old == 0) {
        // A clock was running: stop it (both, in hourglass mode, the left one already reversed).
        if (hourglass) {
            reverseView(core, 0);
            selectAndStartStop(core, 0);
            core.window.postCommand(CMD_START_STOP_SECOND);
        } else {
            selectAndStartStop(core, isRunning(core.viewState(0)) ? 0 : 1);
        }
    } else if (hourglass) {
        // A delay was pending: this press gives the move back, and the delay starts again.
        reverseView(core, 0);
        reverseView(core, 1);
    } else {
        flipSelection(core);
    }
}

void switchWithoutDelay(Core& core) {
    RuntimeState& rt = core.rt;
    if (readShared(core.settings.chessHourglass) != 0) {
        reverseView(core, 0);
        reverseView(core, 1);
        if (readShared(rt.chessToMove) == 0) {
            writeShared(rt.chessToMove, 1);
            writeShared(rt.selectedView, 0);
        } else {
            writeShared(rt.chessToMove, 0);
            writeShared(rt.selectedView, 1);
        }
    } else if (isRunning(core.viewState(0))) {
        writeShared(rt.chessToMove, 1);
        selectAndStartStop(core, 0);
        core.window.postCommand(CMD_START_STOP_SECOND);
    } else {
        writeShared(rt.chessToMove, 0);
        selectAndStartStop(core, 1);
        core.window.postCommand(CMD_START_STOP_FIRST);
    }
}

}  // namespace

void switchTurn(Core& core) {
    const uint32_t mode = readShared(core.rt.specialMode);
    if (isWorkRest(mode)) {
        switchWorkRest(core);
        return;
    }
    if (!isChessPlaying(mode)) return;
    if (readShared(core.settings.chessUseDelay) != 0) {
        switchWithDelay(core);
    } else {
        switchWithoutDelay(core);
    }
    // The header band lies above the display area, so a repaint of the display alone would leave the
    // arrow where it was; the control strip is hidden in this mode, so the window is header and clocks.
    core.window.invalidateWindow(Background::Keep);
    writeShared(core.rt.specialMode, kSpecialChess);
    // The selection moved to the other clock: the system menu's Start/Stop is that clock's.
    if (core.captions.systemMenuChanged(core)) core.window.rebuildSystemMenu();
}

void chessDelayCheck(Core& core) {
    RuntimeState& rt = core.rt;
    if (!isChessPlaying(readShared(rt.specialMode)) || readShared(core.settings.chessUseDelay) == 0) return;
    uint32_t deadline = readShared(rt.chessDelayDeadline);
    if (deadline == 0) return;
    // Tick values wrap: the deadline has passed when it lies less than half the range behind.
    const uint32_t sinceDeadline = core.host.tickCount() - deadline;
    if (sinceDeadline == 0 || sinceDeadline >= 0x80000000u) return;
    // A switch that set a new deadline meanwhile keeps it.
    if (!std::atomic_ref<uint32_t>(rt.chessDelayDeadline).compare_exchange_strong(deadline, 0)) return;
    if (readShared(core.settings.chessHourglass) != 0) {
        selectAndStartStop(core, 0);
        core.window.postCommand(CMD_START_STOP_SECOND);
        core.window.postCommand(CMD_REVERSE_SECOND);
    } else {
        flipSelection(core);
        selectAndStartStop(core, core.selectedView());
    }
}

namespace {

// The dialog's values become the stored chess settings.
void storeChessValues(SettingsBlock& st, const ChessStartValues& values) {
    writeShared(st.chessStartMode, values.startMode ? 1 : 0);
    storeSharedText(st.chessAlarmFile, values.alarmFile);
    storeSharedText(st.chessLeftName, values.leftName);
    storeSharedText(st.chessRightName, values.rightName);
    writeShared(st.chessLeftMinutes, values.leftMinutes);
    writeShared(st.chessLeftSeconds, values.leftSeconds);
    writeShared(st.chessRightMinutes, values.rightMinutes);
    writeShared(st.chessRightSeconds, values.rightSeconds);
    writeShared(st.chessUseDelay, values.useDelay ? 1 : 0);
    writeShared(st.chessDelaySeconds, values.delaySeconds);
    writeShared(st.chessHourglass, values.hourglass ? 1 : 0);
}

// Both clocks set and stopped, the mode on, and the first clock started now or after the delay.
void startGame(Core& core, const ChessStartValues& values) {
    RuntimeState& rt = core.rt;
    const uint32_t leftMs = normaliseEntry(core, false, 0, 0, values.leftMinutes, values.leftSeconds);
    const uint32_t rightMs = normaliseEntry(core, false, 0, 0, values.rightMinutes, values.rightSeconds);
    // The game writes its own values into the two clocks; the user's are kept aside until it ends.
    keepAside(core, KeepViewCount::Yes);
    {
        BookkeepingLock lock(core);
        core.view(0).countDown.set(lock.held(), 1);
        core.view(1).countDown.set(lock.held(), 1);
        // Stopped, each at its player's time with nothing elapsed.
        locked::standPaused(core, lock.held(), 0, leftMs, 0, Shown::Time);
        locked::standPaused(core, lock.held(), 1, rightMs, 0, Shown::Time);
    }
    for (uint32_t v = 0; v < 2; ++v) showTitleTime(core, v);

    writeShared(core.settings.lastViewIndex, 1);
    writeShared(rt.specialMode, kSpecialChess);
    writeShared(rt.chessDelayDeadline, 0);
    core.window.refreshControls();

    // The player with White moves first.
    const uint32_t white = values.leftColour == 0 ? 0 : 1;
    writeShared(rt.selectedView, white);
    writeShared(rt.chessToMove, white);

    if (values.useDelay) {
        if (white == 0) {
            writeShared(rt.selectedView, 1);
        } else {
            if (values.hourglass) {
                reverseView(core, 0);
                reverseView(core, 1);
            }
            writeShared(rt.selectedView, 0);
        }
        writeShared(rt.chessDelayDeadline, deadlineFromNow(core));
        writeShared(rt.anyViewActive, 1);  // the timing thread watches the delay
    } else if (values.hourglass) {
        // The Reverse is handled before the StartStop that the second command posts, so the other
        // clock turns into a count-up while still stopped and then starts.
        const uint32_t mover = core.selectedView();
        core.window.postCommand(CMD_START_STOP_VIEW_FIRST + mover);
        core.window.postCommand(mover == 0 ? CMD_START_STOP_SECOND : CMD_START_STOP_FIRST);
        core.window.postCommand(CMD_REVERSE_VIEW_FIRST + (mover == 0 ? 1 : 0));
    } else {
        core.window.postCommand(CMD_START_STOP_VIEW_FIRST + core.selectedView());
    }
}

}  // namespace

void startChessGame(Core& core, const ChessStartValues& values) {
    storeChessValues(core.settings, values);
    startGame(core, values);
}

}  // namespace bix
