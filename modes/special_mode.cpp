// The way out of the chess clock and Work-Rest.
#include "modes/special_mode.h"

#include "core/shown_views.h"

namespace bix {

void leaveSpecialMode(Core& core) {
    writeShared(core.rt.specialMode, kSpecialNone);
    keepSelectionShown(core);
    core.window.refreshControls();
    core.window.updateButtonCaptions();
}

}  // namespace bix
