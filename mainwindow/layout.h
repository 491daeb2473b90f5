// The main window's layout rules: the display area, the time boxes' places, which controls show, the view
// under a click, the full-screen limits and whether a saved placement can be restored. The sizes are
// those of a 96-dpi screen; the layout scales them to the window's dpi.
#pragma once

#include <cstdint>
#include <vector>

#include "core/settings_block.h"
#include "display/geometry.h"
#include "platform/pixel_scale.h"

namespace bix {

constexpr int32_t kWideDisplay = 210;  // from here on the days box has room
constexpr int32_t kBoxTop = 31;
constexpr int32_t kBoxHeight = 22;
constexpr int32_t kSpinWidth = 15;

struct ControlPlace {
    int id;
    int32_t x, y, width, height;
};

enum class DaysBox { Show, Hide, Keep };

struct Layout {
    DisplayGeometry geometry;
    bool placeBoxes = false;   // no box is touched in a special mode
    DaysBox days = DaysBox::Keep;
    std::vector<ControlPlace> places;  // boxes and up-downs, in creation order
};

struct LayoutInput {
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    uint32_t hideButtons = 0;
    uint32_t anyViewActive = 0;
    uint32_t specialMode = 0;
    uint32_t dpi = kBaseDpi;
};

// The height of the control strip (and of the special modes' header) at dpi.
int32_t controlStripHeight(uint32_t dpi);

Layout computeLayout(const LayoutInput& in);

// Which parts of the control strip refreshControls shows.
struct StripVisibility {
    bool strip = true;        // Start/Stop, Reset, the boxes and their up-downs
    bool extraButtons = true; // Options, About, Down/Up
};
StripVisibility stripVisibility(uint32_t specialMode, uint32_t hideButtons, uint32_t anyViewActive,
                                uint32_t lessButtons);

// The view under a click at (x, y) in client coordinates (taken as unsigned 16-bit values).
uint32_t viewAt(uint32_t lastViewIndex, uint32_t currentView, uint32_t x, uint32_t y, const DisplayGeometry& g);

struct FullScreenLimits {
    int32_t maxWidth, maxHeight, maxX, maxY;
    int32_t minTrackWidth, minTrackHeight, maxTrackWidth, maxTrackHeight;
};
// Covers the screen with the frame and the caption outside it; the caption height is the one at dpi.
FullScreenLimits fullScreenLimits(int32_t screenWidth, int32_t screenHeight, int32_t captionHeight,
                                  uint32_t dpi = kBaseDpi);

// A placement read from a settings file is restored only when it describes a real window; a zero or
// garbled record would otherwise make the window vanish.
bool placementUsable(const WindowPlacementRecord& p);

}  // namespace bix
