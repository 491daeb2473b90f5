// The timing thread driven pass by pass on the manual clock: the end of a count, warnings, restarts,
// Series, the repeat step and its accounting, repaints and the start-up step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alarm/alarm_sequence.h"
#include "alarm/timing.h"
#include "core/count_engine.h"
#include "core/time_text.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"
#include "tests/core/fake_host.h"
#include "tests/core/main_thread_queue.h"

namespace bix {
namespace {

constexpr uint32_t kSecond = 1000, kMinute = 60 * kSecond;

struct TimingTest : test::CoreTest {
    std::string text(uint32_t v) { return sharedText(core->view(v).timeText); }
    size_t alarmsStarted() {
        std::lock_guard lock(host.mutex);
        return host.alarmThreadsStarted.size();
    }
};

TEST_F(TimingTest, FiveMinutesAcrossTheWrapLastFiveMinutesShownRoundedUp) {
    host.now = 0xFFFFFFFFu - 1000;
    window.setBoxes(0, 0, 5, 0);
    readEntry(*core, 0);
    const uint32_t started = host.now;
    start(0);
    host.advance(100);  // the first tick comes a moment after the start
    uint32_t alarmAt = 0;
    host.onStartAlarmThread = [&](uint32_t) {
        alarmAt = host.now.load();
        return true;
    };

    std::vector<std::string> texts;
    while (alarmsStarted() == 0 && texts.size() < 1000) {
        timingPass(*core);
        texts.push_back(text(0));
    }
    ASSERT_EQ(alarmsStarted(), 1u);
    // The pass before the end woke at it: the alarm comes when the whole five minutes have run.
    EXPECT_EQ(alarmAt - started, 5 * kMinute);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], "05:00") << "at 0.1 s";
    EXPECT_EQ(texts[1], "05:00") << "at 0.6 s";
    EXPECT_EQ(texts[2], "04:59") << "at 1.1 s";
    EXPECT_EQ(texts[texts.size() - 2], "1") << "its last second";
    EXPECT_EQ(texts.back(), "0");
    EXPECT_EQ(core->viewState(0), kStateEnded);
    EXPECT_EQ(host.alarmThreadsStarted.front(), 0u);
}

struct EndCase {
    uint32_t remainingMs;
    bool ended;
    const char* text;
};

TEST_F(TimingTest, TheCountEndsWhenItsWholeTimeHasRun) {
    const EndCase cases[] = {
        {10000, false, "10"}, {9001, false, "10"}, {9000, false, "9"}, {2500, false, "3"}, {1999, false, "2"},
        {1000, false, "1"},   {999, false, "1"},   {1, false, "1"},    {0, true, "0"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.remainingMs);
        host.now = 0xFFFFFF00u;  // the end lies across the wrap
        setTime(0, 10 * kSecond);
        start(0);
        host.advance(10 * kSecond - c.remainingMs);
        tickView(*core, 0);
        EXPECT_EQ(core->viewState(0) == kStateEnded, c.ended);
        EXPECT_EQ(text(0), c.text);
        setState(0, kStateStopped);
    }
    // A tick that comes late finds the count ended too.
    setTime(0, 10 * kSecond);
    start(0);
    host.advance(10 * kSecond + 300);
    tickView(*core, 0);
    EXPECT_EQ(core->viewState(0), kStateEnded);
    EXPECT_EQ(alarmsStarted(), 2u);
}

// The pass before an end wakes at it, whatever the phase of the start against the 500 ms passes, and
// the passes keep their cadence of half a second.
TEST_F(TimingTest, TheAlarmComesWhenTheWholeTimeHasRunAtAnyPhaseOfThePasses) {
    uint32_t alarmAt = 0;
    host.onStartAlarmThread = [&](uint32_t) {
        alarmAt = host.now.load();
        return true;
    };
    for (uint32_t phase = 0; phase < 500; phase += 37) {
        for (uint32_t seconds : {3u, 10u, 61u}) {
            SCOPED_TRACE(std::to_string(phase) + " ms, " + std::to_string(seconds) + " s");
            alarmAt = 0;
            timingPass(*core);  // idle: a pass boundary
            host.advance(phase);
            setTime(0, seconds * kSecond);
            const uint32_t started = host.now;
            start(0);
            const uint64_t sleptBefore = host.totalSlept;
            int busyPasses = 0;
            while (alarmAt == 0 && busyPasses < 1000) {
                timingPass(*core);
                ++busyPasses;
            }
            EXPECT_EQ(alarmAt - started, seconds * kSecond);
            EXPECT_EQ(host.totalSlept - sleptBefore, 500u * static_cast<uint64_t>(busyPasses)) << "each pass still 500 ms";
            startStop(*core, 0);  // acknowledged
        }
    }
}

