// The alarm watch's rules: its switches in the extra settings file, when the system is asked to stay up,
// where the wake timer stands after each command and mode step, and when an alarm is told by a
// notification (once per alarm, withdrawn at the answer).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "alarm/alarm_sequence.h"
#include "alarm/timing.h"
#include "core/alarm_watch.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

// Times here are in milliseconds, the unit the test clock is advanced in and the wake timer's
// dueInMs is given in.
constexpr uint32_t kSecond = 1000, kMinute = 60 * kSecond;

// An empty log reads as WakeTimer{}, a timer that is not set. A case expecting {} therefore passes
// both when the window was never told of a timer and when the last thing it was told was a cancel.
struct WatchTest : test::StandingViewsTest {
    WakeTimer lastWakeTimer() { return window.wakeTimers.empty() ? WakeTimer{} : window.wakeTimers.back(); }
};

// ---- The switches in the file.

TEST(AlarmWatchSwitches, ReadFromTheFileWithDefaultsForWhatIsMissingOrNotUnderstood) {
    struct Case {
        const char* file;
        AlarmWatchSwitches expected;
        const char* fileAfter;  // what a save writes: the user's lines as they stand, a value not understood marked
    };
    // Values are matched exactly: "ON" in capitals is as little understood as "maybe". In the last
    // case stayAwake and trayNotification so fall back to true, and wakeForAlarm, missing from the
    // text, falls back to false. A missing switch adds no line to the text.
    const Case cases[] = {
        {"", {true, false, true}, ""},
        {"stayAwake=off\nwakeForAlarm=on\ntrayNotification=off\n", {false, true, false},
         "stayAwake=off\nwakeForAlarm=on\ntrayNotification=off\n"},
        {"wakeForAlarm=on\n", {true, true, true}, "wakeForAlarm=on\n"},
        {"stayAwake=maybe\ntrayNotification=ON\n", {true, false, true},
         "# not understood: stayAwake=maybe\n# not understood: trayNotification=ON\n"},
    };
    for (const Case& c : cases) {
        ExtraSettings file;
        file.parse(c.file);
        EXPECT_EQ(readAlarmWatchSwitches(file), c.expected) << c.file;
        EXPECT_EQ(file.text(), c.fileAfter) << c.file;
    }
}

// The values written, {false, true, false}, are the opposite of each default, so a switch the
// write left out would read back wrong. Two of the three have no line in the parsed text and must
// be added. The find at position 0 also proves that the added lines come after the user's own and
// not between them.
TEST(AlarmWatchSwitches, WrittenBackAndReadAgainAlongsideOtherSettings) {
    ExtraSettings file;
    file.parse("# mine\nhotkey.startStop=on Ctrl+Alt+S\nstayAwake=on\n");
    writeAlarmWatchSwitches(file, {false, true, false});
    EXPECT_EQ(file.get("hotkey.startStop"), "on Ctrl+Alt+S");
    EXPECT_EQ(file.get("stayAwake"), "off");
    ExtraSettings again;
    again.parse(file.text());
    EXPECT_EQ(readAlarmWatchSwitches(again), (AlarmWatchSwitches{false, true, false}));
    // The user's lines stay where they were; the changed switch is rewritten in its place.
    EXPECT_EQ(file.text().find("# mine\nhotkey.startStop=on Ctrl+Alt+S\nstayAwake=off\n"), 0u) << file.text();
}

// The second set flips all three defaults, so a setter that missed one switch, or mixed up two
// neighbours, would show.
TEST_F(WatchTest, TheRuntimeSwitchesStartAtTheirDefaults) {
    EXPECT_EQ(alarmWatchSwitches(*core), (AlarmWatchSwitches{true, false, true}));
    setAlarmWatchSwitches(*core, {false, true, false});
    EXPECT_EQ(alarmWatchSwitches(*core), (AlarmWatchSwitches{false, true, false}));
}

// ---- When the system is asked to stay up.

struct AwakeCase {
    // setUp gets the fixture as a parameter because the table stands at namespace scope, where
    // there is no test object to capture.
    const char* what;
    std::function<void(WatchTest&)> setUp;
    AwakeRequest expected;
};

