// The main window's layout rules.
#include "mainwindow/layout.h"

#include "core/runtime_state.h"
#include "resources/ids.h"

namespace bix {
namespace {

constexpr int32_t kMaximumBoxStep = 95;
constexpr int32_t kMinimumBoxStep = 40;
constexpr int32_t kLargestWindowSide = 100000;
constexpr int32_t kFirstBoxX = 4;
constexpr int32_t kBoxBesideSpin = 15;  // the box's width is the step less this
constexpr int32_t kSpinOverlap = 2;
constexpr int32_t kSpinStep = 16;
constexpr int32_t kFullScreenFrame = 7;
constexpr int32_t kLargestTrack = 5000;

bool stripHidden(uint32_t hideButtons, uint32_t anyViewActive) { return hideButtons != 0 && anyViewActive != 0; }

}  // namespace

int32_t controlStripHeight(uint32_t dpi) { return scalePixels(kControlStripHeight, dpi); }

Layout computeLayout(const LayoutInput& in) {
    Layout out;
    auto px = [&](int32_t pixels) { return scalePixels(pixels, in.dpi); };
    const bool hidden = stripHidden(in.hideButtons, in.anyViewActive);
    out.geometry.displayTop = hidden && !isSpecial(in.specialMode) ? 0 : controlStripHeight(in.dpi);
    out.geometry.displayWidth = in.clientWidth;
    out.geometry.displayHeight = in.clientHeight - out.geometry.displayTop;
    if (isSpecial(in.specialMode)) return out;

    out.placeBoxes = true;
    const int32_t width = out.geometry.displayWidth;
    const bool wide = width > px(kWideDisplay);
    int32_t w = wide ? width / 4 : width / 3;
    if (w > px(kMaximumBoxStep)) w = px(kMaximumBoxStep);
    if (w < px(kMinimumBoxStep)) w = px(kMinimumBoxStep);
    const int32_t boxWidth = w - px(kBoxBesideSpin);
    int32_t x = px(kFirstBoxX);
    auto place = [&](int box, int spin) {
        out.places.push_back({box, x, px(kBoxTop), boxWidth, px(kBoxHeight)});
        x += boxWidth - px(kSpinOverlap);
        out.places.push_back({spin, x, px(kBoxTop), px(kSpinWidth), px(kBoxHeight)});
        x += px(kSpinStep);
    };
    if (wide) {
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
    x &= 0xFFFF;
    y &= 0xFFFF;
    const int64_t sx = x;
    const int64_t sy = y;
    const int64_t w = g.displayWidth;
    switch (lastViewIndex) {
    case 1:
        return sx < w / 2 ? 0 : 1;
    case 2: {
        const int64_t t = w / 3;
        return sx < t ? 0 : (sx < 2 * t ? 1 : 2);
    }
    case 3: {
        const uint32_t column = sx < w / 2 ? 0 : 1;
        const bool lower = sy > g.displayHeight / 2 + g.displayTop;
        return column + (lower ? 2 : 0);
    }
    default:
        return currentView;
    }
}

FullScreenLimits fullScreenLimits(int32_t screenWidth, int32_t screenHeight, int32_t captionHeight, uint32_t dpi) {
    const int32_t frame = scalePixels(kFullScreenFrame, dpi);
    const int32_t track = scalePixels(kLargestTrack, dpi);
    return {screenWidth + 2 * frame, screenHeight + captionHeight + 2 * frame, -frame, -(captionHeight + frame),
            0, 0, track, track};
}

bool placementUsable(const WindowPlacementRecord& p) {
    if (p.length != sizeof(WindowPlacementRecord)) return false;
    const int64_t width = int64_t{p.normalRight} - p.normalLeft;
    const int64_t height = int64_t{p.normalBottom} - p.normalTop;
    return width > 0 && height > 0 && width < kLargestWindowSide && height < kLargestWindowSide;
}

}  // namespace bix