TEST_F(TimingTest, TwoEndsWithinOnePassComeEachAtItsOwnMoment) {
    core->settings.lastViewIndex = 2;
    const uint32_t times[] = {5 * kSecond + 120, 5 * kSecond + 330, 5 * kSecond + 330};
    std::vector<std::pair<uint32_t, uint32_t>> alarms;  // view, tick
    host.onStartAlarmThread = [&](uint32_t v) {
        alarms.emplace_back(v, host.now.load());
        return true;
    };
    for (uint32_t v = 0; v < 3; ++v) setTime(v, times[v]);
    const uint32_t started = host.now;
    startAll(*core);
    for (int i = 0; i < 20 && alarms.size() < 3; ++i) timingPass(*core);
    ASSERT_EQ(alarms.size(), 3u);
    for (const auto& [v, at] : alarms) EXPECT_EQ(at - started, times[v]) << "view " << v;
    for (uint32_t v = 0; v < 3; ++v) EXPECT_EQ(text(v), "0");
}

// A wake at another view's end writes the texts of the views that run, but takes no step of their
// warning stage: the beeps keep their places before their own end.
TEST_F(TimingTest, AWakeAtAnotherEndLeavesTheWarningBeepsInTheirPlaces) {
    core->settings.lastViewIndex = 1;
    core->view(0).warningBeeps = 1;
    setTime(0, 10 * kSecond);
    setTime(1, 7 * kSecond + 50);  // ends between two passes, inside view 0's warning stage
    startAll(*core);
    host.advance(100);
    std::vector<uint32_t> beepRemaining;
    std::string view0AtEnd;
    host.onStartAlarmThread = [&](uint32_t v) {
        if (v == 1) view0AtEnd = text(0);
        return true;
    };
    while (core->viewState(0) >= kStateRunning) {
        const uint32_t remaining = core->view(0).targetMs - (host.now - core->view(0).tickMark);
        const size_t before = host.beeps.size();
        timingPass(*core);
        if (host.beeps.size() != before) beepRemaining.push_back(remaining);
    }
    EXPECT_EQ(beepRemaining, (std::vector<uint32_t>{3900, 2900, 1900}));
    EXPECT_EQ(host.alarmThreadsStarted, (std::vector<uint32_t>{1, 0}));
    EXPECT_EQ(view0AtEnd, "3") << "2.95 s left in view 0 at view 1's end; its last tick showed 4";
}

// The minimised window's title and the tray tip are the view's text, rounded up as it is.
TEST_F(TimingTest, TheTitleAndTheTrayTipShowTheTimeRoundedUp) {
    core->rt.windowState = kWindowMinimised;
    setTime(0, 5 * kMinute);
    start(0);
    char tip[64] = {};
    const std::pair<uint32_t, const char*> ticks[] = {{300, "05:00"}, {900, "04:59"}, {298 * kSecond, "1"}};
    for (const auto& [after, shownText] : ticks) {
        SCOPED_TRACE(shownText);
        host.advance(after);
        tickView(*core, 0);
        ASSERT_FALSE(window.titles.empty());
        EXPECT_EQ(window.titles.back(), shownText);
        trayTip(*core, tip, sizeof tip);
        EXPECT_STREQ(tip, shownText);
    }
}

// A stopped count-down written again (a change of the time format) shows its time left rounded up too.
TEST_F(TimingTest, AStoppedCountDownWrittenAgainShowsItsTimeRoundedUp) {
    setTime(0, 5 * kMinute);
    start(0);
    host.advance(700);
    startStop(*core, 0);  // stopped with 4:59.3 left
    EXPECT_EQ(text(0), "05:00") << "the stop shows the time left as the tick does, rounded up";
    rewriteTimeTexts(*core);
    EXPECT_EQ(text(0), "05:00");
    RecordInHand::put(core->view(0).countDown, 0);
    RecordInHand::put(core->view(0).tickMark, 61 * kSecond + 700);
    rewriteTimeTexts(*core);
    EXPECT_EQ(text(0), "01:01") << "a count-up shows the whole seconds counted";
}

