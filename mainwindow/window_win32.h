// The main window on Win32: one object bound to its window as the window is created. It handles the
// window's messages, serves the rules and the commands (the notifications from any thread and the
// commands' own actions: sizes, styles, the dialogs), and owns what the window keeps: its dpi with the
// fonts and icons made at it, the display's state, the control that gets the focus back, the taskbar
// button, the screen reader's pending news, the alarm's tray notification, the hotkeys, the system
// menu's cache and the media window.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "display/renderer_win32.h"
#include "hotkeys/hotkeys_win32.h"
#include "mainwindow/alarm_notice_win32.h"
#include "mainwindow/commands.h"
#include "mainwindow/layout.h"
#include "mainwindow/taskbar_button_win32.h"
#include "platform/app_win32.h"
#include "platform/base_window_win32.h"
#include "platform/gdi_win32.h"
#include "platform/media_win32.h"

namespace bix {

class Win32Window : public WindowActions, public BaseWindow {
public:
    explicit Win32Window(App& app) : app_(app) {}

    // The window class, whose procedure hands each message to the window's object.
    [[nodiscard]] bool registerClass();
    // Main thread, at start-up: the registered message "TaskbarCreated", which a restarted shell sends
    // every top-level window.
    void useTaskbarCreatedMessage(UINT message) { taskbarCreatedMessage_ = message; }

    App& application() const { return app_; }
    MediaWindow& mediaWindow() { return media_; }
    Hotkeys& hotkeys() { return hotkeys_; }
    uint32_t dpi() const { return dpi_; }

    // Main thread, from the message loop: the control of the window that has the focus now, noted before
    // each message is handled.
    void noteFocusedControl(HWND focus);
    // Main thread, when the message loop ends.
    void releaseDisplay() { releaseDisplayBitmaps(display_); }

    // Any thread; calls that need the main thread are handed over to it.
    void postCommand(uint32_t id) override;
    uint32_t readTimeBox(TimeBox box) override;
    void writeTimeBox(TimeBox box, uint32_t value) override;
    void setWindowTitle(const char* text) override;
    void invalidateDisplay() override;
    void invalidateWindow(Background background) override;
    void updateButtonCaptions() override;
    void refreshControls() override;
    void rebuildSystemMenu() override;
    void minimiseMainWindow() override;
    bool readWindowPlacement(WindowPlacementRecord& placement) override;
    void showTaskbarProgress(const TaskbarProgress& progress) override;
    void announceDisplayChange(uint32_t changedViews) override;
    void requestAwake(AwakeRequest request) override;
    void setWakeTimer(const WakeTimer& timer) override;
    WindowSight windowSight() override;
    void showAlarmNotification(const AlarmNotification& notification) override;
    void withdrawAlarmNotification() override;

    // The main thread, from a command.
    const DisplayGeometry& geometry() override;
    void showNormalAndResize(int32_t width, int32_t height) override;
    void restoreWindow() override;
    void maximiseWindow() override;
    void setOnTop(uint32_t onTop) override;
    void setTranslucent(bool translucent, uint32_t alpha) override;
    void destroyMainWindow() override;
    void enableTimeBoxes(bool enable) override;
    void playMediaFile() override;
    void stopMediaFile() override;
    void openOptionsSheet() override;
    void openAboutBox() override;
    void openChessOptions() override;
    void openWorkRestOptions() override;
    uint32_t openQuickSet() override;
    void postKeyboardClick(bool right) override;

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // What the notifications above do once they are on the main thread.
    void showButtonCaptions();
    void showControls();
    void buildSystemMenu();
    void applyTaskbarButton();
    void applyAlarmNotice();
    void tellDisplayChanges();

    // The messages' handlers (main_window_win32.cpp).
    // False when the window must not be made (the timing thread could not start).
    bool onCreate();
    void onSize(WPARAM sizeType);
    void onDpiChanged(WPARAM dpis, const RECT& suggested);
    void onEnd(bool sessionEnding);
    bool onActivate(WPARAM wParam);
    bool onEraseBackground(HDC dc);
    void onMinMaxInfo(MINMAXINFO& info) const;
    void onSystemCommand(WPARAM command, LPARAM lParam);
    bool onCommand(WPARAM wParam);
    void onLeftClick(LPARAM position);
    // The controls placed for the client area's size (refreshControls from other threads).
    void layoutControls();
    void setButtonFont();
    void setDpiFonts();
    void setWindowIcons();

    App& app_;
    MediaWindow media_;
    Hotkeys hotkeys_;
    // The caption the system menu was last built with; an identical menu is not built again, so an open
    // system menu is not pulled away under the pointer (main thread only).
    std::string systemMenuCaption_;
    bool systemMenuBuilt_ = false;

    // The control of the window that last had the keyboard focus (main thread only); it gets the focus
    // back when the window is active again after a dialog, the notice or the Quick Set popup.
    HWND focusedControl_ = nullptr;
    Font buttonFont_;
    // The window's dpi (main thread), and what it needs only while that differs from the system's: its
    // own icons, and fonts for the time boxes and the tooltips at its dpi.
    uint32_t dpi_ = kBaseDpi;
    Icon windowSmallIcon_;
    Icon windowLargeIcon_;
    Font boxFont_;
    Font tooltipFont_;
    UINT taskbarCreatedMessage_ = 0;

    // The display's state, drawn by the renderer; its top is also read by other threads when they ask
    // for a repaint.
    DisplayState display_;
    std::atomic<int32_t> sharedDisplayTop_{kControlStripHeight};

    // The count on the taskbar button, and the display's name changes not yet told to screen readers.
    TaskbarButton taskbarButton_;
    std::atomic<uint32_t> pendingAnnouncements_{0};
    // The tray notification of an alarm.
    AlarmNotice alarmNotice_;
};

}  // namespace bix
