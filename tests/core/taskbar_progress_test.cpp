// The taskbar button's rule as a table of modes, directions and phases, and when the window is told.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "alarm/timing.h"
#include "core/taskbar_progress.h"
#include "modes/chess.h"
#include "tests/core/core_fixture.h"
#include "tests/core/main_thread_queue.h"

namespace bix {
namespace {

// Checks what the taskbar button shows and how often the window is told. A table calls
// taskbarProgress on hand-set views and compares a state and a fraction in thousandths, which is
// elapsed time over target time. Later tests call updateTaskbarProgress directly or let timingPass
// do it, and read the log in window.taskbar, where back() is the latest report. In a chess test
// the commands posted by a pass must also be run, since they start and stop the clocks.
constexpr uint32_t kSecond = 1000, kMinute = 60 * kSecond;

// The base supplies counting and stoppedAt, which stand a view at a target time, the second
// argument, with the elapsed time as the third. A fourth argument of false makes it a count-up.
struct TaskbarTest : test::StandingViewsTest {};

// An expected value of {} is the default TaskbarProgress, which means that nothing is shown.
struct Case {
    const char* what;
    std::function<void(TaskbarTest&)> setUp;
    TaskbarProgress expected;
};

const Case kCases[] = {
    {"a stopped count-down shows nothing", [](TaskbarTest& t) { t.stoppedAt(0, kMinute, 15 * kSecond); }, {}},
    {"a running count-down shows the fraction done",
     [](TaskbarTest& t) { t.counting(0, 10 * kSecond, 2500); }, {TaskbarState::Normal, 250}},
    {"its carried time counts as done",
     [](TaskbarTest& t) {
         // Elapsed time is the running part plus the carry: 1000 + 4000 of 10000 ms gives 500
         // thousandths.
         t.counting(0, 10 * kSecond, 1000);
         RecordInHand::put(t.core->view(0).carryMs, 4000);
     },
     {TaskbarState::Normal, 500}},
    {"in the warning seconds it still counts",
     [](TaskbarTest& t) {
         // The warning phase does not change the kind of display: 9 of 10 s is still Normal, at
         // 900.
         t.counting(0, 10 * kSecond, 9000);
         RecordInHand::put(t.core->view(0).state, kStateWarning + 2);
     },
     {TaskbarState::Normal, 900}},
    {"a count-up shows nothing", [](TaskbarTest& t) { t.counting(0, 0, 5 * kSecond, false); }, {}},
    {"the selected view counts, not another",
     [](TaskbarTest& t) {
         // View 0 is running and half done, but view 1 is selected and stopped, so the running
         // count is ignored.
         t.core->settings.lastViewIndex = 1;
         t.counting(0, kMinute, 30 * kSecond);
         t.stoppedAt(1, kMinute, 0);
         t.core->rt.selectedView = 1;
     },
     {}},
    {"the selected second view",
     [](TaskbarTest& t) {
         t.core->settings.lastViewIndex = 1;
         t.counting(1, 4 * kMinute, kMinute);
         t.core->rt.selectedView = 1;
     },
     {TaskbarState::Normal, 250}},
    {"an ended view waits for its answer",
     [](TaskbarTest& t) {
         // In an alarm the bar is full, whatever step of the ended phase the view is in.
         t.counting(0, kMinute, kMinute);
         RecordInHand::put(t.core->view(0).state, kStateEnded + 2);
     },
     {TaskbarState::Alarm, kTaskbarProgressTotal}},
    {"an alarm of another view comes first",
     [](TaskbarTest& t) {
         // The alarm wins over the selected view, here view 0 at 1 of 60 s, as long as the ended
         // view is within lastViewIndex.
         t.core->settings.lastViewIndex = 2;
         t.counting(0, kMinute, kSecond);
         RecordInHand::put(t.core->view(2).state, kStateEnded);
     },
     {TaskbarState::Alarm, kTaskbarProgressTotal}},
    {"but not of a view that is not shown",
     [](TaskbarTest& t) {
         // lastViewIndex is left as a fresh core has it, so view 2 is not shown and its alarm is
         // ignored. View 0 gives 6 of 60 s, or 100.
         t.counting(0, kMinute, 6 * kSecond);
         RecordInHand::put(t.core->view(2).state, kStateEnded);
     },
     {TaskbarState::Normal, 100}},
    {"a view restarted at time end counts again",
     [](TaskbarTest& t) {
         // A restarted view may still be ringing, but it is counting again and needs no answer, so
         // its progress comes before the alarm.
         t.counting(0, 10 * kSecond, 5 * kSecond);
         RecordInHand::put(t.core->view(0).state, kStateRestarted + 1);
     },
     {TaskbarState::Normal, 500}},
    {"chess: the right player's clock",
     [](TaskbarTest& t) {
         // In a game the player to move decides which clock is shown. View 1 has used 4 of 5
         // minutes, which is 800; view 0 would give 200.
         t.core->settings.lastViewIndex = 1;
         t.core->rt.specialMode = kSpecialChess;
         t.core->rt.chessToMove = 1;
         t.stoppedAt(0, 5 * kMinute, kMinute);
         t.counting(1, 5 * kMinute, 4 * kMinute);
     },
     {TaskbarState::Normal, 800}},
    {"chess: the left player's clock",
     [](TaskbarTest& t) {
         t.core->settings.lastViewIndex = 1;
         t.core->rt.specialMode = kSpecialChess;
         t.core->rt.chessToMove = 0;
         t.counting(0, 5 * kMinute, kMinute);
         t.stoppedAt(1, 5 * kMinute, 4 * kMinute);
         // Following the selection would show the other clock, which is stopped at 4 of 5 minutes.
         t.core->rt.selectedView = 1;  // the selection is not the mover
     },
     {TaskbarState::Normal, 200}},
    {"chess: the move delay pauses the mover's clock",
     [](TaskbarTest& t) {
         // As a game holds it during the delay: playing, both clocks stopped, a deadline pending.
         t.core->settings.lastViewIndex = 1;
         t.core->rt.specialMode = kSpecialChess;
         // The pending deadline is what tells a delay from a game standing still: both clocks are
         // stopped in either case. The fraction remains that of the mover, 1 of 4 minutes.
         t.core->rt.chessDelayDeadline = t.host.now + 3 * kSecond;
         t.core->rt.chessToMove = 1;
         t.stoppedAt(0, 5 * kMinute, kMinute);
         t.stoppedAt(1, 4 * kMinute, kMinute);
     },
     {TaskbarState::Paused, 250}},
    {"chess: a fallen flag",
     [](TaskbarTest& t) {
         t.core->settings.lastViewIndex = 1;
         t.core->rt.specialMode = kSpecialChess;
         t.core->rt.chessToMove = 1;
         t.counting(1, 5 * kMinute, 5 * kMinute);
         // The ended state takes precedence over the game's usual display, as it does for an
         // ordinary view.
         RecordInHand::put(t.core->view(1).state, kStateEnded);
     },
     {TaskbarState::Alarm, kTaskbarProgressTotal}},
    {"Work-Rest: work counts up, nothing shown",
     [](TaskbarTest& t) {
         // Work is a count-up and has no target to take a fraction of.
         t.core->rt.specialMode = kSpecialWorking;
         t.counting(0, 0, 3 * kMinute, false);
     },
     {}},
    {"Work-Rest: the rest counts down",
     [](TaskbarTest& t) {
         t.core->rt.specialMode = kSpecialResting;
         t.counting(0, 2 * kMinute, 30 * kSecond);
     },
     {TaskbarState::Normal, 250}},
    {"Work-Rest: the end of the rest",
     [](TaskbarTest& t) {
         // The rest is a count-down in view 0, so its end raises the alarm like any other.
         t.core->rt.specialMode = kSpecialResting;
         t.counting(0, 2 * kMinute, 2 * kMinute);
         RecordInHand::put(t.core->view(0).state, kStateEnded);
     },
     {TaskbarState::Alarm, kTaskbarProgressTotal}},
};

TEST_F(TaskbarTest, StateAndFractionForEachModeDirectionAndPhase) {
    for (const Case& c : kCases) {
        // Rows set modes, deadlines and views that would otherwise reach into the next row.
        freshCore();
        c.setUp(*this);
        const TaskbarProgress p = taskbarProgress(*core);
        EXPECT_EQ(static_cast<int>(p.state), static_cast<int>(c.expected.state)) << c.what;
        EXPECT_EQ(p.done, c.expected.done) << c.what;
    }
}

// A real game with a move delay, played through the switch, the timing passes and the commands they
// post, plain and in hourglass timing: the button is paused on the mover's clock for the whole of each
// delay, then counts again.
TEST_F(TaskbarTest, AGameShowsEachMoveDelayAsPaused) {
    for (const bool hourglass : {false, true}) {
        SCOPED_TRACE(hourglass ? "hourglass" : "plain");
        freshCore();
        // The log belongs to the window, not to the core, so the reports of the plain game are
        // cleared before the hourglass one.
        window.taskbar.clear();
        test::MainThreadQueue mainThread(*core, window);
        ChessStartValues values;
        values.leftMinutes = 5;
        values.rightMinutes = 5;
        values.useDelay = true;
        values.delaySeconds = 3;
        values.hourglass = hourglass;
        startChessGame(*core, values);
        mainThread.runAll();
        // The order matters: a timing pass posts commands, and running them starts or stops a
        // clock. A report that depends on them can come only with the next pass.
        const auto pass = [&] {  // half a second
            timingPass(*core);
            mainThread.runAll();
        };
        const auto shown = [&] { return window.taskbar.empty() ? TaskbarProgress{} : window.taskbar.back(); };
        // chessToMove serves directly as the index of the mover's view.
        const auto moverRuns = [&] { return isRunning(core->viewState(core->rt.chessToMove)); };

        // The delay before White's first move: nothing has been used yet.
        pass();
        EXPECT_EQ(shown(), (TaskbarProgress{TaskbarState::Paused, 0}));
        // A 3 s delay takes about six passes. The limit of eight leaves a small margin, and a
        // clock that never starts fails the check below instead of looping forever.
        for (int p = 0; p < 8 && !moverRuns(); ++p) pass();
        ASSERT_TRUE(moverRuns());
        for (int p = 0; p < 40; ++p) pass();  // 20 s of White's clock
        EXPECT_EQ(shown().state, TaskbarState::Normal);

        switchTurn(*core);
        mainThread.runAll();
        // Five passes are 2.5 s, which stays inside the 3 s delay, so neither clock may run yet.
        for (int p = 0; p < 5; ++p) {
            pass();
            ASSERT_FALSE(isRunning(core->viewState(0)) || isRunning(core->viewState(1))) << "pass " << p;
            // White has used about 20 s of 300, some 66 thousandths in plain timing. A fraction of
            // 0 therefore shows that the button has already moved to Black's clock.
            EXPECT_EQ(shown(), (TaskbarProgress{TaskbarState::Paused, 0})) << "Black's clock, paused, pass " << p;
        }
        for (int p = 0; p < 4 && !moverRuns(); ++p) pass();
        ASSERT_TRUE(moverRuns());
        // The mover's clock may have been started by a command handled after the last timing pass,
        // so one more pass is needed before the report can be Normal.
        pass();
        EXPECT_EQ(shown().state, TaskbarState::Normal);
        // Looks through the whole log, so an alarm shown for a moment between two delays would be
        // found too.
        for (const TaskbarProgress& p : window.taskbar) EXPECT_NE(p.state, TaskbarState::Alarm);
    }
}

TEST_F(TaskbarTest, ToldAtOnceOnAStateChangeAndAtMostOnceASecondForTheFraction) {
    counting(0, 100 * kSecond, 0);
    updateTaskbarProgress(*core);
    ASSERT_EQ(window.taskbar.size(), 1u);
    EXPECT_EQ(window.taskbar.back(), (TaskbarProgress{TaskbarState::Normal, 0}));

    host.advance(500);  // 5 thousandths more, but within the second
    updateTaskbarProgress(*core);
    EXPECT_EQ(window.taskbar.size(), 1u);
    host.advance(500);
    // A full second since the last report, and the fraction has moved from 0 to 10: 1 of 100 s.
    // Both are needed for a report while the state stays the same.
    updateTaskbarProgress(*core);
    ASSERT_EQ(window.taskbar.size(), 2u);
    EXPECT_EQ(window.taskbar.back(), (TaskbarProgress{TaskbarState::Normal, 10}));

    // The alarm does not wait for the second to pass.
    host.advance(100);
    RecordInHand::put(core->view(0).state, kStateEnded);
    updateTaskbarProgress(*core);
    ASSERT_EQ(window.taskbar.size(), 3u);
    EXPECT_EQ(window.taskbar.back(), (TaskbarProgress{TaskbarState::Alarm, kTaskbarProgressTotal}));
    // Nor does the stop after it; an unchanged state is not told again.
    host.advance(100);
    RecordInHand::put(core->view(0).state, kStateStopped);
    updateTaskbarProgress(*core);
    // The time limit has long passed, but nothing differs from the last report, so the count stays
    // at four.
    host.advance(5 * kSecond);
    updateTaskbarProgress(*core);
    ASSERT_EQ(window.taskbar.size(), 4u);
    EXPECT_EQ(window.taskbar.back(), TaskbarProgress{});
}

TEST_F(TaskbarTest, ALongCountIsToldOnlyWhenItsFractionChanges) {
    // One thousandth of this count is a whole second, so half of the half-second updates find the
    // fraction unchanged.
    counting(0, 1000 * kSecond, 0);
    for (int i = 0; i < 8; ++i) {
        updateTaskbarProgress(*core);
        host.advance(500);
    }
    // 4 s of 1000 s: 0 and then 1, 2, 3, 4 thousandths... one told per whole second at most.
    ASSERT_FALSE(window.taskbar.empty());
    // The eight updates come in pairs within each second, so at least three of them must go
    // untold.
    EXPECT_LE(window.taskbar.size(), 5u);
    for (size_t i = 1; i < window.taskbar.size(); ++i) EXPECT_NE(window.taskbar[i], window.taskbar[i - 1]);
}

TEST_F(TaskbarTest, NothingIsToldToAUserWhoNeverCountsDown) {
    counting(0, 0, 0, false);  // a count-up
    for (int i = 0; i < 10; ++i) timingPass(*core);
    // Stopping the count-up goes from showing nothing to showing nothing. Not even a first, empty
    // report may be sent.
    RecordInHand::put(core->view(0).state, kStateStopped);
    for (int i = 0; i < 10; ++i) timingPass(*core);
    EXPECT_TRUE(window.taskbar.empty());
}

TEST_F(TaskbarTest, TheTimingPassesShowARealCountAndItsAlarm) {
    setTime(0, 3 * kSecond);
    start(0);
    timingPass(*core);
    // Fatal because front() and back() below need at least one entry.
    ASSERT_FALSE(window.taskbar.empty());
    EXPECT_EQ(window.taskbar.front().state, TaskbarState::Normal);
    // Ten passes are 5 s, enough for the 3 s count to end; the limit keeps a missing alarm from
    // looping forever.
    for (int i = 0; i < 10 && window.taskbar.back().state != TaskbarState::Alarm; ++i) timingPass(*core);
    EXPECT_EQ(window.taskbar.back().state, TaskbarState::Alarm);
    // The bound leaves out the last entry, which is the alarm. Between the first report and that
    // one the fraction must grow strictly, so no value is repeated and none goes back.
    for (size_t i = 1; i + 1 < window.taskbar.size(); ++i) {
        EXPECT_EQ(window.taskbar[i].state, TaskbarState::Normal);
        EXPECT_GT(window.taskbar[i].done, window.taskbar[i - 1].done);
    }
}

}  // namespace
}  // namespace bix
