// The main window's messages: the window object's switch handing each message to one handler, and the
// handlers of creation, size changes, the control strip, the commands and the left click, and closing.
#include "mainwindow/main_window_win32.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "alarm/alarm_sequence.h"
#include "alarm/timing.h"
#include "core/count_engine.h"
#include "core/settings_file.h"
#include "core/time_text.h"
#include "dialogs/word_lists.h"
#include "display/renderer_win32.h"
#include "hotkeys/hotkeys_win32.h"
#include "mainwindow/commands.h"
#include "mainwindow/display_accessible_win32.h"
#include "mainwindow/hotkey_press_win32.h"
#include "mainwindow/menus_win32.h"
#include "mainwindow/single_instance_win32.h"
#include "mainwindow/time_boxes_win32.h"
#include "mainwindow/tray_win32.h"
#include "mainwindow/window_win32.h"
#include "platform/com_win32.h"
#include "platform/controls_win32.h"
#include "platform/debug_log_win32.h"
#include "platform/dpi_win32.h"
#include "platform/power_win32.h"
#include "platform/tray_icon_win32.h"
#include "platform/window_effects_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_NUMBER;
constexpr DWORD kSpinStyle =
    WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_HOTTRACK;

enum class ControlKind { Button, Box, Spin };

// The strip's controls in creation order, which is also the Tab order; each up-down follows its box,
// whose handle it takes as its buddy.
struct ControlRow {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, width, height;
    int spinMax;
    const char* tip;
};

constexpr ControlRow kControls[] = {
    {IDC_START_STOP, ControlKind::Button, "Start", 4, 4, 70, 25, 0,
     "Start/Stop the count. Unless 'Auto Reset' is on this does not reset the time"},
    {IDC_RESET, ControlKind::Button, "Reset", 76, 4, 70, 25, 0, "Resets the time to what is in the time windows"},
    {IDC_DIRECTION, ControlKind::Button, "Down", 173, 4, 65, 25, 0, "Reverses the direction of the count"},
    {IDC_OPTIONS, ControlKind::Button, "Options", 243, 4, 65, 25, 0, "Shows the 'Options' window"},
    {IDC_ABOUT, ControlKind::Button, "About", 313, 4, 65, 25, 0,
     "Shows the version, the folders in use and the system Bix runs on"},
    {IDC_DAYS, ControlKind::Box, "", 4, 31, 40, 22, 0, "Countdown Days"},
    {IDC_DAYS_SPIN, ControlKind::Spin, nullptr, 4, 31, 35, 22, 50, nullptr},
    {IDC_HOURS, ControlKind::Box, "", 4, 31, 40, 22, 0, "Countdown Hours"},
    {IDC_HOURS_SPIN, ControlKind::Spin, nullptr, 4, 31, 35, 22, 99, nullptr},
    {IDC_MINUTES, ControlKind::Box, "", 45, 31, 40, 22, 0, "Countdown Minutes"},
    {IDC_MINUTES_SPIN, ControlKind::Spin, nullptr, 4, 31, 35, 22, 99, nullptr},
    {IDC_SECONDS, ControlKind::Box, "", 87, 31, 40, 22, 0, "Countdown Seconds"},
    {IDC_SECONDS_SPIN, ControlKind::Spin, nullptr, 4, 31, 35, 22, 99, nullptr},
};

constexpr int kTooltipOrder[] = {IDC_HOURS, IDC_MINUTES, IDC_SECONDS, IDC_DAYS, IDC_START_STOP,
                                 IDC_RESET, IDC_OPTIONS, IDC_DIRECTION, IDC_ABOUT};
constexpr int kButtons[] = {IDC_START_STOP, IDC_RESET, IDC_DIRECTION, IDC_OPTIONS, IDC_ABOUT};

constexpr const ControlRow* controlRow(int id) {
    for (const ControlRow& row : kControls) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

constexpr bool everyTooltipHasItsRow() {
    for (int id : kTooltipOrder) {
        const ControlRow* row = controlRow(id);
        if (row == nullptr || row->tip == nullptr) return false;
    }
    return true;
}
static_assert(everyTooltipHasItsRow(), "each control in the tooltip order has a row with a tip");

constexpr int kButtonFontHeight = 18;

void createControl(const App& app, HWND window, uint32_t dpi, const ControlRow& row) {
    const char* cls = row.kind == ControlKind::Button ? "Button" : row.kind == ControlKind::Box ? "Edit" : UPDOWN_CLASSA;
    const DWORD style = row.kind == ControlKind::Button ? kButtonStyle : row.kind == ControlKind::Box ? kBoxStyle : kSpinStyle;
    const DWORD exStyle = row.kind == ControlKind::Box ? WS_EX_CLIENTEDGE : 0;
    auto px = [&](int pixels) { return scalePixels(pixels, dpi); };
    HWND control = CreateWindowExA(exStyle, cls, row.text, style, px(row.x), px(row.y), px(row.width), px(row.height),
                                   window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), app.instance,
                                   nullptr);
    if (control != nullptr && row.kind == ControlKind::Spin) {
        SendMessageA(control, UDM_SETRANGE, 0, MAKELPARAM(row.spinMax, 0));
    }
    if (control != nullptr && row.kind == ControlKind::Box) takeTimeEntriesOnly(control);
}

