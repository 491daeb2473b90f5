// What the main window keeps besides its object (window_win32): the control it gives the focus back
// to, its dpi with the fonts and icons made at it, the display's state, its taskbar button and the
// screen reader's pending news.
#pragma once

#include <windows.h>

#include <atomic>

#include "display/renderer_win32.h"
#include "mainwindow/alarm_notice_win32.h"
#include "mainwindow/layout.h"
#include "mainwindow/taskbar_button_win32.h"
#include "platform/app_win32.h"
#include "platform/gdi_win32.h"

namespace bix {

struct MainWindowState {
    // The control of the main window that last had the keyboard focus (main thread only); it gets the
    // focus back when the window is active again after a dialog, the notice or the Quick Set popup.
    HWND focusedControl = nullptr;
    Font buttonFont;
    // The main window's dpi (main thread), and what it needs only while that differs from the system's:
    // its own icons, and fonts for the time boxes and the tooltips at its dpi.
    uint32_t dpi = kBaseDpi;
    Icon windowSmallIcon;
    Icon windowLargeIcon;
    Font boxFont;
    Font tooltipFont;
    // The registered message "TaskbarCreated", which a restarted shell sends every top-level window.
    UINT taskbarCreatedMessage = 0;

    // The display's state, drawn by the renderer; its top is also read by other threads when they ask
    // for a repaint.
    DisplayState display;
    std::atomic<int32_t> sharedDisplayTop{kControlStripHeight};

    // The count on the taskbar button, and the display's name changes not yet told to screen readers.
    TaskbarButton taskbarButton;
    std::atomic<uint32_t> pendingAnnouncements{0};
    // The tray notification of an alarm.
    AlarmNotice alarmNotice;
};

// The one main window's state.
MainWindowState& mainWindowState();

}  // namespace bix
