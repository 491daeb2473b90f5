// Fitting a window into a work area, one axis at a time.
#include "platform/screen_fit.h"

namespace bix {
namespace {

struct Span {
    int32_t start, length;
};

// A span moved as little as needed into [low, high); one longer than that is shrunk or starts at low.
Span fitSpan(Span s, int32_t low, int32_t high, Oversize oversize) {
    const int32_t room = high - low;
    if (s.length > room) return {low, oversize == Oversize::Shrink ? room : s.length};
    // 64-bit: a garbled saved start near the ends of the range must not wrap.
    const int64_t end = int64_t{s.start} + s.length;
    if (end > high) return {high - s.length, s.length};
    if (s.start < low) return {low, s.length};
    return s;
}

}  // namespace

ScreenRect fitInside(const ScreenRect& window, const ScreenRect& area, Oversize oversize) {
    const Span x = fitSpan({window.left, window.width()}, area.left, area.right, oversize);
    const Span y = fitSpan({window.top, window.height()}, area.top, area.bottom, oversize);
    return {x.start, y.start, x.start + x.length, y.start + y.length};
}

ScreenRect popupPlace(int32_t pointerX, int32_t pointerY, int32_t width, int32_t height, int32_t offset,
                      const ScreenRect& area) {
    const int32_t left = pointerX - offset;
    const int32_t top = pointerY - offset;
    return fitInside({left, top, left + width, top + height}, area, Oversize::KeepSize);
}

}  // namespace bix
