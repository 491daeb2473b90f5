// The main window procedure, a short switch handing each message to one handler, and the handlers of
// creation, size changes, the control strip, the commands and the left click, and closing.
#include "mainwindow/main_window_win32.h"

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
#include "mainwindow/main_window_state_win32.h"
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

void createControl(App& s, HWND window, const ControlRow& row) {
    MainWindowState& w = mainWindowState();
    const char* cls = row.kind == ControlKind::Button ? "Button" : row.kind == ControlKind::Box ? "Edit" : UPDOWN_CLASSA;
    const DWORD style = row.kind == ControlKind::Button ? kButtonStyle : row.kind == ControlKind::Box ? kBoxStyle : kSpinStyle;
    const DWORD exStyle = row.kind == ControlKind::Box ? WS_EX_CLIENTEDGE : 0;
    auto px = [&](int pixels) { return scalePixels(pixels, w.dpi); };
    HWND control = CreateWindowExA(exStyle, cls, row.text, style, px(row.x), px(row.y), px(row.width), px(row.height),
                                   window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), s.instance, nullptr);
    if (control != nullptr && row.kind == ControlKind::Spin) {
        SendMessageA(control, UDM_SETRANGE, 0, MAKELPARAM(row.spinMax, 0));
    }
    if (control != nullptr && row.kind == ControlKind::Box) takeTimeEntriesOnly(control);
}

DWORD WINAPI timingThreadMain(LPVOID) {
    // The repeat step may open the alarm file through the shell. The thread runs until the process ends.
    const ComApartment com;
    timingThread(*app().core);
}

// A font the controls use is replaced only after they have the new one.
void setButtonFont(MainWindowState& w, HWND window) {
    Font made(CreateFontA(scalePixels(kButtonFontHeight, w.dpi), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0,
                          0, 0, 0, "Arial"));
    for (int id : kButtons) {
        SendDlgItemMessageA(window, id, WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
    }
    w.buttonFont = std::move(made);
}

// The time boxes keep the default control font, made for the system's dpi; at another dpi they get
// that font scaled, and the tooltips the system's status font for that dpi.
void setDpiFonts(App& s, HWND window) {
    MainWindowState& w = mainWindowState();
    const uint32_t system = usableDpi(systemDpi());
    Font boxes;
    if (w.dpi != system) {
        LOGFONTA font{};
        if (GetObjectA(GetStockObject(SYSTEM_FONT), sizeof font, &font) != 0) {
            font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(w.dpi), static_cast<int>(system));
            font.lfWidth = 0;
            boxes.reset(CreateFontIndirectA(&font));
        }
    }
    for (int id : {IDC_DAYS, IDC_HOURS, IDC_MINUTES, IDC_SECONDS}) {
        SendDlgItemMessageA(window, id, WM_SETFONT, reinterpret_cast<WPARAM>(boxes.get()), TRUE);
    }
    w.boxFont = std::move(boxes);
    LOGFONTA tip{};
    if (s.tooltip != nullptr && statusFontForDpi(w.dpi, tip)) {
        Font made(CreateFontIndirectA(&tip));
        if (made) {
            SendMessageA(s.tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), FALSE);
            w.tooltipFont = std::move(made);
        }
    }
}

// The title bar's and the task switcher's icons at the window's dpi, when it differs from the system's
// (the class's icons are made for that).
void setWindowIcons(App& s, HWND window) {
    MainWindowState& w = mainWindowState();
    if (w.dpi == usableDpi(systemDpi())) {
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(s.smallIcon));
        SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(s.largeIcon));
        w.windowSmallIcon.reset();
        w.windowLargeIcon.reset();
        return;
    }
    HICON small = loadIconAtDpi(s.instance, IDI_BIX, kSmallIconSide, w.dpi);
    HICON large = loadIconAtDpi(s.instance, IDI_BIX, kLargeIconSide, w.dpi);
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    // The icons shown before are replaced now, so they can go.
    w.windowSmallIcon.reset(small);
    w.windowLargeIcon.reset(large);
}

// The window moved to a screen of another dpi (or the screen's scale changed): the system suggests a
// rectangle that keeps it the same size to the eye; the strip, its fonts and the cached bitmaps follow.
void onDpiChanged(App& s, HWND window, WPARAM dpis, const RECT& suggested) {
    MainWindowState& w = mainWindowState();
    w.dpi = usableDpi(HIWORD(dpis));
    for (const ControlRow& row : kControls) {
        if (row.kind != ControlKind::Button) continue;
        placeControl(window, row.id, scalePixels(row.x, w.dpi), scalePixels(row.y, w.dpi),
                     scalePixels(row.width, w.dpi), scalePixels(row.height, w.dpi));
    }
    setButtonFont(w, window);
    setDpiFonts(s, window);
    setWindowIcons(s, window);
    w.display.fonts.clear();
    releaseDisplayBitmaps(w.display);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    layoutControls(s);
    // The strip's height changed: what the display showed there must be erased.
    InvalidateRect(window, nullptr, TRUE);
}

