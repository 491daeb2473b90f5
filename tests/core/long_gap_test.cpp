// Long gaps between ticks on the manual clock (the computer slept, or the process stalled): each kind of
// count ends at most once, at the first tick after the gap, and never shows a negative or wrapped time.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "alarm/timing.h"
#include "core/count_engine.h"
#include "modes/work_rest.h"
#include "tests/core/core_fixture.h"
#include "tests/core/fake_host.h"

namespace bix {
namespace {

constexpr uint32_t kSecond = 1000, kMinute = 60 * kSecond;

// "1:02:03" -> 3723 s, "2:00:00:05" -> 172805 s.
uint32_t shownSeconds(const std::string& text) {
    std::vector<uint32_t> groups;
    std::stringstream in(text);
    for (std::string group; std::getline(in, group, ':');) groups.push_back(static_cast<uint32_t>(std::stoul(group)));
    const uint32_t unit[] = {1, 60, 3600, 86400};
    uint32_t total = 0;
    for (size_t i = 0; i < groups.size() && i < 4; ++i) total += groups[groups.size() - 1 - i] * unit[i];
    return total;
}

struct LongGapTest : test::CoreTest {
    uint32_t longestShownSeconds = 0;
    void SetUp() override {
        CoreTest::SetUp();
        host.now = 0xFFFF0000u + 137;  // an odd phase against the tick, and a wrap during the gap
    }
    std::string text(uint32_t v) { return sharedText(core->view(v).timeText); }
    size_t alarms() { return host.alarmThreadsStarted.size(); }
    // Passes for `ms` of the manual clock; returns the pass numbers (from 1) at which alarms started.
    std::vector<int> passes(uint32_t ms) {
        std::vector<int> alarmPasses;
        const uint32_t until = host.now + ms;
        for (int pass = 1; static_cast<int32_t>(until - host.now) > 0; ++pass) {
            const size_t before = alarms();
            timingPass(*core);
            for (size_t i = before; i < alarms(); ++i) alarmPasses.push_back(pass);
            for (uint32_t v = 0; v <= core->lastViewIndex(); ++v) {
                const uint32_t shown = shownSeconds(text(v));
                if (shown > longestShownSeconds) longestShownSeconds = shown;
            }
        }
        return alarmPasses;
    }
    void sleep(uint32_t ms) { host.advance(ms); }
};

TEST_F(LongGapTest, ARepeatingCountThatSleepsOverSeveralPeriodsEndsOnceAndStaysInPhase) {
    for (uint32_t last : {0u, 1u}) {
        SCOPED_TRACE(last ? "several views" : "single view");
        core->settings.lastViewIndex = last;
        window.setBoxes(0, 0, 0, 10);
        for (uint32_t v = 0; v <= last; ++v) {
            core->view(v).autoRestart = kRestartAtTimeEnd;
            setTime(v, 10 * kSecond);
        }
        startAll(*core);
        const uint32_t firstStart = core->view(0).tickMark;
        EXPECT_EQ(passes(2 * kSecond).size(), 0u);

        // Awake again 47 s after the start: the ends at 10, 20, 30 and 40 s are one end, at the first
        // tick; the period from 40 s on goes on, 3 s before its end.
        sleep(45 * kSecond);
        EXPECT_EQ(passes(2 * kSecond), std::vector<int>(last + 1, 1));
        EXPECT_EQ(core->view(0).tickMark - firstStart, 40 * kSecond) << "the missed periods are skipped, in phase";
        EXPECT_EQ(core->viewState(0), kStateRestarted);
        EXPECT_EQ(text(0), "2") << "1.5 s to go, in its second-last second";
        // The next end comes when that period ends, as if there had been no gap.
        EXPECT_EQ(passes(10 * kSecond).size(), last + 1u);
        EXPECT_EQ(core->view(0).tickMark - firstStart, 50 * kSecond);
        EXPECT_LE(longestShownSeconds, 10u) << "never more than the period: no wrapped time";
        stopAllExcept(*core, kNoView);
        host.alarmThreadsStarted.clear();
        longestShownSeconds = 0;
    }
}

// Without a gap, an end moves the count on by exactly one period, for every length a view can have
// (also those above 2^31 ms, where a slightly late tick looks like a wrapped time); after a gap, by
// every period whose end has come.
TEST_F(LongGapTest, TheRestartSkipsExactlyThePeriodsWhoseEndsAreDue) {
    struct Case {
        uint32_t periodMs;
        uint32_t elapsedAtTick;
        uint32_t periodsOn;
    };
    const uint32_t longest = 4294967u * kSecond;  // 49 days 17:02:47
    const uint32_t days25 = 25u * 24 * 3600 * kSecond;
    const Case cases[] = {
        {2001, 2001, 1},
        {10 * kSecond, 10 * kSecond, 1},
        {10 * kSecond, 10400, 1},                // a late tick
        {10 * kSecond, 19999, 1},                // the second end is a moment away: not yet due
        {10 * kSecond, 20 * kSecond, 2},
        {10 * kSecond, 47 * kSecond, 4},
        {days25, days25, 1},
        {days25, days25 + 300, 1},
        {longest, longest, 1},
        {longest, longest + 200, 1},
    };
    for (uint32_t last : {0u, 1u}) {
        core->settings.lastViewIndex = last;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(last) + " " + std::to_string(c.periodMs) + " " + std::to_string(c.elapsedAtTick));
            TimerView& view = core->view(0);
            view.autoRestart = kRestartAtTimeEnd;
            setState(0, kStateStopped);
            setTime(0, c.periodMs);
            window.setBoxes(0, 0, 0, 0);
            if (last == 0) {
                // The single view restarts from the boxes: they hold the same time.
                const uint32_t s = c.periodMs / kSecond;
                window.setBoxes(s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
                view.setTimeMs = normaliseEntry(*core, false, s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
                if (view.setTimeMs != c.periodMs) continue;  // not a whole number of seconds
            }
            startAll(*core);
            const uint32_t startMark = view.tickMark;
            host.advance(c.elapsedAtTick);
            tickView(*core, 0);
            EXPECT_EQ(core->viewState(0), kStateRestarted);
            EXPECT_EQ(view.tickMark - startMark, c.periodsOn * c.periodMs);
            EXPECT_LE(shownSeconds(text(0)), c.periodMs / kSecond);
        }
    }
    EXPECT_EQ(host.alarmThreadsStarted.size(), 2 * std::size(cases) - 1);
}

TEST_F(LongGapTest, APlainCountDownEndsOnceAndShowsZero) {
    setTime(0, 10 * kSecond);
    start(0);
    passes(2 * kSecond);
    sleep(45 * kSecond);
    EXPECT_EQ(passes(6 * kSecond), std::vector<int>{1});
    EXPECT_EQ(core->viewState(0), kStateEnded);
    EXPECT_EQ(text(0), "0");
    EXPECT_LE(longestShownSeconds, 10u);
}

TEST_F(LongGapTest, ASeriesHandsOnOnceAndTheNextViewStartsFromItsFullTime) {
    SettingsBlock& st = core->settings;
    st.lastViewIndex = 2;
    st.series = 1;
    for (uint32_t v = 0; v < 3; ++v) {
        core->view(v).autoRestart = kRestartAtTimeEnd;
        setTime(v, 5 * kSecond);
    }
    start(0);
    passes(kSecond);
    sleep(45 * kSecond);
    EXPECT_EQ(passes(kSecond), std::vector<int>{1});
    EXPECT_EQ(host.alarmThreadsStarted, std::vector<uint32_t>{0});
    EXPECT_EQ(core->viewState(0), kStateEnded);
    EXPECT_GE(core->viewState(1), kStateRunning);
    EXPECT_EQ(text(1), "5") << "view 1 counts its own 5 s from the tick after the gap";
    EXPECT_LE(longestShownSeconds, 5u);
}

TEST_F(LongGapTest, AChessClockEndsOnceForThePlayerToMove) {
    core->settings.lastViewIndex = 1;
    core->rt.specialMode = kSpecialChess;
    setTime(0, kMinute);
    setTime(1, kMinute);
    start(0);
    passes(10 * kSecond);
    sleep(2 * kMinute);
    EXPECT_EQ(passes(5 * kSecond), std::vector<int>{1});
    EXPECT_EQ(core->viewState(0), kStateEnded);
    EXPECT_EQ(text(0), "0");
    EXPECT_EQ(core->viewState(1), kStateStopped);
    EXPECT_EQ(text(1), "01:00");
    EXPECT_LE(longestShownSeconds, 60u);
}

TEST_F(LongGapTest, WorkRestCountsTheWorkOnAndEndsARestOnce) {
    startWorkRest(*core, WorkRestStartValues{});
    passes(10 * kSecond);
    sleep(kMinute);
    EXPECT_EQ(passes(kSecond).size(), 0u) << "a work count never ends";
    EXPECT_EQ(text(0), "01:10");

    switchWorkRest(*core);  // a rest of two minutes
    passes(10 * kSecond);
    sleep(5 * kMinute);
    EXPECT_EQ(passes(5 * kSecond), std::vector<int>{1});
    EXPECT_EQ(text(0), "0");
    EXPECT_LE(longestShownSeconds, 2 * 60u + 10u);
}

TEST_F(LongGapTest, AWarningWindowStraddlingTheGap) {
    core->view(0).warningBeeps = 1;
    // Asleep from 6 s before the end to 3 s before it: the warning starts at the first tick after, with
    // the beeps one, three and five ticks later; no beep was owed for the time asleep.
    setTime(0, 10 * kSecond);
    start(0);
    passes(4 * kSecond);
    EXPECT_EQ(core->viewState(0), kStateRunning);
    sleep(3 * kSecond);
    timingPass(*core);
    EXPECT_EQ(core->viewState(0), kStateWarning);
    EXPECT_TRUE(host.beeps.empty());
    EXPECT_EQ(passes(3 * kSecond), std::vector<int>{6}) << "the end, 3 s after that tick";
    EXPECT_EQ(host.beeps.size(), 3u);
    EXPECT_EQ(text(0), "0");

    // Asleep from inside the warning to well after the end: one alarm, no burst of beeps.
    host.beeps.clear();
    host.alarmThreadsStarted.clear();
    window.setBoxes(0, 0, 0, 10);
    startStop(*core, 0);  // acknowledge: the view reloads its time
    start(0);
    passes(7 * kSecond);
    const size_t beepsBefore = host.beeps.size();
    EXPECT_GE(core->viewState(0), kStateWarning);
    sleep(30 * kSecond);
    EXPECT_EQ(passes(3 * kSecond), std::vector<int>{1});
    EXPECT_EQ(host.beeps.size(), beepsBefore);
    EXPECT_EQ(text(0), "0");
    EXPECT_LE(longestShownSeconds, 10u);
}

}  // namespace
}  // namespace bix
