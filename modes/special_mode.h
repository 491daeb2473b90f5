// The way out of the chess clock and Work-Rest.
#pragma once

#include "core/core.h"

namespace bix {

// Back to normal mode at once, the clocks as they are: the control strip returns, the selection is on a
// shown view and the active flag tells whether a view runs.
void leaveSpecialMode(Core& core);

}  // namespace bix
