// The selection kept among the shown views.
#include "core/shown_views.h"

namespace bix {

bool keepSelectionShown(Core& core) {
    const uint32_t last = core.lastViewIndex();
    if (readShared(core.rt.selectedView) <= last) return false;
    writeShared(core.rt.selectedView, last);
    return true;
}

}  // namespace bix
