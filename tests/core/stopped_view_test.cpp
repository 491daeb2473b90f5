// Where a stopped view stands after each path that stops or reloads it, and what a special mode gives
// back: the next Start counts the view's own time, and a save keeps the user's own settings.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "alarm/alarm_sequence.h"
#include "alarm/timing.h"
#include "core/misc_rules.h"
#include "core/settings_file.h"
#include "core/text.h"
#include "modes/chess.h"
#include "modes/work_rest.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"
#include "tests/core/main_thread_queue.h"

namespace bix {
namespace {

// Takes a view through the paths that stop, end or reload it and checks the record left behind.
// The fixture adds a queue that plays the main thread: alarmThread and the modes post commands,
// and runAll handles them, so a test sees the final state only after that call. Time moves only
// when a test advances the fake host, and tickView then lets the view notice it. Tests on
// Work-Rest and chess also save in the middle of the mode and load into a second core, to compare
// the user's settings with the live ones.
constexpr uint32_t kSecond = 1000;

struct StoppedView : test::CoreTest {
    // Made for one particular core and window. A test that calls freshCore must make a new queue
    // before it runs commands again.
    std::unique_ptr<test::MainThreadQueue> mainThread = std::make_unique<test::MainThreadQueue>(*core, window);

    // Also called by hand after freshCore, because the feature level, the folders and the boxes
    // belong to the starting point the tests rely on. The 20 s in the boxes differs from the set
    // times used below, so a time taken from the wrong place shows up.
    void SetUp() override {
        test::CoreTest::SetUp();
        core->settings.featureLevel = 6;
        findFolders(*core);
        window.setBoxes(0, 0, 0, 20);
    }
    // View v counted to its end: the tick that found it ended it and started its alarm thread.
    void countToEnd(uint32_t v) {
        // Reads targetMs after the start and goes one second past it, so a single tick is enough
        // to find the end. A failed ASSERT leaves only this helper; the calling test goes on.
        start(v);
        host.advance(core->view(v).targetMs + kSecond);
        tickView(*core, v);
        ASSERT_TRUE(inAlarmPhases(core->viewState(v))) << "view " << v << " ended";
    }
    // The remaining time of a running count-down view.
    uint32_t remaining(uint32_t v) { return shown(v); }
    // Returns the settings after a round trip through the file. Loading goes into a separate core
    // with its own window, so the live core stays as it was and the test can go on with it.
    SettingsBlock savedAndLoaded() {
        EXPECT_TRUE(saveSettings(*core).ok);
        test::FakeWindow other;
        Core loaded(host, other);
        // The second core must look in the folder the first one saved to, or it would not read
        // that file.
        std::strcpy(loaded.rt.dataFolder, core->rt.dataFolder);
        loadSettings(loaded);
        return loaded.settings;
    }
};

TEST_F(StoppedView, EveryPathLeavesAViewWhoseStartCountsItsOwnTime) {
    struct Case {
        const char* name;
        void (*path)(StoppedView&);
        const char* text;  // what the display shows after the path; null: its set time
    };
    const Case cases[] = {
        {"Off (Presentation) answered OK: the last time stays on the display",
         [](StoppedView& t) {
             // The alarm is run directly on the test's thread. No answer is set, so the fake
             // host's own default serves as the OK.
             t.core->view(0).autoRestart = kRestartPresentation;
             t.core->view(0).alarmTextShow = kTextWindow;
             t.countToEnd(0);
             alarmThread(*t.core, 0);
         },
         "0"},
        {"the Misc page's Reset", [](StoppedView& t) { resetToDefaults(*t.core); }, nullptr},
        {"Simple mode over a stopped count-up",
         [](StoppedView& t) {
             // Makes the view a stopped count-up first. The shared checks require countDown to be
             // 1 afterwards, so Simple mode has to turn the direction back as well as stand the
             // view at its set time.
             RecordInHand::put(t.core->view(0).countDown, 0);
             stopAtSetTime(*t.core, 0);
             applySimpleMode(*t.core);
         },
         nullptr},
        {"Stop All of an ended view",
         [](StoppedView& t) {
             t.countToEnd(0);
             stopAllExcept(*t.core, kNoView);
         },
         "0"},
        {"a count-up reversed before it counted anything",
         [](StoppedView& t) {
             // The reset happens while the view is a count-up with nothing counted. The second
             // reverse must bring back the full set time and not a remainder of zero.
             reverseView(*t.core, 0);
             resetView(*t.core, 0);
             reverseView(*t.core, 0);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshCore();
        mainThread = std::make_unique<test::MainThreadQueue>(*core, window);
        SetUp();
        // Comes after SetUp, so that the view's 7 s and the boxes' 20 s differ when the path runs.
        setTime(0, 7 * kSecond);
        c.path(*this);
        // Some paths finish through posted commands, so the record is not checked until these have
        // been handled.
        mainThread->runAll();
        const TimerView& view = core->view(0);
        ASSERT_EQ(core->viewState(0), kStateStopped);
        EXPECT_EQ(view.countDown, 1u);
        // Compared with the record's own setTimeMs and not with 7 s, because the rule is that the
        // two fields agree, whatever time the path leaves set.
        EXPECT_EQ(view.targetMs, view.setTimeMs) << "it stands at its own set time";
        EXPECT_EQ(view.tickMark, 0u);
        // Carried time counts as already elapsed, so a remainder here would shorten the next
        // count.
        EXPECT_EQ(view.carryMs, 0u);
        if (c.text != nullptr) {
            EXPECT_STREQ(view.timeText, c.text);
        } else {
            // Fails for exactly "0" and passes for a text such as "00:07", whose second character
            // is not the terminator.
            EXPECT_EQ(view.timeText[0] != '0' || view.timeText[1] != '\0', true) << "it shows its time, not \"0\"";
        }
        host.advance(123457);  // another moment of the tick counter
        start(0);
        EXPECT_EQ(remaining(0), view.setTimeMs) << "the Start counts the view's own time";
        host.advance(500);
        // If the view had kept an old starting moment, the 123457 ms that passed while it stood
        // would exceed a 7 s target, and this first tick would end it.
        tickView(*core, 0);
        EXPECT_TRUE(isRunning(core->viewState(0))) << "no end at the first tick";
    }
}

TEST_F(StoppedView, TheAlarmsStartStopCarriesItsViewAndLeavesTheSelection) {
    core->settings.lastViewIndex = 1;
    // Restarting at time end means view 1 is counting again while its alarm rings, so the
    // start/stop command has a running count to stop.
    core->view(1).autoRestart = kRestartAtTimeEnd;
    setTime(1, 5 * kSecond);
    countToEnd(1);
    core->rt.selectedView = 0;
    host.answer = [](const PromptRequest&) { return 2; };  // "Stop Repeat"
    alarmThread(*core, 1);
    EXPECT_EQ(core->rt.selectedView, 0u) << "the selection stays what the user chose";
    // The user selects the other view before the command is handled: it still stops view 1.
    core->rt.selectedView = 0;
    // The command was queued by alarmThread and is handled here. If it followed the selection, it
    // would start view 0 and leave view 1 running.
    mainThread->runAll();
    EXPECT_EQ(mainThread->startStopViews, std::vector<uint32_t>{1});
    EXPECT_EQ(core->viewState(1), kStateStopped);
    EXPECT_EQ(core->viewState(0), kStateStopped) << "view 0 was not started by it";
}

TEST_F(StoppedView, TheSystemMenuFollowsEveryAnswer) {
    for (const int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        freshCore();
        mainThread = std::make_unique<test::MainThreadQueue>(*core, window);
        SetUp();
        core->view(0).alarmTextShow = kTextWindow;
        // Pairs each answer with a restart setting: 1 with kRestartOff, 2 with
        // kRestartWhenPressed. Both must end with a stopped view.
        core->view(0).autoRestart = answer == 1 ? kRestartOff : kRestartWhenPressed;
        setTime(0, 5 * kSecond);
        countToEnd(0);
        host.answer = [answer](const PromptRequest&) { return answer; };
        alarmThread(*core, 0);
        mainThread->runAll();
        ASSERT_EQ(core->viewState(0), kStateStopped);
        // False means the menu already matches the stopped view, so no rebuild is still due.
        EXPECT_FALSE(core->captions.systemMenuChanged(*core)) << "the menu was rebuilt for the stopped view";
    }
}

TEST_F(StoppedView, ANoticeAmongSeveralViewsKeepsTheViewsOwnTime) {
    core->settings.lastViewIndex = 1;
    core->view(1).alarmTextShow = kTextWindow;
    core->view(1).autoRestart = kRestartOff;
    setTime(1, 3 * kSecond);
    countToEnd(1);
    // Puts 20 s into the boxes after the 3 s count has ended, so that a stop which reloaded from
    // the boxes would be seen as 20 s.
    window.setBoxes(0, 0, 0, 20);
    alarmThread(*core, 1);
    EXPECT_EQ(core->view(1).setTimeMs, 3 * kSecond) << "not the boxes' 20 s";
    EXPECT_EQ(core->view(1).targetMs, 3 * kSecond);
    EXPECT_EQ(core->viewState(1), kStateStopped);
}

TEST_F(StoppedView, WorkRestGivesViewOneBackInEverySave) {
    core->settings.lastViewIndex = 1;
    setTime(0, 5 * kSecond);
    // View 1 is given an unusual time because Work-Rest uses its record to park the work count.
    // The saved file must hold 123 s, not the parked value.
    setTime(1, 123 * kSecond);
    stopAllExcept(*core, kNoView);
    startWorkRest(*core, WorkRestStartValues{});
    host.advance(10 * kSecond);
    for (int switches = 1; switches <= 2; ++switches) {
        SCOPED_TRACE(switches);
        // The first switch parks 10 s of work and begins a rest, the second returns to work.
        // Saving after each covers both phases.
        switchTurn(*core);  // to a rest, then working again
        host.advance(2 * kSecond);
        const SettingsBlock saved = savedAndLoaded();
        EXPECT_EQ(saved.views[1].setTimeMs, 123 * kSecond);
        EXPECT_EQ(saved.views[0].setTimeMs, 5 * kSecond);
        EXPECT_EQ(saved.views[0].countDown, 1u);
    }
    // Still 10 s after the second switch: the 2 s worked since then run in view 0 and have not
    // been parked.
    EXPECT_EQ(core->view(1).tickMark, 10 * kSecond) << "the live record still parks the work count";
}

TEST_F(StoppedView, AGameGivesBackTheClocksSettingsAndTheNumberOfViews) {
    for (uint32_t v = 0; v < 2; ++v) {
        // All four settings are switched on in both views, so that any the game changes and fails
        // to give back differs from 1 or kRestartWhenPressed.
        core->view(v).flashDisplay = 1;
        core->view(v).autoRestart = kRestartWhenPressed;
        core->view(v).warningBeeps = 1;
        core->view(v).repeatSound = 1;
    }
    core->settings.lastViewIndex = 0;
    ChessStartValues values;
    values.leftMinutes = 1;
    values.rightMinutes = 1;
    startChessGame(*core, values);
    mainThread->runAll();
    host.advance(600);
    tickView(*core, 0);
    // Without this the later checks would prove little: it shows that the live settings really
    // were replaced while the save was made.
    ASSERT_EQ(core->view(0).flashDisplay, 0u) << "during the game the clocks behave as chess clocks";
    const SettingsBlock saved = savedAndLoaded();
    // Posted during a game, this command ends it, as the check of specialMode after runAll
    // confirms.
    window.postCommand(CMD_CHESS_MODE);
    mainThread->runAll();
    ASSERT_FALSE(isSpecial(core->rt.specialMode));
    // Points at the live settings, so one loop checks the block from the file and the core itself
    // by the same rules.
    const SettingsBlock* after = &core->settings;
    for (const SettingsBlock* b : {&saved, after}) {
        SCOPED_TRACE(b == &saved ? "saved during the game" : "after the game");
        EXPECT_EQ(b->lastViewIndex, 0u);
        for (uint32_t v = 0; v < 2; ++v) {
            EXPECT_EQ(b->views[v].flashDisplay, 1u) << v;
            EXPECT_EQ(b->views[v].autoRestart, kRestartWhenPressed) << v;
            EXPECT_EQ(b->views[v].warningBeeps, 1u) << v;
            EXPECT_EQ(b->views[v].repeatSound, 1u) << v;
        }
    }
}

}  // namespace
}  // namespace bix
