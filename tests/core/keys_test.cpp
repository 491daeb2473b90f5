// The keyboard: what each key press does to the timer under each condition, through the keyboard table
// and the real command table, and which keys go on to the focused control.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "alarm/timing.h"
#include "core/text.h"
#include "mainwindow/commands.h"
#include "mainwindow/keys.h"
#include "mainwindow/menus.h"
#include "modes/chess.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"
#include "tests/core/main_thread_queue.h"

namespace bix {
namespace {

// In milliseconds, the unit of setTimeMs.
constexpr uint32_t kMinute = 60000;

// The queue is built after the CoreTest base but before SetUp runs, so it relies on core and
// window as the base's constructor leaves them.
struct KeyPress : test::CoreTest {
    std::unique_ptr<test::MainThreadQueue> mainThread = std::make_unique<test::MainThreadQueue>(*core, window);
    std::vector<std::string> menusShown;  // the entries of each context menu a key brought up

    void SetUp() override {
        // The base comes first, because the lines below write into the core and the window it
        // prepares.
        CoreTest::SetUp();
        core->settings.featureLevel = 6;
        copyText(core->rt.programFolder, "C:\\Bix\\");
        // Five minutes, the time a view gets when a test has it loaded from the boxes without
        // setting others.
        window.setBoxes(0, 0, 5, 0);
    }

    // A key-down as the message loop hands it to the main window (pressKey); a click the key made arrives
    // as the button's release, handled as the window procedure does; then the main thread handles what
    // was posted. False when no row took the key: it goes on to the focused control.
    bool press(uint32_t key, bool ctrl = false) {
        CommandContext command{*core, window};
        // The result says only that a row took the key, not that anything happened: Ctrl+V is
        // taken and posts nothing.
        const bool taken = pressKey(command, key, ctrl);
        std::vector<std::string> others;
        // take() moves the record out, so the loop walks its own list while the click handlers
        // below may add new calls to window.calls.
        for (const std::string& call : window.take()) {
            if (call == "keyboard right click") {
                // The point 0, 0 lies in the first view. A key press must still leave the
                // selection alone, which the tests for M and Q check.
                selectViewAt(command, 0, 0);
                menusShown.push_back(entries(contextMenu(*core)));
            } else if (call == "keyboard left click") {
                leftClick(command, 0, 0);
            } else {
                others.push_back(call);
            }
        }
        // These calls were made before the clicks were handled, so they go back in front of
        // whatever the handlers recorded. Without this line they would be lost to windowCalls.
        window.calls.insert(window.calls.begin(), others.begin(), others.end());
        // Posted commands run last, so a test sees their finished effect as soon as press returns.
        mainThread->runAll();
        return taken;
    }

