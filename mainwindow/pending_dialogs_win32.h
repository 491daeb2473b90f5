// The dialogs that the main window opens but that are not built yet: the options sheet and the Quick Set
// popup. Each entry point returns at once.
#pragma once

#include <cstdint>

#include "mainwindow/shell_win32.h"

namespace bix {

void openOptionsSheet(Shell& s);
// Returns the popup's result as the prompt would: a preset button 1201..1212, or 2 for Cancel.
uint32_t openQuickSetPopup(Shell& s);

}  // namespace bix