// The helpers take the view, its whole time and the time already run: counting(0, kMinute,
// kSecond) is a minute's count with 59 seconds left. A last argument of false makes it a count-up.
const AwakeCase kAwakeCases[] = {
    {"nothing runs", [](WatchTest& t) { t.stoppedAt(0, kMinute, 0); }, AwakeRequest::None},
    {"a count-down runs", [](WatchTest& t) { t.counting(0, kMinute, kSecond); }, AwakeRequest::System},
    {"in its warning seconds",
     [](WatchTest& t) {
         // 57 of 60 seconds have run. The state put is one past kStateWarning, so the rule has to
         // accept a state inside the warning range and not just its first value.
         t.counting(0, kMinute, 57 * kSecond);
         RecordInHand::put(t.core->view(0).state, kStateWarning + 1);
     },
     AwakeRequest::System},
    {"restarted while its alarm steps",
     [](WatchTest& t) {
         t.counting(0, kMinute, kSecond);
         RecordInHand::put(t.core->view(0).state, kStateRestarted);
     },
     AwakeRequest::System},
    {"an ended view waits for its answer: nothing runs",
     [](WatchTest& t) {
         // The whole minute has run and the state says ended. The view still has an alarm to be
         // answered, but that alone must not hold the system up.
         t.counting(0, kMinute, kMinute);
         RecordInHand::put(t.core->view(0).state, kStateEnded);
     },
     AwakeRequest::None},
    {"a count-up is no count-down", [](WatchTest& t) { t.counting(0, 0, kSecond, false); }, AwakeRequest::None},
    {"full screen keeps the screen on too",
     [](WatchTest& t) {
         t.counting(0, kMinute, kSecond);
         t.core->rt.fullScreen = 1;
     },
     AwakeRequest::SystemAndDisplay},
    {"full screen alone asks nothing",
     [](WatchTest& t) {
         t.stoppedAt(0, kMinute, 0);
         t.core->rt.fullScreen = 1;
     },
     AwakeRequest::None},
    {"a second shown view counting down",
     [](WatchTest& t) {
         t.core->settings.lastViewIndex = 1;
         t.stoppedAt(0, kMinute, 0);
         t.counting(1, kMinute, kSecond);
     },
     AwakeRequest::System},
    {"a view that is not shown does not count",
     [](WatchTest& t) {
         // The views looked at run from 0 to lastViewIndex. View 1 really counts here, yet with
         // lastViewIndex 0 it must be left out; the case before differs in showing it.
         t.core->settings.lastViewIndex = 0;
         t.stoppedAt(0, kMinute, 0);
         t.counting(1, kMinute, kSecond);
     },
     AwakeRequest::None},
    {"a chess game in play",
     [](WatchTest& t) {
         // The mode alone is enough here: the view is stopped, and the request is still System.
         // Work-Rest differs, as its case with nothing running asks for None.
         t.core->rt.specialMode = kSpecialChess;
         t.stoppedAt(0, kMinute, 0);
     },
     AwakeRequest::System},
    {"Work-Rest's work counts up and still runs",
     [](WatchTest& t) {
         // The same count-up asks for nothing in the normal mode, so the rule for what counts as
         // running has to look at the special mode and not at the direction alone.
         t.core->rt.specialMode = kSpecialWorking;
         t.counting(0, 0, kSecond, false);
     },
     AwakeRequest::System},
    {"Work-Rest with nothing running",
     [](WatchTest& t) {
         t.core->rt.specialMode = kSpecialWorking;
         t.stoppedAt(0, kMinute, 0);
     },
     AwakeRequest::None},
    {"the switch off asks nothing",
     [](WatchTest& t) {
         // Full screen is set as well, so the switch has to silence both the system and the
         // display request.
         t.counting(0, kMinute, kSecond);
         t.core->rt.fullScreen = 1;
         t.core->rt.stayAwake = 0;
     },
     AwakeRequest::None},
};

TEST_F(WatchTest, AwakeRequestByModeViewsAndSwitch) {
    // Each case needs a fresh core because the set-ups write settings and runtime fields, such as
    // specialMode or stayAwake, that would otherwise leak into the next case.
    for (const AwakeCase& c : kAwakeCases) {
        freshCore();
        c.setUp(*this);
        EXPECT_EQ(awakeRequest(*core), c.expected) << c.what;
    }
}

