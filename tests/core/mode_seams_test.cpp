// Where the special modes meet the rest of the program: Auto Minimise in a game, the selection after
// fewer views are shown, view 1 after Work-Rest and the active flag after a mode ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "alarm/timing.h"
#include "core/count_engine.h"
#include "core/misc_rules.h"
#include "core/settings_file.h"
#include "modes/chess.h"
#include "modes/work_rest.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"
#include "tests/core/main_thread_queue.h"

namespace bix {
namespace {

// Takes the program core through whole mode changes and checks the minimised window, the
// selection, view 1's record and the active flag that they leave behind. The tests walk tables of
// cases, where each case is a function that gets the fixture and performs its own steps. Every
// case begins with freshCore() and a new queue bound to that core, so nothing carries over from
// the case before. Posted work waits until the queue is run, so the helpers run it before the
// checks. Time comes from the host's clock, which moves only when a test adds to it.
constexpr uint32_t kSecond = 1000;

struct ModeSeams : test::CoreTest {
    // This initialiser reads *core while the fixture is being constructed, so CoreTest must have
    // its core ready by then and not only in SetUp. A queue belongs to one core, so each
    // freshCore() in the tests is followed by a new queue.
    std::unique_ptr<test::MainThreadQueue> mainThread = std::make_unique<test::MainThreadQueue>(*core, window);

