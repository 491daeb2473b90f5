// The selection kept among the shown views.
#pragma once

#include "core/core.h"

namespace bix {

// Whenever fewer views are shown, a selection beyond the last shown view moves to the last one shown
// (view 0 when one is left): Start/Stop, Reset, the keys and the popup act on the selected view, and a
// view that is not shown is never ticked. Returns whether the selection moved.
bool keepSelectionShown(Core& core);

}  // namespace bix
