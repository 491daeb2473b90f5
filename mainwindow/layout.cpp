// The main window's layout rules.
#include "mainwindow/layout.h"

#include "core/runtime_state.h"
#include "display/geometry.h"
#include "resources/ids.h"

namespace bix {
namespace {

// Works out the main window's geometry from plain numbers, without touching a window.
// computeLayout and stripVisibility share stripHidden, so the display takes the strip's room
// exactly when the strip is hidden outside a special mode. viewAt then needs the geometry
// computeLayout produced, because clicks arrive in client coordinates. Pixel constants are scaled
// to the dpi before use.
constexpr int32_t kMaximumBoxStep = 95;
constexpr int32_t kMinimumBoxStep = 40;
constexpr int32_t kLargestWindowSide = 100000;
constexpr int32_t kFirstBoxX = 4;
constexpr int32_t kBoxBesideSpin = 15;  // the box's width is the step less this
constexpr int32_t kSpinOverlap = 2;
constexpr int32_t kSpinStep = 16;
constexpr int32_t kFullScreenFrame = 7;
constexpr int32_t kLargestTrack = 5000;

// The setting alone is not enough: the strip stays while no view is active.
bool stripHidden(uint32_t hideButtons, uint32_t anyViewActive) { return hideButtons != 0 && anyViewActive != 0; }

}  // namespace

int32_t controlStripHeight(uint32_t dpi) { return scalePixels(kControlStripHeight, dpi); }

Layout computeLayout(const LayoutInput& in) {
    Layout out;
    auto px = [&](int32_t pixels) { return scalePixels(pixels, in.dpi); };
    const bool hidden = stripHidden(in.hideButtons, in.anyViewActive);
    // A special mode keeps the strip's height free even when the buttons are hidden, since its
    // header stands there.
    out.geometry.displayTop = hidden && !isSpecial(in.specialMode) ? 0 : controlStripHeight(in.dpi);
    out.geometry.displayWidth = in.clientWidth;
    out.geometry.displayHeight = in.clientHeight - out.geometry.displayTop;
    if (isSpecial(in.specialMode)) return out;

    out.placeBoxes = true;
    const int32_t width = out.geometry.displayWidth;
    const bool wide = width > px(kWideDisplay);
    // A step is the room for one box with its up-down, held between 40 and 95. At 96 dpi a width
    // of 300 gives 75, so boxes of 60; a width of exactly 210 still counts as narrow and is
    // divided by 3.
    int32_t w = wide ? width / 4 : width / 3;
    if (w > px(kMaximumBoxStep)) w = px(kMaximumBoxStep);
    if (w < px(kMinimumBoxStep)) w = px(kMinimumBoxStep);
    const int32_t boxWidth = w - px(kBoxBesideSpin);
    int32_t x = px(kFirstBoxX);
    // Places a pair and moves x on to the next. With boxes 60 wide, the first is at 4, its up-down
    // at 62, overlapping it by 2, and the next box at 78.
    auto place = [&](int box, int spin) {
        out.places.push_back({box, x, px(kBoxTop), boxWidth, px(kBoxHeight)});
        x += boxWidth - px(kSpinOverlap);
        out.places.push_back({spin, x, px(kBoxTop), px(kSpinWidth), px(kBoxHeight)});
        x += px(kSpinStep);
    };
    if (wide) {
        // With the strip hidden the days box must not appear on its own, so its visibility is left
        // as it is.
        out.days = hidden ? DaysBox::Keep : DaysBox::Show;
        place(IDC_DAYS, IDC_DAYS_SPIN);
    } else {
        out.days = DaysBox::Hide;
    }
    place(IDC_HOURS, IDC_HOURS_SPIN);
    place(IDC_MINUTES, IDC_MINUTES_SPIN);
    place(IDC_SECONDS, IDC_SECONDS_SPIN);
    return out;
}

StripVisibility stripVisibility(uint32_t specialMode, uint32_t hideButtons, uint32_t anyViewActive,
                                uint32_t lessButtons) {
    StripVisibility v;
    v.strip = !isSpecial(specialMode) && !stripHidden(hideButtons, anyViewActive);
    v.extraButtons = v.strip && lessButtons == 0;
    return v;
}

uint32_t viewAt(uint32_t lastViewIndex, uint32_t currentView, uint32_t x, uint32_t y, const DisplayGeometry& g) {
    const ViewGrid grid = viewGrid(lastViewIndex, g.displayWidth, g.displayHeight);
    // With a single cell the click says nothing about the view, so the current one stays.
    if (grid.columns * grid.rows == 1) return currentView;
    const int64_t sx = x & 0xFFFF;
    const int64_t sy = y & 0xFFFF;
    // A click on a column's left edge belongs to that column, one on the line between the rows to the
    // upper row; a click outside the display goes to the nearest column or row.
    uint32_t column = 0;
    for (uint32_t k = 1; k < grid.columns; ++k) {
        // The products are 64-bit so that they cannot overflow. With columns 100 wide, 99 is in
        // column 0 and 100 in column 1.
        if (sx >= int64_t{grid.columnWidth} * k) ++column;
    }
    uint32_t row = 0;
    for (uint32_t k = 1; k < grid.rows; ++k) {
        if (sy > int64_t{grid.rowHeight} * k + g.displayTop) ++row;
    }
    return row * grid.columns + column;
}

// With a 1920 x 1080 screen, a caption of 23 and a frame of 7, the window is 1934 x 1117 at (-7,
// -30), which puts the client area exactly over the screen.
FullScreenLimits fullScreenLimits(int32_t screenWidth, int32_t screenHeight, int32_t captionHeight, uint32_t dpi) {
    const int32_t frame = scalePixels(kFullScreenFrame, dpi);
    const int32_t track = scalePixels(kLargestTrack, dpi);
    return {screenWidth + 2 * frame, screenHeight + captionHeight + 2 * frame, -frame, -(captionHeight + frame),
            0, 0, track, track};
}

bool placementUsable(const WindowPlacementRecord& p) {
    if (p.length != sizeof(WindowPlacementRecord)) return false;
    // Widened before subtracting, since garbled edges could overflow 32 bits. Equal or reversed
    // edges give a size of zero or less and are refused, as is a side of 100000 or more.
    const int64_t width = int64_t{p.normalRight} - p.normalLeft;
    const int64_t height = int64_t{p.normalBottom} - p.normalTop;
    return width > 0 && height > 0 && width < kLargestWindowSide && height < kLargestWindowSide;
}

}  // namespace bix
