// The count engine: time entry, start/stop/resume, reset and reverse across the tick counter's wrap.
#include <gtest/gtest.h>

#include <memory>

#include "core/count_engine.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"
#include "tests/core/fake_host.h"

namespace bix {
namespace {

// Drives the count engine with a hand-moved clock and checks the time a view would show after each
// step. Times enter through the window's boxes: readEntry() normalises them, stores a set time and
// derives the target, and start, stop, reverse and reset then work on that record. The meaning of
// tickMark depends on the state, a start tick while running and an elapsed time while stopped, so
// most checks go through shown(), which handles both.
constexpr uint32_t kSecond = 1000, kMinute = 60 * kSecond;

struct CountEngineTest : test::CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        host.now = 0xFFFFFFFFu - 1000;  // every run crosses the wrap of the tick counter
    }
    // Goes through the boxes like a user's entry, and the boxes keep these minutes afterwards. A
    // later reload from the boxes sees them unless the test sets others.
    void loadMinutes(uint32_t v, uint32_t minutes) {
        window.setBoxes(0, 0, minutes, 0);
        readEntry(*core, v);
    }
};

// The entry as typed, the milliseconds it must yield, and what the boxes must show afterwards.
struct EntryCase {
    uint32_t d, h, m, s;
    uint32_t ms;
    uint32_t boxD, boxH, boxM, boxS;
};

// Entries below 3 s become 3 s. The upper limit is the largest whole second whose milliseconds fit
// in 32 bits: 4294967 s, or 49 d 17 h 2 min 47 s. Sixty days would be 5184000000 ms and overflow,
// so the clamp has to act before the value is narrowed.
TEST_F(CountEngineTest, NormaliseEntryCarriesAndClamps) {
    const EntryCase cases[] = {
        {0, 0, 0, 0, 3000, 0, 0, 0, 3},
        {0, 0, 0, 2, 3000, 0, 0, 0, 3},
        {0, 0, 0, 3, 3000, 0, 0, 0, 3},
        {0, 0, 0, 90, 90000, 0, 0, 1, 30},
        {0, 0, 75, 0, 75 * kMinute, 0, 1, 15, 0},
        {0, 30, 0, 0, 30 * 3600000u, 1, 6, 0, 0},
        {60, 0, 0, 0, 4294967000u, 49, 17, 2, 47},  // beyond the longest time: the longest time
        {49, 23, 59, 59, 4294967000u, 49, 17, 2, 47},
        {0, 0, 0, 4294967295u, 4294967000u, 49, 17, 2, 47},
        {49, 0, 0, 0, 49 * 86400000u, 49, 0, 0, 0},
        {49, 17, 2, 47, 4294967000u, 49, 17, 2, 47},
        {49, 17, 2, 46, 4294966000u, 49, 17, 2, 46},
    };
    for (const EntryCase& c : cases) {
        EXPECT_EQ(normaliseEntry(*core, true, c.d, c.h, c.m, c.s), c.ms) << c.d << " " << c.h << " " << c.m << " " << c.s;
        EXPECT_EQ(window.boxes[0], c.boxD);
        EXPECT_EQ(window.boxes[1], c.boxH);
        EXPECT_EQ(window.boxes[2], c.boxM);
        EXPECT_EQ(window.boxes[3], c.boxS);
    }
    // Sevens stand in every box so that a stray write would show; 90 s would otherwise put 30 in
    // the last one.
    window.setBoxes(7, 7, 7, 7);
    normaliseEntry(*core, false, 0, 0, 0, 90);
    EXPECT_EQ(window.boxes[3], 7u) << "without boxes nothing is written";
}

