// The rectangles of monitors and windows for the fitting rule, and the moves it asks for.
#include "platform/screen_fit_win32.h"

namespace bix {
namespace {

ScreenRect workAreaOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor != nullptr && GetMonitorInfoA(monitor, &info)) return toScreenRect(info.rcWork);
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return toScreenRect(area);
}

// Workspace coordinates start at the top left of the primary monitor's work area; screen coordinates at
// that monitor's top left. They differ when the taskbar is at the top or the left.
POINT workspaceOrigin() {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) return {0, 0};
    return {info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top};
}

}  // namespace

ScreenRect toScreenRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

ScreenRect workAreaNear(const RECT& r) { return workAreaOf(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST)); }
ScreenRect workAreaNear(POINT p) { return workAreaOf(MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST)); }

void keepOnScreen(HWND window, Oversize oversize) {
    RECT r{};
    if (window == nullptr || !GetWindowRect(window, &r)) return;
    const ScreenRect now = toScreenRect(r);
    const ScreenRect fitted = fitInside(now, workAreaNear(r), oversize);
    if (fitted == now) return;
    const UINT sizeFlag = fitted.width() == now.width() && fitted.height() == now.height() ? SWP_NOSIZE : 0;
    SetWindowPos(window, nullptr, fitted.left, fitted.top, fitted.width(), fitted.height(),
                 sizeFlag | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool fitSavedPlacement(RECT& normal) {
    const POINT origin = workspaceOrigin();
    RECT screen = normal;
    OffsetRect(&screen, origin.x, origin.y);
    if (MonitorFromRect(&screen, MONITOR_DEFAULTTONULL) == nullptr) return false;
    const ScreenRect fitted = fitInside(toScreenRect(screen), workAreaNear(screen), Oversize::Shrink);
    normal = {fitted.left - origin.x, fitted.top - origin.y, fitted.right - origin.x, fitted.bottom - origin.y};
    return true;
}

}  // namespace bix
