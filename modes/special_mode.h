// The way out of the chess clock and Work-Rest.
#pragma once

#include "core/core.h"

namespace bix {

// Back to normal mode at once, the clocks as they are: the control strip returns, the selection is on a
// shown view, the active flag tells whether a view runs, and view 1 is the user's own again after
// Work-Rest; the settings of views 0 and 1 and the number of views the mode took over are given back.
void leaveSpecialMode(Core& core);

}  // namespace bix
