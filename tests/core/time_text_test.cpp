// Time texts, their width measure, the title view and the captions.
#include <gtest/gtest.h>

#include <string>

#include "core/count_engine.h"
#include "core/time_text.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

// Both helpers go through the real formatting path, so a single call can change the view's text
// and width, the repaint flag and the window title; the tests read these back from core and
// window.
struct TimeTextTest : test::CoreTest {
    // View v's new time as the count engine and the timing pass write it: the text under the lock, the
    // title after it.
    void writeTime(uint32_t ms, uint32_t v = 0) {
        {
            BookkeepingLock lock(*core);
            formatViewText(*core, lock.held(), ms, v);
        }
        showTitleTime(*core, v);
    }
    // Works on view 0 only, and returns a copy that a later write cannot change.
    std::string text(uint32_t ms, uint32_t* width = nullptr) {
        writeTime(ms);
        if (width) *width = core->view(0).timeTextWidth;
        return std::string(core->view(0).timeText);
    }
};

// The products are 32-bit unsigned: 49 * kDay is 4233600000 and fits, 50 * kDay would wrap.
constexpr uint32_t kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute, kDay = 24 * kHour;

// The width is not a character count: "10:00:00" and the longer "1193:02:47" both give 4, while
// "11:00:00:00" gives 5 and "49:17:02:47", just as long, gives 6.
struct TextCase {
    uint32_t daysMode;
    uint32_t showSeconds;
    uint32_t ms;
    const char* text;
    uint32_t width;
};

// With daysMode 2, 25 hours split into a day and an hour; with 1, hours run on up to 48; with 0
// they are never split. Without showSeconds the seconds group goes, except below a minute, where
// 45 s still reads "45".
TEST_F(TimeTextTest, GroupsAndWidths) {
    const TextCase cases[] = {
        {2, 1, 0, "0", 1},
        {2, 1, 5 * kSecond, "5", 1},
        {2, 1, 45 * kSecond, "45", 1},
        {2, 1, 45 * kSecond + 999, "45", 1},  // truncated to whole seconds
        {2, 1, 5 * kMinute, "05:00", 2},
        {2, 1, 4 * kMinute + 59 * kSecond, "04:59", 2},
        {2, 1, 12 * kMinute + 7 * kSecond, "12:07", 2},
        {2, 1, kHour, "1:00:00", 3},
        {2, 1, 10 * kHour, "10:00:00", 4},
        {2, 1, 25 * kHour, "1:01:00:00", 4},
        {2, 1, 11 * kDay, "11:00:00:00", 5},
        {1, 1, 25 * kHour, "25:00:00", 4},
        {1, 1, 48 * kHour, "48:00:00", 4},  // not above the two-day limit
        {1, 1, 50 * kHour, "2:02:00:00", 4},
        {0, 1, 4294967000u, "1193:02:47", 4},
        {2, 1, 4294967000u, "49:17:02:47", 6},
        {2, 0, 5 * kMinute, "05", 1},
        {2, 0, 45 * kSecond, "45", 1},
        {2, 0, kHour + 5 * kMinute + 9 * kSecond, "1:05", 2},
        {2, 0, 0, "0", 1},
    };
    for (const TextCase& c : cases) {
        core->settings.daysMode = c.daysMode;
        core->settings.showSeconds = c.showSeconds;
        uint32_t width = 0;
        EXPECT_EQ(text(c.ms, &width), c.text) << c.ms << " ms, daysMode " << c.daysMode;
        EXPECT_EQ(width, c.width) << c.text;
    }
}

TEST_F(TimeTextTest, OnlyAChangedTextAsksForARepaint) {
    writeTime(5 * kMinute);
    // Cleared because the first write may have set it. 300 ms more still truncates to "05:00", so
    // the flag must stay 0.
    core->rt.repaintNeeded = 0;
    writeTime(5 * kMinute + 300);
    EXPECT_EQ(core->rt.repaintNeeded, 0u);
    writeTime(4 * kMinute);
    EXPECT_EQ(core->rt.repaintNeeded, 1u);
}

TEST_F(TimeTextTest, TitleViewPrefersTheSelectedRunningView) {
    core->settings.lastViewIndex = 3;
    EXPECT_EQ(titleView(*core), kNoView);
    char tip[128];
    trayTip(*core, tip, sizeof tip);
    EXPECT_STREQ(tip, "Bix 1.55");

    // The selected view is stopped, so the choice falls to the first running one. State 17 counts
    // as running too, yet view 1 comes before view 2.
    core->rt.selectedView = 3;
    setState(1, kStateRunning);
    setState(2, 17);
    EXPECT_EQ(titleView(*core), 1u);
    setState(3, 12);
    EXPECT_EQ(titleView(*core), 3u);
    setState(3, 5);  // ended: not running
    EXPECT_EQ(titleView(*core), 1u);

    core->settings.lastViewIndex = 0;  // views 1 and 2 are no longer shown
    core->rt.selectedView = 0;
    EXPECT_EQ(titleView(*core), kNoView);
}

TEST_F(TimeTextTest, TitleFollowsTheTitleViewOnlyWhileMinimised) {
    setState(0, kStateRunning);
    writeTime(5 * kMinute);
    EXPECT_TRUE(window.titles.empty());
    core->rt.windowState = kWindowMinimised;
    writeTime(4 * kMinute);
    ASSERT_EQ(window.titles.size(), 1u);
    EXPECT_EQ(window.titles[0], "04:00");
    EXPECT_STREQ(core->view(0).timeText, "04:00");
    EXPECT_EQ(core->view(0).timeTextWidth, 2u);
    // The next write still has a new text, "03:00", so only the stopped view can keep the title
    // from changing.
    setState(0, kStateStopped);
    writeTime(3 * kMinute);
    EXPECT_EQ(window.titles.size(), 1u) << "no view running: the title is left alone";
}

TEST_F(TimeTextTest, Captions) {
    EXPECT_STREQ(startStopCaption(*core, 0), "Start");
    EXPECT_STREQ(directionCaption(*core, 0), "Up");
    RecordInHand::put(core->view(0).countDown, 0);
    EXPECT_STREQ(directionCaption(*core, 0), "Down");
    // This setting turns the label round: with 0 it names the direction a press would switch to,
    // with 1 the current one.
    core->settings.upDownLabels = 1;
    EXPECT_STREQ(directionCaption(*core, 0), "Up");
    RecordInHand::put(core->view(0).countDown, 1);
    EXPECT_STREQ(directionCaption(*core, 0), "Down");

    // An ended view separates the two captions: the button reads "Stop", while the system menu
    // offers "Stop" only once the view runs.
    setState(0, 3);  // ended
    EXPECT_STREQ(startStopCaption(*core, 0), "Stop");
    EXPECT_STREQ(systemMenuStartStopCaption(*core), "Start");
    setState(0, kStateRunning);
    EXPECT_STREQ(systemMenuStartStopCaption(*core), "Stop");
}

}  // namespace
}  // namespace bix
