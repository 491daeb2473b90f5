// The Work-Rest Options dialog: its controls filled from the settings, the action list with Change and
// Test, and "Start" and "Revert to normal mode".
#include "dialogs/work_rest_dialog_win32.h"

#include "dialogs/option_dialog_win32.h"
#include "modes/option_rules.h"
#include "modes/work_rest.h"
#include "platform/accessible_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

// Runs a modal dialog that edits the work and rest settings and starts the cycle. runOptionDialog
// is given onInit, which copies the settings into the controls, and onCommand, which handles what
// the user does. Names, minutes, the resume check and the alarm file stay in the controls until
// Start, when onStart gathers them for startWorkRest. The alarm action is instead written to the
// settings as soon as it is picked.
constexpr TipRow kTips[] = {
    {IDC_WORK_REST_DOWN_MINUTES, "How long the countdown time is"},
    {IDC_WORK_REST_AUTO_RESUME, "Don't display a window at the end of the countdown"},
    {IDC_WORK_REST_UP_NAME, "Label for the unlimited count up time"},
    {IDC_WORK_REST_DOWN_NAME, "Label for the time limited count down"},
    {IDC_ALARM_ACTION, "Select what Bix will do to notify you of the count down completing"},
    {IDC_ALARM_FILE, "File that will be played/executed as the alarm"},
    {IDC_ALARM_CHANGE, "Change alarm file"},
    {IDC_ALARM_TEST, "Test alarm action"},
};

void onInit(HWND dialog, OptionDialog& d) {
    nameDialogControls(dialog, IDD_WORK_REST);
    const SettingsBlock& st = d.app.core->settings;
    setNameBox(dialog, IDC_WORK_REST_UP_NAME, st.workRestUpName);
    setNameBox(dialog, IDC_WORK_REST_DOWN_NAME, st.workRestDownName);
    setDigitBox(dialog, IDC_WORK_REST_DOWN_MINUTES, IDC_WORK_REST_DOWN_MINUTES_SPIN, readShared(st.workRestDownMinutes),
                kMinutesBoxDigits);
    setCheck(dialog, IDC_WORK_REST_AUTO_RESUME, readShared(st.workRestAutoResume));
    fillAlarmChoice(dialog, readShared(st.workRestAlarmAction), st.workRestAlarmFile);
    // Sets the path controls to suit the stored action; onCommand repeats this when another action
    // is picked.
    enableAlarmPath(dialog, readShared(st.workRestAlarmAction));
}

// The controls are read and the cycle is started before the dialog is ended, while the boxes still
// exist. The alarm action is not among the values because the settings already hold it.
void onStart(HWND dialog, OptionDialog& d) {
    WorkRestStartValues v;
    v.downMinutes = boxNumber(dialog, IDC_WORK_REST_DOWN_MINUTES);
    v.autoResume = checked(dialog, IDC_WORK_REST_AUTO_RESUME);
    v.upName = boxText(dialog, IDC_WORK_REST_UP_NAME);
    v.downName = boxText(dialog, IDC_WORK_REST_DOWN_NAME);
    v.alarmFile = boxText(dialog, IDC_ALARM_FILE);
    startWorkRest(*d.app.core, v);
    endOptionDialog(dialog, d, IDOK);
}

void onCommand(HWND dialog, OptionDialog& d, int id, int notification) {
    switch (id) {
    case IDOK: onStart(dialog, d); return;
    case IDCANCEL:
        // Every view was stopped when the dialog opened: the control strip shows that.
        d.app.core->window.refreshControls();
        endOptionDialog(dialog, d, IDCANCEL);
        return;
    case IDC_ALARM_ACTION:
        if (notification == CBN_SELCHANGE) {
            // Read once, so the stored action and the enabling of the path controls cannot differ.
            const uint32_t kind = shownAction(dialog);
            writeShared(d.app.core->settings.workRestAlarmAction, kind);
            enableAlarmPath(dialog, kind);
        }
        return;
    // Every other control's message comes here too, without its notification code, so
    // onAlarmButton can tell them apart only by id.
    default: onAlarmButton(d.app, dialog, id); return;
    }
}

}  // namespace

void runWorkRestDialog(App& app, HWND mainWindow) {
    runOptionDialog(app, mainWindow, IDD_WORK_REST, kTips, onInit, onCommand);
}

}  // namespace bix
