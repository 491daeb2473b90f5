// The main window on Win32: the notifications the rules send from any thread, and the commands' own
// actions on the main thread (its messages are handled in main_window_win32.cpp).
#include "mainwindow/window_win32.h"

#include <cstring>
#include <string>

#include "dialogs/about_win32.h"
#include "dialogs/chess_dialog_win32.h"
#include "dialogs/options_sheet_win32.h"
#include "dialogs/work_rest_dialog_win32.h"
#include "mainwindow/display_accessible_win32.h"
#include "mainwindow/layout.h"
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

// Carries the rules' window actions over to the Win32 main window whose handle the shared App
// record holds. Some calls go straight to user32, some are posted as messages, and those that
// rebuild captions, controls or the system menu pass through runOnMainThread. That last path comes
// back through onMainThread, which finds the object again in the window's user data, so bind must
// have run before such a call has any effect. Display geometry, dpi and the taskbar button come
// from the one record that mainWindowState() returns.
int boxId(TimeBox box) {
    switch (box) {
    case TimeBox::Days: return IDC_DAYS;
    case TimeBox::Hours: return IDC_HOURS;
    case TimeBox::Minutes: return IDC_MINUTES;
    default: return IDC_SECONDS;
    }
}

}  // namespace

void Win32Window::postCommand(uint32_t id) { PostMessageA(handle(), WM_COMMAND, id, 0); }

uint32_t Win32Window::readTimeBox(TimeBox box) {
    // GetDlgItemInt refuses a number beyond 32 bits, and the box would count as empty; the text is read
    // whole and saturated instead.
    HWND control = GetDlgItem(handle(), boxId(box));
    const int length = control != nullptr ? GetWindowTextLengthA(control) : 0;
    if (length <= 0) return 0;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(control, text.data(), length + 1)));
    return timeBoxValue(text);
}

void Win32Window::writeTimeBox(TimeBox box, uint32_t value) { SetDlgItemInt(handle(), boxId(box), value, FALSE); }

void Win32Window::setWindowTitle(const char* text) { SetWindowTextA(handle(), text); }

void Win32Window::invalidateDisplay() {
    RECT area{};
    GetClientRect(handle(), &area);
    area.top = sharedDisplayTop_;
    InvalidateRect(handle(), &area, FALSE);
}

void Win32Window::invalidateWindow(Background background) {
    InvalidateRect(handle(), nullptr, background == Background::Erase ? TRUE : FALSE);
}

// Before the window exists there is nothing to show: the creation shows it all.
void Win32Window::updateButtonCaptions() {
    if (handle() != nullptr) runOnMainThread(mainThreadJob<&Win32Window::showButtonCaptions>(*this));
}
void Win32Window::refreshControls() {
    if (handle() != nullptr) runOnMainThread(mainThreadJob<&Win32Window::showControls>(*this));
}
void Win32Window::rebuildSystemMenu() {
    if (handle() != nullptr) runOnMainThread(mainThreadJob<&Win32Window::buildSystemMenu>(*this));
}

void Win32Window::showButtonCaptions() {
    ButtonCaptions shown;
    if (!app_.core->captions.showButtons(*app_.core, shown)) return;  // a special mode leaves them alone
    setControlText(handle(), IDC_START_STOP, shown.startStop);
    setControlText(handle(), IDC_DIRECTION, shown.direction);
}

void Win32Window::showControls() {
    Core& core = *app_.core;
    HWND window = handle();
    const uint32_t specialMode = readShared(core.rt.specialMode);
    const StripVisibility v = stripVisibility(specialMode, readShared(core.settings.hideButtons),
                                              readShared(core.rt.anyViewActive), readShared(core.settings.lessButtons));
    for (int id : {IDC_HOURS_SPIN, IDC_MINUTES_SPIN, IDC_SECONDS_SPIN, IDC_DAYS_SPIN, IDC_START_STOP, IDC_HOURS,
                   IDC_MINUTES, IDC_SECONDS, IDC_RESET, IDC_DAYS}) {
        showControl(window, id, v.strip ? SW_SHOW : SW_HIDE);
    }
    for (int id : {IDC_OPTIONS, IDC_ABOUT, IDC_DIRECTION}) showControl(window, id, v.extraButtons ? SW_SHOW : SW_HIDE);
    layoutControls();
    if (!isSpecial(specialMode)) InvalidateRect(window, nullptr, TRUE);
}

void Win32Window::buildSystemMenu() {
    const char* shown = app_.core->captions.showSystemMenu(*app_.core);
    const std::string caption = shown;
    if (systemMenuBuilt_ && caption == systemMenuCaption_) return;
    GetSystemMenu(handle(), TRUE);
    HMENU menu = GetSystemMenu(handle(), FALSE);
    if (menu == nullptr) {
        app_.core->captions.systemMenuNotShown();
        return;
    }
    appendMenuEntries(menu, systemMenuAdditions(shown));
    systemMenuCaption_ = caption;
    systemMenuBuilt_ = true;
}

