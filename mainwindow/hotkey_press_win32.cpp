// A hotkey's press: its decision carried out on the main window.
#include "mainwindow/hotkey_press_win32.h"

#include <shellapi.h>

#include "hotkeys/hotkeys.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_window_state_win32.h"
#include "platform/tray_icon_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

// Restored from the tray or from minimised and brought to the front, or minimised when it is in front
// already (into the tray, when the tray settings say so, as the minimise box does).
void showOrHide(App& s) {
    Core& core = *s.core;
    HWND window = s.mainWindow;
    const bool inTray = readShared(core.rt.windowState) == kWindowInTray;
    if (!inTray && IsWindowVisible(window) && !IsIconic(window) && GetForegroundWindow() == window) {
        ShowWindow(window, SW_MINIMIZE);
        return;
    }
    if (inTray) {
        writeShared(core.rt.windowState, kWindowNormal);
        if (readShared(core.settings.trayIconMode) != kTrayAlways) setTrayIcon(s, NIM_DELETE, nullptr);
    }
    ShowWindow(window, inTray || IsIconic(window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window);
}

}  // namespace

void onHotkey(App& s, WindowActions& window, WPARAM id) {
    if (id < static_cast<WPARAM>(BIX_HOTKEY_FIRST) || id >= static_cast<WPARAM>(BIX_HOTKEY_FIRST) + kHotkeyCount) return;
    const auto action = static_cast<HotkeyAction>(id - static_cast<WPARAM>(BIX_HOTKEY_FIRST));
    const HotkeyDecision d = decideHotkey(action, hotkeyContext(*s.core));
    switch (d.effect) {
    case HotkeyEffect::Nothing:
        break;
    case HotkeyEffect::Post:
        window.postCommand(d.command);
        break;
    case HotkeyEffect::ShowOrHide:
        showOrHide(s);
        break;
    case HotkeyEffect::QuickSet: {
        CommandContext context{*s.core, window};
        runQuickSet(context);
        break;
    }
    }
}

}  // namespace bix