TEST_F(CountEngineTest, ReadEntryKeepsTheEntryAsReadAndShowsItNormalised) {
    window.setBoxes(0, 0, 0, 90);
    readEntry(*core, 0);
    EXPECT_EQ(core->settings.entrySeconds, 90u);
    EXPECT_EQ(window.boxes[2], 1u);
    EXPECT_EQ(window.boxes[3], 30u);
    EXPECT_EQ(core->view(0).setTimeMs, 90000u);
    EXPECT_EQ(core->view(0).targetMs, 90000u);
    EXPECT_STREQ(core->view(0).timeText, "01:30");
    EXPECT_EQ(core->view(1).setTimeMs, 300000u) << "only the target view";

    readEntry(*core, kNoView);
    EXPECT_EQ(core->view(0).setTimeMs, 90000u);

    RecordInHand::put(core->view(2).countDown, 0);
    RecordInHand::put(core->view(2).tickMark, 1234);
    // The boxes still show 1:30, yet view 1 is loaded with its own 300000 ms: for all views, each
    // one's set time is used and not the entry.
    readEntry(*core, kAllViews);
    EXPECT_EQ(core->view(1).targetMs, 300000u);
    EXPECT_EQ(core->view(2).targetMs, 0u) << "a count-up starts from zero";
    EXPECT_EQ(core->view(2).tickMark, 0u);
    EXPECT_STREQ(core->view(2).timeText, "0");
}

TEST_F(CountEngineTest, RandomTimeIsWholeMinutesFromBasePlusOneToSpread) {
    core->rt.randomOn = 1;
    window.setBoxes(1, 2, 3, 4);
    // With base 5 and spread 55 the draw is reduced to 1 to 55 and the base added: 0 gives 6
    // minutes, 27 gives 33, 54 gives 60, and 4000000000 leaves 40 and gives 46.
    for (uint32_t draw : {0u, 54u, 27u, 4000000000u}) {
        host.randomValues.push_back(draw);
        readEntry(*core, 0);
        const uint32_t minutes = core->view(0).setTimeMs / kMinute;
        EXPECT_EQ(core->view(0).setTimeMs % kMinute, 0u);
        EXPECT_GE(minutes, 6u);
        EXPECT_LE(minutes, 60u);
        EXPECT_EQ(core->settings.entryMinutes, draw % 55 + 1 + 5);
    }
    EXPECT_EQ(window.boxes[0], 1u) << "the boxes keep what they show";
    EXPECT_EQ(window.boxes[3], 4u);
    host.randomValues.push_back(54);  // 55 + 5 = 60 minutes
    readEntry(*core, 0);
    EXPECT_STREQ(core->view(0).timeText, "1:00:00");
}

TEST_F(CountEngineTest, StopThenStartResumesAcrossTheWrap) {
    loadMinutes(0, 5);
    startStop(*core, 0);
    EXPECT_EQ(core->viewState(0), kStateRunning);
    EXPECT_EQ(core->rt.anyViewActive, 1u);
    host.advance(2500);  // crosses 2^32
    // The run began at tick 4294966295 and the clock now reads 1499. Unsigned subtraction still
    // yields 2500, which a signed or wider difference would not.
    EXPECT_EQ(shown(0), 5 * kMinute - 2500);
    startStop(*core, 0);
    EXPECT_EQ(core->viewState(0), kStateStopped);
    EXPECT_EQ(core->view(0).tickMark, 2500u) << "stopped: the elapsed time";
    EXPECT_EQ(core->rt.anyViewActive, 0u);
    host.advance(60000);
    // Resuming has to take the 2500 ms already counted into account and leave out the minute spent
    // stopped, so 500 ms later 3000 ms have elapsed.
    startStop(*core, 0);
    host.advance(500);
    EXPECT_EQ(shown(0), 5 * kMinute - 3000);
    EXPECT_GT(window.systemMenuBuilds.load(), 0);
}

TEST_F(CountEngineTest, AutoResetReloadsFromTheBoxesOnStart) {
    loadMinutes(0, 5);
    startStop(*core, 0);
    host.advance(10000);
    startStop(*core, 0);
    // Set after the stop, so just the next start sees it. A plain resume would show 4:50; the
    // reload gives the 2:00 now in the boxes.
    core->settings.autoReset = 1;
    window.setBoxes(0, 0, 2, 0);
    startStop(*core, 0);
    EXPECT_EQ(shown(0), 2 * kMinute);
    EXPECT_EQ(core->view(0).setTimeMs, 2 * kMinute);
}

