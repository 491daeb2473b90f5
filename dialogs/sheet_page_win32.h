// The window procedure every page of the options sheet shares: each message handed to the page's own
// handler from its table, with the answers a property-sheet page gives.
#pragma once

#include <windows.h>

#include "hotkeys/hotkeys_win32.h"
#include "platform/app_win32.h"

namespace bix {

// What the pages work with, given to each page through PROPSHEETPAGE.lParam: the application, the main
// window the sheet is over, and the hotkeys the Keys page sets. It lives while the sheet is up.
struct SheetContext {
    App& app;
    HWND mainWindow;
    Hotkeys& hotkeys;
};

// The context of the sheet that page is on (from WM_INITDIALOG on).
SheetContext& sheetOf(HWND page);

// A page's handlers; one left out gets the default answer.
struct PageHandlers {
    void (*init)(App& app, HWND page) = nullptr;                     // WM_INITDIALOG
    void (*command)(App& app, HWND page, int id, int code) = nullptr;  // WM_COMMAND
    void (*setActive)(App& app, HWND page) = nullptr;                // PSN_SETACTIVE: the page shows
    void (*killActive)(App& app, HWND page) = nullptr;               // PSN_KILLACTIVE: the page is left
    void (*paint)(App& app, HWND page) = nullptr;                    // WM_PAINT
    void (*timer)(App& app, HWND page, WPARAM id) = nullptr;         // WM_TIMER
    void (*destroy)(App& app, HWND page) = nullptr;                  // WM_DESTROY, before the tooltips go
};

// The page procedure's body for the page whose handlers are given.
INT_PTR pageMessage(const PageHandlers& handlers, HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace bix
