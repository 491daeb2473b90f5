// Line breaking and the shrink-to-fit search over font heights.
#include "platform/text_fit.h"

#include <algorithm>

namespace bix {
namespace {

// Line ends don't count here: breakLines has already cut the text at each '\n' and dropped a '\r'
// before it.
constexpr bool isSpace(char c) { return c == ' ' || c == '\t'; }

size_t skipSpaces(std::string_view s, size_t i) {
    while (i < s.size() && isSpace(s[i])) ++i;
    return i;
}

size_t wordEnd(std::string_view s, size_t i) {
    while (i < s.size() && !isSpace(s[i])) ++i;
    return i;
}

// The longest start of word that fits width, and at least its first character.
size_t fittingPrefix(std::string_view word, int32_t width, const std::function<int32_t(std::string_view)>& widthOf) {
    // The first character is taken unmeasured, so a cut line is never empty and breakParagraph
    // moves on even when width is less than one glyph. The word must not be empty.
    size_t n = 1;
    while (n < word.size() && widthOf(word.substr(0, n + 1)) <= width) ++n;
    return n;
}

void breakParagraph(std::string_view p, int32_t width, const std::function<int32_t(std::string_view)>& widthOf,
                    std::vector<std::string_view>& lines) {
    size_t start = skipSpaces(p, 0);
    if (start == p.size()) {
        // A blank paragraph still gives one empty line, so it takes up a line's height in the
        // fitted block.
        lines.push_back(p.substr(0, 0));
        return;
    }
    // At the top of each pass start is on a non-space character, so every line holds at least one.
    // With one unit per character and width 5, "aa bb cc" accepts "aa" (2) and "aa bb" (5),
    // refuses "aa bb cc" (8), and goes on at "cc".
    while (start < p.size()) {
        size_t end = start;  // the line so far: p[start, end)
        size_t next = start;
        while (next < p.size()) {
            const size_t e = wordEnd(p, next);
            // Measured from the line's start rather than summed word by word, so the spaces
            // between words count too.
            if (widthOf(p.substr(start, e - start)) <= width) {
                end = e;
                next = skipSpaces(p, e);
                continue;
            }
            if (end == start) {  // one word wider than the line: cut it
                end = start + fittingPrefix(p.substr(start, e - start), width, widthOf);
                next = end;
            }
            break;
        }
        lines.push_back(p.substr(start, end - start));
        // After a cut, next is usually inside the word and nothing is skipped; a one-character
        // word that is too wide leaves it on the following space, which is dropped here.
        start = skipSpaces(p, next);
    }
}

// Fits one height: the lines are to lie within width and stack within height.
bool linesFit(const std::vector<std::string_view>& lines, int32_t lineHeight, int32_t width, int32_t height,
              TextMeter& meter) {
    if (static_cast<int64_t>(lines.size()) * lineHeight > height) return false;
    // Checked again although the lines are already broken: a single character may be wider than
    // the line, and ink can reach past the advances that breaking measured.
    return std::all_of(lines.begin(), lines.end(), [&](std::string_view l) { return meter.inkWidth(l) <= width; });
}

// The single line at the height asked for, when it fits the whole box.
bool fitsAsIs(std::string_view text, int32_t height, int32_t boxWidth, int32_t boxHeight, TextMeter& meter,
              TextFit& fit) {
    // The fit is filled in even when the answer is false; the callers then replace the heights,
    // and fitLine keeps the single line set here.
    fit.fontHeight = height;
    fit.lineHeight = meter.useHeight(height);
    fit.lines = {text};
    fit.asIs = fit.lineHeight <= boxHeight && meter.width(text) <= boxWidth;
    return fit.asIs;
}

int32_t inner(int32_t boxWidth) { return std::max(boxWidth - 2 * kFitMargin, 1); }

// The ink of one line at a height, drawn centred in a box (as DrawText centres a single line), keeps
// margin pixels from every side.
bool inkInside(std::string_view text, int32_t height, int32_t boxWidth, int32_t boxHeight, int32_t margin,
               TextMeter& meter) {
    const int32_t lineHeight = meter.useHeight(height);
    if (meter.inkWidth(text) > boxWidth - 2 * margin) return false;
    const TextMeter::InkRows rows = meter.inkRows(text, lineHeight);
    // Negative when the cell is taller than the box: a 26-pixel line in a 20-pixel box starts at
    // -3, and ink in rows 4 to 22 lands at 1 to 19, inside with margin 0 but not with 2.
    const int32_t cellTop = (boxHeight - lineHeight) / 2;
    return cellTop + rows.top >= margin && cellTop + rows.bottom <= boxHeight - margin;
}

}  // namespace

std::vector<std::string_view> breakLines(std::string_view text, int32_t width,
                                         const std::function<int32_t(std::string_view)>& widthOf) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view p = text.substr(start, end - start);
        if (!p.empty() && p.back() == '\r') p.remove_suffix(1);
        breakParagraph(p, width, widthOf, lines);
        // A text ending in '\n' goes round once more and gives a last empty line; an empty text
        // gives one empty line.
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

int32_t largestFitting(int32_t largest, int32_t smallest, const std::function<bool(int32_t)>& fits) {
    if (largest <= smallest) return smallest;
    if (fits(largest)) return largest;
    // Invariant: hi does not fit; lo fits, or is smallest.
    int32_t lo = smallest, hi = largest;
    while (hi - lo > 1) {
        // With 10 down to 1 and heights up to 6 fitting, the probes are 5 (fits), 7 (doesn't) and
        // 6 (fits), and 6 is returned.
        const int32_t mid = lo + (hi - lo) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

TextFit fitLine(std::string_view text, int32_t height, int32_t boxWidth, int32_t boxHeight, TextMeter& meter) {
    TextFit fit;
    if (fitsAsIs(text, height, boxWidth, boxHeight, meter, fit)) return fit;
    const int32_t width = inner(boxWidth);
    fit.fontHeight = largestFitting(height - 1, kSmallestFontHeight, [&](int32_t h) {
        return meter.useHeight(h) <= boxHeight && meter.inkWidth(text) <= width;
    });
    // The search's last probe may have been a height that didn't fit, so the meter is set back to
    // the chosen one.
    fit.lineHeight = meter.useHeight(fit.fontHeight);
    return fit;
}

TextFit fitLines(std::string_view text, int32_t height, int32_t boxWidth, int32_t boxHeight, TextMeter& meter) {
    TextFit fit;
    if (fitsAsIs(text, height, boxWidth, boxHeight, meter, fit)) return fit;
    const int32_t width = inner(boxWidth);
    auto widthOf = [&](std::string_view s) { return meter.width(s); };
    // Starts at the full height again, since a text too wide for one line may still fit there over
    // several.
    fit.fontHeight = largestFitting(height, kSmallestFontHeight, [&](int32_t h) {
        const int32_t lineHeight = meter.useHeight(h);
        return linesFit(breakLines(text, width, widthOf), lineHeight, width, boxHeight, meter);
    });
    fit.lineHeight = meter.useHeight(fit.fontHeight);
    // Must follow useHeight: widthOf measures in the meter's current font. The lines are views
    // into the caller's text, which has to outlive the fit.
    fit.lines = breakLines(text, width, widthOf);
    return fit;
}

TextFit fitInk(std::string_view text, int32_t height, int32_t boxWidth, int32_t boxHeight, TextMeter& meter) {
    TextFit fit;
    fit.lines = {text};
    fit.asIs = inkInside(text, height, boxWidth, boxHeight, 0, meter);
    fit.fontHeight = fit.asIs ? height : largestFitting(height - 1, kSmallestFontHeight, [&](int32_t h) {
        return inkInside(text, h, boxWidth, boxHeight, kFitMargin, meter);
    });
    fit.lineHeight = meter.useHeight(fit.fontHeight);
    return fit;
}

std::vector<Rect> lineRects(const TextFit& fit, const Rect& box) {
    const int32_t count = static_cast<int32_t>(fit.lines.size());
    // Two lines of 20 in a box from 0 to 50 start at 5 and take 5 to 25 and 25 to 45.
    const int32_t top = box.top + (box.bottom - box.top - count * fit.lineHeight) / 2;
    std::vector<Rect> rects;
    for (int32_t i = 0; i < count; ++i) {
        rects.push_back({box.left, top + i * fit.lineHeight, box.right, top + (i + 1) * fit.lineHeight});
    }
    return rects;
}

bool needsScrollBar(int32_t lineCount, int32_t lineHeight, int32_t boxHeight) {
    return static_cast<int64_t>(lineCount) * lineHeight > boxHeight;
}

}  // namespace bix
