// The prompt dialog: texts, fonts, top-most, the auto-close timer and the two results.
#include "platform/prompt_win32.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/accessible_win32.h"
#include "platform/app_win32.h"
#include "platform/dpi_win32.h"
#include "platform/gdi_win32.h"
#include "platform/screen_fit_win32.h"
#include "platform/text_fit.h"
#include "resources/ids.h"

namespace bix {
namespace {

constexpr int kLargeFontHeight = 20;
constexpr int kSmallFontHeight = 16;
constexpr int kFontWeight = 50;
constexpr UINT kTopMostFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;  // 0x13
constexpr UINT kRemakeFonts = WM_APP + 4;
constexpr UINT kRefreshMessage = WM_APP + 5;

// Everything one open prompt owns; it lives on the opening thread's stack until the dialog is gone.
struct PromptCall {
    const PromptRequest* request = nullptr;
    int result = 0;
    Font large;
    Font small;
    bool wheeling = false;  // the wheel is on its way to the message: one that comes back stops here
};

// The open prompts whose message may change while they are up; refreshOpenPrompts posts to each.
std::mutex liveMutex;
std::vector<HWND> livePrompts;

void addLive(HWND dialog) {
    std::lock_guard lock(liveMutex);
    livePrompts.push_back(dialog);
}

void removeLive(HWND dialog) {
    std::lock_guard lock(liveMutex);
    std::erase(livePrompts, dialog);
}

std::string messageOf(const PromptRequest& r) { return r.liveMessage ? r.liveMessage() : r.message; }

Font makeFont(int height) {
    return Font(CreateFontA(height, 0, 0, 0, kFontWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
}

int32_t lineHeight(HWND box, HFONT font) {
    HDC dc = GetDC(box);
    if (dc == nullptr) return 0;
    TEXTMETRICA metrics{};
    {
        Selection selected(dc, font);
        GetTextMetricsA(dc, &metrics);
    }
    ReleaseDC(box, dc);
    return static_cast<int32_t>(metrics.tmHeight);
}

RECT placeIn(HWND dialog, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// How many pixels the message's lines reach below its box (0 when they fit).
int32_t overflow(HWND box, HFONT font) {
    RECT format{};
    SendMessageA(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const auto lines = static_cast<int32_t>(SendMessageA(box, EM_GETLINECOUNT, 0, 0));
    const int64_t need = static_cast<int64_t>(lines) * lineHeight(box, font) - (format.bottom - format.top);
    return need > 0 ? static_cast<int32_t>(need) : 0;
}

// Makes the message box, the buttons below it and the dialog taller by grow pixels, the dialog staying
// centred where it was.
void growBy(HWND dialog, HWND box, int32_t grow) {
    RECT outer{};
    GetWindowRect(dialog, &outer);
    SetWindowPos(dialog, nullptr, outer.left, outer.top - grow / 2, outer.right - outer.left,
                 outer.bottom - outer.top + grow, SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT message = placeIn(dialog, box);
    SetWindowPos(box, nullptr, 0, 0, message.right - message.left, message.bottom - message.top + grow,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const int id : {IDOK, IDCANCEL}) {
        HWND button = GetDlgItem(dialog, id);
        if (button == nullptr) continue;
        const RECT r = placeIn(dialog, button);
        SetWindowPos(button, nullptr, r.left, r.top + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// A message longer than its box makes the box taller, so a reminder of a few lines is read at a
// glance, until the dialog is as tall as the work area of its screen.
void growWithMessage(HWND dialog, HFONT font) {
    HWND box = GetDlgItem(dialog, IDC_PROMPT_MESSAGE);
    if (box == nullptr) return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const LONG workHeight = monitor.rcWork.bottom - monitor.rcWork.top;
    // Again after each step: the edit control may wrap its lines anew at the new size.
    for (int step = 0; step < 3; ++step) {
        const int32_t need = overflow(box, font);
        RECT outer{};
        GetWindowRect(dialog, &outer);
        const LONG room = workHeight - (outer.bottom - outer.top);
        const int32_t grow = static_cast<int32_t>(std::min<LONG>(need, room));
        if (grow <= 0) return;
        growBy(dialog, box, grow);
    }
}

// The message box shows two lines of the large font and grows with a longer text. A text that runs
// longer than the screen allows gets the box again with a vertical scroll bar (an edit control takes that style only when it is made), so all of it can be
// read; a text that fits keeps the box as it always was.
void letMessageScroll(HWND dialog, HFONT font, const std::string& text) {
    HWND box = GetDlgItem(dialog, IDC_PROMPT_MESSAGE);
    if (box == nullptr) return;
    RECT format{};
    SendMessageA(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const auto lines = static_cast<int32_t>(SendMessageA(box, EM_GETLINECOUNT, 0, 0));
    if (!needsScrollBar(lines, lineHeight(box, font), format.bottom - format.top)) return;
    const RECT place = placeIn(dialog, box);
    const auto style = static_cast<DWORD>(GetWindowLongA(box, GWL_STYLE)) | WS_VSCROLL;
    const auto exStyle = static_cast<DWORD>(GetWindowLongA(box, GWL_EXSTYLE));
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
    HWND scrolling = CreateWindowExA(exStyle, "EDIT", text.c_str(), style, place.left, place.top,
                                     place.right - place.left, place.bottom - place.top, dialog,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PROMPT_MESSAGE)), instance, nullptr);
    if (scrolling == nullptr) return;
    SendMessageA(scrolling, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowPos(scrolling, box, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // its place in the order
    DestroyWindow(box);
}

// The fonts grow with the template's units at the dialog's dpi, so the texts keep filling their boxes
// as at 96 dpi; made again when the dialog moves to a screen of another dpi (after the dialog manager
// has scaled the template).
void setFonts(HWND dialog, PromptCall& call) {
    const PromptRequest& r = *call.request;
    Font large = makeFont(dialogFontHeight(dialog, kLargeFontHeight));
    Font small = makeFont(dialogFontHeight(dialog, kSmallFontHeight));
    SendDlgItemMessageA(dialog, IDOK, WM_SETFONT, reinterpret_cast<WPARAM>(large.get()), TRUE);
    SendDlgItemMessageA(dialog, IDCANCEL, WM_SETFONT, reinterpret_cast<WPARAM>(large.get()), TRUE);
    HFONT messageFont = r.type != PromptType::Plain ? small.get() : large.get();
    SendDlgItemMessageA(dialog, IDC_PROMPT_MESSAGE, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont), TRUE);
    call.large = std::move(large);
    call.small = std::move(small);
}

void initialise(HWND dialog, PromptCall& call) {
    const PromptRequest& r = *call.request;
    // The template is system-modal, which already makes the dialog top-most; a notice that is not to be
    // top-most ("Alarm on top" off) has to be taken out of that band, or the setting would do nothing.
    SetWindowPos(dialog, r.topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, kTopMostFlags);
    // Listed before the message is read: a change after the read then always reaches the dialog.
    if (r.liveMessage) addLive(dialog);
    const std::string message = messageOf(r);
    SetDlgItemTextA(dialog, IDC_PROMPT_MESSAGE, message.c_str());
    SetDlgItemTextA(dialog, IDOK, r.button1.c_str());
    SetDlgItemTextA(dialog, IDCANCEL, r.button2.c_str());
    if (r.autoCloseSeconds > 0) SetTimer(dialog, IDT_PROMPT_AUTO_CLOSE, r.autoCloseSeconds * 1000, nullptr);
    setFonts(dialog, call);
    HFONT messageFont = r.type != PromptType::Plain ? call.small.get() : call.large.get();
    growWithMessage(dialog, messageFont);
    letMessageScroll(dialog, messageFont, message);
    nameDialogControls(dialog, IDD_PROMPT);  // after the box may have been made again with a scroll bar
    keepOnScreen(dialog);
}

// A live message changed: the box shows it, with a scroll bar once it runs longer than the box.
void refreshMessage(HWND dialog, PromptCall& call) {
    const PromptRequest& r = *call.request;
    if (!r.liveMessage) return;
    const std::string message = messageOf(r);
    SetDlgItemTextA(dialog, IDC_PROMPT_MESSAGE, message.c_str());
    HWND box = GetDlgItem(dialog, IDC_PROMPT_MESSAGE);
    if (box != nullptr && (GetWindowLongA(box, GWL_STYLE) & WS_VSCROLL) == 0) {
        HFONT messageFont = r.type != PromptType::Plain ? call.small.get() : call.large.get();
        growWithMessage(dialog, messageFont);
        letMessageScroll(dialog, messageFont, message);
        keepOnScreen(dialog);
    }
}

void finish(HWND dialog, PromptCall& call, int result) {
    removeLive(dialog);
    KillTimer(dialog, IDT_PROMPT_AUTO_CLOSE);
    call.result = result;
    EndDialog(dialog, result);
}

INT_PTR CALLBACK promptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* call = reinterpret_cast<PromptCall*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        initialise(dialog, *reinterpret_cast<PromptCall*>(lParam));
        return TRUE;  // the focus goes to the first tab stop, the upper button: Enter answers with it
    case WM_COMMAND:
        // IDOK and IDCANCEL are also what the dialog manager sends for Enter and Escape.
        if (call != nullptr && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
            finish(dialog, *call, LOWORD(wParam) == IDOK ? 1 : 2);
            return TRUE;
        }
        return FALSE;
    case WM_MOUSEWHEEL:
        // The focus is on a button, which hands the wheel up here: it scrolls the message.
        if (call == nullptr || call->wheeling) return FALSE;
        call->wheeling = true;
        SendDlgItemMessageA(dialog, IDC_PROMPT_MESSAGE, WM_MOUSEWHEEL, wParam, lParam);
        call->wheeling = false;
        return TRUE;
    case WM_DPICHANGED:
        PostMessageA(dialog, kRemakeFonts, 0, 0);
        return FALSE;  // the dialog manager moves and scales the template first
    case kRemakeFonts:
        if (call != nullptr) setFonts(dialog, *call);
        return TRUE;
    case kRefreshMessage:
        if (call != nullptr) refreshMessage(dialog, *call);
        return TRUE;
    case WM_DESTROY:
        removeLive(dialog);
        return FALSE;
    case WM_TIMER:
        if (call != nullptr && wParam == IDT_PROMPT_AUTO_CLOSE) {
            finish(dialog, *call, 1);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

bool tryPrompt(HINSTANCE instance, HWND owner, const PromptRequest& request, int& result, Core* core) {
    PromptCall call;
    call.request = &request;
    // A count, not a flag: a notice and a question may be open at once, and the first to close must
    // not clear the mark of the other.
    if (core != nullptr) addShared(core->rt.promptOpen, 1);
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_PROMPT), owner, promptProc, reinterpret_cast<LPARAM>(&call));
    if (core != nullptr) subtractShared(core->rt.promptOpen, 1);
    if (call.result == 0) return false;
    result = call.result;
    return true;
}

void refreshOpenPrompts() {
    std::lock_guard lock(liveMutex);
    for (HWND dialog : livePrompts) PostMessageA(dialog, kRefreshMessage, 0, 0);
}

int runPrompt(HINSTANCE instance, HWND owner, const PromptRequest& request, Core* core) {
    int result = 2;
    return tryPrompt(instance, owner, request, result, core) ? result : 2;
}

}  // namespace bix
