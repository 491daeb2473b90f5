// The Keys and Alarms page: one row per hotkey action with its key, its switch, and a note when another
// program holds the key; below them the alarm watch's switches (awake while a count runs, waking the
// computer for an alarm, the tray notification). A switch or a key changed takes effect at once; the
// sheet saves the file when it closes.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "core/alarm_watch.h"
#include "dialogs/options_sheet_win32.h"
#include "dialogs/page_controls_win32.h"
#include "dialogs/sheet_page_win32.h"
#include "hotkeys/hotkeys_win32.h"
#include "platform/accessible_win32.h"
#include "platform/power_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

int rowId(int first, uint32_t row) { return first + static_cast<int>(row); }

void showRow(HWND page, uint32_t row, bool withKey) {
    const HotkeyState& h = sheetOf(page).hotkeys.state();
    if (withKey) {
        SendDlgItemMessageA(page, rowId(IDC_KEYS_KEY_FIRST, row), HKM_SETHOTKEY, toHotkeyControl(h.settings[row].key), 0);
    }
    CheckDlgButton(page, rowId(IDC_KEYS_ON_FIRST, row), h.registered[row] ? BST_CHECKED : BST_UNCHECKED);
    const std::string note = h.taken[row] ? keyText(h.settings[row].key) + " is taken by another program" : "";
    SetDlgItemTextA(page, rowId(IDC_KEYS_STATUS_FIRST, row), note.c_str());
}

void check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

void showWatchSwitches(App& app, HWND page) {
    const AlarmWatchSwitches w = alarmWatchSwitches(*app.core);
    check(page, IDC_KEYS_STAY_AWAKE, w.stayAwake);
    check(page, IDC_KEYS_WAKE_FOR_ALARM, w.wakeForAlarm);
    check(page, IDC_KEYS_TRAY_NOTIFICATION, w.trayNotification);
    const bool unsupported = w.wakeForAlarm && powerRequests().wakeUnsupported();
    SetDlgItemTextA(page, IDC_KEYS_WAKE_NOTE, unsupported ? "This computer cannot be woken by a timer" : "");
}

void showRows(App& app, HWND page) {
    for (uint32_t row = 0; row < kHotkeyCount; ++row) showRow(page, row, true);
    showWatchSwitches(app, page);
    CheckDlgButton(page, IDC_KEYS_RESUME_ON, resumeAfterRestart(*app.core) ? BST_CHECKED : BST_UNCHECKED);
}

// The switches take effect at the next timing pass; they are saved with the keys, in the same file.
void onWatchSwitch(App& app, HWND page, int id) {
    const AlarmWatchSwitches before = alarmWatchSwitches(*app.core);
    const AlarmWatchSwitches now{checked(page, IDC_KEYS_STAY_AWAKE), checked(page, IDC_KEYS_WAKE_FOR_ALARM),
                                 checked(page, IDC_KEYS_TRAY_NOTIFICATION)};
    if (now == before) return;
    setAlarmWatchSwitches(*app.core, now);
    writeAlarmWatchSwitches(app.core->extra, now);
    sheetOf(page).hotkeys.markChanged();
    // Whether this computer can wake for a timer is learnt when the switch goes on, not at the first end.
    if (id == IDC_KEYS_WAKE_FOR_ALARM && now.wakeForAlarm) powerRequests().probeWake();
    showWatchSwitches(app, page);
}

