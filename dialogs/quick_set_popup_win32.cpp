// The Quick Set popup (dialog 1006): twelve preset buttons at the pointer, opened by the left click.
#include <windows.h>

#include <commctrl.h>

#include "dialogs/options_sheet_win32.h"
#include "dialogs/page_controls_win32.h"
#include "core/text.h"
#include "dialogs/quick_set.h"
#include "mainwindow/screen_fit_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

constexpr int kPointerOffset = 50;

void onInitDialog(Shell& s, HWND popup) {
    Core& core = *s.core;
    POINT pointer{};
    GetCursorPos(&pointer);
    RECT own{};
    GetWindowRect(popup, &own);
    // Up and left of the pointer, but moved inside the work area where the pointer is near its edge.
    const ScreenRect place = popupPlace(pointer.x, pointer.y, own.right - own.left, own.bottom - own.top,
                                        kPointerOffset, workAreaNear(pointer));
    SetWindowPos(popup, HWND_TOPMOST, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    for (uint32_t k = 0; k < kQuickSetCount; ++k) {
        const int id = IDC_QS_POPUP_FIRST + static_cast<int>(k);
        SetDlgItemTextA(popup, id, quickSetCaption(core.settings.quickSetValues[k], core.settings.quickSetUnits[k]).c_str());
        char label[kLabelSize];
        copyText(label, core.settings.quickSetLabels[k]);
        if (label[0] != '\0') addDialogTooltip(s, popup, id, label);
    }
}

void finish(Shell& s, HWND popup, uint32_t result) {
    removeDialogTooltips(s, popup);
    writeShared(s.core->rt.promptOpen, 0);
    EndDialog(popup, static_cast<INT_PTR>(result));
}

void onCommand(Shell& s, HWND popup, int id) {
    if (id == IDCANCEL) finish(s, popup, kQuickSetCancel);
    else if (id > 1200 && id < 1300) finish(s, popup, static_cast<uint32_t>(id));
}

INT_PTR CALLBACK popupProc(HWND popup, UINT message, WPARAM wParam, LPARAM) {
    Shell& s = shell();
    switch (message) {
        case WM_INITDIALOG:
            onInitDialog(s, popup);
            return TRUE;
        case WM_COMMAND:
            onCommand(s, popup, LOWORD(wParam));
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

uint32_t openQuickSetPopup(Shell& s) {
    RuntimeState& rt = s.core->rt;
    writeShared(rt.promptOpen, 1);
    const INT_PTR result = DialogBoxParamA(s.instance, MAKEINTRESOURCEA(IDD_QUICK_SET_POPUP), s.mainWindow, popupProc, 0);
    writeShared(rt.promptOpen, 0);
    if (result <= 0) return kQuickSetCancel;  // the popup could not be shown
    return static_cast<uint32_t>(result);
}

}  // namespace bix
