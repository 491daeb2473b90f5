// Running counts over a restart: the lines written at a save, what the next start resumes or rings,
// and what stays as it is (games, Work-Rest, the switch off, the command line's own start).
#include <gtest/gtest.h>

#include <cstring>

#include "alarm/alarm_sequence.h"
#include "alarm/timing.h"
#include "core/running_counts.h"
#include "core/text.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

// Follows a running count from the save through the time the program is closed to the next start.
// The text tests pin the written form of times and count lines, and the plan tests give planResume
// a line, the view's settings and the present time. The fixture joins these stages:
// writeRunningCounts stores a line for a view in an ExtraSettings object, freshCore begins a new
// run, and prepareResume followed by resumeCounts acts on the stored lines. The wall clock is set
// by hand to give the time spent closed.
constexpr uint32_t kMinute = 60000;
constexpr int64_t kClosedAt = 1798898400000;  // 2027-01-02 14:00:00 UTC

TEST(RunningCountText, UtcTimesWrittenAndReadBack) {
    struct Case {
        int64_t ms;
        const char* text;
    };
    // The negative time checks rounding before 1970: -60000 ms must become day -1 with 86340000 ms
    // into it, which is 23:59. Division that cuts towards zero would leave it on 1 January with a
    // negative time of day. The 2028 case covers a leap day.
    const Case cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {kClosedAt, "2027-01-02T14:00:00.000Z"},
        {1835481599999, "2028-02-29T23:59:59.999Z"},
        {-60000, "1969-12-31T23:59:00.000Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utcText(c.ms), c.text);
        EXPECT_EQ(parseUtcText(c.text), c.ms) << c.text;
    }
    // The parser accepts one form only. A space for the T, month 13, hour 24, absent milliseconds,
    // a letter among the digits and an absent Z each make it return nullopt.
    for (const char* bad : {"", "2027-01-02 14:00:00.000Z", "2027-13-02T14:00:00.000Z", "2027-01-02T24:00:00.000Z",
                            "2027-01-02T14:00:00Z", "2027-01-02T14:0a:00.000Z", "2027-01-02T14:00:00.000"}) {
        EXPECT_EQ(parseUtcText(bad), std::nullopt) << bad;
    }
}

TEST(RunningCountText, LinesReadOnlyInTheirOwnForm) {
    struct Case {
        const char* text;
        std::optional<RunningCount> count;
    };
    // The time after "down" is the moment the count ends, and after "up" the moment it began; the
    // last number is the set time in milliseconds. 99999999999 is refused, being more than 32 bits
    // can hold.
    const Case cases[] = {
        {"down 2027-01-02T14:02:00.000Z 300000", RunningCount{true, kClosedAt + 2 * kMinute, 300000}},
        {"up 2027-01-02T14:00:00.000Z 0", RunningCount{false, kClosedAt, 0}},
        {"none", std::nullopt},
        {"down 2027-01-02T14:02:00.000Z", std::nullopt},
        {"down 2027-01-02T14:02:00.000Z -5", std::nullopt},
        {"down 2027-01-02T14:02:00.000Z 99999999999", std::nullopt},
        {"sideways 2027-01-02T14:02:00.000Z 300000", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseRunningCount(c.text), c.count) << c.text;
        // Refused lines have no count to write back: nullopt is always written as "none", whatever
        // text was read.
        if (c.count) {
            EXPECT_EQ(runningCountText(c.count), c.text);
        }
    }
    EXPECT_EQ(runningCountText(std::nullopt), "none");
}

