// The Keys page: one row per hotkey action with its key, its switch, and a note when another program
// holds the key. A switch or a key changed takes effect at once; the sheet saves the file when it closes.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "dialogs/options_sheet_win32.h"
#include "dialogs/page_controls_win32.h"
#include "dialogs/sheet_page_win32.h"
#include "hotkeys/hotkeys_win32.h"
#include "platform/accessible_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

int rowId(int first, uint32_t row) { return first + static_cast<int>(row); }

void showRow(HWND page, uint32_t row, bool withKey) {
    const HotkeyState& h = hotkeyState();
    if (withKey) {
        SendDlgItemMessageA(page, rowId(IDC_KEYS_KEY_FIRST, row), HKM_SETHOTKEY, toHotkeyControl(h.settings[row].key), 0);
    }
    CheckDlgButton(page, rowId(IDC_KEYS_ON_FIRST, row), h.registered[row] ? BST_CHECKED : BST_UNCHECKED);
    const std::string note = h.taken[row] ? keyText(h.settings[row].key) + " is taken by another program" : "";
    SetDlgItemTextA(page, rowId(IDC_KEYS_STATUS_FIRST, row), note.c_str());
}

void showRows(App&, HWND page) {
    for (uint32_t row = 0; row < kHotkeyCount; ++row) showRow(page, row, true);
    CheckDlgButton(page, IDC_KEYS_RESUME_ON, resumeAfterRestart() ? BST_CHECKED : BST_UNCHECKED);
}

void onInitDialog(App& s, HWND page) {
    nameDialogControls(page, IDD_KEYS_PAGE);
    for (const HotkeyRow& r : hotkeyTable()) {
        const auto row = static_cast<uint32_t>(r.action);
        SetDlgItemTextA(page, rowId(IDC_KEYS_LABEL_FIRST, row), r.label);
        // A key without Ctrl or Alt would be lost to every other program: the control asks for one.
        SendDlgItemMessageA(page, rowId(IDC_KEYS_KEY_FIRST, row), HKM_SETRULES, HKCOMB_NONE | HKCOMB_S,
                            MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_ALT, 0));
        addDialogTooltip(s, page, rowId(IDC_KEYS_KEY_FIRST, row), "Click here and press the keys to use");
        addDialogTooltip(s, page, rowId(IDC_KEYS_ON_FIRST, row), "Turns this key on in every program");
    }
    addDialogTooltip(s, page, IDC_KEYS_RESUME_ON,
                     "Counts that run when Bix closes go on at its next start; one that ended meanwhile rings");
    showRows(s, page);
}

void onSwitch(App& s, HWND page, uint32_t row) {
    HotkeyBinding binding = hotkeyState().settings[row];
    binding.on = IsDlgButtonChecked(page, rowId(IDC_KEYS_ON_FIRST, row)) == BST_CHECKED;
    setHotkey(s, static_cast<HotkeyAction>(row), binding);
    showRow(page, row, false);
}

void onKeyChanged(App& s, HWND page, uint32_t row) {
    const LRESULT value = SendDlgItemMessageA(page, rowId(IDC_KEYS_KEY_FIRST, row), HKM_GETHOTKEY, 0, 0);
    HotkeyBinding binding = hotkeyState().settings[row];
    binding.key = fromHotkeyControl(value);
    // The Win key, which the control cannot show, stays with a key set in the file.
    binding.key.modifiers |= hotkeyState().settings[row].key.modifiers & kModWin;
    if (binding.key == hotkeyState().settings[row].key) return;
    binding.on = hotkeyState().registered[row];
    setHotkey(s, static_cast<HotkeyAction>(row), binding);
    showRow(page, row, false);
}

void onCommand(App& s, HWND page, int id, int code) {
    if (id >= IDC_KEYS_ON_FIRST && id < rowId(IDC_KEYS_ON_FIRST, kHotkeyCount) && code == BN_CLICKED) {
        onSwitch(s, page, static_cast<uint32_t>(id - IDC_KEYS_ON_FIRST));
    } else if (id == IDC_KEYS_RESUME_ON && code == BN_CLICKED) {
        setResumeAfterRestart(IsDlgButtonChecked(page, IDC_KEYS_RESUME_ON) == BST_CHECKED);
    } else if (id >= IDC_KEYS_KEY_FIRST && id < rowId(IDC_KEYS_KEY_FIRST, kHotkeyCount) && code == EN_CHANGE) {
        onKeyChanged(s, page, static_cast<uint32_t>(id - IDC_KEYS_KEY_FIRST));
    }
}

constexpr PageHandlers kHandlers{.init = onInitDialog, .command = onCommand, .setActive = showRows};

}  // namespace

INT_PTR CALLBACK keysPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return pageMessage(kHandlers, page, message, wParam, lParam);
}

}  // namespace bix
