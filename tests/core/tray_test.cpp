// When the tray icon is there: by tray mode and window state.
#include <gtest/gtest.h>

#include "core/runtime_state.h"
#include "core/settings_block.h"
#include "mainwindow/tray.h"

namespace bix {
namespace {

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

}  // namespace
}  // namespace bix
