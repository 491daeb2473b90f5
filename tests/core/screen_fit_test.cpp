// Fitting windows into a work area: each case a window, an area and where the window ends up.
#include <gtest/gtest.h>

#include "platform/screen_fit.h"

namespace bix {
namespace {

// Checks two pieces of window arithmetic on fixed rectangles, with no real screen: fitInside,
// which moves or shrinks a window into an area, and popupPlace, which puts a popup near the
// pointer. Rectangles are given as left, top, right, bottom, and a width is right minus left.
// Table rows hold the input and the exact rectangle expected, and the tests run through them. The
// second area starts away from the origin, so code that takes an area to begin at 0, 0 fails.
constexpr ScreenRect kScreen{0, 0, 1024, 768};
// A second monitor to the right of the first, its taskbar at the top.
constexpr ScreenRect kRightMonitor{1024, 40, 2304, 1024};

struct FitCase {
    const char* what;
    ScreenRect window;
    ScreenRect area;
    // Matters for a window larger than the area: Shrink cuts it down to the area, while KeepSize
    // keeps its size and lets it run past the right or bottom edge.
    Oversize oversize;
    ScreenRect expected;
};

// The check every fitted window must pass.
bool liesInside(const ScreenRect& window, const ScreenRect& area) {
    // Sharing an edge with the area counts as inside, so a window that fills it exactly passes.
    return window.left >= area.left && window.top >= area.top && window.right <= area.right &&
           window.bottom <= area.bottom;
}

// A window that fits keeps its size: {900, 100, 1055, 220} is 155 wide, so its right edge goes to
// 1024 and its left to 1024 - 155 = 869. In the last row the right edge is 100 below the largest
// 32-bit value, so a sum that adds more than that to it would overflow; its width of 547 gives
// 1024 - 547 = 477.
const FitCase kFitCases[] = {
    {"inside stays", {100, 100, 255, 220}, kScreen, Oversize::Shrink, {100, 100, 255, 220}},
    {"touching every edge stays", {0, 0, 1024, 768}, kScreen, Oversize::Shrink, {0, 0, 1024, 768}},
    {"past the right edge moves left", {900, 100, 1055, 220}, kScreen, Oversize::Shrink, {869, 100, 1024, 220}},
    {"past the bottom moves up", {100, 700, 255, 820}, kScreen, Oversize::Shrink, {100, 648, 255, 768}},
    {"past the left edge moves right", {-60, 100, 95, 220}, kScreen, Oversize::Shrink, {0, 100, 155, 220}},
    {"past the top moves down", {100, -30, 255, 90}, kScreen, Oversize::Shrink, {100, 0, 255, 120}},
    {"past the bottom right corner", {1000, 750, 1155, 870}, kScreen, Oversize::KeepSize, {869, 648, 1024, 768}},
    {"past the top left corner", {-10, -20, 145, 100}, kScreen, Oversize::KeepSize, {0, 0, 155, 120}},
    {"Large from the centre of 1280 x 1024", {562, 452, 1362, 1052}, {0, 0, 1280, 1024}, Oversize::Shrink,
     {480, 424, 1280, 1024}},
    {"saved partly off a 1280 x 1024 screen", {1200, 950, 1500, 1150}, {0, 0, 1280, 1024}, Oversize::Shrink,
     {980, 824, 1280, 1024}},
    {"too wide shrinks to the area", {-100, 10, 1200, 130}, kScreen, Oversize::Shrink, {0, 10, 1024, 130}},
    {"too tall shrinks to the area", {10, 500, 165, 1400}, kScreen, Oversize::Shrink, {10, 0, 165, 768}},
    {"a dialog too tall keeps its size at the top", {10, 300, 400, 1100}, kScreen, Oversize::KeepSize,
     {10, 0, 400, 800}},
    {"a dialog too wide keeps its size at the left", {300, 10, 1400, 300}, kScreen, Oversize::KeepSize,
     {0, 10, 1100, 300}},
    {"onto a monitor right of the first, below its taskbar", {2200, 10, 2400, 130}, kRightMonitor,
     Oversize::Shrink, {2104, 40, 2304, 160}},
    {"from far off a monitor to its nearest edge", {-5000, -5000, -4845, -4880}, kRightMonitor, Oversize::Shrink,
     {1024, 40, 1179, 160}},
    {"near the largest coordinates", {2147483000, 0, 2147483547, 100}, kScreen, Oversize::Shrink,
     {477, 0, 1024, 100}},
};

TEST(ScreenFit, EachWindowEndsWhollyInsideItsArea) {
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(c.what);
        const ScreenRect fitted = fitInside(c.window, c.area, c.oversize);
        EXPECT_EQ(fitted, c.expected);
        // A window kept larger than its area cannot lie inside it, so the rows that end 800 high
        // or 1100 wide skip this check and rest on the exact rectangle above.
        if (fitted.width() <= c.area.width() && fitted.height() <= c.area.height()) {
            EXPECT_TRUE(liesInside(fitted, c.area));
        }
    }
}

// A window is left where it is only while every edge lies within the area; one pixel past any edge moves it.
TEST(ScreenFit, InsideMeansEveryEdgeWithinTheArea) {
    // After the exact fit, the rows pass the right, left, top and bottom edge by one pixel. Two of
    // them change by shrinking and two by moving; either counts as not staying put.
    const struct {
        ScreenRect window;
        bool staysPut;
    } cases[] = {
        {{0, 0, 1024, 768}, true},
        {{0, 0, 1025, 768}, false},
        {{-1, 0, 100, 100}, false},
        {{0, -1, 100, 100}, false},
        {{0, 0, 100, 769}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fitInside(c.window, kScreen, Oversize::Shrink) == c.window, c.staysPut)
            << c.window.left << "," << c.window.top << "," << c.window.right << "," << c.window.bottom;
    }
}

struct PopupCase {
    const char* what;
    int32_t pointerX, pointerY;
    ScreenRect expected;
};

// The popup as the template makes it at 96 dpi: about 200 x 130 pixels.
constexpr int32_t kPopupWidth = 200;
constexpr int32_t kPopupHeight = 130;

// The pointer at 500, 400 less 50 gives 450, 350. At 1020, 760 that would be 970, 710, too far
// out, so the corner is held at 1024 - 200 = 824 and 768 - 130 = 638. The last row reaches 824,
// 638 without any holding back.
const PopupCase kPopupCases[] = {
    {"50 up and left where it fits", 500, 400, {450, 350, 650, 480}},
    {"at the top left corner", 10, 20, {0, 0, 200, 130}},
    {"at the bottom right corner", 1020, 760, {824, 638, 1024, 768}},
    {"at the right edge", 1000, 300, {824, 250, 1024, 380}},
    {"at the bottom edge", 300, 767, {250, 638, 450, 768}},
    {"just fitting at the bottom right", 874, 688, {824, 638, 1024, 768}},
};

TEST(ScreenFit, PopupStaysUpAndLeftOfThePointerWhereThatFits) {
    for (const PopupCase& c : kPopupCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(popupPlace(c.pointerX, c.pointerY, kPopupWidth, kPopupHeight, 50, kScreen), c.expected);
    }
}

}  // namespace
}  // namespace bix
