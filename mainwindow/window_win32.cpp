// The main window on Win32: the notifications the rules send from any thread, and the commands' own
// actions on the main thread.
#include "mainwindow/window_win32.h"

#include <cstring>
#include <string>

#include "dialogs/about_win32.h"
#include "dialogs/chess_dialog_win32.h"
#include "dialogs/options_sheet_win32.h"
#include "dialogs/work_rest_dialog_win32.h"
#include "mainwindow/display_accessible_win32.h"
#include "mainwindow/layout.h"
#include "mainwindow/main_window_state_win32.h"
#include "mainwindow/main_window_win32.h"
#include "mainwindow/menus.h"
#include "mainwindow/menus_win32.h"
#include "mainwindow/time_boxes.h"
#include "platform/controls_win32.h"
#include "platform/power_win32.h"
#include "platform/screen_fit_win32.h"
#include "platform/window_effects_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

int boxId(TimeBox box) {
    switch (box) {
    case TimeBox::Days: return IDC_DAYS;
    case TimeBox::Hours: return IDC_HOURS;
    case TimeBox::Minutes: return IDC_MINUTES;
    default: return IDC_SECONDS;
    }
}

// A notification's work, run on the main thread by the window's own object; nothing to do while the
// window does not exist yet.
template <void (Win32Window::*work)()>
void onMainThread(App& s) {
    if (Win32Window* window = Win32Window::of(s.mainWindow); window != nullptr) (window->*work)();
}

}  // namespace

Win32Window* Win32Window::of(HWND window) {
    return window != nullptr ? reinterpret_cast<Win32Window*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

void Win32Window::bind(HWND window, const CREATESTRUCTA& creation) {
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation.lpCreateParams));
}

void Win32Window::postCommand(uint32_t id) { PostMessageA(s_.mainWindow, WM_COMMAND, id, 0); }

uint32_t Win32Window::readTimeBox(TimeBox box) {
    // GetDlgItemInt refuses a number beyond 32 bits, and the box would count as empty; the text is read
    // whole and saturated instead.
    HWND control = GetDlgItem(s_.mainWindow, boxId(box));
    const int length = control != nullptr ? GetWindowTextLengthA(control) : 0;
    if (length <= 0) return 0;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(control, text.data(), length + 1)));
    return timeBoxValue(text);
}

void Win32Window::writeTimeBox(TimeBox box, uint32_t value) { SetDlgItemInt(s_.mainWindow, boxId(box), value, FALSE); }

void Win32Window::setWindowTitle(const char* text) { SetWindowTextA(s_.mainWindow, text); }

void Win32Window::invalidateDisplay() {
    MainWindowState& w = mainWindowState();
    RECT area{};
    GetClientRect(s_.mainWindow, &area);
    area.top = w.sharedDisplayTop;
    InvalidateRect(s_.mainWindow, &area, FALSE);
}

void Win32Window::invalidateWindow(Background background) {
    InvalidateRect(s_.mainWindow, nullptr, background == Background::Erase ? TRUE : FALSE);
}

void Win32Window::updateButtonCaptions() { runOnMainThread(s_, onMainThread<&Win32Window::showButtonCaptions>); }
void Win32Window::refreshControls() { runOnMainThread(s_, onMainThread<&Win32Window::showControls>); }
void Win32Window::rebuildSystemMenu() { runOnMainThread(s_, onMainThread<&Win32Window::buildSystemMenu>); }

void Win32Window::showButtonCaptions() {
    ButtonCaptions shown;
    if (!s_.core->captions.showButtons(*s_.core, shown)) return;  // a special mode leaves them alone
    setControlText(s_.mainWindow, IDC_START_STOP, shown.startStop);
    setControlText(s_.mainWindow, IDC_DIRECTION, shown.direction);
}

void Win32Window::showControls() {
    Core& core = *s_.core;
    HWND window = s_.mainWindow;
    const uint32_t specialMode = readShared(core.rt.specialMode);
    const StripVisibility v = stripVisibility(specialMode, readShared(core.settings.hideButtons),
                                              readShared(core.rt.anyViewActive), readShared(core.settings.lessButtons));
    for (int id : {IDC_HOURS_SPIN, IDC_MINUTES_SPIN, IDC_SECONDS_SPIN, IDC_DAYS_SPIN, IDC_START_STOP, IDC_HOURS,
                   IDC_MINUTES, IDC_SECONDS, IDC_RESET, IDC_DAYS}) {
        showControl(window, id, v.strip ? SW_SHOW : SW_HIDE);
    }
    for (int id : {IDC_OPTIONS, IDC_ABOUT, IDC_DIRECTION}) showControl(window, id, v.extraButtons ? SW_SHOW : SW_HIDE);
    layoutControls(s_);
    if (!isSpecial(specialMode)) InvalidateRect(window, nullptr, TRUE);
}