TEST_F(TimingTest, ACountDownOfUnderOneSecondLastsItsTime) {
    // Reversing a count-up within its first second leaves less than a second to count down.
    TimerView& view = core->view(0);
    RecordInHand::put(view.countDown, 0);
    start(0);
    host.advance(400);
    reverseView(*core, 0);
    host.advance(100);
    tickView(*core, 0);
    EXPECT_EQ(core->viewState(0), kStateRunning);
    EXPECT_EQ(text(0), "1");
    host.advance(300);
    tickView(*core, 0);
    EXPECT_EQ(core->viewState(0), kStateEnded);
    EXPECT_EQ(text(0), "0");
}

TEST_F(TimingTest, ACountUpShowsTheElapsedTimeAndNeverEnds) {
    RecordInHand::put(core->view(0).countDown, 0);
    setTime(0, 3 * kSecond);
    start(0);
    host.advance(75 * kSecond + 300);
    tickView(*core, 0);
    EXPECT_EQ(core->viewState(0), kStateRunning);
    EXPECT_EQ(text(0), "01:15");
    EXPECT_EQ(alarmsStarted(), 0u);
}

TEST_F(TimingTest, TheEndStopsALoadedMediaSoundAndStartsTheAlarmOfTheView) {
    core->settings.lastViewIndex = 2;
    setTime(2, 3 * kSecond);
    start(2);
    core->rt.soundLength = 777;
    core->rt.repaintNeeded = 0;
    host.advance(3000);
    tickView(*core, 2);
    EXPECT_EQ(window.takePosts(), std::vector<uint32_t>{CMD_TERMINATE_SOUND});
    EXPECT_EQ(host.alarmThreadsStarted, std::vector<uint32_t>{2});
    EXPECT_EQ(core->rt.repaintNeeded, 1u);
}

struct WarningCase {
    uint32_t seconds;
    bool warning;
    std::vector<uint32_t> beepRemaining;  // time left at each beep
};

TEST_F(TimingTest, WarningBeepsComeOnTheSecondFourthAndSixthTickOfTheLastSeconds) {
    const WarningCase cases[] = {
        {10, true, {3900, 2900, 1900}},
        {10, false, {}},
        {3, true, {2400, 1400, 400}},  // shorter than 4.6 s: the warning from the first tick
        {2, true, {1400, 400}},        // only the beeps that fit
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        host.beeps.clear();
        core->view(0).warningBeeps = c.warning ? 1 : 0;
        setTime(0, c.seconds * kSecond);
        start(0);
        host.advance(100);
        std::vector<uint32_t> beepRemaining;
        bool sawWarning = false;
        while (core->viewState(0) >= kStateRunning) {
            const uint32_t remaining = core->view(0).targetMs - (host.now - core->view(0).tickMark);
            const size_t before = host.beeps.size();
            const uint32_t stateBefore = core->viewState(0);
            timingPass(*core);
            if (host.beeps.size() != before) beepRemaining.push_back(remaining);
            // The tick that first finds less than 4600 ms sets the warning state without a beep.
            if (stateBefore == kStateRunning && core->viewState(0) == kStateWarning) {
                EXPECT_EQ(host.beeps.size(), before);
                EXPECT_LT(remaining, 4600u);
                sawWarning = true;
            }
        }
        EXPECT_EQ(beepRemaining, c.beepRemaining);
        EXPECT_EQ(sawWarning, c.warning);
        for (uint32_t type : host.beeps) EXPECT_EQ(type, 0u);
        setState(0, kStateStopped);
    }
}

// A restart sets the new mark to the old mark plus the period, not to the present clock. The 10 s
// view restarts at the tick with 500 ms left, so its new mark lies 500 ms ahead of the clock at
// that moment; taking the clock instead would shorten each round by that much.
TEST_F(TimingTest, AtTimeEndWithAnUnchangedTimeRestartsWithoutDrift) {
    for (uint32_t last : {0u, 2u}) {
        SCOPED_TRACE(last);
        core->settings.lastViewIndex = last;
        host.now = 0xFFFF0000u + 137;  // an odd phase against the 500 ms tick, and a wrap on the way
        const uint32_t periods[] = {10 * kSecond, 7 * kSecond, 4 * kSecond};
        // The boxes hold view 0's own 10 s, so its entry counts as unchanged. Views 1 and 2 keep
        // their 7 s and 4 s although the boxes differ.
        window.setBoxes(0, 0, 0, 10);
        std::vector<uint32_t> firstStart(last + 1), restarts(last + 1, 0);
        for (uint32_t v = 0; v <= last; ++v) {
            core->view(v).autoRestart = kRestartAtTimeEnd;
            setTime(v, periods[v]);
        }
        startAll(*core);
        for (uint32_t v = 0; v <= last; ++v) firstStart[v] = core->view(v).tickMark;

        std::vector<uint32_t> lastMark = firstStart;
        while (restarts[0] < 100) {
            timingPass(*core);
            for (uint32_t v = 0; v <= last; ++v) {
                // A moved mark is the sign of a restart; most passes leave it where it was.
                if (core->view(v).tickMark == lastMark[v]) continue;
                ++restarts[v];
                lastMark[v] = core->view(v).tickMark;
                // The sum is compared modulo 2^32, so it still holds after the clock has wrapped
                // in the seventh 10 s round.
                ASSERT_EQ(lastMark[v], firstStart[v] + restarts[v] * periods[v]) << "view " << v;
                ASSERT_EQ(core->viewState(v), kStateRestarted);
            }
        }
        EXPECT_EQ(restarts[0], 100u);
        // These periods are shorter than view 0's 10 s, so the views have restarted at least as
        // often when view 0 reaches 100.
        for (uint32_t v = 1; v <= last; ++v) EXPECT_GE(restarts[v], 100u);
        stopAllExcept(*core, kNoView);
    }
}

