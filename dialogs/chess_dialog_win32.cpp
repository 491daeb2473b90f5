// The Chess Clock Options dialog: its controls filled from the settings, the enabling rules, the
// opposite colours, the alarm's Change and Test, and "Start" and "Revert to normal mode".
#include "dialogs/chess_dialog_win32.h"

#include "dialogs/option_dialog_win32.h"
#include "modes/chess.h"
#include "modes/option_rules.h"
#include "platform/accessible_win32.h"
#include "platform/controls_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

// One row per control: its id and the tip shown for it. Both players' boxes carry the same
// wording, so a change to one side's text belongs in the other side's row too.
constexpr TipRow kTips[] = {
    {IDC_CHESS_DELAY, "How long players have to make their move before the counter starts"},
    {IDC_CHESS_HOURGLASS, "In hourglass mode the non-active players time increases when the active players time decreases"},
    {IDC_CHESS_USE_DELAY, "Gives each player a few non-counted seconds to make their move"},
    {IDC_CHESS_LEFT_NAME, "Name of Player"},
    {IDC_CHESS_RIGHT_NAME, "Name of Player"},
    {IDC_CHESS_LEFT_MINUTES, "Allocated Time, minutes"},
    {IDC_CHESS_RIGHT_MINUTES, "Allocated Time, minutes"},
    {IDC_CHESS_LEFT_SECONDS, "Allocated Time, seconds"},
    {IDC_CHESS_RIGHT_SECONDS, "Allocated Time, seconds"},
    {IDC_CHESS_LEFT_COLOUR, "Player Colour (This determines who starts)"},
    {IDC_CHESS_RIGHT_COLOUR, "Player Colour (This determines who starts)"},
    {IDC_CHESS_START_MODE, "Open this window when Bix starts"},
    {IDC_ALARM_ACTION, "Select what Bix will do to notify you of the count down completing"},
    {IDC_ALARM_FILE, "File that will be played/executed as the alarm"},
    {IDC_ALARM_CHANGE, "Change alarm file"},
    {IDC_ALARM_TEST, "Test alarm action"},
};

// An entry's index is the colour value itself (0 is White), so the order of kColourNames must hold
// and the list must not be sorted. The strings are appended, so a second call on the same box
// would double them. The selection comes last because an index can only be selected once its entry
// exists.
void fillColour(HWND dialog, int id, uint32_t selection) {
    for (const char* name : kColourNames) SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, selection, 0);
}

// Anything but index 1 counts as 0, including CB_ERR (-1) when nothing is selected, so callers get
// 0 or 1 and never an error value.
uint32_t shownColour(HWND dialog, int id) {
    return SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0) == 1 ? 1 : 0;
}

// Reads the settings and not the controls, so a handler has to store a changed choice before it
// calls this; otherwise the boxes would follow the old value.
void applyEnabling(HWND dialog, const SettingsBlock& st) {
    enableAlarmPath(dialog, readShared(st.chessAlarmAction));
    const bool delay = readShared(st.chessUseDelay) != 0;
    enableControl(dialog, IDC_CHESS_DELAY, delay);
    // The spin goes with its box, since its arrows could otherwise still change a delay that is
    // switched off.
    enableControl(dialog, IDC_CHESS_DELAY_SPIN, delay);
}

void onInit(HWND dialog, OptionDialog& d) {
    nameDialogControls(dialog, IDD_CHESS);
    const SettingsBlock& st = d.app.core->settings;
    setNameBox(dialog, IDC_CHESS_LEFT_NAME, st.chessLeftName);
    setNameBox(dialog, IDC_CHESS_RIGHT_NAME, st.chessRightName);
    // The minutes boxes pass their own digit count; the seconds and delay boxes take the default
    // of setDigitBox.
    setDigitBox(dialog, IDC_CHESS_LEFT_MINUTES, IDC_CHESS_LEFT_MINUTES_SPIN, readShared(st.chessLeftMinutes),
                kMinutesBoxDigits);
    setDigitBox(dialog, IDC_CHESS_LEFT_SECONDS, IDC_CHESS_LEFT_SECONDS_SPIN, readShared(st.chessLeftSeconds));
    setDigitBox(dialog, IDC_CHESS_RIGHT_MINUTES, IDC_CHESS_RIGHT_MINUTES_SPIN, readShared(st.chessRightMinutes),
                kMinutesBoxDigits);
    setDigitBox(dialog, IDC_CHESS_RIGHT_SECONDS, IDC_CHESS_RIGHT_SECONDS_SPIN, readShared(st.chessRightSeconds));
    setDigitBox(dialog, IDC_CHESS_DELAY, IDC_CHESS_DELAY_SPIN, readShared(st.chessDelaySeconds));
    // Colours are not stored: White is always on the left when the dialog opens.
    fillColour(dialog, IDC_CHESS_LEFT_COLOUR, 0);
    fillColour(dialog, IDC_CHESS_RIGHT_COLOUR, 1);
    fillAlarmChoice(dialog, readShared(st.chessAlarmAction), st.chessAlarmFile);
    setCheck(dialog, IDC_CHESS_START_MODE, readShared(st.chessStartMode));
    setCheck(dialog, IDC_CHESS_HOURGLASS, readShared(st.chessHourglass));
    setCheck(dialog, IDC_CHESS_USE_DELAY, readShared(st.chessUseDelay));
    // Later calls come only from a click or a new selection, so the freshly filled dialog needs
    // this one to match its stored choices.
    applyEnabling(dialog, st);
}