// Reversing turns the time left into the time counted, or back. After 2:00 of 5:00 the view shows
// 3:00, so the count-up must stand at 3:00 elapsed. The second half repeats this on a stopped
// view, whose tickMark holds a duration and needs its own handling.
TEST_F(CountEngineTest, ReverseKeepsTheShownTimeContinuous) {
    loadMinutes(0, 5);
    startStop(*core, 0);
    host.advance(2 * kMinute);  // 3:00 left
    reverseView(*core, 0);
    EXPECT_EQ(core->view(0).countDown, 0u);
    EXPECT_EQ(shown(0), 3 * kMinute);
    host.advance(10 * kSecond);
    EXPECT_EQ(shown(0), 3 * kMinute + 10 * kSecond) << "counts up from 3:00";
    reverseView(*core, 0);
    EXPECT_EQ(core->view(0).countDown, 1u);
    EXPECT_EQ(shown(0), 3 * kMinute + 10 * kSecond);
    host.advance(10 * kSecond);
    EXPECT_EQ(shown(0), 3 * kMinute);

    startStop(*core, 0);  // stopped forms
    reverseView(*core, 0);
    EXPECT_EQ(shown(0), 3 * kMinute);
    host.advance(kMinute);
    EXPECT_EQ(shown(0), 3 * kMinute) << "a stopped view does not move";
    reverseView(*core, 0);
    EXPECT_EQ(shown(0), 3 * kMinute);
    startStop(*core, 0);
    host.advance(kSecond);
    EXPECT_EQ(shown(0), 3 * kMinute - kSecond);
}

TEST_F(CountEngineTest, MutExStartingOneViewStopsTheOthersKeepingTheirTime) {
    core->settings.lastViewIndex = 3;
    core->settings.mutEx = 1;
    for (uint32_t v = 0; v < 4; ++v) {
        loadMinutes(v, 5);
        startStop(*core, v);
        // Each view runs until the next one starts, so views 0 to 3 collect 1, 2, 3 and 4 s. View
        // 2 later resumes from its 3 s and runs 7 more.
        host.advance(1000 * (v + 1));
    }
    // Each start stopped the others: only view 3 runs.
    for (uint32_t v = 0; v < 3; ++v) EXPECT_EQ(core->viewState(v), kStateStopped) << v;
    EXPECT_EQ(core->viewState(3), kStateRunning);
    const uint32_t view1 = shown(1);
    startStop(*core, 2);
    EXPECT_EQ(core->viewState(3), kStateStopped);
    EXPECT_EQ(core->viewState(2), kStateRunning);
    host.advance(7000);
    EXPECT_EQ(shown(1), view1) << "the stopped view keeps its elapsed time";
    EXPECT_EQ(shown(3), 5 * kMinute - 4000);
    EXPECT_EQ(shown(2), 5 * kMinute - 3000 - 7000);
}

TEST_F(CountEngineTest, StartAllAndStopAll) {
    core->settings.lastViewIndex = 2;
    setState(1, 4);  // ended
    core->rt.alarmView = 1;
    loadMinutes(0, 1);
    window.setBoxes(0, 0, 9, 0);  // a start does not reload
    startAll(*core);
    EXPECT_EQ(core->viewState(0), kStateRunning);
    EXPECT_EQ(core->viewState(1), 4u) << "ended views are left alone";
    EXPECT_EQ(core->viewState(2), kStateRunning);
    EXPECT_EQ(core->viewState(3), kStateStopped) << "not shown";
    EXPECT_EQ(core->rt.alarmView, kNoView);
    EXPECT_EQ(core->view(0).setTimeMs, kMinute);

    // A view can be running while it is not shown, so stopping must go over all four records and
    // not end at the last view index.
    setState(3, kStateRunning);  // hidden but running
    stopAllExcept(*core, kNoView);
    for (uint32_t v = 0; v < 4; ++v) EXPECT_EQ(core->viewState(v), kStateStopped);
    EXPECT_EQ(core->rt.anyViewActive, 0u);
}