bool onCreate(App& s, HWND window) {
    MainWindowState& w = mainWindowState();
    // Everything here works on the window being created; start-up stores the same handle afterwards.
    s.mainWindow = window;
    w.dpi = usableDpi(windowDpi(window));
    for (const ControlRow& row : kControls) createControl(s, window, row);
    nameTimeBoxes(window);

    s.tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, s.instance, nullptr);
    for (int id : kTooltipOrder) {
        if (const ControlRow* row = controlRow(id); row != nullptr) addTooltip(s.tooltip, s.instance, window, id, row->tip);
    }

    Core& core = *s.core;
    showEntry(core);
    loadWordLists(core);

    setButtonFont(w, window);
    if (w.dpi != usableDpi(systemDpi())) {
        setDpiFonts(s, window);
        setWindowIcons(s, window);
    }

    if (readShared(core.settings.trayIconMode) == kTrayAlways) setTrayIcon(s, NIM_ADD, kProgramTitle);

    // Without the timing thread nothing would count: the user is told, and the window is not made, so
    // start-up ends the program. Nothing ran, so its destruction saves nothing (a save now would put this
    // unshown window's place and no running counts over the user's own): the object is let go first.
    // The system's message box needs nothing of the program's (a thread refused means memory is short).
    if (!startTimingThread()) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        setTrayIcon(s, NIM_DELETE, nullptr);
        MessageBoxA(nullptr, "Bix could not start its timer and closes. Close some programs and start it again.",
                    kProgramTitle, MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

void onSize(App& s, HWND window, WPARAM sizeType) {
    Core& core = *s.core;
    SetWindowTextA(window, "Bix");
    if (sizeType == SIZE_MINIMIZED) {
        const uint32_t tray = readShared(core.settings.trayIconMode);
        if (tray != kTrayNone) {
            ShowWindow(window, SW_HIDE);
            if (tray == kTrayIfMinimised) setTrayIcon(s, NIM_ADD, kProgramTitle);
            writeShared(core.rt.windowState, kWindowInTray);
        } else {
            writeShared(core.rt.windowState, kWindowMinimised);
        }
    } else {
        writeShared(core.rt.windowState, kWindowNormal);
    }
    layoutControls(s);
}

void onSystemCommand(WindowActions& actions, HWND window, WPARAM command, LPARAM lParam) {
    // The whole wParam: clearing its low four bits, as usual for system commands, would lose these ids.
    switch (command) {
    case SYS_START_STOP: actions.postCommand(CMD_START_STOP); break;
    case SYS_RESET: actions.postCommand(CMD_RESET); break;
    case SYS_SMALL: actions.postCommand(CMD_SYSTEM_SMALL); break;
    default: DefWindowProcA(window, WM_SYSCOMMAND, command, lParam); break;
    }
}

void onMinMaxInfo(const MainWindowState& w, MINMAXINFO& info) {
    const FullScreenLimits f = fullScreenLimits(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                                systemMetricForDpi(SM_CYCAPTION, w.dpi), w.dpi);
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
void onEnd(App& s, bool sessionEnding) {
    MainWindowState& w = mainWindowState();
    refuseHandOvers();
    const SaveResult settings = saveSettings(*s.core);
    const SaveResult extra = stopHotkeys(s);
    // After the save, which must not wait for them: alarms waiting their turn end without effect.
    closeAlarms(*s.core);
    // The system may sleep again, and no timer wakes it for a program that is gone.
    powerRequests().stop();
    setTrayIcon(s, NIM_DELETE, nullptr);
    w.taskbarButton.release();
    if (!sessionEnding) {
        reportSave(*s.core, SavedFile::Settings, settings, true);
        reportSave(*s.core, SavedFile::Extra, extra, true);
    }
    PostQuitMessage(0);
}

// The window active again: the control that had the focus takes it back (the default would give it to
// the window itself, and a keyboard user would have to Tab back). A control hidden or disabled
// meanwhile is passed over.
bool onActivate(MainWindowState& w, HWND window, WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE || HIWORD(wParam) != 0) return false;
    HWND control = w.focusedControl;
    if (control == nullptr || !IsChild(window, control) || !IsWindowVisible(control) || !IsWindowEnabled(control)) {
        return false;
    }
    SetFocus(control);
    return true;
}

// WM_COMMAND; false when the id is not a command (the message then goes to DefWindowProc).
bool onCommand(Win32Window& self, WPARAM wParam) {
    CommandContext context{*self.record().core, self};
    return dispatchCommand(context, wParam);
}

void onLeftClick(Win32Window& self, LPARAM position) {
    CommandContext context{*self.record().core, self};
    leftClick(context, LOWORD(position), HIWORD(position));
}

// Only the control strip is erased: the display is covered by its bitmap, so erasing it would flicker.
bool onEraseBackground(MainWindowState& w, HWND window, HDC dc) {
    RECT strip{};
    GetClientRect(window, &strip);
    if (w.display.geometry.displayHeight > 0) strip.bottom = w.display.geometry.displayTop;
    if (strip.bottom > strip.top) FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
    return true;
}

}  // namespace

