// The notification-area icon of the main window: put back after a shell restart, and its mouse messages.
#include "mainwindow/tray_win32.h"

#include <shellapi.h>

#include "core/text.h"
#include "core/time_text.h"
#include "mainwindow/tray.h"
#include "platform/lazy_library_win32.h"
#include "platform/tray_icon_win32.h"
#include "resources/ids.h"

namespace bix {

void restoreTrayIcon(App& app, HWND window) {
    Core& core = *app.core;
    if (trayIconShown(readShared(core.settings.trayIconMode), readShared(core.rt.windowState))) {
        setTrayIcon(app, window, NIM_ADD, kProgramTitle);
    }
}

namespace {

bool isDialogOfOurs(HWND w) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    return pid == GetCurrentProcessId() && IsWindowVisible(w) && lstrcmpA(cls, "#32770") == 0;
}

BOOL CALLBACK findDialogOfOurs(HWND w, LPARAM found) {
    if (!isDialogOfOurs(w)) return TRUE;
    *reinterpret_cast<HWND*>(found) = w;
    return FALSE;
}

// The modal window to bring forward: the one last active over the main window, else the program's
// dialog nearest the top (a notice of an alarm thread may have no owner).
HWND openModalWindow(HWND window) {
    HWND popup = GetLastActivePopup(window);
    if (popup != nullptr && popup != window && isDialogOfOurs(popup)) return popup;
    HWND found = nullptr;
    EnumWindows(findDialogOfOurs, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The notification was clicked: the window back from the tray or from its button and in front, and the
// notice, when one is up, in front of it.
void bringForwardFromNotification(App& app, HWND window) {
    Core& core = *app.core;
    if (readShared(core.rt.windowState) == kWindowInTray) {
        writeShared(core.rt.windowState, kWindowNormal);
        if (readShared(core.settings.trayIconMode) != kTrayAlways) setTrayIcon(app, window, NIM_DELETE, nullptr);
        ShowWindow(window, SW_RESTORE);
    } else if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
    }
    SetForegroundWindow(window);
    if (modalWindowOpen(core.rt)) {
        if (HWND modal = openModalWindow(window)) SetForegroundWindow(modal);
    }
}

}  // namespace

bool bringModalWindowForward(HWND window) {
    HWND modal = openModalWindow(window);
    if (modal == nullptr) return false;
    SetForegroundWindow(modal);
    return true;
}

void trayCallback(App& app, HWND window, WPARAM iconId, LPARAM mouseMessage) {
    if (iconId != 0) return;
    Core& core = *app.core;
    char tip[128];
    trayTip(core, tip, sizeof tip);
    setTrayIcon(app, window, NIM_MODIFY, tip);

    const UINT mouse = static_cast<UINT>(mouseMessage);
    if (mouse == NIN_BALLOONUSERCLICK) {
        bringForwardFromNotification(app, window);
        return;
    }
    if ((mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN) && modalWindowOpen(core.rt)) {
        bringModalWindowForward(window);
        return;
    }

    switch (mouse) {
    case WM_LBUTTONDOWN:
        if (readShared(core.rt.windowState) == kWindowInTray) {
            writeShared(core.rt.windowState, kWindowNormal);
            if (readShared(core.settings.trayIconMode) != kTrayAlways) setTrayIcon(app, window, NIM_DELETE, nullptr);
            ShowWindow(window, SW_RESTORE);
            SetForegroundWindow(window);
        } else {
            ShowWindow(window, SW_HIDE);
            writeShared(core.rt.windowState, kWindowInTray);
        }
        break;
    case WM_RBUTTONDOWN:
        PostMessageA(window, WM_RBUTTONUP, 0, 0);
        break;
    default:
        break;
    }
}

}  // namespace bix
