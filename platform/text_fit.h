// Fitting a text into a box: breaking it into lines and finding the largest font height at which it
// fits, with the measuring left to a meter (GDI in the program, a fixed pitch in the tests).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/rect.h"

namespace bix {

// Measures texts in one font at a time.
class TextMeter {
public:
    virtual ~TextMeter() = default;
    // Chooses the font height of the measures that follow; returns that font's line height.
    virtual int32_t useHeight(int32_t fontHeight) = 0;
    virtual int32_t width(std::string_view text) = 0;
    // The width a text drawn centred needs so that all of its ink stays inside: its width, and more
    // where a rasteriser draws glyphs past their advances (seen at a few small heights).
    virtual int32_t inkWidth(std::string_view text) { return width(text); }
    // The rows of a line's cell (0 at its top, lineHeight at its bottom) that the text's ink takes; the
    // whole cell unless the meter looks closer. Digits leave the cell's top and bottom empty.
    struct InkRows {
        int32_t top = 0;
        int32_t bottom = 0;
    };
    virtual InkRows inkRows(std::string_view /*text*/, int32_t lineHeight) { return {0, lineHeight}; }
};

// Breaks text into lines no wider than width by widthOf: at spaces (swallowed by the break) and line
// ends, and a word wider than a line between its characters (at least one character a line).
std::vector<std::string_view> breakLines(std::string_view text, int32_t width,
                                         const std::function<int32_t(std::string_view)>& widthOf);

// The largest height from largest down to smallest at which fits holds, searched on the premise that
// a text that fits also fits smaller; smallest when no height checked fits.
int32_t largestFitting(int32_t largest, int32_t smallest, const std::function<bool(int32_t)>& fits);

// Room kept on each side of a text that had to be fitted, so it stands clear of its neighbours.
constexpr int32_t kFitMargin = 2;
constexpr int32_t kSmallestFontHeight = 1;

struct TextFit {
    int32_t fontHeight = 0;
    int32_t lineHeight = 0;
    std::vector<std::string_view> lines;
    // The text fits on one line at the height asked for: it is drawn as it always was.
    bool asIs = true;
};

// One line, made smaller until it fits the box (a name or the arrow of the header).
TextFit fitLine(std::string_view text, int32_t height, int32_t boxWidth, int32_t boxHeight, TextMeter& meter);
// Broken over lines, and made smaller until the lines fit the box (the alarm text over the display).
TextFit fitLines(std::string_view text, int32_t height, int32_t boxWidth, int32_t boxHeight, TextMeter& meter);

// One line whose ink is to stay inside the box when drawn centred in it (the time of a view): as it is
// when it does, where its cell may well be taller than the box; else made smaller until the ink stays
// inside with the margins.
TextFit fitInk(std::string_view text, int32_t height, int32_t boxWidth, int32_t boxHeight, TextMeter& meter);

// Where each line of a fit goes: one line height each, the block centred in the box.
std::vector<Rect> lineRects(const TextFit& fit, const Rect& box);

// The notice's message box needs a scroll bar when its lines are taller than the box.
bool needsScrollBar(int32_t lineCount, int32_t lineHeight, int32_t boxHeight);

}  // namespace bix