TEST_F(WatchTest, TheWindowIsToldOnlyWhenTheRequestChanges) {
    stoppedAt(0, kMinute, 0);
    updatePowerRequests(*core);
    EXPECT_TRUE(window.awakeRequests.empty()) << "a user who never counts asks the system nothing";
    // The two updates after this start, a second apart, must give one entry in the log: the
    // request is compared with the last one told, and an unchanged one is dropped.
    start(0);
    updatePowerRequests(*core);
    host.advance(kSecond);
    updatePowerRequests(*core);
    EXPECT_EQ(window.awakeRequests, std::vector<AwakeRequest>{AwakeRequest::System});
    core->rt.fullScreen = 1;
    updatePowerRequests(*core);
    // Full screen is still on when the view stops, so the request goes from SystemAndDisplay
    // straight to None, without a System step between.
    startStop(*core, 0);
    updatePowerRequests(*core);
    EXPECT_EQ(window.awakeRequests,
              (std::vector<AwakeRequest>{AwakeRequest::System, AwakeRequest::SystemAndDisplay, AwakeRequest::None}));
}

TEST_F(WatchTest, TheTimingPassTellsTheRequestAndClearsItWhenTheCountEnds) {
    setTime(0, 3 * kSecond);
    start(0);
    timingPass(*core);
    // This has to be an ASSERT: front() and back() below are undefined on an empty vector.
    ASSERT_FALSE(window.awakeRequests.empty());
    EXPECT_EQ(window.awakeRequests.front(), AwakeRequest::System);
    // Nothing here advances the clock by hand; the count gets to its end through the passes
    // themselves. The limit of 10 keeps a request that is never cleared from hanging the test.
    for (int i = 0; i < 10 && window.awakeRequests.back() != AwakeRequest::None; ++i) timingPass(*core);
    EXPECT_TRUE(isEnded(core->viewState(0)));
    EXPECT_EQ(window.awakeRequests.back(), AwakeRequest::None) << "an ended count no longer keeps the system up";
}

// ---- Where the wake timer stands.

TEST_F(WatchTest, WakeTimerStandsAFewSecondsBeforeTheEarliestEnd) {
    struct Case {
        const char* what;
        std::function<void(WatchTest&)> setUp;
        WakeTimer expected;
    };
    // The due time is the whole time less what has run, less the lead, counted from the update.
    // Where the lead is longer than what is left (10 s with 7 s run) or the end has passed (10 s
    // with 20 s run), the result must stop at 0; a plain unsigned subtraction would wrap to a
    // timer weeks away.
    const Case cases[] = {
        {"nothing runs", [](WatchTest& t) { t.stoppedAt(0, kMinute, 0); }, {}},
        // The alarm rings when the whole time has run.
        {"one count-down: its end less the lead",
         [](WatchTest& t) { t.counting(0, 10 * kMinute, kMinute); }, {true, 9 * kMinute - kWakeLeadMs}},
        {"its carried time counts",
         [](WatchTest& t) {
             t.counting(0, 10 * kMinute, kMinute);
             // Carried time is added to the time already run: 10 minutes less 1 run less 2 carried
             // leaves 7.
             RecordInHand::put(t.core->view(0).carryMs, 2 * kMinute);
         },
         {true, 7 * kMinute - kWakeLeadMs}},
        {"the earliest of several",
         [](WatchTest& t) {
             t.core->settings.lastViewIndex = 2;
             t.counting(0, 10 * kMinute, 0);
             t.counting(1, 3 * kMinute, 0);
             t.counting(2, 5 * kMinute, 0);
         },
         {true, 3 * kMinute - kWakeLeadMs}},
        {"a stopped view's end does not count",
         [](WatchTest& t) {
             t.core->settings.lastViewIndex = 1;
             t.counting(0, 10 * kMinute, 0);
             t.stoppedAt(1, 3 * kMinute, 0);
         },
         {true, 10 * kMinute - kWakeLeadMs}},
        {"a hidden view's end does not count",
         [](WatchTest& t) {
             t.counting(0, 10 * kMinute, 0);
             t.counting(1, 3 * kMinute, 0);
         },
         {true, 10 * kMinute - kWakeLeadMs}},
        {"a count-up has no end", [](WatchTest& t) { t.counting(0, 0, kMinute, false); }, {}},
        {"an end closer than the lead: at once", [](WatchTest& t) { t.counting(0, 10 * kSecond, 7 * kSecond); }, {true, 0}},
        {"an end already passed: at once", [](WatchTest& t) { t.counting(0, 10 * kSecond, 20 * kSecond); }, {true, 0}},
        {"a chess player's clock",
         [](WatchTest& t) {
             t.core->rt.specialMode = kSpecialChess;
             t.core->settings.lastViewIndex = 1;
             t.stoppedAt(0, 5 * kMinute, 0);
             t.counting(1, 5 * kMinute, kMinute);
         },
         {true, 4 * kMinute - kWakeLeadMs}},
        {"the switch off", [](WatchTest& t) {
             t.counting(0, 10 * kMinute, kMinute);
             t.core->rt.wakeForAlarm = 0;
         }, {}},
    };
    for (const Case& c : cases) {
        freshCore();
        // Without this, a case that tells the window nothing would read the previous case's timer
        // as its own.
        window.wakeTimers.clear();
        // The switch is off by default, so it is turned on for the table. This must come before
        // setUp, because the last case turns it off again.
        core->rt.wakeForAlarm = 1;
        c.setUp(*this);
        updatePowerRequests(*core);
        EXPECT_EQ(lastWakeTimer(), c.expected) << c.what;
    }
}

