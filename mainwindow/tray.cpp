// The tray icon's one rule, kept apart from the Shell_NotifyIcon calls so it is tested natively.
#include "mainwindow/tray.h"

#include "core/runtime_state.h"
#include "core/settings_block.h"
#include "core/shared.h"

namespace bix {

bool trayIconShown(uint32_t trayIconMode, uint32_t windowState) {
    return trayIconMode == kTrayAlways || (trayIconMode == kTrayIfMinimised && windowState == kWindowInTray);
}

bool modalWindowOpen(const RuntimeState& rt) {
    return readShared(rt.optionsOpen) != 0 || readShared(rt.aboutOpen) != 0 || readShared(rt.promptOpen) != 0;
}

}  // namespace bix
