// The prompt dialog: texts, fonts, top-most, the auto-close timer and the two results.
#include "mainwindow/prompt_win32.h"

#include "display/gdi_win32.h"
#include "mainwindow/screen_fit_win32.h"
#include "mainwindow/shell_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

constexpr int kLargeFontHeight = 20;
constexpr int kSmallFontHeight = 16;
constexpr int kFontWeight = 50;
constexpr uint32_t kSmallFontType = 10;
constexpr UINT kTopMostFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;  // 0x13

// Everything one open prompt owns; it lives on the opening thread's stack until the dialog is gone.
struct PromptCall {
    const PromptRequest* request = nullptr;
    int result = 0;
    Font large;
    Font small;
};

Font makeFont(int height) {
    return Font(CreateFontA(height, 0, 0, 0, kFontWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
}

void initialise(HWND dialog, PromptCall& call) {
    const PromptRequest& r = *call.request;
    // The template is system-modal, which already makes the dialog top-most; a notice that is not to be
    // top-most ("Alarm on top" off) has to be taken out of that band, or the setting would do nothing.
    SetWindowPos(dialog, r.topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, kTopMostFlags);
    SetDlgItemTextA(dialog, IDC_PROMPT_MESSAGE, r.message.c_str());
    SetDlgItemTextA(dialog, IDOK, r.button1.c_str());
    SetDlgItemTextA(dialog, IDCANCEL, r.button2.c_str());
    if (r.autoCloseSeconds > 0) SetTimer(dialog, IDT_PROMPT_AUTO_CLOSE, r.autoCloseSeconds * 1000, nullptr);
    call.large = makeFont(kLargeFontHeight);
    call.small = makeFont(kSmallFontHeight);
    SendDlgItemMessageA(dialog, IDOK, WM_SETFONT, reinterpret_cast<WPARAM>(call.large.get()), TRUE);
    SendDlgItemMessageA(dialog, IDCANCEL, WM_SETFONT, reinterpret_cast<WPARAM>(call.large.get()), TRUE);
    HFONT messageFont = r.type < kSmallFontType ? call.large.get() : call.small.get();
    SendDlgItemMessageA(dialog, IDC_PROMPT_MESSAGE, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont), TRUE);
    keepOnScreen(dialog);
}

void finish(HWND dialog, PromptCall& call, int result) {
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

bool tryPrompt(HINSTANCE instance, HWND owner, const PromptRequest& request, int& result) {
    PromptCall call;
    call.request = &request;
    Core* core = shell().core;
    // A count, not a flag: a notice and a question may be open at once, and the first to close must
    // not clear the mark of the other.
    if (core != nullptr) addShared(core->rt.promptOpen, 1);
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_PROMPT), owner, promptProc, reinterpret_cast<LPARAM>(&call));
    if (core != nullptr) subtractShared(core->rt.promptOpen, 1);
    if (call.result == 0) return false;
    result = call.result;
    return true;
}

int runPrompt(HINSTANCE instance, HWND owner, const PromptRequest& request) {
    int result = 2;
    return tryPrompt(instance, owner, request, result) ? result : 2;
}

}  // namespace bix
