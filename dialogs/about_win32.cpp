// The About box: the view selector, the info box of each view, "Open Dirs" and Close. Close, Enter,
// Escape and the close box end it.
#include "dialogs/about_win32.h"

#include <shellapi.h>

#include <algorithm>

#include "dialogs/about.h"
#include "platform/accessible_win32.h"
#include "platform/controls_win32.h"
#include "platform/debug_log_win32.h"
#include "platform/dpi_win32.h"
#include "platform/lazy_library_win32.h"
#include "platform/screen_fit_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

// Client pixels of the box at 96 dpi; at another dpi they grow with the box's dialog units.
constexpr int kInfoX = 5, kInfoY = 190, kInfoWidth = 290, kInfoHeight = 140;
// Dialog units kept free between the info box and the row of the list and buttons below it.
constexpr int kRowGap = 4;
// Posted after a dpi change, so the info box is placed again once the dialog manager has scaled the rest.
constexpr UINT kPlaceInfo = WM_APP + 3;

RECT childPlace(HWND box, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(box, id), &r);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The pixels are the box's own only while the dialog font's units agree with them; where they do not
// (Wine's "MS Sans Serif" at 96 dpi makes the box shorter), the info box would cover the row below it
// and so take the clicks meant for Close. It keeps its place but ends above the row and at Close's right.
void placeInfo(HWND box) {
    RECT r = dialogPixels(box, {kInfoX, kInfoY, kInfoX + kInfoWidth, kInfoY + kInfoHeight});
    const RECT list = childPlace(box, IDC_ABOUT_VIEW);
    const RECT close = childPlace(box, IDOK);
    RECT gap{0, 0, 0, kRowGap};
    MapDialogRect(box, &gap);
    r.bottom = std::min(r.bottom, std::min(list.top, close.top) - gap.bottom);
    r.right = std::min(r.right, close.right);
    placeControl(box, IDC_ABOUT_INFO, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void showAboutView(App& app, HWND box, AboutView view) {
    placeInfo(box);
    SendDlgItemMessageA(box, IDC_ABOUT_VIEW, CB_SETCURSEL, static_cast<WPARAM>(view), 0);
    // The folders are those of Prog Dirs; in Diagnostics there is nothing for the button to open.
    const bool dirs = view == AboutView::ProgDirs;
    if (dirs) {
        SetDlgItemTextA(box, IDC_ABOUT_OPEN_DIRS, "Open Dirs");
        removeTooltip(app.tooltip, box, IDC_ABOUT_OPEN_DIRS);
        addTooltip(app.tooltip, app.instance, box, IDC_ABOUT_OPEN_DIRS, kOpenDirsTip);
    }
    enableControl(box, IDC_ABOUT_OPEN_DIRS, dirs);
    const Core& core = *app.core;
    const std::string text = aboutText(view, core.rt.programFolder, core.rt.dataFolder, app.systemDescription);
    SetDlgItemTextA(box, IDC_ABOUT_INFO, text.c_str());
}

AboutView selectedView(HWND box) {
    const LRESULT selection = SendDlgItemMessageA(box, IDC_ABOUT_VIEW, CB_GETCURSEL, 0, 0);
    return selection == CB_ERR ? AboutView::ProgDirs : aboutViewOf(static_cast<uint32_t>(selection));
}

void onInit(App& app, HWND box) {
    nameDialogControls(box, IDD_ABOUT);
    writeShared(app.core->rt.aboutOpen, 1);
    for (const char* name : kAboutViewNames) {
        SendDlgItemMessageA(box, IDC_ABOUT_VIEW, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    showAboutView(app, box, AboutView::ProgDirs);
    keepOnScreen(box);
}

void openDirs(App& app, HWND box) {
    const Core& core = *app.core;
    lazyShellExecute(nullptr, nullptr, core.rt.programFolder, nullptr, nullptr, SW_SHOWNORMAL);
    lazyShellExecute(nullptr, nullptr, core.rt.dataFolder, nullptr, nullptr, SW_SHOWNORMAL);
    showAboutView(app, box, AboutView::ProgDirs);
}

void onCommand(App& app, HWND box, int id) {
    switch (id) {
    case IDOK:
    case IDCANCEL:  // Escape and the close box
        removeTooltip(app.tooltip, box, IDC_ABOUT_OPEN_DIRS);
        writeShared(app.core->rt.aboutOpen, 0);
        EndDialog(box, IDOK);
        break;
    case IDC_ABOUT_VIEW: showAboutView(app, box, selectedView(box)); break;
    case IDC_ABOUT_OPEN_DIRS:
        if (selectedView(box) == AboutView::ProgDirs) openDirs(app, box);
        break;
    default: break;
    }
}

INT_PTR CALLBACK aboutProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) SetWindowLongPtrA(box, DWLP_USER, lParam);
    auto* app = reinterpret_cast<App*>(GetWindowLongPtrA(box, DWLP_USER));
    if (app == nullptr) return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        onInit(*app, box);
        // The focus on Close rather than on the info box, whose text would otherwise show selected.
        SetFocus(GetDlgItem(box, IDOK));
        return FALSE;
    case WM_COMMAND:
        onCommand(*app, box, LOWORD(wParam));
        return TRUE;
    case WM_DPICHANGED:
        PostMessageA(box, kPlaceInfo, 0, 0);
        return FALSE;
    case kPlaceInfo:
        placeInfo(box);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

void runAboutBox(App& app, HWND mainWindow) {
    if (DialogBoxParamA(app.instance, MAKEINTRESOURCEA(IDD_ABOUT), mainWindow, aboutProc, reinterpret_cast<LPARAM>(&app)) ==
        -1) {
        debugLog("About box", GetLastError());
    }
    // A box that could not be shown must not keep the About command blocked.
    writeShared(app.core->rt.aboutOpen, 0);
}

}  // namespace bix