// Gathers the boxes into one value set while the dialog still exists, starts the game from it,
// then closes. The alarm action is not among the values because onCommand stored it when it was
// selected.
void onStart(HWND dialog, OptionDialog& d) {
    ChessStartValues v;
    v.leftName = boxText(dialog, IDC_CHESS_LEFT_NAME);
    v.rightName = boxText(dialog, IDC_CHESS_RIGHT_NAME);
    v.leftMinutes = boxNumber(dialog, IDC_CHESS_LEFT_MINUTES);
    v.leftSeconds = boxNumber(dialog, IDC_CHESS_LEFT_SECONDS);
    v.rightMinutes = boxNumber(dialog, IDC_CHESS_RIGHT_MINUTES);
    v.rightSeconds = boxNumber(dialog, IDC_CHESS_RIGHT_SECONDS);
    v.hourglass = checked(dialog, IDC_CHESS_HOURGLASS);
    v.useDelay = checked(dialog, IDC_CHESS_USE_DELAY);
    v.delaySeconds = boxNumber(dialog, IDC_CHESS_DELAY);
    v.startMode = checked(dialog, IDC_CHESS_START_MODE);
    // The left colour is enough: onCommand keeps the right box at the opposite one.
    v.leftColour = shownColour(dialog, IDC_CHESS_LEFT_COLOUR);
    v.alarmFile = boxText(dialog, IDC_ALARM_FILE);
    startChessGame(*d.app.core, v);
    endOptionDialog(dialog, d, IDOK);
}

// Of the boxes, only the start mode is stored here; names, times and the hourglass choice typed
// since opening are dropped. The alarm action and the delay switch were already written when they
// changed, so they stay changed. Escape arrives as IDCANCEL as well and takes this path.
void onRevert(HWND dialog, OptionDialog& d) {
    Core& core = *d.app.core;
    writeShared(core.settings.chessStartMode, checked(dialog, IDC_CHESS_START_MODE) ? 1 : 0);
    core.window.refreshControls();
    endOptionDialog(dialog, d, IDCANCEL);
}

void onCommand(HWND dialog, OptionDialog& d, int id, int notification) {
    SettingsBlock& st = d.app.core->settings;
    switch (id) {
    case IDOK: onStart(dialog, d); return;
    case IDCANCEL: onRevert(dialog, d); return;
    case IDC_CHESS_LEFT_COLOUR:
    case IDC_CHESS_RIGHT_COLOUR:
        if (notification == CBN_SELCHANGE) {
            const int other = id == IDC_CHESS_LEFT_COLOUR ? IDC_CHESS_RIGHT_COLOUR : IDC_CHESS_LEFT_COLOUR;
            // Choosing index 1 on the left puts 0 on the right, and the reverse. CB_SETCURSEL
            // sends no CBN_SELCHANGE, so the two boxes do not set each other off in a loop.
            SendDlgItemMessageA(dialog, other, CB_SETCURSEL, oppositeColour(shownColour(dialog, id)), 0);
        }
        return;
    case IDC_ALARM_ACTION:
        if (notification == CBN_SELCHANGE) {
            writeShared(st.chessAlarmAction, shownAction(dialog));
            applyEnabling(dialog, st);
        }
        return;
    case IDC_CHESS_USE_DELAY:
        if (notification == BN_CLICKED) {
            // Stored first, because applyEnabling reads the delay switch back from the settings.
            writeShared(st.chessUseDelay, checked(dialog, IDC_CHESS_USE_DELAY) ? 1 : 0);
            applyEnabling(dialog, st);
        }
        return;
    // Commands of the remaining controls end up here, and only the id is passed on, without the
    // notification code.
    default: onAlarmButton(d.app, dialog, id); return;
    }
}

}  // namespace

void runChessDialog(App& app, HWND mainWindow) {
    // The shared option dialog runs the box; the tips and the two handlers are what makes it the
    // chess one.
    runOptionDialog(app, mainWindow, IDD_CHESS, kTips, onInit, onCommand);
}

}  // namespace bix
