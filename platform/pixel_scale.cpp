// The scaling of pixel sizes by a display's dpi.
#include "platform/pixel_scale.h"

#include <limits>

namespace bix {
namespace {

constexpr uint32_t kSmallestDpi = 24;
constexpr uint32_t kLargestDpi = 2400;

// The product is formed in 64 bits, so it cannot overflow. Half the denominator goes onto the
// magnitude, which rounds both signs alike: 2 pixels at 120 dpi are 240 / 96 = 2.5, giving 3, and
// -2 gives -3. Results beyond int32_t are clamped.
int32_t mulDiv(int32_t value, uint32_t numerator, uint32_t denominator) {
    const int64_t product = int64_t{value} * numerator;
    const int64_t half = denominator / 2;
    const int64_t q = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    if (q > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (q < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(q);
}

}  // namespace

uint32_t usableDpi(uint32_t dpi) { return dpi < kSmallestDpi || dpi > kLargestDpi ? kBaseDpi : dpi; }

int32_t scalePixels(int32_t pixels, uint32_t dpi) { return mulDiv(pixels, usableDpi(dpi), kBaseDpi); }

// Not an exact inverse at low dpi: 1 pixel at 24 dpi scales to 0 and stays 0.
int32_t unscalePixels(int32_t pixels, uint32_t dpi) { return mulDiv(pixels, kBaseDpi, usableDpi(dpi)); }

}  // namespace bix
