// The renderer's arithmetic: view rectangles, digit heights, flash phases, alarm text, mark and header.
#include <gtest/gtest.h>

#include <cstring>

#include "core/runtime_state.h"
#include "core/settings_block.h"
#include "display/geometry.h"

namespace bix {
namespace {

// One row of the height table; what is printed when the row fails.
struct HeightCase {
    const char* what;
    DigitInput in;
    uint32_t height;
};

TEST(DigitHeight, FollowsTheScalingRules) {
    // The auto scale rows fit the longer side times the size over 64, cut to a whole number: 400 *
    // 50 / 64 gives 312. That is divided by the width measure (156 for 2, 104 for 3), and a
    // measure of 0 counts as 1. Two or four views take a quarter: 156 becomes 39. The wild sizes
    // stop at four times the longer side, 1600.
    const HeightCase cases[] = {
        {"auto scale 400x300, 05:00", {kSizeAutoScale, 50, 2, 0, 400, 300}, 156},
        {"no big seconds, 45", {kSizeNoBigSeconds, 50, 1, 0, 400, 300}, 156},
        {"auto scale, 45", {kSizeAutoScale, 50, 1, 0, 400, 300}, 312},
        {"no big seconds, 05:00", {kSizeNoBigSeconds, 50, 2, 0, 400, 300}, 156},
        {"auto scale, 1:00:00", {kSizeAutoScale, 50, 3, 0, 400, 300}, 104},
        {"portrait display uses the taller side", {kSizeAutoScale, 64, 1, 0, 300, 500}, 500},
        {"height below 100, width 1", {kSizeAutoScale, 50, 1, 0, 155, 80}, 120},
        {"height below 100 ignores the font size", {kSizeAutoScale, 7, 1, 0, 155, 80}, 120},
        {"height below 100, width 2", {kSizeAutoScale, 50, 2, 0, 155, 80}, 60},
        {"no width measure yet", {kSizeAutoScale, 50, 0, 0, 400, 300}, 312},
        {"use font size", {kSizeUseFontSize, 72, 3, 0, 400, 300}, 72},
        {"use font size, quad", {kSizeUseFontSize, 72, 3, 3, 400, 300}, 18},
        {"quad is a quarter of single", {kSizeAutoScale, 50, 2, 3, 400, 300}, 39},
        {"double", {kSizeAutoScale, 50, 2, 1, 400, 300}, 39},
        {"minimised: negative height", {kSizeAutoScale, 50, 2, 0, 160, -60}, 0},
        {"minimised: nothing at all", {kSizeAutoScale, 50, 2, 0, 0, -60}, 0},
        {"wild font size is cut to four displays", {kSizeUseFontSize, 4000000000u, 1, 0, 400, 300}, 1600},
        {"wild ratio is cut too", {kSizeAutoScale, 4000000000u, 1, 0, 400, 300}, 1600},
    };
    for (const HeightCase& c : cases) EXPECT_EQ(digitHeight(c.in), c.height) << c.what;
}

TEST(ViewRect, SplitsTheDisplayByTheNumberOfViews) {
    // last is the index of the last view, not the number of views: 0 means one view and 3 means
    // four.
    struct Case {
        uint32_t last, v;
        Rect r;
    };
    // The last column runs to the display's edge, so no strip is left over. With three views 400 /
    // 3 gives 133, the inner edges are 133 and 266, and the third view is 134 wide.
    const Case cases[] = {
        {0, 0, {0, 0, 400, 300}},
        {1, 0, {0, 0, 200, 300}},   {1, 1, {200, 0, 400, 300}},
        {2, 0, {0, 0, 133, 300}},   {2, 1, {133, 0, 266, 300}}, {2, 2, {266, 0, 400, 300}},
        {3, 0, {0, 0, 200, 150}},   {3, 1, {200, 0, 400, 150}}, {3, 2, {0, 150, 200, 300}},
        {3, 3, {200, 150, 400, 300}},
    };
    for (const Case& c : cases) EXPECT_EQ(viewRect(c.last, c.v, 400, 300), c.r) << c.last << "/" << c.v;
    // 401 / 2 gives 200, so the second view takes the odd pixel and is 201 wide.
    EXPECT_EQ(viewRect(1, 1, 401, 301), (Rect{200, 0, 401, 301})) << "odd widths are truncated";
}

TEST(FlashPhase, InvertsOnlyTheOddStepsAndOnlyWithFlash) {
    for (uint32_t s = 0; s < 25; ++s) {
        // Not every odd number counts: 7, 9 and the odd steps from 19 on are expected to look
        // normal.
        const bool odd = s == 1 || s == 3 || s == 5 || s == 11 || s == 13 || s == 15 || s == 17;
        EXPECT_EQ(drawsInverted(1, s), odd) << s;
        EXPECT_FALSE(drawsInverted(0, s)) << s;
    }
    // The repeat cycle 2, 3, 2, 3 alternates the two looks.
    EXPECT_NE(drawsInverted(1, 2), drawsInverted(1, 3));
}

TEST(AlarmText, ShowsOnScreenWhileTheAlarmIsUp) {
    for (uint32_t s = 0; s < 20; ++s) {
        // Steps 0, 10 and 16 to 19 show no text, even with the text set to the screen.
        const bool up = (s >= 1 && s <= 9) || (s >= 11 && s <= 15);
        EXPECT_EQ(showsAlarmText(s, kTextScreen, kSpecialNone), up) << s;
        EXPECT_FALSE(showsAlarmText(s, kTextWindow, kSpecialNone)) << s;
        EXPECT_FALSE(showsAlarmText(s, kTextNone, kSpecialNone)) << s;
        EXPECT_FALSE(showsAlarmText(s, kTextScreen, kSpecialChess)) << s;
    }
    // Up to nine characters the text gets half of the digit height, 156 / 2 = 78. The fifteen
    // characters further down get a quarter, 39. The cases leave open where between 9 and 15 the
    // change comes.
    EXPECT_EQ(alarmTextHeight(156, std::strlen("Tea")), 78u);
    EXPECT_EQ(alarmTextHeight(156, std::strlen("123456789")), 78u);
    EXPECT_EQ(alarmTextHeight(156, std::strlen("The Bix is Done")), 39u);
    // The rectangle is 301 high and does not start at 0, so the halves must add the top edge: 10 +
    // 150 = 160. The odd last row, 310 to 311, belongs to neither half.
    const Rect r{0, 10, 400, 311};
    EXPECT_EQ(upperHalf(r), (Rect{0, 10, 400, 160}));
    EXPECT_EQ(lowerHalf(r), (Rect{0, 160, 400, 310}));
}

TEST(SelectionMark, NeedsSeveralViewsAndRoom) {
    // This is the case that passes; each refusal below breaks one of its conditions. A width of
    // exactly 100 is already too small.
    EXPECT_TRUE(showsSelectionMark(1, 1, kSpecialNone, 1, 400, 300));
    EXPECT_FALSE(showsSelectionMark(0, 1, kSpecialNone, 1, 400, 300)) << "not the selected view";
    EXPECT_FALSE(showsSelectionMark(1, 1, kSpecialNone, 1, 150, 90)) << "display not above 100 high";
    EXPECT_FALSE(showsSelectionMark(1, 1, kSpecialNone, 1, 100, 300)) << "display not above 100 wide";
    EXPECT_FALSE(showsSelectionMark(0, 0, kSpecialNone, 0, 400, 300)) << "one view";
    EXPECT_FALSE(showsSelectionMark(1, 1, kSpecialChess, 1, 400, 300)) << "special mode";
    // The mark is a square of 20 in the view's own top left corner, so it must move with the view
    // and not stay at the display's corner.
    EXPECT_EQ(selectionMarkRect({200, 150, 400, 300}), (Rect{200, 150, 220, 170}));
}

TEST(Header, NamesThePlayersAndPointsAtTheOneToMove) {
    HeaderLayout chess = headerLayout(kSpecialChess, 400, 1, "White", "Black", "Working", "Resting");
    // Stops the test here if the count is wrong, since the lines below index the parts.
    ASSERT_EQ(chess.count, 3);
    EXPECT_STREQ(chess.parts[0].text, "White");
    EXPECT_EQ(chess.parts[0].rect, (Rect{0, 0, 133, 60}));
    EXPECT_STREQ(chess.parts[1].text, "Black");
    EXPECT_EQ(chess.parts[1].rect, (Rect{266, 0, 400, 60}));
    // The middle third holds the arrows: player 1 to move points right, player 0 points left.
    EXPECT_STREQ(chess.parts[2].text, ">>>>>>");
    EXPECT_EQ(chess.parts[2].rect, (Rect{133, 0, 266, 60}));
    EXPECT_STREQ(headerLayout(kSpecialChess, 400, 0, "W", "B", "", "").parts[2].text, "<<<<<<");

    HeaderLayout working = headerLayout(kSpecialWorking, 400, 0, "W", "B", "Working", "Resting");
    // Outside chess there is one part over the full width, and the player names passed in are not
    // used for it.
    ASSERT_EQ(working.count, 1);
    EXPECT_STREQ(working.parts[0].text, "Working");
    EXPECT_EQ(working.parts[0].rect, (Rect{0, 0, 400, 60}));
    EXPECT_STREQ(headerLayout(kSpecialResting, 400, 0, "W", "B", "Working", "Resting").parts[0].text, "Resting");
    // While the mode is switching, the header already reads as resting.
    EXPECT_STREQ(headerLayout(kSpecialWorkRestSwitching, 400, 0, "W", "B", "Working", "Resting").parts[0].text,
                 "Resting");
}

}  // namespace
}  // namespace bix
