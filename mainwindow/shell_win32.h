// The Win32 shell's one record of handles and window state, and the way other threads get the main
// thread to act on its windows.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "core/core.h"
#include "display/digit_size.h"
#include "hotkeys/hotkeys.h"
#include "mainwindow/commands.h"
#include "mainwindow/layout.h"
#include "mainwindow/taskbar_button_win32.h"
#include "platform/gdi_win32.h"

namespace bix {

constexpr const char* kWindowClass = "ZuvUvav";
constexpr const char* kProgramTitle = "Bix 1.55";
constexpr UINT kRunOnMainThread = WM_APP + 1;  // wParam: a MainThreadJob

struct Shell {
    Core* core = nullptr;
    WindowActions* window = nullptr;  // the main window's side of the rules and commands: core->window
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    DWORD mainThreadId = 0;
    HWND tooltip = nullptr;
    // The control of the main window that last had the keyboard focus (main thread only); it gets the
    // focus back when the window is active again after a dialog, the notice or the Quick Set popup.
    HWND focusedControl = nullptr;
    HICON smallIcon = nullptr;  // the class's and the tray's, at the system's dpi
    HICON largeIcon = nullptr;
    Font buttonFont;
    // The main window's dpi (main thread), and what it needs only while that differs from the system's:
    // its own icons, and fonts for the time boxes and the tooltips at its dpi.
    uint32_t dpi = kBaseDpi;
    Icon windowSmallIcon;
    Icon windowLargeIcon;
    Font boxFont;
    Font tooltipFont;
    HANDLE startSignal = nullptr;
    // The registered message "TaskbarCreated", which a restarted shell sends every top-level window.
    UINT taskbarCreatedMessage = 0;
    HANDLE activitySignal = nullptr;  // auto-reset: a start wakes the idle timing thread
    std::string systemDescription;

    // Layout, written by layoutControls on the main thread; the display's top is also read by other
    // threads when they ask for a repaint.
    DisplayGeometry geometry;
    std::atomic<int32_t> sharedDisplayTop{kControlStripHeight};
    Rect drawRect;
    Rect headerRect;
    Bitmap displayBitmap;  // cached until the next size change
    Bitmap headerBitmap;
    FontCache fonts;  // the renderer's, main thread only

    // The count on the taskbar button, and the display's name changes not yet told to screen readers.
    TaskbarButton taskbarButton;
    std::atomic<uint32_t> pendingAnnouncements{0};
    HotkeyState hotkeys;  // main thread only
};

Shell& shell();

using MainThreadJob = void (*)(Shell&);
// Runs job on the main thread and returns when it is done: at once on the main thread, otherwise by a
// message sent to the main window (the window system serialises it with everything else there).
void runOnMainThread(Shell& s, MainThreadJob job);

}  // namespace bix
