// When the notification-area icon is there, by tray mode and window state.
#pragma once

#include <cstdint>

namespace bix {

// "Always" shows it from window creation on; "If Minimised" only while the window is hidden in the tray.
bool trayIconShown(uint32_t trayIconMode, uint32_t windowState);

}  // namespace bix
