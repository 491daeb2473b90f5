// When the tray icon is there: by tray mode and window state.
#include <gtest/gtest.h>

#include "core/runtime_state.h"
#include "core/settings_block.h"
#include "mainwindow/tray.h"

namespace bix {
namespace {

// With kTrayIfMinimised the icon goes with kWindowInTray alone: a window in state kWindowMinimised
// still gets none.
TEST(TrayIcon, ShownByModeAndWindowState) {
    const struct {
        uint32_t mode, windowState;
        bool shown;
    } cases[] = {
        {kTrayNone, kWindowNormal, false},       {kTrayNone, kWindowMinimised, false},
        {kTrayNone, kWindowInTray, false},       {kTrayIfMinimised, kWindowNormal, false},
        {kTrayIfMinimised, kWindowMinimised, false}, {kTrayIfMinimised, kWindowInTray, true},
        {kTrayAlways, kWindowNormal, true},      {kTrayAlways, kWindowInTray, true},
        {3, kWindowInTray, false},  // not a mode the settings can hold after loading; no icon
    };
    for (const auto& c : cases) EXPECT_EQ(trayIconShown(c.mode, c.windowState), c.shown) << c.mode << "/" << c.windowState;
}

TEST(TrayIcon, AModalWindowOnShowTakesTheClick) {
    const struct {
        // A pointer to member lets one loop set a different flag on each pass.
        uint32_t RuntimeState::*flag;
        const char* name;
    } flags[] = {
        {&RuntimeState::optionsOpen, "the options sheet"},
        {&RuntimeState::aboutOpen, "the About box"},
        {&RuntimeState::promptOpen, "a dialog, the popup or a notice"},
    };
    // Relies on a default RuntimeState having all three flags at zero.
    RuntimeState none;
    EXPECT_FALSE(modalWindowOpen(none)) << "nothing open: the menu";
    for (const auto& f : flags) {
        // A fresh state for each flag, so a true result can come only from the flag under test.
        RuntimeState rt;
        rt.*f.flag = 1;
        EXPECT_TRUE(modalWindowOpen(rt)) << f.name;
        // A flag can hold more than 1, so modalWindowOpen has to test for nonzero; a comparison
        // with 1 would fail here.
        rt.*f.flag = 2;
        EXPECT_TRUE(modalWindowOpen(rt)) << f.name << " under another";
    }
}

}  // namespace
}  // namespace bix
