// The options sheet's pages: their messages to their handlers.
#include "dialogs/sheet_page_win32.h"

#include <commctrl.h>

#include "dialogs/page_controls_win32.h"

namespace bix {
namespace {

// Routes a dialog page's messages to a table of handlers and turns each outcome into the answer a
// property sheet expects. WM_INITDIALOG stores the sheet's context on the page window, and from
// then on sheetOf can reach the application, main window and hotkeys through the page handle
// alone. pageMessage dispatches window messages itself and passes WM_NOTIFY to onNotify. A null
// handler yields FALSE, which leaves the message to the default handling.
INT_PTR onNotify(const PageHandlers& handlers, App& app, HWND page, const NMHDR& header) {
    switch (header.code) {
        case PSN_SETACTIVE:
            if (handlers.setActive == nullptr) return FALSE;
            handlers.setActive(app, page);
            return pageResult(page, 0);
        case PSN_KILLACTIVE:
            if (handlers.killActive == nullptr) return FALSE;
            handlers.killActive(app, page);
            return pageResult(page, FALSE);
        default:
            return FALSE;
    }
}

}  // namespace

SheetContext& sheetOf(HWND page) { return *reinterpret_cast<SheetContext*>(GetWindowLongPtrA(page, GWLP_USERDATA)); }

INT_PTR pageMessage(const PageHandlers& handlers, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    // The page's own word (DWLP_USER) is the Timer page's; the context goes into the window's.
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(page, GWLP_USERDATA, reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
    }
    // Messages such as WM_SETFONT reach a dialog before WM_INITDIALOG, when no context is stored
    // yet; without this return sheetOf would dereference a null pointer.
    if (GetWindowLongPtrA(page, GWLP_USERDATA) == 0) return FALSE;
    App& app = sheetOf(page).app;
    switch (message) {
        case WM_INITDIALOG:
            if (handlers.init == nullptr) return FALSE;
            handlers.init(app, page);
            return TRUE;
        case WM_COMMAND:
            if (handlers.command == nullptr) return FALSE;
            handlers.command(app, page, LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_PAINT:
            if (handlers.paint == nullptr) return FALSE;
            handlers.paint(app, page);
            return TRUE;
        case WM_TIMER:
            if (handlers.timer == nullptr) return FALSE;
            handlers.timer(app, page, wParam);
            return TRUE;
        case WM_NOTIFY:
            return onNotify(handlers, app, page, *reinterpret_cast<const NMHDR*>(lParam));
        case WM_DESTROY:
            if (handlers.destroy != nullptr) handlers.destroy(app, page);
            // Runs even when the page has no destroy handler, so a page need not remove its own
            // tooltips.
            removeDialogTooltips(app, page);
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace bix