TEST_F(TimingTest, AtTimeEndWithAChangedEntryStartsTheNewTimeNow) {
    core->view(0).autoRestart = kRestartAtTimeEnd;
    window.setBoxes(0, 0, 0, 10);
    readEntry(*core, 0);
    start(0);
    window.setBoxes(0, 0, 0, 20);
    host.advance(10 * kSecond);
    tickView(*core, 0);
    EXPECT_EQ(core->viewState(0), kStateRestarted);
    EXPECT_EQ(core->view(0).setTimeMs, 20 * kSecond);
    EXPECT_EQ(core->view(0).tickMark, host.now.load());
}

TEST_F(TimingTest, AtTimeEndWithTwoSecondsOrLessDoesNotRestart) {
    core->view(0).autoRestart = kRestartAtTimeEnd;
    setTime(0, 2 * kSecond);
    start(0);
    host.advance(2 * kSecond);
    tickView(*core, 0);
    EXPECT_EQ(core->viewState(0), kStateEnded);
    EXPECT_EQ(text(0), "0");
}

// When a view ends, the next one starts in the same pass, and after the last shown view the turn
// goes back to view 0. The ended view has its full time back at once, both as text and as target,
// ready for its next turn.
TEST_F(TimingTest, SeriesOfThreeViewsHandsTheCountOnAndBackToTheFirst) {
    SettingsBlock& st = core->settings;
    st.lastViewIndex = 2;
    st.series = 1;
    const uint32_t times[] = {5 * kSecond, 7 * kSecond, 9 * kSecond};
    const char* fullTexts[] = {"5", "7", "9"};
    for (uint32_t v = 0; v < 3; ++v) {
        core->view(v).autoRestart = kRestartAtTimeEnd;
        setTime(v, times[v]);
    }
    start(0);

    std::vector<uint32_t> order{0};
    while (order.size() < 5) {
        timingPass(*core);
        for (uint32_t v = 0; v < 3; ++v) {
            if (core->viewState(v) >= kStateRunning && v != order.back()) {
                const uint32_t ended = order.back();
                order.push_back(v);
                EXPECT_EQ(core->viewState(ended), kStateEnded);
                EXPECT_EQ(text(ended), fullTexts[ended]);
                EXPECT_EQ(core->view(ended).targetMs, times[ended]);
            }
        }
    }
    EXPECT_EQ(order, (std::vector<uint32_t>{0, 1, 2, 0, 1}));
    // Four hand-overs make four alarms; the fifth view in the order is still running.
    EXPECT_EQ(host.alarmThreadsStarted, (std::vector<uint32_t>{0, 1, 2, 0}));
}

TEST_F(TimingTest, AChessClockTickClearsTheAlarmExtras) {
    core->rt.specialMode = kSpecialChess;
    TimerView& view = core->view(0);
    view.flashDisplay = view.autoRestart = view.warningBeeps = view.repeatSound = 1;
    setTime(0, kMinute);
    start(0);
    host.advance(500);
    // One tick in chess mode is enough to switch the four extras off in the view itself, whatever
    // was set before the start.
    tickView(*core, 0);
    EXPECT_EQ(view.flashDisplay, 0u);
    EXPECT_EQ(view.autoRestart, 0u);
    EXPECT_EQ(view.warningBeeps, 0u);
    EXPECT_EQ(view.repeatSound, 0u);
}

