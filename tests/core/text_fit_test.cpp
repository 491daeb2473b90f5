// Line breaking and shrink-to-fit, measured with a fixed pitch: every character is half the font
// height wide, and a line is as tall as the font.
#include "platform/text_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bix {
namespace {

class PitchMeter final : public TextMeter {
public:
    int32_t useHeight(int32_t fontHeight) override {
        height_ = fontHeight;
        ++heightsTried;
        return fontHeight;
    }
    int32_t width(std::string_view text) override { return static_cast<int32_t>(text.size()) * height_ / 2; }
    int32_t inkWidth(std::string_view text) override { return width(text) + (height_ == overhangAt ? overhang : 0); }
    InkRows inkRows(std::string_view text, int32_t lineHeight) override {
        if (!digitInk) return TextMeter::inkRows(text, lineHeight);
        return {lineHeight * 20 / 100, lineHeight * 80 / 100};
    }
    int heightsTried = 0;
    bool digitInk = false;  // the ink takes the middle of the cell, from 20 % to 80 % of its height
    int32_t overhangAt = -1;  // the height at which the glyphs reach past their advances
    int32_t overhang = 0;

private:
    int32_t height_ = 0;
};

int32_t oneEach(std::string_view s) { return static_cast<int32_t>(s.size()); }

std::vector<std::string> strings(const std::vector<std::string_view>& lines) { return {lines.begin(), lines.end()}; }

struct BreakCase {
    const char* text;
    int32_t width;
    std::vector<std::string> lines;
};

TEST(TextFit, BreaksLinesAtSpacesLineEndsAndInsideLongWords) {
    const BreakCase cases[] = {
        {"", 10, {""}},
        {"Tea", 10, {"Tea"}},
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 13, {"one two three"}},
        {"one two three", 3, {"one", "two", "thr", "ee"}},
        {"a  b   c", 4, {"a  b", "c"}},
        {"  lead and trail  ", 8, {"lead and", "trail"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"go abcdefgh now", 4, {"go", "abcd", "efgh", "now"}},
        {"a\nb", 10, {"a", "b"}},
        {"a\r\n\r\nb", 10, {"a", "", "b"}},
        {"xyz", 0, {"x", "y", "z"}},  // no room at all: one character a line, never none
    };
    for (const BreakCase& c : cases) {
        EXPECT_EQ(strings(breakLines(c.text, c.width, oneEach)), c.lines) << '"' << c.text << "\" in " << c.width;
    }
}

TEST(TextFit, LargestFittingFindsTheThresholdWithFewTries) {
    struct Case {
        int32_t largest, smallest, threshold, expected;
    } const cases[] = {
        {40, 1, 40, 40}, {40, 1, 39, 39}, {40, 1, 17, 17}, {40, 1, 1, 1}, {40, 1, 0, 1},
        {3000, 1, 2999, 2999}, {3000, 1, 5, 5}, {5, 5, 0, 5}, {4, 5, 9, 5},
    };
    for (const Case& c : cases) {
        int tries = 0;
        const int32_t found = largestFitting(c.largest, c.smallest, [&](int32_t h) {
            ++tries;
            return h <= c.threshold;
        });
        EXPECT_EQ(found, c.expected) << c.largest << " down to " << c.smallest << ", fits up to " << c.threshold;
        EXPECT_LE(tries, 14) << "bisection, not a walk";
    }
}

TEST(TextFit, LargestFittingNeverAnswersAHeightThatDoesNotFit) {
    // Hinting can make widths that do not grow evenly: odd heights fit up to 30, even ones up to 12.
    const auto fits = [](int32_t h) { return h % 2 == 1 ? h <= 30 : h <= 12; };
    const int32_t found = largestFitting(40, 1, fits);
    EXPECT_TRUE(fits(found)) << found;
}

TEST(TextFit, ALineThatFitsStaysAsItIs) {
    PitchMeter meter;
    // "Ann" at 40: 60 wide in a third of 160, as tall as the 60-pixel header allows.
    const TextFit fit = fitLine("Ann", 40, 160, 60, meter);
    EXPECT_TRUE(fit.asIs);
    EXPECT_EQ(fit.fontHeight, 40);
    EXPECT_EQ(strings(fit.lines), std::vector<std::string>{"Ann"});
    EXPECT_EQ(meter.heightsTried, 1) << "one measure when the text fits";
    // Exactly as wide as the box still fits as it is.
    EXPECT_TRUE(fitLine("abcd", 40, 80, 60, meter).asIs);
}

TEST(TextFit, ALineTooWideShrinksToTheLargestHeightThatFitsWithItsMargins) {
    PitchMeter meter;
    // 15 characters in a third of 156: width 7.5 h <= 152 gives h = 20.
    const TextFit fit = fitLine("Maximilian-Lenz", 40, 156, 60, meter);
    EXPECT_FALSE(fit.asIs);
    EXPECT_EQ(fit.fontHeight, 20);
    EXPECT_EQ(fit.lineHeight, 20);
    EXPECT_EQ(strings(fit.lines), std::vector<std::string>{"Maximilian-Lenz"});
    // A box lower than the font: the height shrinks to the box's.
    EXPECT_EQ(fitLine("ab", 40, 500, 25, meter).fontHeight, 25);
    // No room at all: the smallest font.
    EXPECT_EQ(fitLine("ab", 40, 0, 60, meter).fontHeight, kSmallestFontHeight);
}

TEST(TextFit, AShrunkLineKeepsItsInkInside) {
    PitchMeter meter;
    meter.overhangAt = 20;
    meter.overhang = 10;
    // At 20 the name's 150 pixels would need 160 of the 152: the next height down fits.
    EXPECT_EQ(fitLine("Maximilian-Lenz", 40, 156, 60, meter).fontHeight, 19);
}

TEST(TextFit, AShortTextThatFitsIsOneLineAsItIs) {
    PitchMeter meter;
    const TextFit fit = fitLines("Tea", 78, 790, 270, meter);
    EXPECT_TRUE(fit.asIs);
    EXPECT_EQ(fit.fontHeight, 78);
    EXPECT_EQ(strings(fit.lines), std::vector<std::string>{"Tea"});
}

TEST(TextFit, ALongTextRunsOverLinesAtTheSameHeightWhenThereIsRoom) {
    PitchMeter meter;
    // 76 characters at 39: 1482 wide in 790, three lines of 39 fit in 270.
    const std::string text = "Take the bread out of the oven now and call Alice about the party on Sunday!";
    const TextFit fit = fitLines(text, 39, 790, 270, meter);
    EXPECT_FALSE(fit.asIs);
    EXPECT_EQ(fit.fontHeight, 39);
    ASSERT_GE(fit.lines.size(), 2u);
    std::string joined;
    for (std::string_view l : fit.lines) {
        EXPECT_LE(meter.width(l), 790 - 2 * kFitMargin) << l;
        joined += (joined.empty() ? "" : " ") + std::string(l);
    }
    EXPECT_EQ(joined, text) << "every word kept, in order";
}

TEST(TextFit, ALongTextInASmallBoxShrinksToTheLargestHeightWhoseLinesFit) {
    PitchMeter meter;
    const std::string text(599, 'x');
    const int32_t width = 145, height = 15;
    const TextFit fit = fitLines(text, 11, width, height, meter);
    EXPECT_FALSE(fit.asIs);
    EXPECT_LE(static_cast<int32_t>(fit.lines.size()) * fit.lineHeight, height);
    for (std::string_view l : fit.lines) EXPECT_LE(meter.width(l), width - 2 * kFitMargin);
    // One pixel taller would not fit.
    const int32_t taller = fit.fontHeight + 1;
    meter.useHeight(taller);
    const auto lines = breakLines(text, width - 2 * kFitMargin, [&](std::string_view s) { return meter.width(s); });
    EXPECT_GT(static_cast<int32_t>(lines.size()) * taller, height);
}

TEST(TextFit, ASingleLineTallerThanItsBoxShrinks) {
    PitchMeter meter;
    // "Tea" at 22 in a half of 15: narrow enough, but too tall.
    const TextFit fit = fitLines("Tea", 22, 145, 15, meter);
    EXPECT_FALSE(fit.asIs);
    EXPECT_EQ(fit.fontHeight, 15);
    EXPECT_EQ(strings(fit.lines), std::vector<std::string>{"Tea"});
}

TEST(TextFit, ABrokenTextKeepsItsInkInside) {
    PitchMeter meter;
    // 26 characters at 11 fit the 146 pixels by their advances, but their ink needs 153.
    EXPECT_EQ(fitLines("about the party on Sunday!", 12, 150, 15, meter).fontHeight, 11);
    meter.overhangAt = 11;
    meter.overhang = 10;
    EXPECT_EQ(fitLines("about the party on Sunday!", 12, 150, 15, meter).fontHeight, 10);
}

TEST(TextFit, TheTimeKeepsItsHeightWhileItsInkFitsAndShrinksUntilItDoes) {
    struct Case {
        const char* what;
        const char* text;
        int32_t height, boxWidth, boxHeight;
        bool digitInk;
        bool asIs;
        int32_t fontHeight;
    } const cases[] = {
        // The cell of 90 overhangs a box of 60 by 15 each way, but the ink (18..72 of it) stays inside.
        {"a cell taller than its box, its ink inside", "0", 90, 147, 60, true, true, 90},
        {"a text that fits both ways", "02:00", 40, 200, 100, true, true, 40},
        // 2.5 h <= 200 - 2 margins.
        {"too wide", "02:00", 100, 200, 200, true, false, 78},
        // At 77 the ink runs from 2 to 48 of the box of 50: the margins; at 78 it starts at 1.
        {"ink too tall", "0", 100, 400, 50, true, false, 77},
        // Without a closer look the whole cell counts as ink.
        {"the whole cell too tall", "0", 40, 400, 30, false, false, 26},
        {"no room at all", "0", 40, 0, 30, true, false, kSmallestFontHeight},
    };
    for (const Case& c : cases) {
        PitchMeter meter;
        meter.digitInk = c.digitInk;
        const TextFit fit = fitInk(c.text, c.height, c.boxWidth, c.boxHeight, meter);
        EXPECT_EQ(fit.asIs, c.asIs) << c.what;
        EXPECT_EQ(fit.fontHeight, c.fontHeight) << c.what;
        EXPECT_EQ(fit.lineHeight, c.fontHeight) << c.what;
        EXPECT_EQ(strings(fit.lines), std::vector<std::string>{c.text}) << c.what;
    }
}

TEST(TextFit, TheTimeShrinksWhereItsInkReachesPastItsAdvances) {
    PitchMeter meter;
    // "02:00" fits 100 pixels at 40 by its advances; with 4 pixels of overhang at 40 it does not.
    EXPECT_TRUE(fitInk("02:00", 40, 100, 100, meter).asIs);
    meter.overhangAt = 40;
    meter.overhang = 4;
    const TextFit fit = fitInk("02:00", 40, 100, 100, meter);
    EXPECT_FALSE(fit.asIs);
    EXPECT_EQ(fit.fontHeight, 38);  // 2.5 h <= 96
}

TEST(TextFit, LinesAreCentredAsOneBlock) {
    TextFit fit;
    fit.lineHeight = 20;
    fit.lines = {"a", "b", "c"};
    const std::vector<Rect> rects = lineRects(fit, {10, 100, 210, 170});
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0], (Rect{10, 105, 210, 125}));
    EXPECT_EQ(rects[1], (Rect{10, 125, 210, 145}));
    EXPECT_EQ(rects[2], (Rect{10, 145, 210, 165}));
}

TEST(TextFit, TheNoticeNeedsAScrollBarOnlyWhenItsLinesOverflow) {
    struct Case {
        int32_t lines, lineHeight, box;
        bool expected;
    } const cases[] = {{1, 23, 55, false}, {2, 23, 55, false}, {3, 23, 55, true}, {16, 23, 55, true}, {0, 23, 55, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(needsScrollBar(c.lines, c.lineHeight, c.box), c.expected) << c.lines << " lines of " << c.lineHeight;
    }
}

}  // namespace
}  // namespace bix
