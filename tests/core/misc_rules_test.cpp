// The transparency percent mapping and the Simple-mode settings.
#include <gtest/gtest.h>

#include "core/core.h"
#include "core/misc_rules.h"
#include "core/text.h"
#include "tests/core/fake_host.h"
#include "tests/core/fake_window.h"

namespace bix {
namespace {

// The scale runs backwards, since alpha is opacity and percent is transparency. The expected
// values equal 100 minus alpha * 100 / 255 cut to a whole number: 65 gives 25.49, cut to 25, hence
// 75. An alpha above 255 counts as opaque.
TEST(PercentMapping, ShowsAlphaAsPercent) {
    const struct {
        uint32_t alpha, percent;
    } cases[] = {{65, 75}, {66, 75}, {255, 0}, {0, 100}, {5, 99}, {193, 25}, {130, 50}, {128, 50}, {1000, 0}};
    for (const auto& c : cases) EXPECT_EQ(percentFromAlpha(c.alpha), c.percent) << c.alpha;
}

// The expected values equal (101 - percent) * 255 / 100, cut to a whole number, with percent first
// held to 1..99: 75 gives 26 * 255 / 100 = 66. So 0 and 1 both store 255, and 100 or more stores
// 5, never a fully invisible window.
TEST(PercentMapping, StoresPercentAsAlpha) {
    const struct {
        uint32_t percent, alpha;
    } cases[] = {{0, 255}, {1, 255}, {2, 252}, {25, 193}, {50, 130}, {75, 66}, {99, 5}, {100, 5}, {1000, 5}, {0xFFFFFFFFu, 5}};
    for (const auto& c : cases) EXPECT_EQ(alphaFromPercent(c.percent), c.alpha) << c.percent;
}

// Alpha itself may shift, but the percent shown must not: 65 shows as 75, which is stored as 66,
// which shows as 75 again.
TEST(PercentMapping, TheDefaultSurvivesARoundTrip) {
    EXPECT_EQ(percentFromAlpha(alphaFromPercent(percentFromAlpha(65))), 75u);
}

TEST(SimpleMode, SetsItsTableAndSelectsTheFirstView) {
    test::FakeHost host;
    test::FakeWindow window;
    Core core{host, window};
    SettingsBlock& s = core.settings;
    // Defaults go in first because the lines after them overwrite single fields with values that
    // differ from what Simple mode must leave.
    applyDefaults(s);
    s.rememberTimes = 0;
    s.mute = 1;
    s.onTop = 1;
    s.hideButtons = 1;
    s.rememberPosition = 0;
    s.autoReset = 1;
    s.quickSetEnabled = 0;
    s.quickSetAutoStart = 0;
    s.autoMinimise = 1;
    s.showSeconds = 0;
    s.alarmOnTop = 0;
    s.transparent = 1;
    s.lessButtons = 1;
    s.chessStartMode = 1;
    s.lastViewIndex = 3;
    s.trayIconMode = kTrayAlways;
    s.daysMode = kNoDays;
    s.featureLevel = 0;
    s.randomBaseMinutes = 7;
    // Every view gets the same unusual values, so the checks afterwards can tell which views were
    // changed and which were left alone.
    for (TimerView& v : s.views) {
        v.flashDisplay = 0;
        v.warningBeeps = 1;
        v.autoRestart = kRestartAtTimeEnd;
        v.alarmAction = kActionRunFile;
        v.backColour = 0x123456;
        v.textColour = 0x654321;
        v.repeatIntervalMs = 9000;
        v.fontSize = 12;
        v.textSizeMode = kSizeUseFontSize;
        v.alarmTextShow = kTextScreen;
        copyText(v.alarmText, "Mine");
        copyText(v.fontFace, "Courier");
        RecordInHand::put(v.countDown, 0);
        v.autoStart = 1;
    }
    // A selection beyond the single view that remains; it must go back to 0 together with
    // lastViewIndex.
    core.rt.selectedView = 2;

    applySimpleMode(core);

    EXPECT_EQ(s.rememberTimes, 1u);
    EXPECT_EQ(s.mute, 0u);
    EXPECT_EQ(s.onTop, 0u);
    EXPECT_EQ(s.hideButtons, 0u);
    EXPECT_EQ(s.rememberPosition, 1u);
    EXPECT_EQ(s.autoReset, 0u);
    EXPECT_EQ(s.quickSetEnabled, 1u);
    EXPECT_EQ(s.quickSetAutoStart, 1u);
    EXPECT_EQ(s.autoMinimise, 0u);
    EXPECT_EQ(s.showSeconds, 1u);
    EXPECT_EQ(s.alarmOnTop, 1u);
    EXPECT_EQ(s.transparent, 0u);
    EXPECT_EQ(s.lessButtons, 0u);
    EXPECT_EQ(s.chessStartMode, 0u);
    EXPECT_EQ(s.lastViewIndex, 0u);
    EXPECT_EQ(s.trayIconMode, 0u);
    EXPECT_EQ(s.daysMode, 2u);
    EXPECT_EQ(core.rt.selectedView, 0u);

    const TimerView& first = s.views[0];
    EXPECT_EQ(first.flashDisplay, 1u);
    EXPECT_EQ(first.warningBeeps, 0u);
    EXPECT_EQ(first.autoRestart, 0u);
    EXPECT_EQ(first.alarmAction, 0u);
    EXPECT_EQ(first.backColour, 0u);
    EXPECT_EQ(first.textColour, 0x04FFFFFFu);
    EXPECT_EQ(first.repeatIntervalMs, 1500u);
    EXPECT_EQ(first.fontSize, 60u);
    EXPECT_EQ(first.textSizeMode, 1u);
    EXPECT_EQ(first.alarmTextShow, 1u);
    EXPECT_STREQ(first.alarmText, "The Bix is Done");
    EXPECT_STREQ(first.fontFace, "Arial");

    // The count direction and automatic start are reset in every view, including those that Simple
    // mode no longer shows.
    for (uint32_t i = 0; i < kViewCount; ++i) {
        EXPECT_EQ(s.views[i].countDown, 1u) << i;
        EXPECT_EQ(s.views[i].autoStart, 0u) << i;
    }
    // Only the first view takes the look and the alarm of Simple mode.
    for (uint32_t i = 1; i < kViewCount; ++i) {
        EXPECT_EQ(s.views[i].flashDisplay, 0u) << i;
        EXPECT_EQ(s.views[i].alarmAction, kActionRunFile) << i;
        EXPECT_EQ(s.views[i].textColour, 0x654321u) << i;
        EXPECT_STREQ(s.views[i].alarmText, "Mine") << i;
        EXPECT_STREQ(s.views[i].fontFace, "Courier") << i;
    }
    // Neither field belongs to the table: the level is still the 0 set above, and the random base
    // keeps its 7.
    EXPECT_EQ(s.featureLevel, 0u);
    EXPECT_EQ(s.randomBaseMinutes, 7u);
    // Window effects are the caller's.
    EXPECT_EQ(window.windowInvalidations + window.erasingInvalidations + window.displayInvalidations, 0);
}

}  // namespace
}  // namespace bix
