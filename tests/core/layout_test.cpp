// The main window's layout rules: box places, the display area, visibility, clicks and limits.
#include <gtest/gtest.h>

#include "core/runtime_state.h"
#include "mainwindow/layout.h"
#include "resources/ids.h"

namespace bix {
namespace {

// Checks the layout functions against literal numbers, without creating a window. Most tests pass
// client sizes and mode flags to computeLayout and compare the display area and control places it
// returns; the others cover strip visibility, the view under a click, full-screen limits and saved
// placements. This helper returns a pointer into the given layout, valid only as long as that
// layout lives, or null when the control has no place. The tests that dereference it directly ask
// for the hours box and its spin in modes where boxes are placed.
const ControlPlace* find(const Layout& l, int id) {
    for (const ControlPlace& p : l.places) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

TEST(Layout, NarrowWindowHidesTheDaysBoxAndSplitsInThree) {
    // 155 x 120 gives a client area of about 139 x 81.
    const Layout l = computeLayout({139, 81, 0, 0, kSpecialNone});
    EXPECT_EQ(l.geometry.displayTop, 60);
    EXPECT_EQ(l.geometry.displayWidth, 139);
    // The strip takes the top 60 of 81 pixels, which leaves 21.
    EXPECT_EQ(l.geometry.displayHeight, 21);
    EXPECT_EQ(l.days, DaysBox::Hide);
    ASSERT_EQ(l.places.size(), 6u);
    EXPECT_EQ(find(l, IDC_DAYS), nullptr);
    // w = 139 / 3 = 46, box 31 wide.
    const ControlPlace expected[] = {
        {IDC_HOURS, 4, 31, 31, 22},    {IDC_HOURS_SPIN, 33, 31, 15, 22},
        {IDC_MINUTES, 49, 31, 31, 22}, {IDC_MINUTES_SPIN, 78, 31, 15, 22},
        {IDC_SECONDS, 94, 31, 31, 22}, {IDC_SECONDS_SPIN, 123, 31, 15, 22},
    };
    // The spin starts two pixels before its box ends, 4 + 31 - 2 = 33, and the next box one pixel
    // after the spin, 33 + 15 + 1 = 49.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(l.places[i].id, expected[i].id) << i;
        EXPECT_EQ(l.places[i].x, expected[i].x) << i;
        EXPECT_EQ(l.places[i].y, expected[i].y) << i;
        EXPECT_EQ(l.places[i].width, expected[i].width) << i;
        EXPECT_EQ(l.places[i].height, expected[i].height) << i;
    }
}

TEST(Layout, BoxStepIsClampedBetween40And95) {
    struct Case {
        int32_t width;
        int32_t boxWidth;
        DaysBox days;
    };
    // The box is the clamped step less 15 for the spin: 40 gives 25, 70 gives 55, 52 gives 37 and
    // 95 gives 80. The divisor changes between widths 210 and 211, from three boxes to four, so
    // the box gets narrower there although the window grows.
    const Case cases[] = {
        {60, 25, DaysBox::Hide},    // 20 -> 40
        {210, 55, DaysBox::Hide},   // 70, still narrow
        {211, 37, DaysBox::Show},   // 52 (211 / 4)
        {380, 80, DaysBox::Show},   // 95 exactly
        {464, 80, DaysBox::Show},   // 116 -> 95
        {1000, 80, DaysBox::Show},
    };
    for (const Case& c : cases) {
        const Layout l = computeLayout({c.width, 300, 0, 0, kSpecialNone});
        EXPECT_EQ(l.days, c.days) << c.width;
        EXPECT_EQ(find(l, IDC_HOURS)->width, c.boxWidth) << c.width;
        EXPECT_EQ(find(l, IDC_HOURS_SPIN)->width, 15) << c.width;
    }
}

TEST(Layout, WideWindowPlacesFourBoxesLeftToRight) {
    const Layout l = computeLayout({464, 282, 0, 0, kSpecialNone});
    ASSERT_EQ(l.places.size(), 8u);
    const int order[] = {IDC_DAYS, IDC_DAYS_SPIN, IDC_HOURS, IDC_HOURS_SPIN, IDC_MINUTES, IDC_MINUTES_SPIN,
                         IDC_SECONDS, IDC_SECONDS_SPIN};
    // Boxes lie 94 apart, one less than the clamped step of 95: 4, 98, 192, 286. Each spin is 78
    // to the right of its box.
    const int32_t xs[] = {4, 82, 98, 176, 192, 270, 286, 364};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(l.places[i].id, order[i]) << i;
        EXPECT_EQ(l.places[i].x, xs[i]) << i;
    }
}

TEST(Layout, HiddenButtonsGiveTheStripToTheDisplay) {
    const Layout active = computeLayout({464, 282, 1, 1, kSpecialNone});
    EXPECT_EQ(active.geometry.displayTop, 0);
    EXPECT_EQ(active.geometry.displayHeight, 282);
    EXPECT_EQ(active.days, DaysBox::Keep) << "hidden with the rest, not shown again";
    // The same hide setting with nothing active keeps the strip, so both flags are needed to give
    // it up.
    const Layout idle = computeLayout({464, 282, 1, 0, kSpecialNone});
    EXPECT_EQ(idle.geometry.displayTop, 60);
    EXPECT_EQ(idle.days, DaysBox::Show);
}

TEST(Layout, SpecialModeKeepsTheStripForItsHeaderAndPlacesNoBox) {
    // Hide and active are both set here, yet the special mode wins and the display still starts at
    // 60.
    const Layout l = computeLayout({464, 282, 1, 1, kSpecialChess});
    EXPECT_EQ(l.geometry.displayTop, 60);
    EXPECT_FALSE(l.placeBoxes);
    EXPECT_TRUE(l.places.empty());
}

TEST(Layout, MinimisedWindowHasANegativeDisplayHeight) {
    const Layout l = computeLayout({0, 0, 0, 0, kSpecialNone});
    // The height is 0 - 60 and is not clamped, so code that uses it must cope with a negative
    // value. The box step still gets its minimum: 0 becomes 40, less 15 is 25.
    EXPECT_EQ(l.geometry.displayHeight, -60);
    EXPECT_EQ(find(l, IDC_HOURS)->width, 25);
}

TEST(StripVisibility, FollowsSpecialModeHideAndLessButtons) {
    struct Case {
        uint32_t special, hide, active, less;
        bool strip, extra;
    };
    // The strip goes in a special mode or when hide and active are both set. The extra buttons go
    // with it, and also when only less is set.
    const Case cases[] = {
        {0, 0, 0, 0, true, true},   {0, 1, 0, 0, true, true},    {0, 1, 1, 0, false, false},
        {0, 0, 1, 0, true, true},   {0, 0, 0, 1, true, false},   {kSpecialChess, 0, 0, 0, false, false},
        {kSpecialWorking, 0, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        const StripVisibility v = stripVisibility(c.special, c.hide, c.active, c.less);
        EXPECT_EQ(v.strip, c.strip) << c.special << c.hide << c.active << c.less;
        EXPECT_EQ(v.extraButtons, c.extra) << c.special << c.hide << c.active << c.less;
    }
}

TEST(ViewAt, ChoosesTheViewUnderTheClick) {
    const DisplayGeometry g{60, 400, 300};
    struct Case {
        uint32_t last, current, x, y, view;
    };
    // Three views in 400 pixels are 133 wide, so new ones start at 133 and 266. With four, the
    // middle line is 60 + 300 / 2 = 210, and the lower row starts at 211.
    const Case cases[] = {
        {0, 0, 399, 359, 0},
        {1, 0, 199, 100, 0}, {1, 0, 200, 100, 1},
        {2, 0, 132, 100, 0}, {2, 0, 133, 100, 1}, {2, 0, 265, 100, 1}, {2, 0, 266, 100, 2},
        {3, 0, 10, 70, 0},   {3, 0, 210, 70, 1},  {3, 0, 10, 211, 2}, {3, 0, 210, 211, 3},
        {3, 3, 10, 210, 0},  // exactly on the middle line: the upper row
        {3, 0, 0x10000 + 210, 0x10000 + 211, 3},  // only the low 16 bits count
        {1, 1, 0xFFFF, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(viewAt(c.last, c.current, c.x, c.y, g), c.view) << c.last << " " << c.x << "," << c.y;
    }
}

TEST(FullScreen, CoversTheScreenWithTheFrameOutside) {
    const FullScreenLimits f = fullScreenLimits(1024, 768, 18);
    // Seven pixels of frame lie outside on each side: 1024 + 14 = 1038. Vertically the caption of
    // 18 is outside as well: 768 + 18 + 14 = 800, starting at -(18 + 7) = -25.
    EXPECT_EQ(f.maxWidth, 1038);
    EXPECT_EQ(f.maxHeight, 800);
    EXPECT_EQ(f.maxX, -7);
    EXPECT_EQ(f.maxY, -25);
    EXPECT_EQ(f.minTrackWidth, 0);
    EXPECT_EQ(f.minTrackHeight, 0);
    EXPECT_EQ(f.maxTrackWidth, 5000);
    EXPECT_EQ(f.maxTrackHeight, 5000);
}

TEST(Placement, OnlyARealWindowIsRestored) {
    const WindowPlacementRecord good{44, 0, 1, -1, -1, -1, -1, 100, 100, 255, 220};
    EXPECT_TRUE(placementUsable(good));
    WindowPlacementRecord zero{};
    EXPECT_FALSE(placementUsable(zero)) << "a block whose placement was never set";
    // Each case starts again from the good record, so exactly one property is wrong and accounts
    // for the refusal.
    WindowPlacementRecord p = good;
    p.length = 40;
    EXPECT_FALSE(placementUsable(p));
    p = good;
    p.normalRight = p.normalLeft;
    EXPECT_FALSE(placementUsable(p));
    p = good;
    p.normalBottom = p.normalTop - 5;
    EXPECT_FALSE(placementUsable(p));
    p = good;
    // The width would be 2^32 - 1, which does not fit a signed 32-bit value. Merely comparing
    // right with left would accept this record, so the size itself has to be judged in a wider
    // type or by other means.
    p.normalLeft = INT32_MIN;
    p.normalRight = INT32_MAX;
    EXPECT_FALSE(placementUsable(p)) << "no overflow on garbage";
}

}  // namespace
}  // namespace bix