struct RepeatCase {
    const char* name;
    uint32_t autoRestart;
    bool repeat, flash;
    uint32_t lastViewIndex;
    uint32_t firstState;
    uint32_t pending, series;
    std::vector<uint32_t> states;  // after each step
};

TEST_F(TimingTest, RepeatStepSequences) {
    const RepeatCase cases[] = {
        {"off with flash", kRestartOff, false, true, 0, 1, 0, 0, {2, 3, 2, 3, 2, 3}},
        {"when pressed with repeat", kRestartWhenPressed, true, false, 0, 1, 0, 0, {2, 3, 2, 3}},
        {"presentation with both", kRestartPresentation, true, true, 1, 1, 0, 0, {2, 3, 2, 3}},
        {"at time end, long run", kRestartAtTimeEnd, true, false, 0, 11, 0, 0, {12, 13, 14, 10}},
        {"at time end, short run, single", kRestartAtTimeEnd, false, true, 0, 1, 0, 0, {2, 3, 4, 5, 6, 1, 2}},
        {"at time end, short run, several", kRestartAtTimeEnd, false, true, 1, 1, 0, 0, {2, 3, 4, 5, 6, 0}},
        {"neither, single", kRestartOff, false, false, 0, 1, 0, 0, {1, 1}},
        {"neither, several", kRestartOff, false, false, 2, 1, 0, 0, {0}},
        {"neither, restarted", kRestartAtTimeEnd, false, false, 0, 11, 0, 0, {10}},
        {"an alarm waits", kRestartOff, false, true, 1, 1, 1, 0, {2, 3, 0}},
        {"series", kRestartOff, true, false, 1, 1, 0, 1, {2, 3, 0}},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshCore();
        host.beeps.clear();
        SettingsBlock& st = core->settings;
        st.lastViewIndex = c.lastViewIndex;
        st.series = c.series;
        core->rt.pendingAlarms = c.pending;
        TimerView& view = core->view(0);
        view.autoRestart = c.autoRestart;
        view.repeatSound = c.repeat;
        view.flashDisplay = c.flash;
        setTime(0, 90 * kSecond);
        writeSharedText(RecordInHand::text(view.timeText), kTimeTextSize, "0");
        setState(0, c.firstState);
        setAlarmView(*core, 0);

        std::vector<uint32_t> states;
        for (size_t i = 0; i < c.states.size(); ++i) {
            ASSERT_EQ(core->rt.alarmView, 0u) << "step " << i;
            repeatStep(*core, 0);
            states.push_back(core->viewState(0));
        }
        EXPECT_EQ(states, c.states);
        // A repeated sound on every step (the first came from the alarm thread).
        EXPECT_EQ(host.beeps.size(), c.repeat ? c.states.size() : 0u);
        const uint32_t last = states.back();
        EXPECT_EQ(core->rt.alarmView, last == kStateStopped || last == kStateRunning ? kNoView : 0u);
        if (last == kStateStopped) {
            EXPECT_EQ(text(0), "01:30");
            EXPECT_EQ(view.targetMs, 90 * kSecond);
        }
    }
}

// The loaded media sound takes the place of the repeated beep, but the state cycle moves on all
// the same.
TEST_F(TimingTest, NoRepeatedSoundWhileAMediaSoundIsLoaded) {
    TimerView& view = core->view(0);
    view.repeatSound = 1;
    core->rt.soundLength = 5000;
    setState(0, kStateEnded);
    setAlarmView(*core, 0);
    repeatStep(*core, 0);
    EXPECT_TRUE(host.beeps.empty());
    EXPECT_EQ(core->viewState(0), 2u);
}

struct RepeatAccountingTest : TimingTest {
    // View 0 ended and cycling 2, 3, 2, 3 with a beep on every step.
    void SetUp() override {
        TimingTest::SetUp();
        core->view(0).repeatSound = 1;
        setState(0, kStateEnded);
        setAlarmView(*core, 0);
        core->rt.lastRepeatTick = host.now;
    }
};

// 59 * 500 = 29500 ms make 24 steps of 1200 and leave 700. The rest has to be carried over:
// dropping it at each step would stretch the interval to the next half-second, 1500 ms. An even
// number of steps ends on state 3.
TEST_F(RepeatAccountingTest, StepsKeepTheIntervalOnAverageAndLoseNoTime) {
    core->settings.activeRepeatMs = 1200;
    for (int i = 0; i < 60; ++i) timingPass(*core);
    const uint32_t steps = static_cast<uint32_t>(host.beeps.size());
    // Every millisecond that passed is either in a completed step or still accumulated.
    // The first pass only takes up the tick: 59 half-seconds were accumulated.
    EXPECT_EQ(steps * 1200 + core->rt.repeatAccumMs, 59u * 500);
    EXPECT_LE(core->rt.repeatAccumMs, 1200u);
    EXPECT_EQ(core->viewState(0), steps % 2 == 0 ? 3u : 2u);
}

