// The prompt dialog: texts, fonts, top-most, the auto-close timer and the two results.
#include "mainwindow/prompt_win32.h"

#include "display/gdi_win32.h"
#include "mainwindow/shell_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

constexpr int kLargeFontHeight = 20;
constexpr int kSmallFontHeight = 16;
constexpr int kFontWeight = 50;
constexpr uint32_t kSmallFontType = 10;

struct PromptCall {
    const PromptRequest* request = nullptr;
    int result = 2;
    Font large;
    Font small;
};

Font makeFont(int height) {
    return Font(CreateFontA(height, 0, 0, 0, kFontWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
}

void initialise(HWND dialog, PromptCall& call) {
    const PromptRequest& r = *call.request;
    if (r.topMost) SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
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
        return TRUE;
    case WM_COMMAND:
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

int runPrompt(HINSTANCE instance, HWND owner, const PromptRequest& request) {
    PromptCall call;
    call.request = &request;
    Core* core = shell().core;
    if (core != nullptr) addShared(core->rt.promptOpen, 1);
    // A dialog that cannot be made answers with the lower button: no question is carried out unasked.
    const INT_PTR shown = DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_PROMPT), owner, promptProc,
                                          reinterpret_cast<LPARAM>(&call));
    if (core != nullptr) subtractShared(core->rt.promptOpen, 1);
    return shown <= 0 ? 2 : call.result;
}

}  // namespace bix