void Win32Window::buildSystemMenu() {
    const char* shown = s_.core->captions.showSystemMenu(*s_.core);
    const std::string caption = shown;
    if (systemMenuBuilt_ && caption == systemMenuCaption_) return;
    GetSystemMenu(s_.mainWindow, TRUE);
    HMENU menu = GetSystemMenu(s_.mainWindow, FALSE);
    if (menu == nullptr) {
        s_.core->captions.systemMenuNotShown();
        return;
    }
    appendMenuEntries(menu, systemMenuAdditions(shown));
    systemMenuCaption_ = caption;
    systemMenuBuilt_ = true;
}

void Win32Window::minimiseMainWindow() {
    if (GetCurrentThreadId() == s_.mainThreadId) ShowWindow(s_.mainWindow, SW_MINIMIZE);
    else ShowWindowAsync(s_.mainWindow, SW_MINIMIZE);
}

bool Win32Window::readWindowPlacement(WindowPlacementRecord& placement) {
    HWND window = s_.mainWindow;
    if (window == nullptr) return false;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (!GetWindowPlacement(window, &wp)) return false;
    std::memcpy(&placement, &wp, sizeof placement);
    return true;
}

void Win32Window::showTaskbarProgress(const TaskbarProgress& progress) { mainWindowState().taskbarButton.show(s_, progress); }
void Win32Window::announceDisplayChange(uint32_t changedViews) { announceDisplay(s_, changedViews); }

void Win32Window::requestAwake(AwakeRequest request) {
    powerRequests().wantAwake(request);
    runOnMainThread(s_, [](App&) { powerRequests().apply(); });
}

void Win32Window::setWakeTimer(const WakeTimer& timer) {
    powerRequests().wantWakeTimer(timer);
    runOnMainThread(s_, [](App&) { powerRequests().apply(); });
}

WindowSight Win32Window::windowSight() { return sightOf(s_); }

void Win32Window::showAlarmNotification(const AlarmNotification& notification) {
    mainWindowState().alarmNotice.want(notification);
    runOnMainThread(s_, [](App& s) { mainWindowState().alarmNotice.apply(s); });
}

void Win32Window::withdrawAlarmNotification() {
    mainWindowState().alarmNotice.want(std::nullopt);
    runOnMainThread(s_, [](App& s) { mainWindowState().alarmNotice.apply(s); });
}

const DisplayGeometry& Win32Window::geometry() { return mainWindowState().display.geometry; }

void Win32Window::showNormalAndResize(int32_t width, int32_t height) {
    MainWindowState& w = mainWindowState();
    ShowWindow(s_.mainWindow, SW_SHOWNORMAL);
    SetWindowPos(s_.mainWindow, nullptr, 0, 0, scalePixels(width, w.dpi), scalePixels(height, w.dpi),
                 SWP_NOMOVE | SWP_NOZORDER);
    keepOnScreen(s_.mainWindow, Oversize::Shrink);
}

void Win32Window::restoreWindow() {
    ShowWindow(s_.mainWindow, SW_RESTORE);
    // Back from full screen the window takes its old place, which may since have left the screen.
    if (!IsZoomed(s_.mainWindow) && !IsIconic(s_.mainWindow)) keepOnScreen(s_.mainWindow, Oversize::Shrink);
}
void Win32Window::maximiseWindow() { ShowWindow(s_.mainWindow, SW_MAXIMIZE); }
void Win32Window::setOnTop(uint32_t onTop) { applyOnTop(s_.mainWindow, onTop); }
void Win32Window::setTranslucent(bool translucent, uint32_t alpha) {
    if (translucent) {
        applyTransparency(s_.mainWindow, alpha);
    } else {
        clearTransparency(s_.mainWindow);
    }
}
void Win32Window::destroyMainWindow() { DestroyWindow(s_.mainWindow); }

void Win32Window::enableTimeBoxes(bool enable) {
    for (int id : {IDC_HOURS, IDC_MINUTES, IDC_SECONDS, IDC_DAYS}) enableControl(s_.mainWindow, id, enable);
}

void Win32Window::playMediaFile() {
    RuntimeState& rt = s_.core->rt;
    // Marked while it starts: the check for the sound's end leaves a window without its length alone.
    if (readShared(rt.mediaStarting) != 0) return;
    writeShared(rt.mediaStarting, 1);
    char path[kPathSize];
    readSharedText(rt.currentAlarmFile, sizeof path, path);
    // The length is known before the window can be seen: the timing and alarm threads read both.
    writeShared(rt.soundLength, media_.load(path, s_.mainWindow, s_.instance));
    media_.play();
    writeShared(rt.mediaStarting, 0);
}

void Win32Window::stopMediaFile() {
    media_.close();
    writeShared(s_.core->rt.soundLength, 0);
}

void Win32Window::openOptionsSheet() { runOptionsSheet(s_); }
void Win32Window::openAboutBox() { runAboutBox(s_); }
void Win32Window::openChessOptions() { runChessDialog(s_); }
void Win32Window::openWorkRestOptions() { runWorkRestDialog(s_); }

uint32_t Win32Window::openQuickSet() { return openQuickSetPopup(s_); }

void Win32Window::postKeyboardClick(bool right) { PostMessageA(s_.mainWindow, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, 0); }

}  // namespace bix
