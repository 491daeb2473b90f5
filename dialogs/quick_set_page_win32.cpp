// The Quick Set page: the two switches and the twelve presets with their units and labels.
#include <windows.h>

#include <commctrl.h>

#include "dialogs/options_sheet_win32.h"
#include "dialogs/page_controls_win32.h"
#include "dialogs/sheet_page_win32.h"
#include "platform/accessible_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

void onInitDialog(App& app, HWND page) {
    nameDialogControls(page, IDD_QUICK_SET_PAGE);
    addDialogTooltip(app, page, IDC_QS_ENABLED, "Enables the left-click-quick-set window");
    addDialogTooltip(app, page, IDC_QS_AUTO_START,
                     "Starts the countdown after selecting a time from the Quick Set window");
    for (int k = 0; k < static_cast<int>(kQuickSetCount); ++k) {
        setUpDownRange(page, IDC_QS_SPIN_FIRST + k, 0, 32767);
        SendDlgItemMessageA(page, IDC_QS_LABEL_FIRST + 3 * k, EM_LIMITTEXT, kQuickSetLabelChars, 0);
        addDialogTooltip(app, page, IDC_QS_VALUE_FIRST + 3 * k, "Value for Quick Set");
        addDialogTooltip(app, page, IDC_QS_UNIT_FIRST + 3 * k, "Time period for Quick Set");
        addDialogTooltip(app, page, IDC_QS_LABEL_FIRST + 3 * k,
                         "Text to display to remind you of what this time is for");
    }
    DialogControls controls(page);
    fillQuickSetPage(*app.core, controls);
}

void onEnabledClicked(App& app, HWND page) {
    DialogControls controls(page);
    writeShared(app.core->settings.quickSetEnabled, controls.checked(IDC_QS_ENABLED) ? 1 : 0);
    applyQuickSetEnabling(*app.core, controls);
}

void onCommand(App& app, HWND page, int id, int code) {
    if (id == IDC_QS_ENABLED && code == BN_CLICKED) onEnabledClicked(app, page);
}

void onSetActive(App& app, HWND page) {
    DialogControls controls(page);
    fillQuickSetPage(*app.core, controls);
}

void onKillActive(App& app, HWND page) {
    DialogControls controls(page);
    storeQuickSetPage(*app.core, controls);
}

constexpr PageHandlers kHandlers{
    .init = onInitDialog, .command = onCommand, .setActive = onSetActive, .killActive = onKillActive};

}  // namespace

INT_PTR CALLBACK quickSetPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return pageMessage(kHandlers, page, message, wParam, lParam);
}

}  // namespace bix