void Win32Window::minimiseMainWindow() {
    if (onOwnThread()) ShowWindow(handle(), SW_MINIMIZE);
    else ShowWindowAsync(handle(), SW_MINIMIZE);
}

bool Win32Window::readWindowPlacement(WindowPlacementRecord& placement) {
    HWND window = handle();
    if (window == nullptr) return false;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (!GetWindowPlacement(window, &wp)) return false;
    std::memcpy(&placement, &wp, sizeof placement);
    return true;
}

void Win32Window::showTaskbarProgress(const TaskbarProgress& progress) { taskbarButton_.show(*this, progress); }

void Win32Window::announceDisplayChange(uint32_t changedViews) {
    // One bit more than the views stands for the display itself, so even an empty change makes one post.
    constexpr uint32_t kDisplayBit = 1u << kViewCount;
    if (pendingAnnouncements_.fetch_or(changedViews | kDisplayBit) != 0) return;  // a post is on its way
    postToMainThread(mainThreadJob<&Win32Window::tellDisplayChanges>(*this));
}

void Win32Window::tellDisplayChanges() { notifyNameChanges(handle(), pendingAnnouncements_.exchange(0)); }

void Win32Window::requestAwake(AwakeRequest request) {
    powerRequests().wantAwake(request);
    runOnMainThread(mainThreadJob<&PowerRequests::apply>(powerRequests()));
}

void Win32Window::setWakeTimer(const WakeTimer& timer) {
    powerRequests().wantWakeTimer(timer);
    runOnMainThread(mainThreadJob<&PowerRequests::apply>(powerRequests()));
}

WindowSight Win32Window::windowSight() { return sightOf(*app_.core, handle()); }

void Win32Window::showAlarmNotification(const AlarmNotification& notification) {
    alarmNotice_.want(notification);
    runOnMainThread(mainThreadJob<&Win32Window::applyAlarmNotice>(*this));
}

void Win32Window::withdrawAlarmNotification() {
    alarmNotice_.want(std::nullopt);
    runOnMainThread(mainThreadJob<&Win32Window::applyAlarmNotice>(*this));
}

void Win32Window::applyAlarmNotice() { alarmNotice_.apply(app_, handle()); }

const DisplayGeometry& Win32Window::geometry() { return display_.geometry; }

void Win32Window::showNormalAndResize(int32_t width, int32_t height) {
    ShowWindow(handle(), SW_SHOWNORMAL);
    SetWindowPos(handle(), nullptr, 0, 0, scalePixels(width, dpi_), scalePixels(height, dpi_),
                 SWP_NOMOVE | SWP_NOZORDER);
    keepOnScreen(handle(), Oversize::Shrink);
}

void Win32Window::restoreWindow() {
    ShowWindow(handle(), SW_RESTORE);
    // Back from full screen the window takes its old place, which may since have left the screen.
    if (!IsZoomed(handle()) && !IsIconic(handle())) keepOnScreen(handle(), Oversize::Shrink);
}
void Win32Window::maximiseWindow() { ShowWindow(handle(), SW_MAXIMIZE); }
void Win32Window::setOnTop(uint32_t onTop) { applyOnTop(handle(), onTop); }
void Win32Window::setTranslucent(bool translucent, uint32_t alpha) {
    if (translucent) {
        applyTransparency(handle(), alpha);
    } else {
        clearTransparency(handle());
    }
}
void Win32Window::destroyMainWindow() { DestroyWindow(handle()); }

void Win32Window::enableTimeBoxes(bool enable) {
    for (int id : {IDC_HOURS, IDC_MINUTES, IDC_SECONDS, IDC_DAYS}) enableControl(handle(), id, enable);
}

void Win32Window::playMediaFile() {
    RuntimeState& rt = app_.core->rt;
    // Marked while it starts: the check for the sound's end leaves a window without its length alone.
    if (readShared(rt.mediaStarting) != 0) return;
    writeShared(rt.mediaStarting, 1);
    char path[kPathSize];
    readSharedText(rt.currentAlarmFile, sizeof path, path);
    // The length is known before the window can be seen: the timing and alarm threads read both.
    writeShared(rt.soundLength, media_.load(path, handle(), app_.instance));
    media_.play();
    writeShared(rt.mediaStarting, 0);
}

void Win32Window::stopMediaFile() {
    media_.close();
    writeShared(app_.core->rt.soundLength, 0);
}

void Win32Window::openOptionsSheet() { runOptionsSheet(app_, handle(), hotkeys_); }
void Win32Window::openAboutBox() { runAboutBox(app_, handle()); }
void Win32Window::openChessOptions() { runChessDialog(app_, handle()); }
void Win32Window::openWorkRestOptions() { runWorkRestDialog(app_, handle()); }

uint32_t Win32Window::openQuickSet() { return openQuickSetPopup(app_, handle()); }

void Win32Window::postKeyboardClick(bool right) { PostMessageA(handle(), right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, 0); }

}  // namespace bix
