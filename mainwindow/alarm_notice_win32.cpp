// The alarm's tray notification, the main window's sight, and the way back from a click.
#include "mainwindow/alarm_notice_win32.h"

#include "core/alarm_watch.h"
#include "mainwindow/tray.h"
#include "platform/tray_icon_win32.h"

namespace bix {
namespace {

bool trayIconWanted(const Core& core) {
    return trayIconShown(readShared(core.settings.trayIconMode), readShared(core.rt.windowState));
}

ScreenBox boxOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

bool isTopMost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Each failed query, or no foreground window at all, answers false, so the window then counts as
// not covered.
bool coveredByAnotherProgram(HWND window) {
    HWND front = GetForegroundWindow();
    if (front == nullptr) return false;
    DWORD process = 0;
    GetWindowThreadProcessId(front, &process);
    MONITORINFO monitor{};
    // GetMonitorInfo fails unless cbSize is filled in first.
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return false;
    RECT frontRect{};
    if (!GetWindowRect(front, &frontRect)) return false;
    return coveredByFullScreen(boxOf(frontRect), boxOf(monitor.rcMonitor), process == GetCurrentProcessId(),
                               isTopMost(window) && !isTopMost(front));
}

}  // namespace

// Only stores the request; a later call before the next apply replaces it, so just the newest is
// acted on.
void AlarmNotice::want(const std::optional<AlarmNotification>& notification) {
    std::lock_guard lock(mutex_);
    wanted_ = notification;
}

void AlarmNotice::apply(const App& app, HWND window) {
    std::optional<AlarmNotification> wanted;
    {
        // Copied under the lock, so that the tray calls below run without holding up a thread in
        // want.
        std::lock_guard lock(mutex_);
        wanted = wanted_;
    }
    if (wanted) {
        if (shown_ && shownNotification_ == wanted) return;
        const bool add = !trayIconWanted(*app.core) && !addedIcon_;
        showTrayNotification(app, window, wanted->title, wanted->text, add);
        // Stays true when one notification replaces another: the second passes add as false, yet
        // the icon is still known to be borrowed.
        addedIcon_ = addedIcon_ || add;
        shownNotification_ = wanted;
        shown_ = true;
    } else if (shown_) {
        // If the tray icon has become wanted in its own right since it was added, it must outlive
        // the notification, so removal is not asked for.
        withdrawTrayNotification(window, addedIcon_ && !trayIconWanted(*app.core));
        addedIcon_ = false;
        shownNotification_.reset();
        shown_ = false;
    }
}

WindowSight sightOf(const Core& core, HWND window) {
    if (window == nullptr) return WindowSight::Visible;
    // Tested before IsIconic, so a window that is both hidden and minimised counts as in the tray.
    if (readShared(core.rt.windowState) == kWindowInTray || !IsWindowVisible(window)) return WindowSight::InTray;
    if (IsIconic(window)) return WindowSight::Minimised;
    if (coveredByAnotherProgram(window)) return WindowSight::CoveredByFullScreen;
    return WindowSight::Visible;
}

}  // namespace bix
