// The renderer's arithmetic: where each view goes, how tall its digits are, and when it is drawn
// inverted, with its alarm text or with the selection mark. Pixel sizes are those of a 96-dpi screen,
// scaled to the window's dpi where one is given.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pixel_scale.h"
#include "platform/rect.h"

namespace bix {

constexpr int32_t kControlStripHeight = 60;  // the control strip above the display, at 96 dpi

// Where the display lies in the main window's client area, as the layout places it.
struct DisplayGeometry {
    int32_t displayTop = kControlStripHeight;
    int32_t displayWidth = 0;
    int32_t displayHeight = 0;  // negative while the window is minimised
};

constexpr int32_t kHeaderHeight = 60;
constexpr int32_t kMarkSize = 20;  // the selection mark's square and font height
constexpr uint32_t kMarkMinimumDisplay = 100;
constexpr int32_t kSmallDisplay = 100;  // below this height the digits follow the height alone

int32_t headerHeight(uint32_t dpi);
int32_t markSize(uint32_t dpi);

// How a display of width x height is split for lastViewIndex + 1 views: one row of one, two or three
// columns, or two rows of two. Every column but the last is columnWidth wide and every row but the last
// rowHeight high; the last ones take what the division leaves.
struct ViewGrid {
    uint32_t columns = 1;
    uint32_t rows = 1;
    int32_t columnWidth = 0;
    int32_t rowHeight = 0;
};
ViewGrid viewGrid(uint32_t lastViewIndex, int32_t width, int32_t height);

// View v's rectangle in a display of width x height showing lastViewIndex + 1 views (a v past the last
// view gets the last one's).
Rect viewRect(uint32_t lastViewIndex, uint32_t v, int32_t width, int32_t height);

struct DigitInput {
    uint32_t textSizeMode = 0;
    uint32_t fontSize = 0;
    uint32_t timeTextWidth = 0;
    uint32_t lastViewIndex = 0;
    int32_t displayWidth = 0;   // the whole display, not the view's rectangle
    int32_t displayHeight = 0;
    uint32_t dpi = kBaseDpi;  // a font size in pixels ("Use Font Size") is one at 96 dpi
};

// The digit height in pixels. A display with no area (minimised) counts as 0 by 0; a height beyond four
// times the display's larger side is cut to that, so a wild font size cannot ask for a giant font.
uint32_t digitHeight(const DigitInput& in);

// Flash phases: the view swaps its colours in the odd steps of the repeat cycle.
bool drawsInverted(uint32_t flashDisplay, uint32_t state);

// The alarm text goes over the time while the alarm is up and it is to be shown on the screen.
bool showsAlarmText(uint32_t state, uint32_t alarmTextShow, uint32_t specialMode);
uint32_t alarmTextHeight(uint32_t digitHeight, size_t alarmTextLength);
// The upper half (the alarm text) and the lower half (the time) of a view's rectangle.
Rect upperHalf(const Rect& r);
Rect lowerHalf(const Rect& r);

bool showsSelectionMark(uint32_t v, uint32_t selectedView, uint32_t specialMode, uint32_t lastViewIndex,
                        int32_t displayWidth, int32_t displayHeight, uint32_t dpi = kBaseDpi);
Rect selectionMarkRect(const Rect& view, uint32_t dpi = kBaseDpi);

// The special-mode header: the chess players' names with the turn arrow, or the Work-Rest phase.
struct HeaderPart {
    Rect rect;
    const char* text = "";
};
struct HeaderLayout {
    HeaderPart parts[3];
    int count = 0;
};
HeaderLayout headerLayout(uint32_t specialMode, int32_t displayWidth, uint32_t chessToMove, const char* leftName,
                          const char* rightName, const char* upName, const char* downName,
                          int32_t bandHeight = kHeaderHeight);

}  // namespace bix