    // Joins the entries with a bar, as in "Start All|Stop All|Start", so that one search checks
    // both the entries and their order.
    static std::string entries(const std::vector<MenuEntry>& menu) {
        std::string text;
        for (const MenuEntry& e : menu) text += (text.empty() ? "" : "|") + e.text;
        return text;
    }
    // Reading empties the record, here and in openedFiles, so a test sees just what came since its
    // last look.
    std::vector<std::string> windowCalls() { return mainThread->window.take(); }
    std::vector<std::string> openedFiles() { return std::exchange(host.opened, {}); }
    bool running(uint32_t v) { return isRunning(core->viewState(v)); }
    void startGame() {
        ChessStartValues v;
        v.leftName = "Ann";
        v.rightName = "Bob";
        v.leftMinutes = 5;
        v.rightMinutes = 5;
        startChessGame(*core, v);
        // Handles what starting the game may have posted, so that the test begins with a settled
        // game.
        mainThread->runAll();
    }
    // Everything a key that is passed on must leave as it was.
    struct Snapshot {
        std::vector<uint32_t> states;
        uint32_t selected, countDown, specialMode, chessToMove;
        // Compares every field, so a field added to the struct is checked without further work.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        std::vector<uint32_t> states;
        for (uint32_t v = 0; v < kViewCount; ++v) states.push_back(core->viewState(v));
        // The values must stand in the order of the fields: four of them share one type, and two
        // swapped would still compile. The count direction is taken from view 0 alone.
        return {states, core->rt.selectedView, core->view(0).countDown, core->rt.specialMode, core->rt.chessToMove};
    }
};

TEST_F(KeyPress, SAndEscapeStartAndStopTheTimer) {
    ASSERT_TRUE(press('S'));
    EXPECT_TRUE(running(0));
    ASSERT_TRUE(press('S'));
    EXPECT_FALSE(running(0));
    ASSERT_TRUE(press('S', true)) << "Ctrl+S acts as S";
    EXPECT_TRUE(running(0));
    ASSERT_TRUE(press(kKeyEscape));
    EXPECT_FALSE(running(0));
    ASSERT_TRUE(press(kKeyEscape));
    EXPECT_TRUE(running(0));
    // The round brackets make five copies of the command, one for each press above.
    EXPECT_EQ(mainThread->handled, std::vector<uint32_t>(5, CMD_START_STOP));
}

TEST_F(KeyPress, SpaceStartsOnlyWithTheSAndSpaceOption) {
    EXPECT_FALSE(press(kKeySpace)) << "without the option Space goes on to the focused button";
    EXPECT_FALSE(running(0));
    core->settings.startStopKey = 1;
    ASSERT_TRUE(press(kKeySpace));
    EXPECT_TRUE(running(0));
    ASSERT_TRUE(press(kKeySpace));
    EXPECT_FALSE(running(0));
}

TEST_F(KeyPress, AnEndedAlarmIsAcknowledgedByS) {
    RecordInHand::put(core->view(0).state, kStateEnded);
    ASSERT_TRUE(press('S'));
    // Acknowledging leaves the view stopped; the same press does not also start it.
    EXPECT_EQ(core->viewState(0), kStateStopped);
    EXPECT_EQ(core->view(0).setTimeMs, 5 * kMinute) << "the view is loaded again from the boxes";
}

TEST_F(KeyPress, RResetsTheRunningTimerToTheBoxesAndItRunsOn) {
    window.setBoxes(0, 0, 2, 0);
    // The view is stopped here, so this loads the two minutes before the count begins.
    ASSERT_TRUE(press('R'));
    EXPECT_STREQ(core->view(0).timeText, "02:00");
    ASSERT_TRUE(press('S'));
    // Sixty passes of half a second make 30 s, yet one of them adds no time, so 29.5 s are
    // counted. That leaves 90.5 s, which is shown rounded up as 01:31.
    for (int i = 0; i < 60; ++i) timingPass(*core);  // half a second each
    EXPECT_STREQ(core->view(0).timeText, "01:31") << "29.5 s counted: in the second before 01:30";
    window.setBoxes(0, 0, 3, 0);
    // Pressed while the timer runs: the view takes the new three minutes, drops the time already
    // counted and stays running.
    ASSERT_TRUE(press('R'));
    EXPECT_EQ(core->view(0).setTimeMs, 3 * kMinute);
    EXPECT_STREQ(core->view(0).timeText, "03:00");
    EXPECT_TRUE(running(0));
}

TEST_F(KeyPress, VReversesTheCountAndCtrlVIsSwallowed) {
    ASSERT_TRUE(press('V', true)) << "Ctrl+V is taken, so no box pastes a time";
    EXPECT_EQ(core->view(0).countDown, 1u);
    // The key was swallowed without a command, which the unchanged direction alone would not
    // prove.
    EXPECT_TRUE(mainThread->handled.empty());
    ASSERT_TRUE(press('V'));
    EXPECT_EQ(core->view(0).countDown, 0u) << "counts up";
    ASSERT_TRUE(press('V'));
    EXPECT_EQ(core->view(0).countDown, 1u) << "counts down again";
}

TEST_F(KeyPress, F1OpensTheHelpAndOOpensTheOptions) {
    ASSERT_TRUE(press(kKeyF1));
    EXPECT_EQ(openedFiles(), std::vector<std::string>{"C:\\Bix\\ReadMe.htm"});
    ASSERT_TRUE(press('O'));
    EXPECT_EQ(windowCalls(), std::vector<std::string>{"options"});
}

TEST_F(KeyPress, MShowsTheContextMenuWithoutMovingTheSelection) {
    core->settings.lastViewIndex = 3;
    core->rt.selectedView = 2;
    ASSERT_TRUE(press('M'));
    // Guards the index 0 used below.
    ASSERT_EQ(menusShown.size(), 1u);
    EXPECT_NE(menusShown[0].find("Help|About"), std::string::npos) << menusShown[0];
    EXPECT_NE(menusShown[0].find("Start All|Stop All|Start|Reset|Reverse"), std::string::npos) << menusShown[0];
    EXPECT_EQ(core->rt.selectedView, 2u) << "the view under the pointer's corner is not selected";
    // The mark of a keyboard click must be gone once that click is handled.
    EXPECT_EQ(core->rt.keyboardClick, 0u);
}

TEST_F(KeyPress, QClicksTheSelectedView) {
    core->settings.lastViewIndex = 3;
    core->rt.selectedView = 2;
    ASSERT_TRUE(press('Q'));
    // The popup answers with its default, Cancel, so no preset is started and the view can be set
    // to ended below.
    EXPECT_EQ(windowCalls(), std::vector<std::string>{"quick set"}) << "a stopped view offers Quick Set";
    EXPECT_EQ(core->rt.selectedView, 2u);
    RecordInHand::put(core->view(2).state, kStateEnded);
    ASSERT_TRUE(press('Q'));
    EXPECT_EQ(core->viewState(2), kStateStopped) << "an ended view is acknowledged";
    // The same click on an ended view must not bring up Quick Set as well.
    EXPECT_TRUE(windowCalls().empty());
    EXPECT_EQ(core->rt.selectedView, 2u);
}

TEST_F(KeyPress, TheArrowsStepThroughTheShownViewsAndWrap) {
    EXPECT_FALSE(press(kKeyLeft)) << "one view: the arrow goes on to the focused box";
    EXPECT_FALSE(press(kKeyRight));
    EXPECT_EQ(core->rt.selectedView, 0u);
    core->settings.lastViewIndex = 3;
    // From view 0 the left arrow wraps to the last view, 3. The next press gives 2, and two
    // presses to the right go by 3 back to 0.
    ASSERT_TRUE(press(kKeyLeft));
    EXPECT_EQ(core->rt.selectedView, 3u);
    ASSERT_TRUE(press(kKeyLeft));
    EXPECT_EQ(core->rt.selectedView, 2u);
    ASSERT_TRUE(press(kKeyRight));
    ASSERT_TRUE(press(kKeyRight));
    EXPECT_EQ(core->rt.selectedView, 0u);
    ASSERT_TRUE(press('S'));
    EXPECT_TRUE(running(0)) << "S acts on the view the arrows selected";
    ASSERT_TRUE(press(kKeyRight));
    ASSERT_TRUE(press('S'));
    EXPECT_TRUE(running(1));
}

TEST_F(KeyPress, InAChessGameSpaceSwitchesTheTurnAndOnlyHelpSAndMAct) {
    startGame();
    // With one view the arrows would be refused anyway, and the loop below would prove nothing
    // about the game.
    ASSERT_EQ(core->lastViewIndex(), 1u) << "two clocks: the arrows would have a view to step to";
    ASSERT_TRUE(running(0));
    ASSERT_FALSE(running(1));
    const Snapshot game = snapshot();
    // The braces give every element the same type, which the list needs for its own type to be
    // deduced.
    for (uint32_t key : {uint32_t{kKeyEscape}, uint32_t{'R'}, uint32_t{'O'}, uint32_t{'V'}, uint32_t{'Q'},
                         uint32_t{kKeyLeft}, uint32_t{kKeyRight}}) {
        EXPECT_FALSE(press(key)) << key;
        // A key that is refused must also have no side effect on the clocks, the turn or the
        // selection.
        EXPECT_TRUE(snapshot() == game) << key;
    }
    EXPECT_TRUE(windowCalls().empty());

    // One press does three things: the turn passes to player 1, the first clock stops and the
    // second starts.
    ASSERT_TRUE(press(kKeySpace));
    EXPECT_EQ(core->rt.chessToMove, 1u);
    EXPECT_FALSE(running(0));
    EXPECT_TRUE(running(1));

    ASSERT_TRUE(press(kKeyF1));
    EXPECT_EQ(openedFiles(), std::vector<std::string>{"C:\\Bix\\ReadMe.htm"});
    ASSERT_TRUE(press('M'));
    ASSERT_EQ(menusShown.size(), 1u);
    EXPECT_NE(menusShown[0].find("Exit Chess mode"), std::string::npos) << menusShown[0];
    // The test reads which clock is selected and whether it runs, so it holds for either clock and
    // in both directions.
    const uint32_t selected = core->selectedView();
    const bool wasRunning = running(selected);
    ASSERT_TRUE(press('S'));
    EXPECT_NE(running(selected), wasRunning) << "S still starts and stops the selected clock";
}

TEST_F(KeyPress, SpaceWaitsWhileTheChessClockIsSwitching) {
    // The mode is set directly, without a game, so nothing but this state can be the reason for
    // the refusal.
    core->rt.specialMode = kSpecialChessSwitching;
    const Snapshot before = snapshot();
    EXPECT_FALSE(press(kKeySpace));
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(mainThread->handled.empty());
}

TEST_F(KeyPress, InWorkRestSpaceWithTheOptionStartsAndStopsButOIsPassedOn) {
    core->settings.startStopKey = 1;
    // Four views are shown, so Space has to act on the selected one, view 0.
    core->settings.lastViewIndex = 3;
    core->rt.specialMode = kSpecialWorking;
    EXPECT_FALSE(press('O'));
    EXPECT_TRUE(windowCalls().empty()) << "no options sheet in Work-Rest";
    ASSERT_TRUE(press(kKeySpace));
    EXPECT_TRUE(running(0));
    ASSERT_TRUE(press(kKeySpace));
    EXPECT_FALSE(running(0));
}

TEST_F(KeyPress, EveryOtherKeyGoesOnToTheFocusedControl) {
    // Keys that a row takes in at least one condition. They are skipped below in all conditions,
    // even where they would be refused, as the other tests cover them. A new row in the keyboard
    // table needs its key here.
    const uint32_t taken[] = {kKeyF1, 'S', kKeyEscape, kKeySpace, 'R', 'O', 'V', 'M', 'Q', kKeyLeft, kKeyRight};
    // Each condition under which some row changes its answer.
    struct Condition {
        uint32_t specialMode, startStopKey, lastViewIndex;
        bool ctrl;
    };
    const Condition conditions[] = {
        {kSpecialNone, 0, 0, false}, {kSpecialNone, 1, 3, true},  {kSpecialChess, 1, 3, false},
        {kSpecialChessSwitching, 1, 3, false}, {kSpecialWorking, 1, 3, true},
    };
    for (const Condition& c : conditions) {
        // All three settings are written each time, so nothing carries over from the condition
        // before.
        core->rt.specialMode = c.specialMode;
        core->settings.startStopKey = c.startStopKey;
        core->settings.lastViewIndex = c.lastViewIndex;
        // Taken after the settings, because the mode is part of the snapshot.
        const Snapshot before = snapshot();
        // 256 codes less the eleven above leave 245 presses in each condition.
        for (uint32_t key = 0; key < 256; ++key) {
            if (std::find(std::begin(taken), std::end(taken), key) != std::end(taken)) continue;
            EXPECT_FALSE(press(key, c.ctrl)) << key << " in mode " << c.specialMode;
        }
        EXPECT_TRUE(snapshot() == before) << c.specialMode;
    }
    EXPECT_TRUE(mainThread->handled.empty());
    EXPECT_TRUE(windowCalls().empty());
    EXPECT_TRUE(menusShown.empty());
}

TEST(ViewArrows, WrapAroundAtBothEnds) {
    struct Case {
        uint32_t selected, last, previous, next;
    };
    // With two views both arrows lead to the other one. For selection 3 with last view 1, previous
    // gives 1 and next gives 0: both land inside the shown views, where plain counting would give
    // 2 and 4.
    const Case cases[] = {
        {0, 3, 3, 1}, {1, 3, 0, 2}, {3, 3, 2, 0}, {0, 1, 1, 1}, {1, 1, 0, 0}, {2, 2, 1, 0},
        {3, 1, 1, 0},  // a selection beyond the shown views comes back into them
    };
    for (const Case& c : cases) {
        EXPECT_EQ(previousView(c.selected, c.last), c.previous) << c.selected << "/" << c.last;
        EXPECT_EQ(nextView(c.selected, c.last), c.next) << c.selected << "/" << c.last;
    }
}

}  // namespace
}  // namespace bix
