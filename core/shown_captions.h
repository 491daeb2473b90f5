// The captions the main window shows of the selected view (the Start/Stop and direction buttons, the
// system menu's Start/Stop entry), and what the window last showed or was told to show of them, so that
// a caller on any thread announces a change once and a repeat not at all: from another thread every
// announcement is a round trip to the main thread, and the timing thread asks at every tick.
#pragma once

#include <cstdint>
#include <mutex>

#include "core/lock.h"

namespace bix {

struct Core;

struct ButtonCaptions {
    uint32_t view = 0;
    const char* startStop = nullptr;  // null: not known to be shown
    const char* direction = nullptr;
};

class ShownCaptions {
public:
    // Any thread, after a change that may alter them: true when the window is to be told, and from then
    // on they count as told. In a special mode the buttons keep their captions and nothing is told.
    bool buttonsChanged(Core& core);
    bool systemMenuChanged(Core& core);

    // The main thread, as the window shows them: the captions worked out now and noted as shown, in one
    // step, so that a change made meanwhile is told again. False in a special mode: nothing is shown,
    // and the next change is told.
    bool showButtons(Core& core, ButtonCaptions& shown);
    const char* showSystemMenu(Core& core);
    // The menu could not be built: the next change is told.
    void systemMenuNotShown();

private:
    // Held for the comparison alone: never with the bookkeeping lock, never across a window call.
    Lock mutex_;
    ButtonCaptions buttons_;
    const char* systemMenu_ = nullptr;
};

}  // namespace bix
