// Quick Set captions and applying a chosen preset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core.h"
#include "dialogs/quick_set.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

// Checks how a preset is labelled and what choosing one does. The caption tests call
// quickSetCaption directly with a value and a unit. The choice tests run on the core fixture, pass
// a dialog result to applyQuickSetChoice and read the effect from the window's four boxes, the
// entry fields in the settings and the commands posted to the window. Presets count from zero, and
// the result for preset k is kQuickSetFirstButton + k.
TEST(QuickSetCaption, DefaultPresetsReadAsTheirButtons) {
    SettingsBlock s{};
    applyDefaults(s);
    const char* expected[kQuickSetCount] = {"30s", "60s", "90s", "5m", "10m", "15m",
                                            "30m", "60m", "90m", "6h", "12d", "2d"};
    for (uint32_t k = 0; k < kQuickSetCount; ++k) {
        EXPECT_EQ(quickSetCaption(s.quickSetValues[k], s.quickSetUnits[k]), expected[k]) << k;
    }
}

TEST(QuickSetCaption, NumberAndUnitLetter) {
    // Units 0, 1 and 2 give s, m and h; 3 and the larger units tried here give d. The caption
    // shows the stored number as it is, so 1500 minutes reads "1500m" although choosing that
    // preset loads 5.
    const struct {
        uint32_t value, unit;
        const char* caption;
    } cases[] = {
        {90, 1, "90m"}, {0, 0, "0s"}, {1500, 1, "1500m"}, {5, 2, "5h"}, {5, 3, "5d"},
        {5, 77, "5d"},  {5, 0xFFFFFFFFu, "5d"},
        {0xFFFFFFFFu, 0, "-1s"},  // the shared number text is signed
        {2147483648u, 2, "-2147483648h"},
    };
    for (const auto& c : cases) EXPECT_EQ(quickSetCaption(c.value, c.unit), c.caption) << c.value << "/" << c.unit;
}

struct QuickSetChoiceTest : test::CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        // No preset below loads a 9, so a box that still holds 9 was not written. The entry fields
        // keep their own values, which lets a test tell the two apart.
        window.setBoxes(9, 9, 9, 9);
    }
    // Takes days, hours, minutes and seconds, the order of the boxes, and requires the same four
    // numbers in the window and in the settings.
    void expectBoxes(uint32_t d, uint32_t h, uint32_t m, uint32_t s, const char* what) {
        EXPECT_EQ(window.boxes[0], d) << what;
        EXPECT_EQ(window.boxes[1], h) << what;
        EXPECT_EQ(window.boxes[2], m) << what;
        EXPECT_EQ(window.boxes[3], s) << what;
        EXPECT_EQ(core->settings.entryDays, d) << what;
        EXPECT_EQ(core->settings.entryHours, h) << what;
        EXPECT_EQ(core->settings.entryMinutes, m) << what;
        EXPECT_EQ(core->settings.entrySeconds, s) << what;
    }
};

TEST_F(QuickSetChoiceTest, LoadsThePresetByItsUnit) {
    // A value of 999 is loaded unchanged, while 0 and 1000 or more are replaced by 5 in the same
    // unit: 1500 minutes become 5 minutes, not 25 hours. The three other boxes must be cleared to
    // 0.
    const struct {
        const char* what;
        uint32_t value, unit;
        uint32_t d, h, m, s;
    } cases[] = {
        {"90 seconds", 90, 0, 0, 0, 0, 90},
        {"1500 minutes load 5", 1500, 1, 0, 0, 5, 0},
        {"0 hours load 5", 0, 2, 0, 5, 0, 0},
        {"999 hours", 999, 2, 0, 999, 0, 0},
        {"1000 seconds load 5", 1000, 0, 0, 0, 0, 5},
        {"unit 77 is days", 7, 77, 7, 0, 0, 0},
        {"days", 3, 3, 3, 0, 0, 0},
    };
    for (uint32_t k = 0; k < kQuickSetCount; ++k) {
        for (const auto& c : cases) {
            // Puts the boxes back to 9, so numbers left by the case before cannot pass for a fresh
            // write.
            SetUp();
            core->settings.quickSetValues[k] = c.value;
            core->settings.quickSetUnits[k] = c.unit;
            applyQuickSetChoice(*core, kQuickSetFirstButton + k);
            expectBoxes(c.d, c.h, c.m, c.s, c.what);
        }
    }
}

TEST_F(QuickSetChoiceTest, TheDefaultButton90sShowsNinetySeconds) {
    // The literal number pins the button ids: the third preset, "90s", answers to 1203. Its 90
    // stays in the seconds box and is not split into 1 minute 30.
    applyQuickSetChoice(*core, 1203);
    expectBoxes(0, 0, 0, 90, "90s");
    EXPECT_EQ(window.takePosts(), (std::vector<uint32_t>{CMD_RESET, CMD_START_STOP}));
}

TEST_F(QuickSetChoiceTest, CancelAndUnknownResultsChangeNothing) {
    // An accepted choice sets this flag to 1, so it has to start at 0 for a wrongly accepted
    // result to show.
    RecordInHand::put(core->settings.views[0].countDown, 0);
    // 1200 and 1213 lie just outside the twelve buttons, 1201 to 1212.
    for (uint32_t result : {kQuickSetCancel, 0u, 1u, 1200u, 1213u, 1299u, 0xFFFFFFFFu}) {
        applyQuickSetChoice(*core, result);
        EXPECT_TRUE(window.takePosts().empty()) << result;
        EXPECT_EQ(window.boxes[2], 9u) << result;
        EXPECT_EQ(core->settings.entryMinutes, 5u) << result;
        EXPECT_EQ(core->settings.views[0].countDown, 0u) << result;
    }
}

TEST_F(QuickSetChoiceTest, ACountUpViewTurnsCountDown) {
    core->rt.selectedView = 2;
    // View indexes start at zero, so 3 makes four views available and index 2 is one of them.
    core->settings.lastViewIndex = 3;
    RecordInHand::put(core->settings.views[2].countDown, 0);
    RecordInHand::put(core->settings.views[0].countDown, 0);
    applyQuickSetChoice(*core, 1204);
    EXPECT_EQ(core->settings.views[2].countDown, 1u);
    EXPECT_EQ(core->settings.views[0].countDown, 0u);  // only the selected view
}

TEST_F(QuickSetChoiceTest, StartsOnlyAStoppedViewWithAutoStartOn) {
    const struct {
        uint32_t autoStart, state;
        std::vector<uint32_t> posts;
    } cases[] = {
        {1, kStateStopped, {CMD_RESET, CMD_START_STOP}},
        {1, kStateRunning, {CMD_RESET}},
        {1, kStateWarning, {CMD_RESET}},
        {1, kStateEnded, {CMD_RESET}},
        {0, kStateStopped, {CMD_RESET}},
        {2, kStateStopped, {CMD_RESET}},  // only exactly 1 means on
    };
    for (const auto& c : cases) {
        SetUp();
        core->rt.selectedView = 1;
        core->settings.lastViewIndex = 1;
        core->settings.quickSetAutoStart = c.autoStart;
        {
            // The inner block releases the lock before applyQuickSetChoice is called; setViewState
            // needs lock.held() as an argument.
            BookkeepingLock lock(*core);
            core->setViewState(lock.held(), 1, c.state);
        }
        applyQuickSetChoice(*core, 1201);
        EXPECT_EQ(window.takePosts(), c.posts) << c.autoStart << "/" << c.state;
        EXPECT_EQ(core->viewState(1), c.state);  // the posted commands do the rest
    }
}

}  // namespace
}  // namespace bix
