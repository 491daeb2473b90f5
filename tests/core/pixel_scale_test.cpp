// Sizes at other display scales: the scaling itself, the main window's layout, the digits, the mark
// and the header at 120, 144 and 192 dpi, and every one of them unchanged at 96.
#include <gtest/gtest.h>

#include "core/runtime_state.h"
#include "core/settings_block.h"
#include "display/geometry.h"
#include "mainwindow/layout.h"
#include "platform/pixel_scale.h"
#include "resources/ids.h"

namespace bix {
namespace {

// Checks that sizes meant for 96 dpi grow in step with the display scale, first in the arithmetic
// and then in the layout, header, full-screen limits, digits and selection mark that build on it.
// A size becomes pixels * dpi / 96 with halves rounded away from zero: 25 at 144 dpi is 37.5 and
// gives 38, and -7 is -10.5 and gives -11. Results beyond the 32-bit range stay at its ends. The
// tests pass plain values and share no state, so their order does not matter.
TEST(PixelScale, ScalesByDpiOver96RoundingHalvesAway) {
    struct Case {
        int32_t pixels;
        uint32_t dpi;
        int32_t scaled;
    };
    // The smallest value is written as a subtraction because 2147483648 does not fit a 32-bit int,
    // and a minus sign would be applied only after the number is read.
    const Case cases[] = {
        {60, 144, 90},  {60, 192, 120}, {60, 120, 75},  {25, 144, 38},  {22, 144, 33}, {15, 144, 23},
        {31, 144, 47},  {7, 144, 11},   {155, 144, 233}, {-7, 144, -11}, {0, 192, 0},  {1, 72, 1},
        {2147483647, 192, 2147483647},  // held at the largest value instead of wrapping
        {-2147483647 - 1, 192, -2147483647 - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(scalePixels(c.pixels, c.dpi), c.scaled) << c.pixels << " at " << c.dpi;
}

// The largest value is in the list because multiplying it by 96 overflows 32 bits; the result must
// still be exact.
TEST(PixelScale, IsExactlyTheSizeAt96) {
    for (int32_t p : {-100000, -61, -7, -1, 0, 1, 2, 15, 59, 60, 61, 155, 5000, 2147483647}) {
        EXPECT_EQ(scalePixels(p, 96), p);
        EXPECT_EQ(unscalePixels(p, 96), p);
    }
}

TEST(PixelScale, UnscaleGoesBack) {
    EXPECT_EQ(unscalePixels(90, 144), 60);
    EXPECT_EQ(unscalePixels(-24, 144), -16) << "a chooser's 12 points at 144 dpi are 16 pixels at 96";
    // Rounding up on the way out does no harm on the way back: 155 scales to 232.5, stored as 233,
    // and 233 * 96 / 144 is 155.3, which gives 155.
    EXPECT_EQ(unscalePixels(233, 144), 155);
    // At 192 dpi the factor is exactly 2, so nothing is rounded and each value must return
    // unchanged.
    for (int32_t p = -300; p <= 300; ++p) EXPECT_EQ(unscalePixels(scalePixels(p, 192), 192), p);
}

TEST(PixelScale, AnUnknownOrWildDpiCountsAs96) {
    EXPECT_EQ(usableDpi(0), 96u);
    EXPECT_EQ(usableDpi(5), 96u);
    EXPECT_EQ(usableDpi(100000), 96u);
    EXPECT_EQ(usableDpi(144), 144u);
    // The scaling falls back to 96 by itself, so a dpi of 0 neither shrinks the size to nothing
    // nor has to be caught by the caller.
    EXPECT_EQ(scalePixels(60, 0), 60);
}

TEST(ScaledLayout, StripAndBoxesGrowWithTheDpi) {
    struct Place {
        int id;
        int32_t x, y, width, height;
    };
    // Client width and dpi grow together, so each place is the 96-dpi one scaled. At 144 dpi the
    // hours box goes from x 98 to 147, and y from 31 to 46.5, rounded to 47.
    struct Case {
        uint32_t dpi;
        int32_t clientWidth;
        int32_t strip;
        Place hours, hoursSpin, seconds;
    };
    // The 96-dpi layout of a 464-pixel client, and the same window at 144 and 192 dpi.
    const Case cases[] = {
        {96, 464, 60, {IDC_HOURS, 98, 31, 80, 22}, {IDC_HOURS_SPIN, 176, 31, 15, 22}, {IDC_SECONDS, 286, 31, 80, 22}},
        {144, 696, 90, {IDC_HOURS, 147, 47, 120, 33}, {IDC_HOURS_SPIN, 264, 47, 23, 33}, {IDC_SECONDS, 429, 47, 120, 33}},
        {192, 928, 120, {IDC_HOURS, 196, 62, 160, 44}, {IDC_HOURS_SPIN, 352, 62, 30, 44}, {IDC_SECONDS, 572, 62, 160, 44}},
    };
    for (const Case& c : cases) {
        LayoutInput in{c.clientWidth, 2 * c.clientWidth / 3, 0, 0, kSpecialNone};
        in.dpi = c.dpi;
        const Layout l = computeLayout(in);
        EXPECT_EQ(l.geometry.displayTop, c.strip) << c.dpi;
        EXPECT_EQ(controlStripHeight(c.dpi), c.strip);
        EXPECT_EQ(l.days, DaysBox::Show) << c.dpi;
        ASSERT_EQ(l.places.size(), 8u);
        for (const Place& want : {c.hours, c.hoursSpin, c.seconds}) {
            // Places are looked up by id, so their order in the layout is free. The null check has
            // to stop the test, because the lines after it follow the pointer.
            const ControlPlace* got = nullptr;
            for (const ControlPlace& p : l.places) {
                if (p.id == want.id) got = &p;
            }
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->x, want.x) << c.dpi << " id " << want.id;
            EXPECT_EQ(got->y, want.y) << c.dpi << " id " << want.id;
            EXPECT_EQ(got->width, want.width) << c.dpi << " id " << want.id;
            EXPECT_EQ(got->height, want.height) << c.dpi << " id " << want.id;
        }
    }
}

// The numbers fit a step of a third of the width without the days box and a quarter with it, less
// a scaled 15 pixels. At 96 dpi 210 / 3 - 15 = 55 and 211 / 4 - 15 = 37 in whole pixels; at 192
// dpi 420 / 3 - 30 = 110.
TEST(ScaledLayout, TheDaysBoxThresholdAndTheStepLimitsScaleToo) {
    struct Case {
        uint32_t dpi;
        int32_t width;
        DaysBox days;
        int32_t boxWidth;
    };
    const Case cases[] = {
        {96, 210, DaysBox::Hide, 55},  {96, 211, DaysBox::Show, 37},
        {192, 420, DaysBox::Hide, 110}, {192, 421, DaysBox::Show, 75},   // twice the 96-dpi threshold
        {192, 60, DaysBox::Hide, 50},   // the smallest step, 80, less 30
        {144, 2000, DaysBox::Show, 120},  // the largest step, 143, less 23
    };
    for (const Case& c : cases) {
        LayoutInput in{c.width, 300, 0, 0, kSpecialNone};
        in.dpi = c.dpi;
        const Layout l = computeLayout(in);
        EXPECT_EQ(l.days, c.days) << c.dpi << " " << c.width;
        for (const ControlPlace& p : l.places) {
            if (p.id == IDC_HOURS) {
                EXPECT_EQ(p.width, c.boxWidth) << c.dpi << " " << c.width;
            }
        }
    }
}

TEST(ScaledLayout, TheHiddenStripAndTheSpecialModesHeader) {
    LayoutInput hidden{928, 600, 1, 1, kSpecialNone};
    hidden.dpi = 192;
    EXPECT_EQ(computeLayout(hidden).geometry.displayTop, 0);
    // The same inputs that hide the strip in normal mode leave 120 pixels on top in a game,
    // because the header takes the strip's place. The display gets the remaining 600 - 120 = 480.
    LayoutInput chess{928, 600, 1, 1, kSpecialChess};
    chess.dpi = 192;
    EXPECT_EQ(computeLayout(chess).geometry.displayTop, 120);
    EXPECT_EQ(computeLayout(chess).geometry.displayHeight, 480);
    EXPECT_EQ(headerHeight(96), 60);
    EXPECT_EQ(headerHeight(144), 90);
    const HeaderLayout h = headerLayout(kSpecialChess, 900, 0, "Ann", "Bob", "", "", headerHeight(144));
    // Rect holds edges, not sizes: parts 0 and 2 lie side by side, each 300 of the 900 pixels
    // wide.
    EXPECT_EQ(h.parts[0].rect, (Rect{0, 0, 300, 90}));
    EXPECT_EQ(h.parts[2].rect, (Rect{300, 0, 600, 90}));
}

TEST(ScaledLayout, FullScreenFrameAndTrackLimits) {
    const FullScreenLimits f = fullScreenLimits(2048, 1536, 38, 192);
    // The frame is 14 pixels a side at 192 dpi, so 28 are added in all and the origin moves out by
    // 14. The 38 is used as passed in, without scaling.
    EXPECT_EQ(f.maxWidth, 2048 + 28);
    EXPECT_EQ(f.maxHeight, 1536 + 38 + 28);
    EXPECT_EQ(f.maxX, -14);
    EXPECT_EQ(f.maxY, -(38 + 14));
    EXPECT_EQ(f.maxTrackWidth, 10000);
}

TEST(ScaledDigits, AWindowTwiceAsLargeHasDigitsTwiceAsTall) {
    struct Case {
        const char* what;
        DigitInput at96;
    };
    const Case cases[] = {
        {"auto scale", {kSizeAutoScale, 50, 2, 0, 400, 300}},
        {"no big seconds", {kSizeNoBigSeconds, 50, 1, 0, 400, 300}},
        {"small display", {kSizeAutoScale, 50, 1, 0, 155, 80}},
        {"use font size", {kSizeUseFontSize, 72, 3, 0, 400, 300}},
        {"use font size, quad", {kSizeUseFontSize, 72, 3, 3, 400, 300}},
    };
    for (const Case& c : cases) {
        // Only the display size and the dpi are doubled. The font size of 72 stays, so in the
        // font-size cases the doubling has to come from the dpi.
        DigitInput at192 = c.at96;
        at192.displayWidth *= 2;
        at192.displayHeight *= 2;
        at192.dpi = 192;
        EXPECT_EQ(digitHeight(at192), 2 * digitHeight(c.at96)) << c.what;
    }
    // Between 100 and 200 pixels high at 192 dpi the display counts as small, as below 100 at 96.
    DigitInput small{kSizeAutoScale, 50, 1, 0, 310, 160};
    // At 96 dpi a height of 160 is not small, and 310 * 50 / 64 gives 242. At 192 dpi it is, and
    // the result is 240, twice that of the 155 by 80 display above.
    EXPECT_EQ(digitHeight(small), 310u * 50 / 64);
    small.dpi = 192;
    EXPECT_EQ(digitHeight(small), 240u);
}

TEST(ScaledDigits, TheSelectionMarkGrowsAndNeedsALargerDisplay) {
    EXPECT_EQ(markSize(144), 30);
    // The mark sits in the display's top left corner. It is 40 pixels at 192 dpi, so the edges are
    // 200 + 40 and 150 + 40.
    EXPECT_EQ(selectionMarkRect({200, 150, 400, 300}, 192), (Rect{200, 150, 240, 190}));
    EXPECT_TRUE(showsSelectionMark(1, 1, kSpecialNone, 1, 400, 300, 192));
    EXPECT_FALSE(showsSelectionMark(1, 1, kSpecialNone, 1, 400, 190, 192)) << "not above 200 high at 192 dpi";
    EXPECT_TRUE(showsSelectionMark(1, 1, kSpecialNone, 1, 400, 190, 96));
}

}  // namespace
}  // namespace bix
