// The Quick Set popup (dialog 1006): twelve preset buttons at the pointer, opened by the left click.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "dialogs/options_sheet_win32.h"
#include "dialogs/page_controls_win32.h"
#include "dialogs/quick_set.h"
#include "platform/debug_log_win32.h"
#include "platform/dpi_win32.h"
#include "platform/gdi_win32.h"
#include "platform/pixel_scale.h"
#include "platform/screen_fit_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

constexpr int kPointerOffset = 50;
constexpr LONG kSmallestCaptionHeight = 6;

// The smaller fonts of the captions that do not fit their button at the popup's font, kept until the
// popup has gone.
using CaptionFonts = std::vector<Font>;

int textWidth(HDC dc, HFONT font, const std::string& text) {
    const Selection selected(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// A caption wider than its button's face (a preset of four digits, "1500m") would be cut at both ends:
// it gets the popup's font made smaller until it fits. A caption that fits keeps the popup's font.
void fitCaption(HWND button, const std::string& caption, CaptionFonts& fonts) {
    const auto shown = reinterpret_cast<HFONT>(SendMessageA(button, WM_GETFONT, 0, 0));
    LOGFONTA font{};
    if (shown == nullptr || GetObjectA(shown, sizeof font, &font) == 0) return;
    RECT client{};
    GetClientRect(button, &client);
    // The caption is clipped to the face inside the button's edges; one made smaller is kept a pixel
    // clear of them on each side.
    const int face = client.right - 2 * (GetSystemMetrics(SM_CXEDGE) + 1);
    const int room = face - 2;
    HDC dc = GetDC(button);
    if (dc == nullptr) return;
    if (textWidth(dc, shown, caption) > face) {
        const LONG sign = font.lfHeight < 0 ? -1 : 1;
        Font smaller;
        for (LONG height = font.lfHeight * sign - 1; height >= kSmallestCaptionHeight; --height) {
            font.lfHeight = height * sign;
            font.lfWidth = 0;
            smaller.reset(CreateFontIndirectA(&font));
            if (!smaller || textWidth(dc, smaller.get(), caption) <= room) break;
        }
        if (smaller) {
            SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(smaller.get()), FALSE);
            fonts.push_back(std::move(smaller));
        }
    }
    ReleaseDC(button, dc);
}

void onInitDialog(App& app, HWND popup, CaptionFonts& fonts) {
    Core& core = *app.core;
    POINT pointer{};
    GetCursorPos(&pointer);
    RECT own{};
    GetWindowRect(popup, &own);
    // Up and left of the pointer, but moved inside the work area where the pointer is near its edge.
    const ScreenRect place = popupPlace(pointer.x, pointer.y, own.right - own.left, own.bottom - own.top,
                                        scalePixels(kPointerOffset, windowDpi(popup)), workAreaNear(pointer));
    SetWindowPos(popup, HWND_TOPMOST, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    for (uint32_t k = 0; k < kQuickSetCount; ++k) {
        const int id = IDC_QS_POPUP_FIRST + static_cast<int>(k);
        const std::string caption = quickSetCaption(core.settings.quickSetValues[k], core.settings.quickSetUnits[k]);
        SetDlgItemTextA(popup, id, caption.c_str());
        fitCaption(GetDlgItem(popup, id), caption, fonts);
        char label[kLabelSize];
        copyText(label, core.settings.quickSetLabels[k]);
        if (label[0] != '\0') addDialogTooltip(app, popup, id, label);
    }
}

void finish(App& app, HWND popup, uint32_t result) {
    removeDialogTooltips(app, popup);
    EndDialog(popup, static_cast<INT_PTR>(result));
}

void onCommand(App& app, HWND popup, int id) {
    if (id == IDCANCEL) finish(app, popup, kQuickSetCancel);
    else if (id > 1200 && id < 1300) finish(app, popup, static_cast<uint32_t>(id));
}

// The open popup's application and the fonts of its captions, on the opening thread's stack.
struct OpenPopup {
    App& app;
    CaptionFonts fonts;  // outlives the popup's buttons
};

INT_PTR CALLBACK popupProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) SetWindowLongPtrA(popup, DWLP_USER, lParam);
    auto* open = reinterpret_cast<OpenPopup*>(GetWindowLongPtrA(popup, DWLP_USER));
    if (open == nullptr) return FALSE;
    switch (message) {
        case WM_INITDIALOG:
            onInitDialog(open->app, popup, open->fonts);
            return TRUE;
        case WM_COMMAND:
            onCommand(open->app, popup, LOWORD(wParam));
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

uint32_t openQuickSetPopup(App& app, HWND mainWindow) {
    RuntimeState& rt = app.core->rt;
    // promptOpen counts the open modals: a notice raised while the popup is up holds its own count.
    addShared(rt.promptOpen, 1);
    OpenPopup open{app, {}};
    const INT_PTR result = DialogBoxParamA(app.instance, MAKEINTRESOURCEA(IDD_QUICK_SET_POPUP), mainWindow, popupProc,
                                           reinterpret_cast<LPARAM>(&open));
    subtractShared(rt.promptOpen, 1);
    if (result <= 0) {
        debugLog("Quick Set popup", GetLastError());
        return kQuickSetCancel;
    }
    return static_cast<uint32_t>(result);
}

}  // namespace bix
