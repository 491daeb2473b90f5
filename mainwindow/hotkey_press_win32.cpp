// A hotkey's press: its decision carried out on the main window.
#include "mainwindow/hotkey_press_win32.h"

#include <shellapi.h>

#include "hotkeys/hotkeys.h"
#include "mainwindow/commands.h"
#include "mainwindow/hotkey_press.h"
#include "mainwindow/tray_win32.h"
#include "platform/tray_icon_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

// Restored from the tray or from minimised and brought to the front, or minimised when it is in front
// already (into the tray, when the tray settings say so, as the minimise box does).
void showOrHide(App& app, HWND window) {
    Core& core = *app.core;
    const bool inTray = readShared(core.rt.windowState) == kWindowInTray;
    if (!inTray && IsWindowVisible(window) && !IsIconic(window) && GetForegroundWindow() == window) {
        ShowWindow(window, SW_MINIMIZE);
        return;
    }
    if (inTray) {
        writeShared(core.rt.windowState, kWindowNormal);
        if (readShared(core.settings.trayIconMode) != kTrayAlways) setTrayIcon(app, window, NIM_DELETE, nullptr);
    }
    ShowWindow(window, inTray || IsIconic(window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window);
}

// The modal window to the front. A window minimised to the taskbar hides the dialogs it owns: it is
// restored first, so that there is one to bring forward (one in the tray is left there, as the tray
// icon's click leaves it).
void showModal(App& app, HWND window) {
    const bool inTray = readShared(app.core->rt.windowState) == kWindowInTray;
    if (!inTray && IsIconic(window)) ShowWindow(window, SW_RESTORE);
    bringModalWindowForward(window);
}

}  // namespace

void onHotkey(App& app, HWND mainWindow, WindowActions& window, WPARAM id) {
    if (id < static_cast<WPARAM>(BIX_HOTKEY_FIRST) || id >= static_cast<WPARAM>(BIX_HOTKEY_FIRST) + kHotkeyCount) return;
    const auto action = static_cast<HotkeyAction>(id - static_cast<WPARAM>(BIX_HOTKEY_FIRST));
    const HotkeyDecision d = decideHotkey(action, hotkeyContext(*app.core));
    CommandContext context{*app.core, window};
    switch (d.effect) {
    case HotkeyEffect::Nothing:
        break;
    case HotkeyEffect::Command:
        // Carried out now, in the state it was decided in: a posted command could meet a dialog that a
        // command queued before it opens.
        dispatchCommand(context, d.command);
        break;
    case HotkeyEffect::ShowOrHide:
        showOrHide(app, mainWindow);
        break;
    case HotkeyEffect::ShowModal:
        showModal(app, mainWindow);
        break;
    case HotkeyEffect::QuickSet:
        runQuickSet(context);
        break;
    }
}

}  // namespace bix