TEST_F(RepeatAccountingTest, AZeroIntervalOrAHugeGapDoesNotSpin) {
    core->settings.activeRepeatMs = 0;
    host.advance(10);
    timingPass(*core);
    EXPECT_EQ(host.beeps.size(), 1u);
    EXPECT_LE(core->rt.repeatAccumMs, 1u);

    core->settings.activeRepeatMs = 1500;
    core->rt.repeatAccumMs = 0;
    // The unsigned difference puts the last tick about 46 days back, which is more than two
    // million intervals of 1500 ms; catching up step by step would hold the thread in a loop.
    core->rt.lastRepeatTick = host.now - 0xF0000000u;
    timingPass(*core);
    EXPECT_EQ(host.beeps.size(), 2u);  // one step, however long the gap
    EXPECT_LE(core->rt.repeatAccumMs, 1500u);
    EXPECT_GT(core->rt.repeatAccumMs, 0u);
}

// While the chooser is open the tick is held at 0 and nothing accumulates. Without that, the time
// spent choosing would fall due as a step on the first pass after it closes.
TEST_F(RepeatAccountingTest, AnOpenFileChooserHoldsTheCycle) {
    core->settings.activeRepeatMs = 600;
    core->rt.fileChooserOpen = 1;
    for (int i = 0; i < 10; ++i) timingPass(*core);
    EXPECT_TRUE(host.beeps.empty());
    EXPECT_EQ(core->rt.lastRepeatTick, 0u);
    EXPECT_EQ(core->rt.repeatAccumMs, 0u);

    core->rt.fileChooserOpen = 0;
    timingPass(*core);  // takes the tick up again without a step
    EXPECT_TRUE(host.beeps.empty());
    EXPECT_EQ(core->rt.lastRepeatTick, host.now - 500);
    // The interval is 600 ms, so 500 are not enough and the second of these passes, at 1000, makes
    // the step.
    timingPass(*core);
    timingPass(*core);
    EXPECT_EQ(host.beeps.size(), 1u);
}

TEST_F(TimingTest, ABusyPassRepaintsOnlyWhenAsked) {
    setTime(0, kMinute);
    start(0);
    core->rt.repaintNeeded = 0;
    host.advance(1200);
    timingPass(*core);  // "59" replaces "01:00": a repaint
    EXPECT_EQ(window.displayInvalidations, 1);
    core->rt.repaintNeeded = 0;
    host.advance(100);
    timingPass(*core);  // still "59"
    EXPECT_EQ(window.displayInvalidations, 1);
    EXPECT_EQ(host.totalSlept, 1000u);
}

TEST_F(TimingTest, AnIdlePassWaitsOnceForHalfASecondAndAStartCutsItShort) {
    timingPass(*core);
    EXPECT_EQ(host.totalSlept, 500u);
    EXPECT_EQ(host.activityWaits, 1);
    EXPECT_EQ(window.displayInvalidations, 0);

    // A start between two passes wakes the wait: the next pass returns at once and the one after ticks.
    host.totalSlept = 0;
    startStop(*core, 0);
    EXPECT_EQ(host.wakes, 1);
    core->rt.anyViewActive = 0;  // as if the start were seen only after the pass had begun waiting
    // The wake came before this wait began and must not be lost: the wait finds it pending and
    // returns without sleeping.
    timingPass(*core);
    EXPECT_EQ(host.totalSlept, 0u);
    EXPECT_EQ(host.wokenWaits, 1);
    core->rt.anyViewActive = 1;
    timingPass(*core);
    EXPECT_EQ(host.totalSlept, 500u);
    EXPECT_EQ(host.activityWaits, 2);  // the busy pass sleeps, it does not wait for activity
}

