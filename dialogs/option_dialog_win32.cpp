// The controls and marks that the Chess Clock and Work-Rest option dialogs share.
#include "dialogs/option_dialog_win32.h"

#include <commctrl.h>

#include "core/count_engine.h"
#include "dialogs/alarm_test_win32.h"
#include "modes/option_rules.h"
#include "platform/controls_win32.h"
#include "platform/debug_log_win32.h"
#include "platform/screen_fit_win32.h"
#include "resources/ids.h"

namespace bix {

// Provides the frame and the control helpers for modal option dialogs. runOptionDialog keeps the
// dialog's state on its own stack, stops the views and passes the state's address to
// optionDialogProc, which saves it in the window and forwards initialisation and commands to the
// two callbacks. Those callbacks fill and read the alarm list, file box and number boxes with the
// helpers here. A command callback should close the dialog through endOptionDialog, so that the
// tooltips and the promptOpen mark go with it.
void fillAlarmChoice(HWND dialog, uint32_t kind, const char (&file)[kPathSize]) {
    for (const char* name : kAlarmActionNames) {
        SendDlgItemMessageA(dialog, IDC_ALARM_ACTION, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    SendDlgItemMessageA(dialog, IDC_ALARM_ACTION, CB_SETCURSEL, actionListSelection(kind), 0);
    char path[kPathSize];
    readSharedText(file, kPathSize, path);
    SetDlgItemTextA(dialog, IDC_ALARM_FILE, path);
}

uint32_t shownAction(HWND dialog) {
    const LRESULT selection = SendDlgItemMessageA(dialog, IDC_ALARM_ACTION, CB_GETCURSEL, 0, 0);
    // Without a selection the message returns CB_ERR, which is -1 and would turn into a huge
    // action number if cast, so action 0 is used instead.
    return selection == CB_ERR ? 0 : actionListSelection(static_cast<uint32_t>(selection));
}

void enableAlarmPath(HWND dialog, uint32_t kind) {
    const bool enable = alarmPathEnabled(kind);
    enableControl(dialog, IDC_ALARM_FILE, enable);
    enableControl(dialog, IDC_ALARM_CHANGE, enable);
}

bool onAlarmButton(App& app, HWND dialog, int id) {
    if (id == IDC_ALARM_CHANGE) {
        changeAlarmPath(app, dialog, IDC_ALARM_FILE, shownAction(dialog));
        return true;
    }
    if (id == IDC_ALARM_TEST) {
        testAlarmAction(app, dialog, IDC_ALARM_FILE, shownAction(dialog));
        return true;
    }
    return false;
}

std::string boxText(HWND dialog, int id) {
    // Zeroed first, so a failed read gives an empty string; a longer text is cut to fit with its
    // terminator.
    char text[kPathSize] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

uint32_t boxNumber(HWND dialog, int id) {
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(dialog, id, &ok, FALSE);
    return ok ? value : 0;
}

void setDigitBox(HWND dialog, int box, int spin, uint32_t value, uint32_t digits) {
    // Limits typing only. A value set by SetDlgItemInt is shown whole even when it has more
    // digits.
    SendDlgItemMessageA(dialog, box, EM_LIMITTEXT, digits, 0);
    SendDlgItemMessageA(dialog, spin, UDM_SETRANGE32, 0, kDigitBoxMax);
    SetDlgItemInt(dialog, box, value, FALSE);
}

void setCheck(HWND dialog, int id, uint32_t value) { CheckDlgButton(dialog, id, value != 0 ? BST_CHECKED : BST_UNCHECKED); }
bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

PromptOpenMark::PromptOpenMark(Core& core) : core_(core) { addShared(core_.rt.promptOpen, 1); }

void PromptOpenMark::release() {
    // A normal close gets here twice, first from endOptionDialog and then from the destructor. The
    // flag makes the second call do nothing; otherwise one dialog would take two marks off the
    // count.
    if (!held_) return;
    held_ = false;
    subtractShared(core_.rt.promptOpen, 1);
}

namespace {

struct OpenedDialog {
    OptionDialog state;
    OptionDialogInit init;
    OptionDialogCommand command;
};

INT_PTR CALLBACK optionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* d = reinterpret_cast<OpenedDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        auto& opened = *reinterpret_cast<OpenedDialog*>(lParam);
        opened.init(dialog, opened.state);
        for (const TipRow& t : opened.state.tips) {
            addTooltip(opened.state.app.tooltip, opened.state.app.instance, dialog, t.id, t.text);
        }
        keepOnScreen(dialog);
        return TRUE;
    }
    case WM_COMMAND:
        if (d == nullptr) return FALSE;
        d->command(dialog, d->state, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

void runOptionDialog(App& app, HWND mainWindow, int templateId, std::span<const TipRow> tips, OptionDialogInit init,
                     OptionDialogCommand command) {
    Core& core = *app.core;
    OpenedDialog d{{app, PromptOpenMark(core), tips}, init, command};
    stopAllExcept(core, kNoView);
    core.window.updateButtonCaptions();
    if (DialogBoxParamA(app.instance, MAKEINTRESOURCEA(templateId), mainWindow, optionDialogProc,
                        reinterpret_cast<LPARAM>(&d)) == -1) {
        debugLog("option dialog", GetLastError());
    }
}

void endOptionDialog(HWND dialog, OptionDialog& d, INT_PTR result) {
    for (const TipRow& t : d.tips) removeTooltip(d.app.tooltip, dialog, t.id);
    d.mark.release();
    EndDialog(dialog, result);
}

void setNameBox(HWND dialog, int id, const char (&field)[kNameSize]) {
    char name[kNameSize];
    readSharedText(field, kNameSize, name);
    // One less than the field, which leaves room for the terminating null.
    SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kNameSize - 1, 0);
    SetDlgItemTextA(dialog, id, name);
}

}  // namespace bix
