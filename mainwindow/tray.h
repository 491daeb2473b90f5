// When the notification-area icon is there, by tray mode and window state.
#pragma once

#include <cstdint>

namespace bix {

// "Always" shows it from window creation on; "If Minimised" only while the window is hidden in the tray.
bool trayIconShown(uint32_t trayIconMode, uint32_t windowState);

struct RuntimeState;
// One of the program's modal windows is on show (the options sheet, a chess or Work-Rest dialog, the
// About box, the Quick Set popup, a notice): a click on the icon brings it to the front instead of
// opening the menu or hiding the window under it.
bool modalWindowOpen(const RuntimeState& rt);

}  // namespace bix