DWORD WINAPI timingThreadMain(LPVOID core) {
    // The repeat step may open the alarm file through the shell. The thread runs until the process ends.
    const ComApartment com;
    timingThread(*static_cast<Core*>(core));
}

}  // namespace

// A font the controls use is replaced only after they have the new one.
void Win32Window::setButtonFont() {
    HWND window = handle();
    Font made(CreateFontA(scalePixels(kButtonFontHeight, dpi_), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          0, 0, 0, 0, "Arial"));
    for (int id : kButtons) {
        SendDlgItemMessageA(window, id, WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
    }
    buttonFont_ = std::move(made);
}

// The time boxes keep the default control font, made for the system's dpi; at another dpi they get
// that font scaled, and the tooltips the system's status font for that dpi.
void Win32Window::setDpiFonts() {
    HWND window = handle();
    const uint32_t system = usableDpi(systemDpi());
    Font boxes;
    if (dpi_ != system) {
        LOGFONTA font{};
        if (GetObjectA(GetStockObject(SYSTEM_FONT), sizeof font, &font) != 0) {
            font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi_), static_cast<int>(system));
            font.lfWidth = 0;
            boxes.reset(CreateFontIndirectA(&font));
        }
    }
    for (int id : {IDC_DAYS, IDC_HOURS, IDC_MINUTES, IDC_SECONDS}) {
        SendDlgItemMessageA(window, id, WM_SETFONT, reinterpret_cast<WPARAM>(boxes.get()), TRUE);
    }
    boxFont_ = std::move(boxes);
    LOGFONTA tip{};
    if (app_.tooltip != nullptr && statusFontForDpi(dpi_, tip)) {
        Font made(CreateFontIndirectA(&tip));
        if (made) {
            SendMessageA(app_.tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), FALSE);
            tooltipFont_ = std::move(made);
        }
    }
}

// The title bar's and the task switcher's icons at the window's dpi, when it differs from the system's
// (the class's icons are made for that).
void Win32Window::setWindowIcons() {
    HWND window = handle();
    if (dpi_ == usableDpi(systemDpi())) {
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(app_.smallIcon));
        SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(app_.largeIcon));
        windowSmallIcon_.reset();
        windowLargeIcon_.reset();
        return;
    }
    HICON small = loadIconAtDpi(app_.instance, IDI_BIX, kSmallIconSide, dpi_);
    HICON large = loadIconAtDpi(app_.instance, IDI_BIX, kLargeIconSide, dpi_);
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    // The icons shown before are replaced now, so they can go.
    windowSmallIcon_.reset(small);
    windowLargeIcon_.reset(large);
}

// The window moved to a screen of another dpi (or the screen's scale changed): the system suggests a
// rectangle that keeps it the same size to the eye; the strip, its fonts and the cached bitmaps follow.
void Win32Window::onDpiChanged(WPARAM dpis, const RECT& suggested) {
    HWND window = handle();
    dpi_ = usableDpi(HIWORD(dpis));
    for (const ControlRow& row : kControls) {
        if (row.kind != ControlKind::Button) continue;
        placeControl(window, row.id, scalePixels(row.x, dpi_), scalePixels(row.y, dpi_),
                     scalePixels(row.width, dpi_), scalePixels(row.height, dpi_));
    }
    setButtonFont();
    setDpiFonts();
    setWindowIcons();
    display_.fonts.clear();
    releaseDisplayBitmaps(display_);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    layoutControls();
    // The strip's height changed: what the display showed there must be erased.
    InvalidateRect(window, nullptr, TRUE);
}