TEST(RunningCountPlan, WhatTheStartDoesWithALine) {
    const int64_t now = kClosedAt + 10 * kMinute;
    struct Case {
        const char* what;
        std::optional<RunningCount> line;
        bool countDown;
        uint32_t setTimeMs;
        // Holds the kind, the milliseconds to go on from (what remains for a count-down, what has
        // elapsed for a count-up) and the time of an end that has passed. An empty step means the
        // line is not used.
        ResumeStep step;
    };
    // A line counts only while the view still has the direction and set time saved with it. An end
    // equal to now already counts as passed. In the last case 50 days are 4320000000 ms, more than
    // an unsigned 32-bit number holds.
    const Case cases[] = {
        {"no line", std::nullopt, true, 5 * kMinute, {}},
        {"end still ahead: counts on from what remains", RunningCount{true, now + 90000, 5 * kMinute}, true,
         5 * kMinute, {ResumeKind::CountOn, 90000, 0}},
        {"end passed while closed: rings", RunningCount{true, now - 3 * kMinute, 5 * kMinute}, true, 5 * kMinute,
         {ResumeKind::EndedWhileClosed, 0, now - 3 * kMinute}},
        {"end exactly now: rings", RunningCount{true, now, 5 * kMinute}, true, 5 * kMinute,
         {ResumeKind::EndedWhileClosed, 0, now}},
        {"count-up: counts on from its start", RunningCount{false, now - 2 * kMinute, 0}, false, 0,
         {ResumeKind::CountOn, 2 * kMinute, 0}},
        {"count-up that would start in the future (clock set back)", RunningCount{false, now + 1000, 0}, false, 0, {}},
        {"another set time since", RunningCount{true, now + 90000, 5 * kMinute}, true, 6 * kMinute, {}},
        {"another direction since", RunningCount{true, now + 90000, 5 * kMinute}, false, 5 * kMinute, {}},
        {"beyond the longest settable time", RunningCount{true, now + int64_t{50} * 86400000, 5 * kMinute}, true,
         5 * kMinute, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(planResume(c.line, c.countDown, c.setTimeMs, now), c.step) << c.what;
    }
}

TEST(RunningCountPlan, TheEndIsToldInLocalTime) {
    // The second argument is the local offset from UTC in minutes. With -900, 14:00 becomes 23:00
    // of the day before, and the text gives the time without a date.
    EXPECT_EQ(endedWhileClosedText(kClosedAt + 2 * kMinute, 0), "Ended at 14:02 while Bix was closed");
    EXPECT_EQ(endedWhileClosedText(kClosedAt + 2 * kMinute, 60), "Ended at 15:02 while Bix was closed");
    EXPECT_EQ(endedWhileClosedText(kClosedAt, -15 * 60), "Ended at 23:00 while Bix was closed");
}

struct RunningCountsTest : test::CoreTest {
    // Stays in place when restart replaces the core, so it carries the lines from one run to the
    // next.
    ExtraSettings file;

    void SetUp() override {
        CoreTest::SetUp();
        host.wallMs = kClosedAt;
        core->settings.lastViewIndex = 1;
        for (uint32_t v : {0u, 1u}) {
            setTime(v, 5 * kMinute);
            std::strcpy(core->view(v).alarmText, "The Bix is Done");
        }
    }
    // The program closed with the file as it stands and started again wallLater ms afterwards.
    void restart(int64_t wallLater, uint32_t commandLineRequests = 0) {
        // The new core needs the same five minutes as before, because a line whose set time
        // differs from the view's is dropped.
        freshCore();
        core->settings.lastViewIndex = 1;
        for (uint32_t v : {0u, 1u}) {
            setTime(v, 5 * kMinute);
            std::strcpy(core->view(v).alarmText, "The Bix is Done");
        }
        // Must be set before the two resume calls, since the present wall time decides whether an
        // end is still ahead or has passed.
        host.wallMs = kClosedAt + wallLater;
        window.titles.clear();
        prepareResume(*core, file);
        resumed = resumeCounts(*core, commandLineRequests);
    }
    // A bit mask with bit v set for view index v: 1 is the first view, 2 the second, 3 both.
    uint32_t resumed = 0;
};

TEST_F(RunningCountsTest, ARunningCountIsWrittenAtEachSaveAndOnlyWhenItChanged) {
    start(0);
    host.advance(kMinute);
    EXPECT_TRUE(writeRunningCounts(*core, file, host.wallMs));
    // host.advance leaves the wall clock at 14:00. The end is that clock plus what remains, so
    // 14:00 plus four minutes gives 14:04.
    EXPECT_EQ(*file.get("resume.view1"), "down 2027-01-02T14:04:00.000Z 300000");
    EXPECT_EQ(file.get("resume.view2"), std::nullopt) << "a view that never ran gets no line";
    EXPECT_FALSE(writeRunningCounts(*core, file, host.wallMs)) << "nothing changed";

    startStop(*core, 0);  // stopped
    EXPECT_TRUE(writeRunningCounts(*core, file, host.wallMs));
    // A view that had a line gets "none" in its place, so an old count cannot be resumed later.
    EXPECT_EQ(*file.get("resume.view1"), "none");
}

TEST_F(RunningCountsTest, AfterARestartAViewCountsOnFromWhatRemains) {
    start(0);
    host.advance(kMinute);
    ASSERT_TRUE(writeRunningCounts(*core, file, kClosedAt));  // four minutes left at 14:00
    restart(90000);                                           // back 90 s later

    EXPECT_EQ(resumed, 1u);
    EXPECT_TRUE(isRunning(core->viewState(0)));
    // The time spent closed counts as run: 240000 - 90000 = 150000 ms, shown as 02:30.
    EXPECT_EQ(shown(0), 4 * kMinute - 90000);
    EXPECT_STREQ(core->view(0).timeText, "02:30");
    EXPECT_TRUE(isStopped(core->viewState(1)));
    EXPECT_EQ(core->rt.anyViewActive, 1u);
    ASSERT_FALSE(window.titles.empty());
    EXPECT_EQ(window.titles.back(), "Bix - View 1 counts on after the restart");

    // Its first tick: the title is the plain one again, and the count goes on.
    host.advance(500);
    tickView(*core, 0);
    EXPECT_EQ(window.titles.back(), "Bix");
    EXPECT_EQ(shown(0), 4 * kMinute - 90000 - 500);
}

TEST_F(RunningCountsTest, AnEndThatPassedWhileClosedRingsOnceAndSaysWhen) {
    start(1);
    ASSERT_TRUE(writeRunningCounts(*core, file, kClosedAt));  // view 2 ends at 14:05
    restart(20 * kMinute);

    // The view is reported as resumed although its end has passed; the alarm itself starts with
    // the first tick.
    EXPECT_EQ(resumed, 2u);
    host.advance(500);
    tickView(*core, 1);
    ASSERT_EQ(host.alarmThreadsStarted, (std::vector<uint32_t>{1})) << "rings at start-up";
    // The host has only recorded the request for a thread, so the test runs the alarm's body
    // itself to get the prompt.
    alarmThread(*core, 1);
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].message, "View 2: The Bix is Done\r\nEnded at 14:05 while Bix was closed");

    // Its next alarm is an ordinary one.
    start(1);
    host.advance(5 * kMinute);
    tickView(*core, 1);
    alarmThread(*core, 1);
    ASSERT_EQ(host.prompts.size(), 2u);
    EXPECT_EQ(host.prompts[1].message, "View 2: The Bix is Done");
}