TEST_F(WatchTest, WakeTimerMovesWithEachCommandAndModeStep) {
    core->rt.wakeForAlarm = 1;
    core->settings.lastViewIndex = 1;
    setTime(0, 10 * kMinute);
    setTime(1, 4 * kMinute);
    const uint32_t lead = kWakeLeadMs;
    // The steps run in order on one core and one clock, each starting from the state the last one
    // left. told separates a moved end from mere passing time: the window holds a timer already
    // running down, so it hears nothing while the end stays put.
    struct Step {
        const char* what;
        std::function<void()> act;
        WakeTimer expected;
        bool told;  // whether the window is told anything at this step
    };
    // start() on a running view stops it. In minutes from the first start: view 1 ends at 10; view
    // 2 starts at 1 and would end at 5; at 2 it is reset to 2 minutes and ends at 4, so 2 are
    // left. Stopping it leaves view 1's end, 8 minutes off.
    const std::vector<Step> steps = {
        {"nothing runs yet", [] {}, {}, false},
        {"start view 1", [this] { start(0); }, {true, 10 * kMinute - lead}, true},
        {"a minute on: the end has not moved", [this] { host.advance(kMinute); }, {true, 9 * kMinute - lead}, false},
        {"start view 2, which ends first", [this] { start(1); }, {true, 4 * kMinute - lead}, true},
        {"a minute on, reset view 2 to 2 minutes while it runs: its end moves",
         [this] {
             host.advance(kMinute);
             window.setBoxes(0, 0, 2, 0);
             resetView(*core, 1);
         },
         {true, 2 * kMinute - lead}, true},
        {"stop view 2: back to view 1's end", [this] { start(1); }, {true, 8 * kMinute - lead}, true},
        {"reverse view 1: a count-up has no end", [this] { reverseView(*core, 0); }, {}, true},
        {"show one view only (a mode switch): view 2 is out of it",
         [this] {
             reverseView(*core, 0);
             start(1);
             // This extra update makes the window hold view 2's nearer end first. Without it the
             // timer would go from cancelled to view 1's end, and the step would not show that
             // hiding view 2 moves it.
             updatePowerRequests(*core);
             core->settings.lastViewIndex = 0;
         },
         {true, 8 * kMinute - lead}, true},
        {"stop view 1: cancelled", [this] { start(0); }, {}, true},
    };
    size_t told = 0;
    uint32_t toldAt = host.now;
    for (const Step& step : steps) {
        step.act();
        updatePowerRequests(*core);
        // The test is for growth, not for exactly one more entry, because a step may update on its
        // own and so tell the window twice.
        EXPECT_EQ(window.wakeTimers.size() > told, step.told) << step.what;
        if (window.wakeTimers.size() > told) {
            EXPECT_EQ(window.wakeTimers.back(), step.expected) << step.what;
            told = window.wakeTimers.size();
            toldAt = host.now;
        }
        // The timer the window holds, counted from when it was told, falls due when the step expects.
        const WakeTimer held = lastWakeTimer();
        EXPECT_EQ(held.set, step.expected.set) << step.what;
        if (held.set) {
            // Both sides are moments on the test clock. In the step that only lets a minute pass,
            // the timer told at t for 10 minutes less the lead and the expected 9 minutes less the
            // lead at t plus 1 minute are the same moment.
            EXPECT_EQ(toldAt + held.dueInMs, host.now + step.expected.dueInMs) << step.what;
        }
    }
}

