// The Quick Set page: the two switches and the twelve presets with their units and labels.
#include <windows.h>

#include <commctrl.h>

#include "dialogs/options_sheet_win32.h"
#include "dialogs/page_controls_win32.h"
#include "platform/accessible_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

void onInitDialog(Shell& s, HWND page) {
    nameDialogControls(page, IDD_QUICK_SET_PAGE);
    addDialogTooltip(s, page, IDC_QS_ENABLED, "Enables the left-click-quick-set window");
    addDialogTooltip(s, page, IDC_QS_AUTO_START, "Starts the countdown after selecting a time from the Quick Set window");
    for (int k = 0; k < static_cast<int>(kQuickSetCount); ++k) {
        setUpDownRange(page, IDC_QS_SPIN_FIRST + k, 0, 32767);
        SendDlgItemMessageA(page, IDC_QS_LABEL_FIRST + 3 * k, EM_LIMITTEXT, kQuickSetLabelChars, 0);
        addDialogTooltip(s, page, IDC_QS_VALUE_FIRST + 3 * k, "Value for Quick Set");
        addDialogTooltip(s, page, IDC_QS_UNIT_FIRST + 3 * k, "Time period for Quick Set");
        addDialogTooltip(s, page, IDC_QS_LABEL_FIRST + 3 * k, "Text to display to remind you of what this time is for");
    }
    DialogControls controls(page);
    fillQuickSetPage(*s.core, controls);
}

void onEnabledClicked(Shell& s, HWND page) {
    DialogControls controls(page);
    writeShared(s.core->settings.quickSetEnabled, controls.checked(IDC_QS_ENABLED) ? 1 : 0);
    applyQuickSetEnabling(*s.core, controls);
}

INT_PTR onNotify(Shell& s, HWND page, const NMHDR& header) {
    DialogControls controls(page);
    switch (header.code) {
        case PSN_SETACTIVE:
            fillQuickSetPage(*s.core, controls);
            return pageResult(page, 0);
        case PSN_KILLACTIVE:
            storeQuickSetPage(*s.core, controls);
            return pageResult(page, FALSE);
        default:
            return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK quickSetPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    Shell& s = shell();
    switch (message) {
        case WM_INITDIALOG:
            onInitDialog(s, page);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_QS_ENABLED && HIWORD(wParam) == BN_CLICKED) onEnabledClicked(s, page);
            return TRUE;
        case WM_NOTIFY:
            return onNotify(s, page, *reinterpret_cast<const NMHDR*>(lParam));
        case WM_DESTROY:
            removeDialogTooltips(s, page);
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace bix
