// The renderer's arithmetic, kept apart from GDI so it can be checked case by case.
#include "display/geometry.h"

#include <algorithm>

#include "core/runtime_state.h"
#include "core/settings_block.h"

namespace bix {

// Computes where and how large the parts of the display are, and which of them show, from plain
// numbers and without any drawing. Fixed sizes are scaled by the dpi; view rectangles come from a
// grid chosen by the index of the last view. The functions keep no state, so they can be called in
// any order.
int32_t headerHeight(uint32_t dpi) { return scalePixels(kHeaderHeight, dpi); }
int32_t markSize(uint32_t dpi) { return scalePixels(kMarkSize, dpi); }

// The last view's index gives the grid: 0 is a single cell, 1 two columns, 2 three columns, and 3
// two by two. An unlisted index also leaves one cell. The divisions round down; viewRect deals
// with the remainder.
ViewGrid viewGrid(uint32_t lastViewIndex, int32_t width, int32_t height) {
    ViewGrid g;
    switch (lastViewIndex) {
    case 1: g.columns = 2; break;
    case 2: g.columns = 3; break;
    case 3: g.columns = 2; g.rows = 2; break;
    default: break;
    }
    g.columnWidth = width / static_cast<int32_t>(g.columns);
    g.rowHeight = height / static_cast<int32_t>(g.rows);
    return g;
}

Rect viewRect(uint32_t lastViewIndex, uint32_t v, int32_t width, int32_t height) {
    const ViewGrid g = viewGrid(lastViewIndex, width, height);
    // A view beyond the grid is given the last cell.
    const uint32_t cell = std::min(v, g.columns * g.rows - 1);
    const auto column = static_cast<int32_t>(cell % g.columns);
    const auto row = static_cast<int32_t>(cell / g.columns);
    const bool lastColumn = cell % g.columns == g.columns - 1;
    const bool lastRow = cell / g.columns == g.rows - 1;
    // The last column and row run to the full size and take up the remainder: a width of 1000 in
    // three columns gives 0 to 333, 333 to 666 and 666 to 1000.
    return {column * g.columnWidth, row * g.rowHeight, lastColumn ? width : (column + 1) * g.columnWidth,
            lastRow ? height : (row + 1) * g.rowHeight};
}

uint32_t digitHeight(const DigitInput& in) {
    const uint64_t w = in.displayWidth > 0 ? static_cast<uint64_t>(in.displayWidth) : 0;
    const uint64_t h = in.displayHeight > 0 ? static_cast<uint64_t>(in.displayHeight) : 0;
    const uint64_t dpi = usableDpi(in.dpi);
    uint64_t d;
    if (in.textSizeMode == kSizeUseFontSize) {
        // Adding half the divisor rounds to the nearest pixel instead of down.
        d = (uint64_t{in.fontSize} * dpi + kBaseDpi / 2) / kBaseDpi;
    } else {
        // A low display of height 20 gives 30. Otherwise the longer side is scaled by the font
        // size in 64ths: 400 by 200 at size 32 gives 200, a time text width of 5 makes it 40, and
        // several views make it 10.
        d = h < static_cast<uint64_t>(scalePixels(kSmallDisplay, in.dpi)) ? h + h / 2 : std::max(w, h) * in.fontSize / 64;
        if (in.timeTextWidth != 0) {
            d = (in.textSizeMode == kSizeNoBigSeconds && in.timeTextWidth == 1) ? d / 2 : d / in.timeTextWidth;
        }
    }
    if (in.lastViewIndex != 0) d /= 4;
    // Caps the height at four times the longer side; the 1 keeps the cap above zero for an empty
    // display.
    return static_cast<uint32_t>(std::min<uint64_t>(d, 4 * std::max<uint64_t>({w, h, 1})));
}

bool drawsInverted(uint32_t flashDisplay, uint32_t state) {
    if (flashDisplay == 0) return false;
    switch (state) {
    case 1: case 3: case 5: case 11: case 13: case 15: case 17:
        return true;
    default:
        return false;
    }
}

bool showsAlarmText(uint32_t state, uint32_t alarmTextShow, uint32_t specialMode) {
    return showsAlarmPhase(state) && alarmTextShow == kTextScreen && !isSpecial(specialMode);
}

uint32_t alarmTextHeight(uint32_t digitHeight, size_t alarmTextLength) {
    // At a digit height of 80, nine characters get 40 and ten get 20.
    return alarmTextLength < 10 ? digitHeight / 2 : digitHeight / 4;
}

Rect upperHalf(const Rect& r) {
    const int32_t half = (r.bottom - r.top) / 2;
    return {r.left, r.top, r.right, r.top + half};
}

Rect lowerHalf(const Rect& r) {
    const int32_t half = (r.bottom - r.top) / 2;
    // Both halves have equal height, so an odd last row belongs to neither: for 0 to 101 they are
    // 0 to 50 and 50 to 100.
    return {r.left, r.top + half, r.right, r.top + 2 * half};
}

bool showsSelectionMark(uint32_t v, uint32_t selectedView, uint32_t specialMode, uint32_t lastViewIndex,
                        int32_t displayWidth, int32_t displayHeight, uint32_t dpi) {
    const int32_t least = scalePixels(static_cast<int32_t>(kMarkMinimumDisplay), dpi);
    return v == selectedView && !isSpecial(specialMode) && lastViewIndex != 0 && displayWidth > least &&
           displayHeight > least;
}

Rect selectionMarkRect(const Rect& view, uint32_t dpi) {
    const int32_t size = markSize(dpi);
    return {view.left, view.top, view.left + size, view.top + size};
}

HeaderLayout headerLayout(uint32_t specialMode, int32_t displayWidth, uint32_t chessToMove, const char* leftName,
                          const char* rightName, const char* upName, const char* downName, int32_t bandHeight) {
    HeaderLayout out;
    if (isChess(specialMode)) {
        // The right part ends at the full width and takes the remainder: at 100 the parts are 0 to
        // 33, 33 to 66 and 66 to 100.
        const int32_t t = displayWidth / 3;
        out.parts[0] = {{0, 0, t, bandHeight}, leftName};
        out.parts[1] = {{2 * t, 0, displayWidth, bandHeight}, rightName};
        out.parts[2] = {{t, 0, 2 * t, bandHeight}, chessToMove == 0 ? "<<<<<<" : ">>>>>>"};
        out.count = 3;
    } else {
        out.parts[0] = {{0, 0, displayWidth, bandHeight}, isWorking(specialMode) ? upName : downName};
        out.count = 1;
    }
    return out;
}

}  // namespace bix
