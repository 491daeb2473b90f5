// A rectangle in pixels, as the display, the notice and the text fitting measure them.
#pragma once

#include <cstdint>

namespace bix {

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const Rect&) const = default;
};

}  // namespace bix