bool Win32Window::onCreate() {
    HWND window = handle();
    dpi_ = usableDpi(windowDpi(window));
    for (const ControlRow& row : kControls) createControl(app_, window, dpi_, row);
    nameTimeBoxes(window);

    app_.tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, app_.instance, nullptr);
    for (int id : kTooltipOrder) {
        if (const ControlRow* row = controlRow(id); row != nullptr) {
            addTooltip(app_.tooltip, app_.instance, window, id, row->tip);
        }
    }

    Core& core = *app_.core;
    showEntry(core);
    loadWordLists(core);

    setButtonFont();
    if (dpi_ != usableDpi(systemDpi())) {
        setDpiFonts();
        setWindowIcons();
    }

    if (readShared(core.settings.trayIconMode) == kTrayAlways) setTrayIcon(app_, window, NIM_ADD, kProgramTitle);

    // Without the timing thread nothing would count: the user is told, and the window is not made, so
    // start-up ends the program. Nothing ran, so its destruction saves nothing (a save now would put this
    // unshown window's place and no running counts over the user's own): the object is let go first.
    // The system's message box needs nothing of the program's (a thread refused means memory is short).
    if (!startTimingThread(core)) {
        unbind();
        setTrayIcon(app_, window, NIM_DELETE, nullptr);
        MessageBoxA(nullptr, "Bix could not start its timer and closes. Close some programs and start it again.",
                    kProgramTitle, MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

void Win32Window::onSize(WPARAM sizeType) {
    HWND window = handle();
    Core& core = *app_.core;
    SetWindowTextA(window, "Bix");
    if (sizeType == SIZE_MINIMIZED) {
        const uint32_t tray = readShared(core.settings.trayIconMode);
        if (tray != kTrayNone) {
            ShowWindow(window, SW_HIDE);
            if (tray == kTrayIfMinimised) setTrayIcon(app_, window, NIM_ADD, kProgramTitle);
            writeShared(core.rt.windowState, kWindowInTray);
        } else {
            writeShared(core.rt.windowState, kWindowMinimised);
        }
    } else {
        writeShared(core.rt.windowState, kWindowNormal);
    }
    layoutControls();
}

void Win32Window::onSystemCommand(WPARAM command, LPARAM lParam) {
    // The whole wParam: clearing its low four bits, as usual for system commands, would lose these ids.
    switch (command) {
    case SYS_START_STOP: postCommand(CMD_START_STOP); break;
    case SYS_RESET: postCommand(CMD_RESET); break;
    case SYS_SMALL: postCommand(CMD_SYSTEM_SMALL); break;
    default: DefWindowProcA(handle(), WM_SYSCOMMAND, command, lParam); break;
    }
}

void Win32Window::onMinMaxInfo(MINMAXINFO& info) const {
    const FullScreenLimits f = fullScreenLimits(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                                systemMetricForDpi(SM_CYCAPTION, dpi_), dpi_);
    info.ptMaxSize = {f.maxWidth, f.maxHeight};
    info.ptMaxPosition = {f.maxX, f.maxY};
    info.ptMinTrackSize = {f.minTrackWidth, f.minTrackHeight};
    info.ptMaxTrackSize = {f.maxTrackWidth, f.maxTrackHeight};
}

// Close, destroy and the end of the session all save, drop the tray icon and end the message loop;
// the window is not destroyed first, the process ends after the loop.
// A failed save is told once per session by a notice that closes by itself, after the alarms are closed:
// the exit never waits long, and a close that comes while it is up saves once more without a second
// notice and ends the loop. When the session ends nothing is shown.
void Win32Window::onEnd(bool sessionEnding) {
    Core& core = *app_.core;
    refuseHandOvers();
    const SaveResult settings = saveSettings(core);
    const SaveResult extra = hotkeys_.stop(core);
    // After the save, which must not wait for them: alarms waiting their turn end without effect.
    closeAlarms(core);
    // The system may sleep again, and no timer wakes it for a program that is gone.
    powerRequests().stop();
    setTrayIcon(app_, handle(), NIM_DELETE, nullptr);
    taskbarButton_.release();
    if (!sessionEnding) {
        reportSave(core, SavedFile::Settings, settings, true);
        reportSave(core, SavedFile::Extra, extra, true);
    }
    PostQuitMessage(0);
}

// The window active again: the control that had the focus takes it back (the default would give it to
// the window itself, and a keyboard user would have to Tab back). A control hidden or disabled
// meanwhile is passed over.
bool Win32Window::onActivate(WPARAM wParam) {
    HWND window = handle();
    if (LOWORD(wParam) == WA_INACTIVE || HIWORD(wParam) != 0) return false;
    HWND control = focusedControl_;
    if (control == nullptr || !IsChild(window, control) || !IsWindowVisible(control) || !IsWindowEnabled(control)) {
        return false;
    }
    SetFocus(control);
    return true;
}

// WM_COMMAND; false when the id is not a command (the message then goes to DefWindowProc).
bool Win32Window::onCommand(WPARAM wParam) {
    CommandContext context{*app_.core, *this};
    return dispatchCommand(context, wParam);
}

void Win32Window::onLeftClick(LPARAM position) {
    CommandContext context{*app_.core, *this};
    leftClick(context, LOWORD(position), HIWORD(position));
}

// Only the control strip is erased: the display is covered by its bitmap, so erasing it would flicker.
bool Win32Window::onEraseBackground(HDC dc) {
    RECT strip{};
    GetClientRect(handle(), &strip);
    if (display_.geometry.displayHeight > 0) strip.bottom = display_.geometry.displayTop;
    if (strip.bottom > strip.top) FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
    return true;
}

void Win32Window::noteFocusedControl(HWND focus) {
    if (focus != nullptr && IsChild(handle(), focus)) focusedControl_ = focus;
}

bool startTimingThread(Core& core) {
    // The thread is never waited for; it ends with the process.
    HANDLE thread = CreateThread(nullptr, 0, timingThreadMain, &core, 0, nullptr);
    if (thread == nullptr) {
        debugLog("timing thread", GetLastError());
        return false;
    }
    CloseHandle(thread);
    return true;
}

bool Win32Window::registerClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_BYTEALIGNWINDOW;
    wc.lpfnWndProc = BaseWindow::procedure;
    wc.hInstance = app_.instance;
    wc.hIcon = app_.largeIcon;
    wc.hIconSm = app_.smallIcon;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kWindowClass;
    return RegisterClassExA(&wc) != 0;
}

LRESULT Win32Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = handle();
    switch (message) {
    case WM_CREATE:
        return onCreate() ? 0 : -1;
    case WM_SIZE:
        onSize(wParam);
        return 0;
    case WM_PAINT:
        paintDisplay(*app_.core, display_, window);
        return 0;
    case WM_ERASEBKGND:
        return onEraseBackground(reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_COMMAND:
        if (onCommand(wParam)) return 0;
        break;
    case WM_SYSCOMMAND:
        onSystemCommand(wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        onLeftClick(lParam);
        return 0;
    case WM_RBUTTONUP:
        showContextMenu(app_, window, *this, lParam);
        return 0;
    case WM_HOTKEY:
        onHotkey(app_, window, *this, wParam);
        return 0;
    case BIX_TRAY_MESSAGE:
        trayCallback(app_, window, wParam, lParam);
        return 0;
    case WM_CLOSE:
    case WM_DESTROY:
        onEnd(false);
        return 0;
    case WM_COPYDATA:
        return onCopyData(app_, window, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_QUERYENDSESSION:
        onEnd(true);
        return TRUE;  // the log-off or shut-down goes on
    case WM_ACTIVATE:
        if (onActivate(wParam)) return 0;
        break;
    case WM_GETMINMAXINFO:
        if (readShared(app_.core->rt.fullScreen) == 0) break;
        onMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_DPICHANGED:
        if (RECT suggested{}; suggestedRectangle(lParam, suggested)) onDpiChanged(wParam, suggested);
        return 0;
    case WM_GETOBJECT:
        if (LRESULT answer = 0; answerDisplayObject(app_, window, display_.geometry, wParam, lParam, answer)) {
            return answer;
        }
        break;
    default:
        if (message == taskbarCreatedMessage_ && message != 0) {
            restoreTrayIcon(app_, window);
            return 0;
        }
        if (message == TaskbarButton::createdMessage() && message != 0) {
            taskbarButton_.created(window, app_.instance);
            return 0;
        }
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Win32Window::layoutControls() {
    Core& core = *app_.core;
    HWND window = handle();
    RECT client{};
    GetClientRect(window, &client);
    const uint32_t specialMode = readShared(core.rt.specialMode);
    const Layout layout = computeLayout({client.right - client.left, client.bottom - client.top,
                                         readShared(core.settings.hideButtons), readShared(core.rt.anyViewActive),
                                         specialMode, dpi_});
    display_.geometry = layout.geometry;
    display_.dpi = dpi_;
    sharedDisplayTop_ = layout.geometry.displayTop;
    if (layout.days == DaysBox::Show) {
        showControl(window, IDC_DAYS, SW_SHOWNORMAL);
        showControl(window, IDC_DAYS_SPIN, SW_SHOWNORMAL);
    } else if (layout.days == DaysBox::Hide) {
        showControl(window, IDC_DAYS, SW_HIDE);
        showControl(window, IDC_DAYS_SPIN, SW_HIDE);
    }
    for (const ControlPlace& p : layout.places) placeControl(window, p.id, p.x, p.y, p.width, p.height);
    if (isSpecial(specialMode)) {
        display_.headerRect = {0, 0, layout.geometry.displayWidth, headerHeight(dpi_)};
        releaseHeaderBitmap(display_);
    }
    display_.displayBitmap.reset();
    InvalidateRect(window, nullptr, FALSE);
}

}  // namespace bix