// "Repeat Time" restarts the view from its alarm thread while the alarm slot stays with it until a repeat
// step; a count of 3 s then ends before a repeat interval of 2.5 s has come round again.
TEST_F(TimingTest, ACountRestartedAfterItsNoticeRaisesItsNextAlarmBeforeARepeatStep) {
    TimerView& view = core->view(0);
    view.repeatIntervalMs = 2500;
    view.alarmTextShow = kTextWindow;
    window.setBoxes(0, 0, 0, 3);
    readEntry(*core, 0);
    int notices = 0;
    // Running the alarm thread inside the timing pass means the view is already counting again
    // when the pass goes on after the end of the count.
    host.onStartAlarmThread = [&](uint32_t v) {
        alarmThread(*core, v);  // on this thread: the notice is answered at once
        return true;
    };
    host.answer = [&](const PromptRequest&) { return ++notices == 1 ? 2 : 1; };  // "Repeat Time", then OK
    startStop(*core, 0);
    // Two counts of 3 s need about a dozen passes; the limit makes a missing second notice fail
    // the test instead of hanging it.
    for (int pass = 0; pass < 20 && notices < 2; ++pass) timingPass(*core);
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(host.alarmThreadsStarted.size(), 2u);
    EXPECT_EQ(core->viewState(0), kStateStopped);
}

// The wake belongs to the change from no active view to one. Stopping both views clears the flag,
// so the start after that wakes the thread again.
TEST_F(TimingTest, OnlyTheFirstActiveViewWakesTheTimingThread) {
    core->settings.lastViewIndex = 1;
    startStop(*core, 0);
    startStop(*core, 1);  // already active: no wake
    EXPECT_EQ(host.wakes, 1);
    timingPass(*core);  // the ticks keep the flag set without waking anything
    EXPECT_EQ(host.wakes, 1);
    startStop(*core, 0);
    startStop(*core, 1);  // now idle
    EXPECT_EQ(core->rt.anyViewActive, 0u);
    startStop(*core, 1);
    EXPECT_EQ(host.wakes, 2);
}

// The watch does not depend on a running view: all are stopped here, and the command is posted
// once the position reaches the sound's length.
TEST_F(TimingTest, EveryPassWatchesTheEndOfAMediaSound) {
    host.mediaIsOpen = true;
    core->rt.soundLength = 9000;
    host.mediaPos = 4000;
    timingPass(*core);
    EXPECT_TRUE(window.takePosts().empty());
    host.mediaPos = 9000;
    timingPass(*core);
    EXPECT_EQ(window.takePosts(), std::vector<uint32_t>{CMD_TERMINATE_SOUND});
}

// The start-up step with a main thread that handles what is posted while the timing thread sleeps.
struct StartUpTest : TimingTest {
    std::unique_ptr<test::MainThreadQueue> mainThread;
    void SetUp() override {
        TimingTest::SetUp();
        mainThread = std::make_unique<test::MainThreadQueue>(*core, window);
        // The start-up step sleeps while it waits for its posts to take effect, so handling them
        // in the sleep plays the main thread without a second thread.
        host.onSleep = [this](uint32_t) { mainThread->runAll(); };
        // Seven minutes differ from the view's own five, which shows whether a Reset has read the
        // boxes.
        window.setBoxes(0, 0, 7, 0);
    }
};

struct RequestCase {
    uint32_t requests;
    bool autoStart;
    std::vector<uint32_t> posts;
    uint32_t state;  // view 0's after the main thread has handled the posts
};

TEST_F(StartUpTest, TheCommandLineRequestCounterOfViewZero) {
    const RequestCase cases[] = {
        {0, false, {}, kStateStopped},
        {0, true, {CMD_START_STOP_VIEW_FIRST}, kStateRunning},
        {1, false, {CMD_RESET}, kStateStopped},
        {3, true, {CMD_RESET}, kStateStopped},  // a command-line time makes no auto start
        {9, false, {CMD_RESET}, kStateStopped},
        {10, false, {CMD_START_STOP_VIEW_FIRST}, kStateRunning},
        {10, true, {CMD_START_STOP_VIEW_FIRST}, kStateRunning},
        {11, false, {CMD_RESET, CMD_START_STOP_VIEW_FIRST}, kStateRunning},
        {13, false, {CMD_RESET, CMD_START_STOP_VIEW_FIRST}, kStateRunning},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.requests);
        freshCore();
        mainThread = std::make_unique<test::MainThreadQueue>(*core, window);
        window.takePosts();
        core->view(0).autoStart = c.autoStart;
        RecordInHand::put(core->view(0).state, c.requests);
        timingStartUp(*core);
        mainThread->runAll();
        EXPECT_EQ(window.takePosts(), c.posts);
        EXPECT_EQ(core->viewState(0), c.state);
        // A Reset takes the command line's time from the boxes; otherwise the view keeps its own.
        const bool reset = c.requests >= 1 && c.requests != 10;
        EXPECT_EQ(core->view(0).setTimeMs, reset ? 7 * kMinute : 5 * kMinute);
        EXPECT_EQ(core->rt.selectedView, 0u);
    }
}

