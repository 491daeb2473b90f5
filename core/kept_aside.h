// The user's own settings of views 0 and 1 and the number of views, kept aside while the chess clock or
// Work-Rest uses those views in its own way: given back when the mode ends, and saved in its place
// meanwhile, so neither a game nor a closing in the middle of one loses them.
#pragma once

#include "core/core.h"

namespace bix {

// At a mode's start; a second call before the mode is left keeps the first values. The chess clock
// also takes over the number of views (Work-Rest shows one view and leaves it so).
enum class KeepViewCount { No, Yes };
void keepAside(Core& core, KeepViewCount viewCount);
// At the mode's end: the settings and the number of views come back, and a stopped view whose set time
// or direction the mode changed stands at its own time again.
void giveBackKeptAside(Core& core);
// The same values written into a copy of the block that is about to be saved.
void putKeptAside(const Core& core, SettingsBlock& saved);

}  // namespace bix
