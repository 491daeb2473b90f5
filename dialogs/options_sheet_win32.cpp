// The options sheet: the return from Simple mode, the four pages, and what happens when it closes.
#include "dialogs/options_sheet_win32.h"

#include <commctrl.h>

#include "core/misc_rules.h"
#include "core/settings_file.h"
#include "dialogs/sheet_page_win32.h"
#include "hotkeys/hotkeys_win32.h"
#include "platform/debug_log_win32.h"
#include "platform/screen_fit_win32.h"
#include "platform/window_effects_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

constexpr uint32_t kNormalFeatureLevel = 6;

struct PageTemplate {
    int id;
    DLGPROC procedure;
};

constexpr PageTemplate kPages[] = {
    {IDD_TIMER_PAGE, timerPageProc},
    {IDD_QUICK_SET_PAGE, quickSetPageProc},
    {IDD_MISC_PAGE, miscPageProc},
    {IDD_KEYS_PAGE, keysPageProc},
};
constexpr UINT kPageCount = sizeof kPages / sizeof kPages[0];

bool leaveSimpleMode(Core& core) {
    if (readShared(core.settings.featureLevel) != 0) return true;
    PromptRequest question;
    question.message = "This will cancel Simple mode and return Bix to Normal mode?";
    question.button1 = "Yes, I can handle it";
    question.button2 = "No, do not do this";
    question.type = PromptType::SimpleMode;
    if (core.host.prompt(question) != 1) return false;
    writeShared(core.settings.featureLevel, kNormalFeatureLevel);
    return true;
}

// The sheet opens at its owner's corner, which near an edge puts its buttons off the screen; by now it
// has its final size and is not shown yet.
int CALLBACK sheetCallback(HWND sheet, UINT message, LPARAM) {
    if (message == PSCB_INITIALIZED) keepOnScreen(sheet);
    return 0;
}

void showSheet(SheetContext& sheet) {
    App& app = sheet.app;
    HPROPSHEETPAGE handles[kPageCount] = {};
    UINT created = 0;
    for (const PageTemplate& page : kPages) {
        PROPSHEETPAGEA description{};
        description.dwSize = sizeof description;
        description.hInstance = app.instance;
        description.pszTemplate = MAKEINTRESOURCEA(page.id);
        description.pfnDlgProc = page.procedure;
        description.lParam = reinterpret_cast<LPARAM>(&sheet);
        HPROPSHEETPAGE handle = CreatePropertySheetPageA(&description);
        if (handle != nullptr) handles[created++] = handle;
    }
    if (created != kPageCount) {
        debugLog("options sheet", GetLastError());
        // A sheet that lacks a page is not shown; the handles not given to a sheet are ours to free.
        for (UINT i = 0; i < created; ++i) DestroyPropertySheetPage(handles[i]);
        return;
    }
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_NOAPPLYNOW | PSH_USECALLBACK;
    header.pfnCallback = sheetCallback;
    header.hwndParent = sheet.mainWindow;
    header.hInstance = app.instance;
    header.pszCaption = kProgramTitle;
    header.nPages = kPageCount;
    header.nStartPage = 0;
    header.phpage = handles;
    if (PropertySheetA(&header) == -1) debugLog("options sheet", GetLastError());
}

bool everyViewStopped(Core& core) {
    for (uint32_t v = 0; v < kViewCount; ++v) {
        if (isActive(core.viewState(v))) return false;
    }
    return true;
}

}  // namespace

void runOptionsSheet(App& app, HWND mainWindow, Hotkeys& hotkeys) {
    Core& core = *app.core;
    writeShared(core.rt.optionsOpen, 1);
    if (!leaveSimpleMode(core)) {
        writeShared(core.rt.optionsOpen, 0);
        return;
    }
    SheetContext sheet{app, mainWindow, hotkeys};
    showSheet(sheet);
    writeShared(core.rt.optionsOpen, 0);
    if (readShared(core.settings.featureLevel) == 0) {
        applySimpleMode(core);
        applyOnTop(mainWindow, readShared(core.settings.onTop));
    }
    // Each file tells its own failure; the running counts go into the extra file at every save.
    reportSave(core, SavedFile::Settings, saveSettings(core), false);
    reportSave(core, SavedFile::Extra, hotkeys.saveExtraFile(core), false);
    if (everyViewStopped(core)) InvalidateRect(mainWindow, nullptr, FALSE);
}

}  // namespace bix