    void SetUp() override {
        CoreTest::SetUp();
        // A start above zero keeps clock readings apart from the 0 that the tests below expect for
        // no deadline and no tick mark.
        host.now = 50000;
    }
    // Posts the command as a menu would and then runs the queue, so its effects are in place on
    // return.
    void command(uint32_t id) {
        window.postCommand(id);
        mainThread->runAll();
    }
    ChessStartValues chess() {
        ChessStartValues v;
        v.leftMinutes = 5;
        v.rightMinutes = 5;
        return v;
    }
    // Running the queue here lets a case change the clock or switch the turn straight afterwards,
    // with the start already complete.
    void startChess(const ChessStartValues& v) {
        startChessGame(*core, v);
        mainThread->runAll();
    }
};

TEST_F(ModeSeams, AutoMinimiseLeavesTheClocksOfASpecialModeOnShow) {
    core->settings.autoMinimise = 1;
    const struct {
        const char* name;
        // A plain function pointer takes only lambdas that capture nothing, which is why the
        // fixture comes in as t.
        void (*steps)(ModeSeams& t);
        bool minimised;
    } cases[] = {
        {"Start in normal mode", [](ModeSeams& t) { t.start(0); }, true},
        {"a game's first clock", [](ModeSeams& t) { t.startChess(t.chess()); }, false},
        {"each move's clock",
         [](ModeSeams& t) {
             t.startChess(t.chess());
             // The flag is cleared after the first clock has started, so the final check sees only
             // what the turn switch does.
             t.window.minimised = false;
             switchTurn(*t.core);
             t.mainThread->runAll();
         },
         false},
        {"a game with a move delay",
         [](ModeSeams& t) {
             ChessStartValues v = t.chess();
             v.useDelay = true;
             v.delaySeconds = 2;
             t.startChess(v);
             // Three seconds pass against a delay of two, so the check finds the delay over and
             // starts the clock.
             t.host.now += 3 * kSecond;
             chessDelayCheck(*t.core);
             t.mainThread->runAll();
         },
         false},
        {"Work-Rest's work count", [](ModeSeams& t) { startWorkRest(*t.core, WorkRestStartValues{}); }, false},
    };
    for (const auto& c : cases) {
        freshCore();
        mainThread = std::make_unique<test::MainThreadQueue>(*core, window);
        core->settings.autoMinimise = 1;
        window.minimised = false;
        c.steps(*this);
        EXPECT_EQ(window.minimised.load(), c.minimised) << c.name;
        // A special mode that failed to start would also leave the window up, so these cases must
        // show a running clock too. It may be in either view, since a turn switch hands over to
        // the other one.
        if (std::string(c.name) != "Start in normal mode") {
            EXPECT_TRUE(isRunning(core->viewState(0)) || isRunning(core->viewState(1))) << c.name << ": a clock runs";
        }
    }
}

// Every way that shows fewer views keeps the selection on a shown view, so Start/Stop, Reset and the
// keys act on a view the user sees (and that the timing thread ticks).
TEST_F(ModeSeams, FewerViewsShownMoveTheSelectionToAShownView) {
    const struct {
        const char* name;
        // The last shown index, not a number of views: 3 means four views and 0 means one.
        uint32_t lastBefore;
        void (*steps)(ModeSeams& t);
        uint32_t lastAfter;
    } cases[] = {
        {"Work-Rest started", 3, [](ModeSeams& t) { startWorkRest(*t.core, WorkRestStartValues{}); }, 0},
        {"Work-Rest left by the menu", 3,
         [](ModeSeams& t) {
             // Four views were shown before, yet one is expected afterwards. Unlike a game,
             // Work-Rest does not bring the earlier number back.
             startWorkRest(*t.core, WorkRestStartValues{});
             t.command(CMD_WORK_REST_MODE);
         },
         0},
        {"Work-Rest left while resting", 3,
         [](ModeSeams& t) {
             startWorkRest(*t.core, WorkRestStartValues{});
             // The switch goes from work to rest, so the command leaves the mode from its other
             // phase.
             switchTurn(*t.core);
             t.command(CMD_WORK_REST_MODE);
         },
         0},
        {"Misc Reset from Triple", 2, [](ModeSeams& t) { resetToDefaults(*t.core); }, 0},
        {"Simple mode", 3, [](ModeSeams& t) { applySimpleMode(*t.core); }, 0},
        {"a game started", 3, [](ModeSeams& t) { t.startChess(t.chess()); }, 1},
        // The game gives the user's number of views back.
        {"a game left", 3,
         [](ModeSeams& t) {
             t.startChess(t.chess());
             t.command(CMD_CHESS_MODE);
         },
         3},
        {"Mode > Single", 3, [](ModeSeams& t) { t.command(CMD_VIEWS_SINGLE); }, 0},
        {"Mode > Double", 3, [](ModeSeams& t) { t.command(CMD_VIEWS_DOUBLE); }, 1},
        {"a settings file of one view loaded", 3,
         [](ModeSeams& t) {
             findFolders(*t.core);
             // The file is written with index 0 and the setting in memory then goes back to 3, so
             // it is the load that cuts four views to one.
             t.core->settings.lastViewIndex = 0;
             (void)saveSettings(*t.core);
             t.core->settings.lastViewIndex = 3;
             loadSettings(*t.core);
         },
         0},
    };
    for (const auto& c : cases) {
        freshCore();
        mainThread = std::make_unique<test::MainThreadQueue>(*core, window);
        core->settings.lastViewIndex = c.lastBefore;
        // The selection starts on the last shown view, the first to be hidden. A selection on view
        // 0 would pass without ever being moved.
        core->rt.selectedView = c.lastBefore;
        c.steps(*this);
        mainThread->runAll();
        ASSERT_EQ(core->lastViewIndex(), c.lastAfter) << c.name;
        EXPECT_LE(core->rt.selectedView, c.lastAfter) << c.name;
        // Start/Stop acts on a shown view.
        uint32_t before[kViewCount];
        // The states are copied before the command so the loops can tell which views it touched.
        // With lastAfter 1, views 2 and up must be unchanged and view 0 or 1 must differ.
        for (uint32_t v = 0; v < kViewCount; ++v) before[v] = core->viewState(v);
        command(CMD_START_STOP);
        for (uint32_t v = c.lastAfter + 1; v < kViewCount; ++v) {
            EXPECT_EQ(core->viewState(v), before[v]) << c.name << ": hidden view " << v;
        }
        bool changed = false;
        for (uint32_t v = 0; v <= c.lastAfter; ++v) changed = changed || core->viewState(v) != before[v];
        EXPECT_TRUE(changed) << c.name << ": Start/Stop changed a shown view";
    }
}

// Leaving a mode leaves the active flag true to what runs: none of the clocks during a move delay.
TEST_F(ModeSeams, LeavingAModeLeavesTheActiveFlagTrueToWhatRuns) {
    const struct {
        const char* name;
        void (*steps)(ModeSeams& t);
        uint32_t exitCommand;
        uint32_t active;
    } cases[] = {
        {"a game during the move delay",
         [](ModeSeams& t) {
             ChessStartValues v = t.chess();
             v.useDelay = true;
             // The clock does not move in this case, so the game is left with its 30 s delay still
             // pending and no chess clock counting.
             v.delaySeconds = 30;
             t.startChess(v);
         },
         CMD_CHESS_MODE, 0},
        {"a game with a clock running", [](ModeSeams& t) { t.startChess(t.chess()); }, CMD_CHESS_MODE, 1},
        {"a game between two moves' delays",
         [](ModeSeams& t) {
             ChessStartValues v = t.chess();
             v.useDelay = true;
             v.delaySeconds = 2;
             t.startChess(v);
             t.host.now += 3 * kSecond;
             chessDelayCheck(*t.core);
             t.mainThread->runAll();
             // The first delay has run out and a clock has been counting; this switch stops it and
             // begins the next delay. The flag must therefore drop back to 0, not stay at the 1 it
             // had.
             switchTurn(*t.core);
             t.mainThread->runAll();
         },
         CMD_CHESS_MODE, 0},
        {"Work-Rest at work", [](ModeSeams& t) { startWorkRest(*t.core, WorkRestStartValues{}); }, CMD_WORK_REST_MODE, 1},
    };
    for (const auto& c : cases) {
        freshCore();
        mainThread = std::make_unique<test::MainThreadQueue>(*core, window);
        c.steps(*this);
        command(c.exitCommand);
        ASSERT_FALSE(isSpecial(core->rt.specialMode)) << c.name;
        EXPECT_EQ(core->rt.anyViewActive, c.active) << c.name;
        bool runs = false;
        // The expected value is compared with the views' own states as well, so the flag and the
        // views cannot disagree unnoticed.
        for (uint32_t v = 0; v <= core->lastViewIndex(); ++v) runs = runs || isActive(core->viewState(v));
        EXPECT_EQ(runs, c.active != 0) << c.name << ": the views";
        // A deadline that outlived the game would still be there for a later chessDelayCheck to
        // act on.
        EXPECT_EQ(core->rt.chessDelayDeadline, 0u) << c.name << ": no delay left pending";
    }
}

// Work-Rest keeps the paused work count in view 1's record; leaving the mode (at work or at rest) gives
// view 1 its own set time back, stopped with nothing elapsed, so it later counts its own time in full.
TEST_F(ModeSeams, LeavingWorkRestGivesViewTwoItsOwnTimeBack) {
    // The "view 2" of these texts is index 1 in the code, which counts from 0.
    const struct {
        const char* name;
        uint32_t countDown;
        void (*steps)(ModeSeams& t);
    } cases[] = {
        {"left while resting", 1, [](ModeSeams& t) { switchTurn(*t.core); }},
        {"left at work after a rest", 1,
         [](ModeSeams& t) {
             // Two switches go from work to rest and, after 2 s of rest, back to work, so the work
             // count has been put aside and taken up again before the mode is left.
             switchTurn(*t.core);
             t.host.now += 2 * kSecond;
             switchTurn(*t.core);
         }},
        {"a count-up view 2 left while resting", 0, [](ModeSeams& t) { switchTurn(*t.core); }},
    };
    for (const auto& c : cases) {
        freshCore();
        mainThread = std::make_unique<test::MainThreadQueue>(*core, window);
        core->settings.lastViewIndex = 1;
        RecordInHand::put(core->view(1).countDown, c.countDown);
        setTime(1, 10 * kSecond);
        // Taken once direction and time are both set, and copied into a string, because the view's
        // own text may change during Work-Rest.
        const std::string ownText = sharedText(core->view(1).timeText);
        startWorkRest(*core, WorkRestStartValues{});
        host.now += 11 * kSecond;  // 11 s of work: more than view 2's own time
        timingPass(*core);
        c.steps(*this);
        command(CMD_WORK_REST_MODE);
        ASSERT_FALSE(isSpecial(core->rt.specialMode)) << c.name;
        const TimerView& second = core->view(1);
        EXPECT_EQ(second.setTimeMs, 10 * kSecond) << c.name;
        EXPECT_EQ(second.countDown, c.countDown) << c.name;
        EXPECT_EQ(second.state, kStateStopped) << c.name;
        EXPECT_EQ(second.tickMark, 0u) << c.name << ": nothing elapsed";
        EXPECT_EQ(second.carryMs, 0u) << c.name << ": nothing carried";
        EXPECT_EQ(std::string(second.timeText), ownText) << c.name;

        // Mode > Double, then Start on view 2: it counts its own time from the start.
        command(CMD_VIEWS_DOUBLE);
        // Start/Stop acts on the selected view, so the checks on index 1 below mean something only
        // if the selection is there.
        ASSERT_EQ(core->selectedView(), 1u);
        command(CMD_START_STOP);
        host.now += 2 * kSecond;
        timingPass(*core);
        EXPECT_TRUE(isRunning(core->viewState(1))) << c.name << ": no alarm at once";
        // Two of the 10 s have passed: counting down shows 10 - 2 = 8, counting up shows 2. Had
        // the 11 s of work stayed in the record, the countdown would already be over.
        EXPECT_STREQ(core->view(1).timeText, c.countDown != 0 ? "8" : "2") << c.name;
    }
}

}  // namespace
}  // namespace bix