TEST_F(CountEngineTest, ResetWhileRunningRestartsFromTheFullTime) {
    loadMinutes(0, 5);
    startStop(*core, 0);
    host.advance(kMinute);
    window.setBoxes(0, 0, 10, 0);
    // The state stays running while the elapsed minute is dropped and the new 10 minutes are read
    // from the boxes.
    resetView(*core, 0);
    EXPECT_EQ(core->viewState(0), kStateRunning);
    EXPECT_EQ(shown(0), 10 * kMinute);
    host.advance(kSecond);
    EXPECT_EQ(shown(0), 10 * kMinute - kSecond);

    RecordInHand::put(core->view(1).countDown, 0);
    RecordInHand::put(core->view(1).tickMark, 5000);
    resetView(*core, 1);
    EXPECT_EQ(core->view(1).tickMark, 0u);
    EXPECT_STREQ(core->view(1).timeText, "0");
}

// With one view the reload takes the boxes; with several it takes the view's own set time, 7
// minutes here although the boxes still show 3. The command to stop the sound is posted only when
// a sound length is recorded.
TEST_F(CountEngineTest, AcknowledgingAnEndedViewReloadsIt) {
    loadMinutes(0, 5);
    window.setBoxes(0, 0, 3, 0);
    setState(0, 2);
    core->rt.alarmView = 0;
    core->rt.soundLength = 1234;
    startStop(*core, 0);
    EXPECT_EQ(core->viewState(0), kStateStopped);
    EXPECT_EQ(core->rt.alarmView, kNoView);
    EXPECT_EQ(core->view(0).setTimeMs, 3 * kMinute) << "single view: from the boxes";
    EXPECT_EQ(window.takePosts(), std::vector<uint32_t>{CMD_TERMINATE_SOUND});

    core->settings.lastViewIndex = 1;
    setState(1, 3);
    core->view(1).setTimeMs = 7 * kMinute;
    core->rt.soundLength = 0;
    startStop(*core, 1);
    EXPECT_EQ(core->view(1).targetMs, 7 * kMinute) << "several views: its own set time";
    EXPECT_EQ(core->view(1).setTimeMs, 7 * kMinute);
    EXPECT_TRUE(window.takePosts().empty());
}

// The slot holds one view. An ended view or one in state 1 takes it only when free, while a call
// for a stopped or running view empties it, even if another view held it.
TEST_F(CountEngineTest, AlarmViewSlotFollowsTheStates) {
    setAlarmView(*core, 2);  // stopped view, slot free: no change
    EXPECT_EQ(core->rt.alarmView, kNoView);
    setState(2, 1);
    setAlarmView(*core, 2);
    EXPECT_EQ(core->rt.alarmView, 2u);
    setState(1, 3);
    setAlarmView(*core, 1);
    EXPECT_EQ(core->rt.alarmView, 2u) << "taken: no change";
    setState(1, kStateRunning);
    setAlarmView(*core, 1);
    EXPECT_EQ(core->rt.alarmView, kNoView) << "a stopped or running view releases whichever view held it";
    core->rt.alarmView = 2;
    setAlarmView(*core, kNoView);
    EXPECT_EQ(core->rt.alarmView, kNoView);
}

TEST_F(CountEngineTest, StrayIndexesStayInsideTheRecords) {
    stopAtSetTime(*core, 7);
    setState(99, 10);
    EXPECT_EQ(core->viewState(3), kStateStopped);
    // The raw field keeps the bad value; the accessor is what brings it into the range 0 to 3.
    core->rt.selectedView = 0xFFFFFFFF;
    EXPECT_LT(core->selectedView(), 4u);
}

}  // namespace
}  // namespace bix
