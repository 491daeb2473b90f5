// The way out of the chess clock and Work-Rest.
#include "modes/special_mode.h"

#include "core/count_engine.h"
#include "core/kept_aside.h"
#include "core/shown_views.h"
#include "modes/work_rest.h"

namespace bix {

void leaveSpecialMode(Core& core) {
    const uint32_t mode = readShared(core.rt.specialMode);
    writeShared(core.rt.specialMode, kSpecialNone);
    // A move delay still pending ends with the game; the active flag then tells what runs (none of the
    // clocks during a delay), so the timing thread rests and Hide Buttons shows the strip again.
    writeShared(core.rt.chessDelayDeadline, 0);
    if (isWorkRest(mode)) returnSecondView(core);
    // The user's own settings of the two clocks and the number of views come back.
    giveBackKeptAside(core);
    keepSelectionShown(core);
    updateActive(core);
    core.window.refreshControls();
}

}  // namespace bix