TEST_F(WatchTest, ARestartAtTimeEndMovesTheWakeTimerToTheNextPeriod) {
    core->rt.wakeForAlarm = 1;
    setTime(0, 10 * kSecond);
    core->view(0).autoRestart = kRestartAtTimeEnd;
    window.setBoxes(0, 0, 0, 10);
    start(0);
    updatePowerRequests(*core);
    ASSERT_EQ(window.wakeTimers.size(), 1u);
    EXPECT_EQ(window.wakeTimers.back(), (WakeTimer{true, 10 * kSecond - kWakeLeadMs}));
    // Reports the alarm thread as started but runs nothing, so no alarm code changes the view
    // while the loop waits for its restarted state.
    host.onStartAlarmThread = [](uint32_t) { return true; };
    for (int i = 0; i < 30 && !isRestarted(core->viewState(0)); ++i) timingPass(*core);
    ASSERT_TRUE(isRestarted(core->viewState(0)));
    ASSERT_EQ(window.wakeTimers.size(), 2u) << "the restart moved the end once";
    const WakeTimer moved = window.wakeTimers.back();
    EXPECT_TRUE(moved.set);
    // The next period ends ten seconds after the last one's end, which the pass woke for.
    EXPECT_GT(moved.dueInMs, 3 * kSecond);
    // A range and not one value, because the due time counts from the pass that noticed the end,
    // which may come a little after it.
    EXPECT_LE(moved.dueInMs, 5 * kSecond);
}

TEST_F(WatchTest, TurningTheWakeSwitchOffCancelsTheTimer) {
    core->rt.wakeForAlarm = 1;
    setTime(0, kMinute);
    start(0);
    // The timer must be held before the switch goes off; otherwise there would be nothing to
    // cancel. The cancel is an entry of its own in the log, a timer that is not set.
    updatePowerRequests(*core);
    core->rt.wakeForAlarm = 0;
    updatePowerRequests(*core);
    ASSERT_EQ(window.wakeTimers.size(), 2u);
    EXPECT_EQ(window.wakeTimers.back(), WakeTimer{});
    EXPECT_TRUE(window.awakeRequests.size() == 1) << "the awake request is a switch of its own";
}

// ---- The notification.