void onInitDialog(App& app, HWND page) {
    nameDialogControls(page, IDD_KEYS_PAGE);
    for (const HotkeyRow& r : hotkeyTable()) {
        const auto row = static_cast<uint32_t>(r.action);
        SetDlgItemTextA(page, rowId(IDC_KEYS_LABEL_FIRST, row), r.label);
        // A key without Ctrl or Alt would be lost to every other program: the control asks for one.
        SendDlgItemMessageA(page, rowId(IDC_KEYS_KEY_FIRST, row), HKM_SETRULES, HKCOMB_NONE | HKCOMB_S,
                            MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_ALT, 0));
        addDialogTooltip(app, page, rowId(IDC_KEYS_KEY_FIRST, row), "Click here and press the keys to use");
        addDialogTooltip(app, page, rowId(IDC_KEYS_ON_FIRST, row), "Turns this key on in every program");
    }
    addDialogTooltip(app, page, IDC_KEYS_STAY_AWAKE,
                     "The computer does not sleep while a count runs (nor the screen turn off in full screen)");
    addDialogTooltip(app, page, IDC_KEYS_WAKE_FOR_ALARM, "A sleeping computer wakes a few seconds before an alarm");
    addDialogTooltip(app, page, IDC_KEYS_TRAY_NOTIFICATION,
                     "An alarm shows a notification when the window is in the tray, minimised or hidden");
    addDialogTooltip(app, page, IDC_KEYS_RESUME_ON,
                     "Counts that run when Bix closes go on at its next start; one that ended meanwhile rings");
    showRows(app, page);
}

void onSwitch(HWND page, uint32_t row) {
    Hotkeys& hotkeys = sheetOf(page).hotkeys;
    HotkeyBinding binding = hotkeys.state().settings[row];
    binding.on = IsDlgButtonChecked(page, rowId(IDC_KEYS_ON_FIRST, row)) == BST_CHECKED;
    // A key that is refused shows in the row's note.
    (void)hotkeys.set(static_cast<HotkeyAction>(row), binding);
    showRow(page, row, false);
}

void onKeyChanged(HWND page, uint32_t row) {
    Hotkeys& hotkeys = sheetOf(page).hotkeys;
    const HotkeyState& h = hotkeys.state();
    const LRESULT value = SendDlgItemMessageA(page, rowId(IDC_KEYS_KEY_FIRST, row), HKM_GETHOTKEY, 0, 0);
    HotkeyBinding binding = h.settings[row];
    binding.key = fromHotkeyControl(value);
    // While a key is typed the control reports no key (modifiers held, or none yet) before the whole
    // one: the row keeps its key and its switch until a whole key comes. A box left empty changes
    // nothing either; the On box turns a key off.
    if (binding.key.key == 0) return;
    // The Win key, which the control cannot show, stays with a key set in the file.
    binding.key.modifiers |= h.settings[row].key.modifiers & kModWin;
    if (binding.key == h.settings[row].key) return;
    binding.on = h.registered[row];
    (void)hotkeys.set(static_cast<HotkeyAction>(row), binding);
    showRow(page, row, false);
}

void onCommand(App& app, HWND page, int id, int code) {
    if ((id == IDC_KEYS_STAY_AWAKE || id == IDC_KEYS_WAKE_FOR_ALARM || id == IDC_KEYS_TRAY_NOTIFICATION) &&
        code == BN_CLICKED) {
        onWatchSwitch(app, page, id);
    } else if (id >= IDC_KEYS_ON_FIRST && id < rowId(IDC_KEYS_ON_FIRST, kHotkeyCount) && code == BN_CLICKED) {
        onSwitch(page, static_cast<uint32_t>(id - IDC_KEYS_ON_FIRST));
    } else if (id == IDC_KEYS_RESUME_ON && code == BN_CLICKED) {
        const bool on = IsDlgButtonChecked(page, IDC_KEYS_RESUME_ON) == BST_CHECKED;
        sheetOf(page).hotkeys.setResumeAfterRestart(*app.core, on);
    } else if (id >= IDC_KEYS_KEY_FIRST && id < rowId(IDC_KEYS_KEY_FIRST, kHotkeyCount) && code == EN_CHANGE) {
        onKeyChanged(page, static_cast<uint32_t>(id - IDC_KEYS_KEY_FIRST));
    }
}

constexpr PageHandlers kHandlers{.init = onInitDialog, .command = onCommand, .setActive = showRows};

}  // namespace

INT_PTR CALLBACK keysPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return pageMessage(kHandlers, page, message, wParam, lParam);
}

}  // namespace bix