TEST_F(StartUpTest, TheStepWaitsForTheStartSignalAndSetsEveryViewToItsOwnTime) {
    core->settings.lastViewIndex = 3;
    RecordInHand::put(core->view(2).countDown, 0);
    core->view(1).setTimeMs = 90 * kSecond;
    core->rt.pendingAlarms = 3;
    core->rt.alarmView = 2;
    host.now = 123456;
    // The command line is applied just before the signal comes.
    host.onStartSignalWait = [this] {
        EXPECT_EQ(window.windowInvalidations, 0);
        RecordInHand::put(core->view(0).state, 10);
    };
    timingStartUp(*core);
    mainThread->runAll();
    EXPECT_EQ(mainThread->startStopViews, std::vector<uint32_t>{0});
    EXPECT_EQ(core->viewState(0), kStateRunning);
    EXPECT_EQ(text(1), "01:30");
    EXPECT_EQ(core->view(1).targetMs, 90 * kSecond);
    EXPECT_EQ(text(2), "0");
    EXPECT_EQ(core->view(2).targetMs, 0u);
    EXPECT_EQ(core->rt.pendingAlarms, 0u);
    EXPECT_EQ(core->rt.alarmView, kNoView);
    EXPECT_EQ(core->rt.lastRepeatTick, 123456u);
    EXPECT_EQ(core->rt.repeatAccumMs, 0u);
    EXPECT_EQ(window.windowInvalidations, 1);
}

TEST_F(StartUpTest, AutoStartViewsStartOneAfterAnotherAfterTheCommandLineStart) {
    SettingsBlock& st = core->settings;
    st.lastViewIndex = 3;
    core->view(1).autoStart = 1;
    core->view(3).autoStart = 1;
    RecordInHand::put(core->view(0).state, 10);
    timingStartUp(*core);
    // Each StartStop was handled while its own view was selected.
    EXPECT_EQ(mainThread->startStopViews, (std::vector<uint32_t>{0, 1, 3}));
    EXPECT_EQ(core->viewState(0), kStateRunning);
    EXPECT_EQ(core->viewState(1), kStateRunning);
    EXPECT_EQ(core->viewState(2), kStateStopped);
    EXPECT_EQ(core->viewState(3), kStateRunning);
    EXPECT_EQ(core->rt.selectedView, 0u);
}

TEST_F(StartUpTest, AutoStartsOfHiddenViewsAreIgnored) {
    core->settings.lastViewIndex = 1;
    core->view(2).autoStart = 1;
    timingStartUp(*core);
    EXPECT_TRUE(mainThread->startStopViews.empty());
    EXPECT_EQ(core->viewState(2), kStateStopped);
}

TEST_F(StartUpTest, ChessStartModeOpensTheChessDialogInsteadOfTheOtherAutoStarts) {
    SettingsBlock& st = core->settings;
    st.lastViewIndex = 1;
    st.chessStartMode = 1;
    st.lessButtons = 1;
    core->view(0).autoStart = 1;
    core->view(1).autoStart = 1;
    timingStartUp(*core);
    EXPECT_EQ(window.takePosts(), (std::vector<uint32_t>{CMD_START_STOP_VIEW_FIRST, CMD_CHESS_MODE}));
    EXPECT_EQ(mainThread->startStopViews, std::vector<uint32_t>{0});
    EXPECT_EQ(core->viewState(1), kStateStopped);
}

TEST_F(StartUpTest, LessButtonsRefreshesTheControlStrip) {
    for (uint32_t less : {0u, 1u}) {
        SCOPED_TRACE(less);
        core->settings.lessButtons = less;
        // The window's counter runs on over both rounds, so the difference is compared.
        const int before = window.controlRefreshes;
        timingStartUp(*core);
        EXPECT_EQ(window.controlRefreshes - before, static_cast<int>(less));
    }
}

// With the post unhandled the view never runs, and the wait gives up after 10 s in all. The step
// still completes and leaves view 0 selected.
TEST_F(StartUpTest, AStartThatNeverTakesEffectDoesNotHoldTheThreadForGood) {
    host.onSleep = nullptr;  // nobody handles the post
    core->view(0).autoStart = 1;
    timingStartUp(*core);
    EXPECT_EQ(host.totalSlept, 10000u);
    EXPECT_EQ(core->rt.selectedView, 0u);
}

}  // namespace
}  // namespace bix
