// The state a hotkey is decided in, read from the core.
#include "mainwindow/hotkey_press.h"

#include "mainwindow/tray.h"

namespace bix {

HotkeyContext hotkeyContext(Core& core) {
    const SettingsBlock& s = core.settings;
    HotkeyContext c;
    c.specialMode = readShared(core.rt.specialMode);
    c.lastViewIndex = core.lastViewIndex();
    c.mutEx = readShared(s.mutEx) != 0;
    c.series = readShared(s.series) != 0;
    c.randomOn = readShared(core.rt.randomOn) != 0;
    c.selectedState = core.selectedViewState();
    c.modalOpen = modalWindowOpen(core.rt);
    return c;
}

}  // namespace bix
