// What the program holds when a hotkey arrives, as the hotkey rule (hotkeys/hotkeys) reads it.
#pragma once

#include "core/core.h"
#include "hotkeys/hotkeys.h"

namespace bix {

// The mode, the views and whether a modal window is open, by the same rule as the tray icon's click.
HotkeyContext hotkeyContext(Core& core);

}  // namespace bix