bool startTimingThread() {
    // The thread is never waited for; it ends with the process.
    HANDLE thread = CreateThread(nullptr, 0, timingThreadMain, nullptr, 0, nullptr);
    if (thread == nullptr) {
        debugLog("timing thread", GetLastError());
        return false;
    }
    CloseHandle(thread);
    return true;
}

bool registerMainWindowClass(App& s) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_BYTEALIGNWINDOW;
    wc.lpfnWndProc = mainWindowProc;
    wc.hInstance = s.instance;
    wc.hIcon = s.largeIcon;
    wc.hIconSm = s.smallIcon;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kWindowClass;
    return RegisterClassExA(&wc) != 0;
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) Win32Window::bind(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    Win32Window* self = Win32Window::of(window);
    // The few messages before WM_NCCREATE get the defaults.
    if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    App& s = self->record();
    MainWindowState& w = mainWindowState();
    switch (message) {
    case WM_CREATE:
        return onCreate(s, window) ? 0 : -1;
    case WM_SIZE:
        onSize(s, window, wParam);
        return 0;
    case WM_PAINT:
        paintDisplay(*s.core, w.display, window);
        return 0;
    case WM_ERASEBKGND:
        return onEraseBackground(w, window, reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_COMMAND:
        if (onCommand(*self, wParam)) return 0;
        break;
    case WM_SYSCOMMAND:
        onSystemCommand(*self, window, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        onLeftClick(*self, lParam);
        return 0;
    case WM_RBUTTONUP:
        showContextMenu(s, *self, lParam);
        return 0;
    case WM_HOTKEY:
        onHotkey(s, *self, wParam);
        return 0;
    case BIX_TRAY_MESSAGE:
        trayCallback(s, wParam, lParam);
        return 0;
    case WM_CLOSE:
    case WM_DESTROY:
        onEnd(s, false);
        return 0;
    case WM_COPYDATA:
        return onCopyData(s, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_QUERYENDSESSION:
        onEnd(s, true);
        return TRUE;  // the log-off or shut-down goes on
    case WM_ACTIVATE:
        if (onActivate(w, window, wParam)) return 0;
        break;
    case WM_GETMINMAXINFO:
        if (readShared(s.core->rt.fullScreen) == 0) break;
        onMinMaxInfo(w, *reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_DPICHANGED:
        if (RECT suggested{}; suggestedRectangle(lParam, suggested)) onDpiChanged(s, window, wParam, suggested);
        return 0;
    case kRunOnMainThread:
        runQueuedJobs(s);
        return 0;
    case WM_GETOBJECT:
        if (LRESULT answer = 0; answerDisplayObject(s, window, wParam, lParam, answer)) return answer;
        break;
    default:
        if (message == w.taskbarCreatedMessage && message != 0) {
            restoreTrayIcon(s);
            return 0;
        }
        if (message == TaskbarButton::createdMessage() && message != 0) {
            w.taskbarButton.created(s);
            return 0;
        }
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void layoutControls(App& s) {
    MainWindowState& w = mainWindowState();
    Core& core = *s.core;
    HWND window = s.mainWindow;
    RECT client{};
    GetClientRect(window, &client);
    const uint32_t specialMode = readShared(core.rt.specialMode);
    const Layout layout = computeLayout({client.right - client.left, client.bottom - client.top,
                                         readShared(core.settings.hideButtons), readShared(core.rt.anyViewActive),
                                         specialMode, w.dpi});
    w.display.geometry = layout.geometry;
    w.display.dpi = w.dpi;
    w.sharedDisplayTop = layout.geometry.displayTop;
    if (layout.days == DaysBox::Show) {
        showControl(window, IDC_DAYS, SW_SHOWNORMAL);
        showControl(window, IDC_DAYS_SPIN, SW_SHOWNORMAL);
    } else if (layout.days == DaysBox::Hide) {
        showControl(window, IDC_DAYS, SW_HIDE);
        showControl(window, IDC_DAYS_SPIN, SW_HIDE);
    }
    for (const ControlPlace& p : layout.places) placeControl(window, p.id, p.x, p.y, p.width, p.height);
    if (isSpecial(specialMode)) {
        w.display.headerRect = {0, 0, layout.geometry.displayWidth, headerHeight(w.dpi)};
        releaseHeaderBitmap(w.display);
    }
    w.display.displayBitmap.reset();
    InvalidateRect(window, nullptr, FALSE);
}

}  // namespace bix