TEST_F(RunningCountsTest, WhatIsNotResumed) {
    struct Case {
        const char* what;
        // Changes the core or the file while both counts are running, so the save already sees the
        // change.
        void (*before)(RunningCountsTest& t);  // before the save
        uint32_t commandLineRequests;
        uint32_t resumedViews;
    };
    // With fewer views shown, restart sets lastViewIndex back to 1, so the second view stays out
    // because of what was saved, not because it is hidden at the start.
    const Case cases[] = {
        {"both running", [](RunningCountsTest&) {}, 0, 3u},
        {"the switch off", [](RunningCountsTest& t) { setResumeSwitch(t.file, false); }, 0, 0u},
        {"a chess game", [](RunningCountsTest& t) { t.core->rt.specialMode = kSpecialChess; }, 0, 0u},
        {"Work-Rest", [](RunningCountsTest& t) { t.core->rt.specialMode = kSpecialWorking; }, 0, 0u},
        {"the command line sets the first view's time", [](RunningCountsTest&) {}, kTimeSwitchRequest, 2u},
        {"fewer views shown", [](RunningCountsTest& t) { t.core->settings.lastViewIndex = 0; }, 0, 1u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshCore();
        // The switch is kept in this object, so without a new one the "off" of the second case
        // would carry over to the later cases.
        file = ExtraSettings{};
        SetUp();
        start(0);
        start(1);
        c.before(*this);
        (void)writeRunningCounts(*core, file, kClosedAt);
        // One minute closed leaves both five-minute counts with their end still ahead, so a
        // missing bit comes from the case and not from the clock.
        restart(kMinute, c.commandLineRequests);
        EXPECT_EQ(resumed, c.resumedViews);
    }
}

TEST_F(RunningCountsTest, TheSwitchOffClearsTheLinesAndIsKeptInTheFile) {
    EXPECT_TRUE(resumeSwitchOn(file)) << "on by default";
    start(0);
    ASSERT_TRUE(writeRunningCounts(*core, file, kClosedAt));
    setResumeSwitch(file, false);
    EXPECT_FALSE(resumeSwitchOn(file));
    EXPECT_EQ(*file.get(kResumeSwitchName), "off");
    // The count is still running, yet with the switch off it is saved as "none". Turning the
    // switch alone does not touch the line; the next write does.
    EXPECT_TRUE(writeRunningCounts(*core, file, kClosedAt));
    EXPECT_EQ(*file.get("resume.view1"), "none");
    setResumeSwitch(file, true);
    EXPECT_EQ(*file.get(kResumeSwitchName), "on");
}

}  // namespace
}  // namespace bix