TEST(AlarmNotificationRule, DueOnlyWhenTheWindowCannotBeSeenAndTheSwitchIsOn) {
    struct Case {
        bool on;
        WindowSight sight;
        bool due;
    };
    const Case cases[] = {
        {true, WindowSight::Visible, false},       {true, WindowSight::InTray, true},
        {true, WindowSight::Minimised, true},      {true, WindowSight::CoveredByFullScreen, true},
        {false, WindowSight::InTray, false},       {false, WindowSight::Minimised, false},
        {false, WindowSight::CoveredByFullScreen, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(notificationDue(c.on, c.sight), c.due) << c.on << " " << static_cast<int>(c.sight);
    }
}

TEST(AlarmNotificationRule, AFullScreenWindowOfAnotherProgramCoversTheMainWindow) {
    const ScreenBox monitor{0, 0, 1920, 1080};
    struct Case {
        const char* what;
        ScreenBox foreground;
        bool ours, onTop, covered;
    };
    // The boxes are left, top, right, bottom. Covering means reaching all four monitor edges, not
    // matching them: -8 to 1928 covers 0 to 1920, while a bottom of 1040 leaves 40 of the 1080
    // free. Even then the answer is no if the window is ours or the main window is on top.
    const Case cases[] = {
        {"another program's full-screen window", {0, 0, 1920, 1080}, false, false, true},
        {"one larger than the monitor (a maximised frame)", {-8, -8, 1928, 1088}, false, false, true},
        {"a window that leaves a strip free", {0, 0, 1920, 1040}, false, false, false},
        {"one on another monitor", {1920, 0, 3840, 1080}, false, false, false},
        {"our own full screen", {0, 0, 1920, 1080}, true, false, false},
        {"the main window kept on top stays in sight", {0, 0, 1920, 1080}, false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(coveredByFullScreen(c.foreground, monitor, c.ours, c.onTop), c.covered) << c.what;
    }
}

TEST_F(WatchTest, TheNotificationNamesTheViewWhenSeveralAreShown) {
    struct Case {
        uint32_t lastView, mode, view;
        const char* text;
        AlarmNotification expected;
    };
    // The title uses the view's index plus one, so index 3 gives "View 4". Chess keeps the
    // program's name although two views are shown, and an empty alarm text is replaced by "Time is
    // up".
    const Case cases[] = {
        {0, kSpecialNone, 0, "The Bix is Done", {"Bix", "The Bix is Done"}},
        {1, kSpecialNone, 1, "Tea", {"View 2", "Tea"}},
        {3, kSpecialNone, 3, "Tea", {"View 4", "Tea"}},
        {1, kSpecialChess, 0, "Time has expired for Ann", {"Bix", "Time has expired for Ann"}},
        {0, kSpecialNone, 0, "", {"Bix", "Time is up"}},
    };
    for (const Case& c : cases) {
        core->settings.lastViewIndex = c.lastView;
        core->rt.specialMode = c.mode;
        EXPECT_EQ(alarmNotification(*core, c.view, c.text), c.expected) << c.text;
    }
}

struct NotifyTest : WatchTest {
    void SetUp() override {
        WatchTest::SetUp();
        std::strcpy(core->view(0).alarmText, "Tea is ready");
        setTime(0, 10 * kSecond);
        // With the text in a window the alarm puts up a notice, which is what calls host.answer in
        // ring(). A test that wants the alarm left unanswered changes this field before ringing.
        core->view(0).alarmTextShow = kTextWindow;
    }
    // View 0 ended as the tick leaves it, and its alarm thread run here; the notice is answered with
    // what the notifications were at that moment recorded.
    std::vector<std::string> atAnswer;
    // Runs the whole alarm on the test's own thread, so it has finished when ring() returns and no
    // waiting is needed. The ended state is set by hand instead of letting the ten seconds run.
    void ring() {
        start(0);
        {
            // The inner scope ends the lock before alarmThread is called; otherwise it would stay
            // held through the whole alarm and its notice.
            BookkeepingLock lock(*core);
            core->setViewState(lock.held(), 0, kStateEnded);
        }
        host.answer = [this](const PromptRequest&) {
            // A copy, taken while the notice is open, so the withdrawal that follows the answer
            // does not show in it.
            atAnswer = window.notifications;
            return 1;
        };
        alarmThread(*core, 0);
    }
};

TEST_F(NotifyTest, InTheTrayTheAlarmIsNotifiedAndWithdrawnAtTheAnswer) {
    window.sight = WindowSight::InTray;
    ring();
    EXPECT_EQ(atAnswer, std::vector<std::string>{"show Bix: Tea is ready"});
    EXPECT_EQ(window.notifications, (std::vector<std::string>{"show Bix: Tea is ready", "withdraw"}));
}

TEST_F(NotifyTest, NoneWhileTheWindowIsInFrontOrTheSwitchIsOff) {
    window.sight = WindowSight::Visible;
    ring();
    EXPECT_TRUE(window.notifications.empty());
    freshCore();
    // The fresh core has lost the alarm text, time and display choice, so the set-up is run again.
    // The tray switch is cleared after it, since it belongs to the new core.
    SetUp();
    core->rt.trayNotification = 0;
    window.sight = WindowSight::Minimised;
    ring();
    EXPECT_TRUE(window.notifications.empty());
}

TEST_F(NotifyTest, TheRepeatStepsAreNotNotifiedAgain) {
    window.sight = WindowSight::CoveredByFullScreen;
    // With no notice nothing answers the alarm, so ring() returns while the view is still in its
    // alarm phases and the notification still stands.
    core->view(0).alarmTextShow = kTextScreen;  // no notice: the alarm waits on the display
    core->view(0).repeatSound = 1;
    ring();
    ASSERT_EQ(window.notifications, std::vector<std::string>{"show Bix: Tea is ready"});
    for (int i = 0; i < 4; ++i) repeatStep(*core, 0);
    // The update withdraws only once the view has left its alarm phases, so after four repeat
    // steps it must change nothing.
    updateAlarmNotification(*core);
    EXPECT_EQ(window.notifications, std::vector<std::string>{"show Bix: Tea is ready"})
        << "the repeat steps ring again without a notification, and the unanswered one stays";
    // Answered on the display: the view leaves its alarm phases.
    startStop(*core, 0);
    ASSERT_FALSE(inAlarmPhases(core->viewState(0)));
    updateAlarmNotification(*core);
    // The second update finds nothing left to withdraw; the log must hold a single "withdraw".
    updateAlarmNotification(*core);
    EXPECT_EQ(window.notifications, (std::vector<std::string>{"show Bix: Tea is ready", "withdraw"}));
}

}  // namespace
}  // namespace bix
