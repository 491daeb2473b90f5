// Dialog controls by id for the page rules, and the tooltips of a dialog.
#include "dialogs/page_controls_win32.h"

#include <commctrl.h>

#include <vector>

#include "platform/controls_win32.h"

namespace bix {

// Carries out the PageControls calls on the controls of a real dialog, and adds and removes that
// dialog's tooltips. The accessors address a child of dialog_ by id and turn the Windows failure
// results into the values the page rules expect, such as kNoSelection for a list without a choice.
// No setting is read or written here; that is left to the page rules.
bool DialogControls::checked(int id) { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }

void DialogControls::setChecked(int id, bool on) { CheckDlgButton(dialog_, id, on ? BST_CHECKED : BST_UNCHECKED); }

uint32_t DialogControls::selection(int id) {
    const LRESULT index = SendDlgItemMessageA(dialog_, id, CB_GETCURSEL, 0, 0);
    return index < 0 ? kNoSelection : static_cast<uint32_t>(index);
}

// Accepts what selection() returns: kNoSelection is above 0x7FFFFFFF and is sent as -1. Plain
// widening to a 64-bit WPARAM would give 4294967295 instead.
void DialogControls::select(int id, uint32_t index) {
    // CB_SETCURSEL with -1 clears the selection; so does any index past the list.
    const WPARAM item = index > 0x7FFFFFFFu ? static_cast<WPARAM>(-1) : index;
    SendDlgItemMessageA(dialog_, id, CB_SETCURSEL, item, 0);
}

uint32_t DialogControls::number(int id) {
    BOOL translated = FALSE;
    const UINT value = GetDlgItemInt(dialog_, id, &translated, FALSE);
    return translated ? value : 0;
}

void DialogControls::setNumber(int id, uint32_t value) { SetDlgItemInt(dialog_, id, value, FALSE); }

std::string DialogControls::text(int id, size_t maxChars) {
    std::vector<char> buffer(maxChars + 1, '\0');
    GetDlgItemTextA(dialog_, id, buffer.data(), static_cast<int>(buffer.size()));
    // Building the string from the pointer stops at the first null, so the unused rest of the
    // buffer is not part of the result.
    return buffer.data();
}

void DialogControls::setText(int id, const char* text) { SetDlgItemTextA(dialog_, id, text); }

void DialogControls::enable(int id, bool on) { enableControl(dialog_, id, on); }

void DialogControls::fillList(int id, const char* const* items, size_t count) {
    SendDlgItemMessageA(dialog_, id, CB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < count; ++i) {
        SendDlgItemMessageA(dialog_, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i]));
    }
}

void setUpDownRange(HWND dialog, int id, int low, int high) {
    SendDlgItemMessageA(dialog, id, UDM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
}

void addDialogTooltip(App& app, HWND dialog, int id, const char* text) {
    addTooltip(app.tooltip, app.instance, dialog, id, text);
}

void removeDialogTooltips(App& app, HWND dialog) {
    if (app.tooltip == nullptr) return;
    struct Context {
        HWND tooltip;
    } context{app.tooltip};
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM param) -> BOOL {
            TOOLINFOA info{};
            info.cbSize = TTTOOLINFOA_V1_SIZE;
            info.hwnd = child;
            info.uId = reinterpret_cast<UINT_PTR>(child);
            SendMessageA(reinterpret_cast<Context*>(param)->tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&context));
}

INT_PTR pageResult(HWND page, LONG_PTR result) {
    // The return value of a dialog procedure only says that the message was handled; the actual
    // answer is read from DWLP_MSGRESULT. Return right after this call, since another message
    // handled in between could overwrite the slot.
    SetWindowLongPtrA(page, DWLP_MSGRESULT, result);
    return TRUE;
}

}  // namespace bix
