// Scenarios of the options sheet: the way in from Simple mode, the Timer page's Cancel and OK rules and
// enabling, the Quick Set and Misc pages, the choosers, and an alarm that falls due while it is open.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "resources/ids.h"
#include "tests/blackbox/options_session_win32.h"
#include "tests/blackbox/scenarios_win32.h"

namespace bix::blackbox {
namespace {

// Tab positions in sheet order. They go to showPage, are compared with the tab control's current
// selection and index firstControl in tooltips, so they have to stay 0, 1 and 2.
constexpr int kTimerPage = 0;
constexpr int kQuickSetPage = 1;
constexpr int kMiscPage = 2;

// Closes the sheet with button and waits until the program has saved and is idle again.
bool closeSheet(Checks& c, BixProcess& bix, HWND sheet, int button) {
    pressSheet(sheet, button);
    // A sheet that stays open ends the helper with false before the sync. Scenarios mostly ignore
    // the result, because the failed wait is already reported through c.
    if (!waitGone(c, button == IDOK ? "sheet closed by OK" : "sheet closed by Cancel", sheet)) return false;
    return bix.sync();
}

// Ends the program before reading, so the block returned is the final state on disk and not one
// that a later save replaces. The file must be 11008 bytes; comparing the size first gives a short
// or long file its own message ahead of the field checks.
SettingsBlock closeAndRead(Checks& c, BixProcess& bix, const ProgramFolder& f) {
    bix.closeAndWait();
    const auto file = f.readFile("dBixSet.dat");
    c.equal(static_cast<int64_t>(file.size()), 8 + 11000, "settings file whole");
    return readSettings(file);
}

// Counts the options sheets of the program under test. Message boxes and choosers can belong to
// the same process, so a window counts only if it has a tab control as a direct child, and the
// process check keeps out other programs' windows.
size_t sheetCount(BixProcess& bix) {
    const DWORD pid = processOf(bix.mainWindow());
    return topLevelWindows([&](HWND w) {
               return processOf(w) == pid && FindWindowExA(w, nullptr, "SysTabControl32", nullptr) != nullptr;
           }).size();
}

// Goes from Simple mode to the sheet twice: the first question is refused and must open nothing,
// the second is accepted and must open one sheet. The sheet is then cancelled, and the saved level
// must still be 6, since the answer to the question changes the mode and the sheet's Cancel does
// not take it back.
void simpleModeQuestion(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    // 0 is Simple mode; the closing check expects 6, Normal mode.
    b.featureLevel = 0;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    bix.command(CMD_OPTIONS);
    HWND question = waitForQuestion(c, bix);
    if (question == nullptr) return;
    c.equal(questionMessage(question), "This will cancel Simple mode and return Bix to Normal mode?", "question");
    c.equal(windowText(GetDlgItem(question, IDOK)), "Yes, I can handle it", "upper button");
    c.equal(windowText(GetDlgItem(question, IDCANCEL)), "No, do not do this", "lower button");
    press(question, IDCANCEL);
    waitGone(c, "question answered No", question);
    bix.sync();
    // #32770 is the window class of dialogs, so this one search rules out both a sheet and a
    // second question. The sync before it matters: without it the search could run before the
    // program has acted on the answer.
    c.expect(findProgramWindow(bix, "#32770", nullptr) == nullptr, "No opens nothing");

    c.note("asked again (the refusal left the sheet closed), now Yes");
    bix.command(CMD_OPTIONS);
    question = waitForQuestion(c, bix);
    if (question == nullptr) return;
    press(question, IDOK);
    HWND sheet = waitForSheet(c, bix);
    if (sheet == nullptr) return;
    c.equal(windowText(sheet), "Bix 1.55", "sheet caption");
    // A missing Apply button and a hidden one both pass, since either way the user cannot press
    // it.
    c.expect(GetDlgItem(sheet, 0x3021) == nullptr || !IsWindowVisible(GetDlgItem(sheet, 0x3021)), "no Apply button");
    c.expect(IsWindowVisible(GetDlgItem(sheet, IDOK)) && IsWindowVisible(GetDlgItem(sheet, IDCANCEL)), "OK and Cancel");
    c.note("Options again while the sheet is open: refused");
    bix.command(CMD_OPTIONS);
    // The second command is only posted work until the program is idle; counting before that would
    // find one sheet even if another were about to open.
    bix.sync();
    c.equal(static_cast<int64_t>(sheetCount(bix)), 1, "one sheet");
    closeSheet(c, bix, sheet, IDCANCEL);
    // The settings Simple mode set stay as they are.
    const SettingsBlock saved = closeAndRead(c, bix, f);
    c.equal(saved.featureLevel, 6, "featureLevel back to Normal");
    c.equal(saved.trayIconMode, 0, "Simple mode's tray mode kept");
}

// Separates what Cancel keeps from what it drops. A list choice is stored at once, while typed
// text is stored only when the view selector moves or OK is pressed. The first sheet tests both
// kinds with a plain Cancel; the second types in view One, switches to view Two, types again and
// cancels. Expected in the end: action 3 and "kept text" in view One, "second text" in view Two.
void timerPageCancelRules(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    std::strcpy(b.views[0].alarmText, "first text");
    std::strcpy(b.views[1].alarmText, "second text");
    // Index of the last view, so 1 gives two views. It is not the selected view: the selector is
    // expected at 0 when the sheet opens.
    b.lastViewIndex = 1;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
    c.equal(TabCtrl_GetCurSel(FindWindowExA(sheet, nullptr, "SysTabControl32", nullptr)), kTimerPage, "Timer page first");
    c.equal(listSelection(sheet, IDC_TIMER_VIEW), 0, "selector on the selected view");
    c.equal(controlText(sheet, IDC_TIMER_TEXT), "first text", "view One's text shown");
    selectItem(sheet, IDC_TIMER_ACTION, 3);  // Run File, stored at once
    setControlText(sheet, IDC_TIMER_TEXT, "dropped text");
    closeSheet(c, bix, sheet, IDCANCEL);

    c.note("the file is written after Cancel: take it away while the sheet is open");
    sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
    c.equal(listSelection(sheet, IDC_TIMER_ACTION), 3, "the action chosen before Cancel");
    c.equal(controlText(sheet, IDC_TIMER_TEXT), "first text", "the text typed before Cancel dropped");
    // The first Cancel has already written a file. With that one removed, a file found after the
    // second Cancel can only come from that Cancel.
    DeleteFileA(f.file("dBixSet.dat").c_str());
    setControlText(sheet, IDC_TIMER_TEXT, "kept text");
    // Moving the selector is what stores "kept text" in view One before view Two is loaded.
    // "dropped two" is followed by no such move, so the Cancel loses it.
    selectItem(sheet, IDC_TIMER_VIEW, 1);
    c.equal(controlText(sheet, IDC_TIMER_TEXT), "second text", "view Two's text after the switch");
    setControlText(sheet, IDC_TIMER_TEXT, "dropped two");
    closeSheet(c, bix, sheet, IDCANCEL);
    // Read while the program still runs, so a write at exit cannot stand in for the one by Cancel.
    const auto written = f.readFile("dBixSet.dat");
    c.equal(static_cast<int64_t>(written.size()), 8 + 11000, "settings file written by the Cancel");
    const SettingsBlock saved = closeAndRead(c, bix, f);
    c.equal(saved.views[0].alarmAction, 3, "view One's action kept");
    c.equal(saved.views[0].alarmText, "kept text", "view One's text stored by the switch");
    c.equal(saved.views[1].alarmText, "second text", "view Two's text dropped");
}

// Checks the Timer page's lists and enabling, then changes nearly everything and reads back what
// OK stored. Each view holds one interval, so the three interval edge cases are spread over views
// One, Two and Three in a single sheet.
void timerPageStores(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    // System Sound and no repeat make the file box, its Change button and the interval start out
    // greyed, so the later selections have something to enable.
    b.views[0].alarmAction = 0;
    b.views[0].repeatSound = 0;
    b.views[0].repeatIntervalMs = 1234;
    std::strcpy(b.views[0].alarmFile, "C:\\old.wav");
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
    // A list's control id with its items in order. The order is part of the file format: a
    // position is stored as the field's value, so choosing item 3 of the restart list is read back
    // as autoRestart 3.
    struct ListCase {
        int id;
        std::vector<const char*> items;
    };
    const ListCase lists[] = {
        {IDC_TIMER_VIEW, {"One", "Two", "Three", "Four"}},
        {IDC_TIMER_TEXT_SIZE, {"Auto Scale", "No Big Seconds", "Use Font Size"}},
        {IDC_TIMER_ACTION, {"System Sound", "Audio File", "Random Audio File From Folder", "Run File", "Random File From Folder"}},
        {IDC_TIMER_TEXT_SHOW, {"None", "Window", "Screen"}},
        {IDC_TIMER_AUTO_RESTART, {"Off", "At time end", "When button pressed", "Off (Presentation)"}},
    };
    for (const ListCase& list : lists) {
        c.equal(listCount(sheet, list.id), static_cast<int64_t>(list.items.size()), "items of list " + std::to_string(list.id));
        for (size_t i = 0; i < list.items.size(); ++i) c.equal(listItem(sheet, list.id, static_cast<int>(i)), list.items[i], "item");
    }
    // Only asks for at least one entry, because the entries come from the word list and not from a
    // fixed set as in the lists above.
    c.expect(listCount(sheet, IDC_TIMER_TEXT) > 0, "alarm texts of the word list offered");
    c.equal(controlText(sheet, IDC_TIMER_INTERVAL), "1234", "interval shown");
    c.equal(controlText(sheet, IDC_TIMER_FONT_NAME), "Arial", "face name shown");
    c.expect(!isEnabled(sheet, IDC_TIMER_FILE) && !isEnabled(sheet, IDC_TIMER_FILE_CHANGE), "System Sound greys the file box and Change");
    c.expect(!isEnabled(sheet, IDC_TIMER_INTERVAL), "no repeat greys the interval");
    selectItem(sheet, IDC_TIMER_ACTION, 1);
    c.expect(isEnabled(sheet, IDC_TIMER_FILE) && isEnabled(sheet, IDC_TIMER_FILE_CHANGE), "Audio File enables them");
    setChecked(sheet, IDC_TIMER_REPEAT, true);
    c.expect(isEnabled(sheet, IDC_TIMER_INTERVAL), "repeat enables the interval");

    selectItem(sheet, IDC_TIMER_TEXT_SIZE, 2);
    selectItem(sheet, IDC_TIMER_TEXT_SHOW, 2);
    selectItem(sheet, IDC_TIMER_AUTO_RESTART, 3);
    setChecked(sheet, IDC_TIMER_FLASH, false);
    setChecked(sheet, IDC_TIMER_AUTO_START, true);
    setChecked(sheet, IDC_TIMER_WARNING, true);
    setChecked(sheet, IDC_TIMER_BLANK_SCREEN, true);
    // Below the smallest interval the page stores: 50 must come back as 100.
    setControlText(sheet, IDC_TIMER_INTERVAL, "50");
    const std::string longText(700, 'x');  // pasted past the field
    setControlText(sheet, IDC_TIMER_TEXT, longText);
    // 703 characters with the drive prefix. Like the 700 of the text, they must be cut to 599,
    // which leaves room for the terminating NUL.
    setControlText(sheet, IDC_TIMER_FILE, "C:\\" + std::string(700, 'f'));
    c.note("view Two: an empty interval");
    // Each move of the selector stores the view being left. This one stores view One, the next one
    // view Two with its empty interval, and OK stores view Three, which is still shown.
    selectItem(sheet, IDC_TIMER_VIEW, 1);
    setControlText(sheet, IDC_TIMER_INTERVAL, "");
    selectItem(sheet, IDC_TIMER_VIEW, 2);
    c.note("view Three: a number past the up-down");
    // 40000 is above 32767, the largest signed 16-bit number. Storing it unchanged shows that the
    // text of the box counts and not a position clipped to the up-down's range.
    setControlText(sheet, IDC_TIMER_INTERVAL, "40000");
    closeSheet(c, bix, sheet, IDOK);
    const SettingsBlock s = closeAndRead(c, bix, f);
    const TimerView& v = s.views[0];
    c.equal(v.alarmAction, 1, "alarmAction");
    c.equal(v.repeatSound, 1, "repeatSound");
    c.equal(v.textSizeMode, 2, "textSizeMode");
    c.equal(v.alarmTextShow, 2, "alarmTextShow");
    c.equal(v.autoRestart, 3, "autoRestart");
    c.equal(v.flashDisplay, 0, "flashDisplay");
    c.equal(v.autoStart, 1, "autoStart");
    c.equal(v.warningBeeps, 1, "warningBeeps");
    c.equal(v.blankScreen, 1, "blankScreen");
    c.equal(v.repeatIntervalMs, 100, "50 ms stored as 100");
    // strnlen stops at the end of the field, so a text stored without its NUL gives the field's
    // full size and fails the comparison instead of reading into the next field.
    c.equal(static_cast<int64_t>(strnlen(v.alarmText, sizeof v.alarmText)), 599, "text cut to 599 characters");
    c.equal(static_cast<int64_t>(strnlen(v.alarmFile, sizeof v.alarmFile)), 599, "file cut to 599 characters");
    c.equal(s.views[1].repeatIntervalMs, 100, "an empty interval stored as 100");
    c.equal(s.views[2].repeatIntervalMs, 40000, "40000 stored as typed");
}

// A release of the left button over the display, with the pointer put there first. Returns where the
// pointer is, which is where the program places the popup.
POINT clickDisplay(Checks& c, BixProcess& bix, POINT screen) {
    const POINT pointer = putPointer(screen);
    // Only noted and not counted as a failure: callers that check the popup's place use the
    // returned pointer position and not the one asked for.
    if (pointer.x != screen.x || pointer.y != screen.y) {
        c.note("Wine left the pointer at " + std::to_string(pointer.x) + "," + std::to_string(pointer.y));
    }
    POINT client = screen;
    // WM_LBUTTONUP carries client coordinates, while the point passed in is in screen coordinates,
    // as the pointer needs it.
    ScreenToClient(bix.mainWindow(), &client);
    // Posted, so the function returns before the program has handled the click. Callers follow it
    // with a wait for the popup, or with a sync when no popup is expected.
    bix.post(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    return pointer;
}

// The middle of the display in screen coordinates. It is worked out from the window's present
// place, so a scenario that moves the window has to ask again afterwards.
POINT displayPoint(BixProcess& bix) {
    const RECT area = displayArea(bix.mainWindow());
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

std::vector<std::string> popupCaptions(HWND popup) {
    std::vector<std::string> captions;
    // The twelve preset buttons have consecutive ids, so preset k + 1 is at IDC_QS_POPUP_FIRST +
    // k. The same offset picks a button in choose: + 2 is preset 3, "90s" with the defaults.
    for (int k = 0; k < 12; ++k) captions.push_back(windowText(GetDlgItem(popup, IDC_QS_POPUP_FIRST + k)));
    return captions;
}

// Puts the captions in one line, such as "30s 60s 90s", so that one comparison covers them all and
// a failure shows the whole row.
std::string joined(const std::vector<std::string>& parts) {
    std::string all;
    for (const std::string& p : parts) all += (all.empty() ? "" : " ") + p;
    return all;
}

// Waits until the four time boxes show the given values together. They are read one after another,
// so a reading taken halfway through an update simply does not match and is tried again.
bool boxes(Checks& c, BixProcess& bix, UINT days, UINT hours, UINT minutes, UINT seconds, const std::string& what) {
    const bool ok = waitFor(c, what, [&] {
        return bix.boxValue(IDC_DAYS) == days && bix.boxValue(IDC_HOURS) == hours && bix.boxValue(IDC_MINUTES) == minutes &&
               bix.boxValue(IDC_SECONDS) == seconds;
    });
    // On a timeout the boxes are read once more for the report, since the wait itself only says
    // that the values never matched.
    if (!ok) {
        c.note("boxes: " + std::to_string(bix.boxValue(IDC_DAYS)) + " " + std::to_string(bix.boxValue(IDC_HOURS)) + " " +
               std::to_string(bix.boxValue(IDC_MINUTES)) + " " + std::to_string(bix.boxValue(IDC_SECONDS)));
    }
    return ok;
}

HWND openPopup(Checks& c, BixProcess& bix, POINT at) {
    clickDisplay(c, bix, at);
    return waitForPopup(c, bix);
}

// Waits for the popup to go, so that a following search for a popup cannot find the one just
// answered.
void choose(Checks& c, HWND popup, int id) {
    press(popup, id);
    waitGone(c, "popup closed", popup);
}

// Follows a stopped view that counts up through the popup. The first choice must load the time,
// start the view and turn it to counting down; a second choice, made while it runs, must only load
// the new time; Escape and Cancel must change nothing.
void quickSetPopup(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    RecordInHand::put(b.views[0].countDown, 0);  // a Quick Set choice makes it count down
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow()) return;
    // The direction button offers the other way: "Down" while the view counts up.
    waitFor(c, "start-up done, counting up", [&] { return bix.text(IDC_DIRECTION) == "Down"; });
    const POINT at = displayPoint(bix);
    const POINT pointer = clickDisplay(c, bix, at);
    HWND popup = waitForPopup(c, bix);
    if (popup == nullptr) return;
    // Each caption is the stored number followed by the letter of its unit, where units 0 to 3 are
    // seconds, minutes, hours and days. Preset 10, for instance, has value 6 and unit 2 and reads
    // "6h".
    c.equal(joined(popupCaptions(popup)), "30s 60s 90s 5m 10m 15m 30m 60m 90m 6h 12d 2d", "captions of the defaults");
    c.equal(windowText(GetDlgItem(popup, IDCANCEL)), "Cancel", "Cancel button");
    RECT r{};
    GetWindowRect(popup, &r);
    // Measured from where the pointer really is, which may differ from the point asked for. A
    // pointer at 400,300 puts the popup's corner at 350,250.
    c.equal(r.left, pointer.x - 50, "popup 50 pixels left of the pointer");
    c.equal(r.top, pointer.y - 50, "popup 50 pixels above the pointer");
    c.expect((GetWindowLongA(popup, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, "popup top-most");
    // WS_CAPTION is made of two bits, one of which is the plain border. The whole mask is compared
    // because a popup with just a border would give a nonzero result and still have no caption.
    c.expect((GetWindowLongA(popup, GWL_STYLE) & WS_CAPTION) != WS_CAPTION, "popup without caption");
    choose(c, popup, IDC_QS_POPUP_FIRST + 2);
    // The Reset that follows the choice shows the loaded time in whole minutes and seconds.
    waitFor(c, "90s loads 90 seconds into the boxes", [&] {
        // Compares the total, so 1 minute 30 seconds (1 * 60 + 30) and 0 minutes 90 seconds both
        // pass.
        return bix.boxValue(IDC_DAYS) == 0 && bix.boxValue(IDC_HOURS) == 0 &&
               bix.boxValue(IDC_MINUTES) * 60 + bix.boxValue(IDC_SECONDS) == 90;
    });
    waitFor(c, "the stopped view started", [&] { return bix.text(IDC_START_STOP) == "Stop"; });
    // The button names the direction it would switch to, so "Up" means that the view now counts
    // down.
    waitFor(c, "counting down", [&] { return bix.text(IDC_DIRECTION) == "Up"; });

    c.note("a choice while the view runs only resets it");
    popup = openPopup(c, bix, at);
    if (popup == nullptr) return;
    choose(c, popup, IDC_QS_POPUP_FIRST + 3);
    // The boxes hold the loaded time and not the time left, so an exact 5:00 can be expected
    // although the view is running.
    boxes(c, bix, 0, 0, 5, 0, "5m loads 5 minutes");
    bix.sync();
    c.equal(bix.text(IDC_START_STOP), "Stop", "still running after the choice");

    c.note("Escape and Cancel change nothing");
    popup = openPopup(c, bix, at);
    if (popup == nullptr) return;
    // The key goes to a button inside the popup, as a real key press goes to the control with the
    // focus. The dialog's keyboard handling then has to turn it into a cancel.
    PostMessageA(GetDlgItem(popup, IDC_QS_POPUP_FIRST), WM_KEYDOWN, VK_ESCAPE, 0);
    waitGone(c, "Escape closes the popup", popup);
    popup = openPopup(c, bix, at);
    if (popup == nullptr) return;
    choose(c, popup, IDCANCEL);
    // The boxes already show 5:00, so the check below would pass at once. Waiting for idle first
    // gives a wrong change the time to appear.
    bix.sync();
    boxes(c, bix, 0, 0, 5, 0, "boxes unchanged");
    c.equal(bix.text(IDC_START_STOP), "Stop", "still running");
    bix.closeAndWait();
}

// Presets with unusual stored values: a caption shows the stored number as it is, while loading
// limits it. Auto start is off as well, so a choice fills the boxes but must leave the view
// stopped.
void quickSetPopupPresets(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.quickSetValues[0] = 1500;
    b.quickSetUnits[0] = 1;
    b.quickSetValues[1] = 0;
    b.quickSetUnits[1] = 0;
    b.quickSetValues[2] = 7;
    b.quickSetUnits[2] = 9;  // outside the list: days
    b.quickSetAutoStart = 0;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const POINT at = displayPoint(bix);
    HWND popup = openPopup(c, bix, at);
    if (popup == nullptr) return;
    const auto captions = popupCaptions(popup);
    c.equal(captions[0], "1500m", "1500 minutes captioned as stored");
    c.equal(captions[1], "0s", "0 captioned as stored");
    c.equal(captions[2], "7d", "a unit outside the list reads as days");
    choose(c, popup, IDC_QS_POPUP_FIRST);
    // 1500 minutes would be 25 hours, yet 5 minutes is what must arrive in the boxes. The caption
    // checked above still says 1500m, so the limit works on loading and not on the stored preset.
    boxes(c, bix, 0, 0, 5, 0, "1500 minutes loads 5");
    // A view that has not started yet also shows "Start". Only after the program is idle does the
    // caption prove that the choice did not start it.
    bix.sync();
    c.equal(bix.text(IDC_START_STOP), "Start", "auto start off: not started");
    popup = openPopup(c, bix, at);
    if (popup == nullptr) return;
    choose(c, popup, IDC_QS_POPUP_FIRST + 2);
    boxes(c, bix, 7, 0, 0, 0, "7 days");
    bix.closeAndWait();
}

// Two runs in which a click on the display must open nothing: one with the popup switched off in
// the settings, one in Random mode.
void quickSetPopupRefused(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.quickSetEnabled = 0;
    f.writeSettings(b);
    {
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) return;
        clickDisplay(c, bix, displayPoint(bix));
        bix.sync();
        c.expect(findProgramWindow(bix, "#32770", nullptr) == nullptr, "two-click quick set off: no popup");
        // The first program has to be gone before the settings are written again, or its own save
        // could replace the new file.
        bix.closeAndWait();
    }
    b.quickSetEnabled = 1;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    bix.command(CMD_TOGGLE_RANDOM);
    bix.sync();
    clickDisplay(c, bix, displayPoint(bix));
    // A missing popup proves something only once the click has been handled, so the sync comes
    // before the search.
    bix.sync();
    c.expect(findProgramWindow(bix, "#32770", nullptr) == nullptr, "Random mode: no popup");
    // Leaves Random mode and repeats the same click. That the popup now opens shows that the click
    // does reach the display and that the mode was what held it back.
    bix.command(CMD_TOGGLE_RANDOM);
    bix.sync();
    HWND popup = openPopup(c, bix, displayPoint(bix));
    if (popup != nullptr) choose(c, popup, IDCANCEL);
    bix.closeAndWait();
}

// Checks the page's display of all twelve presets, then what Cancel keeps, then what OK makes of
// edge values. As on the Timer page, the Enable tick is stored at once and survives Cancel, while
// a typed value is dropped.
void quickSetPage(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    // Outside the four units, so the list for preset 12 shows no selection. OK must then store
    // that state and not pick a unit of its own.
    b.quickSetUnits[11] = 7;
    std::strcpy(b.quickSetLabels[0], "tea");
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kQuickSetPage, IDC_QS_ENABLED)) return;
    const char* const values[] = {"30", "60", "90", "5", "10", "15", "30", "60", "90", "6", "12", "2"};
    const int units[] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 3, -1};
    for (int k = 0; k < 12; ++k) {
        // Value, unit and label ids each advance by 3 per preset, so preset k + 1 is at the first
        // id + 3 * k. The edits further down use the same steps: unit + 12 is quickSetUnits[4],
        // label + 15 is quickSetLabels[5] and label + 33 is quickSetLabels[11].
        c.equal(controlText(sheet, IDC_QS_VALUE_FIRST + 3 * k), values[k], "value " + std::to_string(k + 1));
        c.equal(listSelection(sheet, IDC_QS_UNIT_FIRST + 3 * k), units[k], "unit " + std::to_string(k + 1));
    }
    c.equal(listItem(sheet, IDC_QS_UNIT_FIRST, 3), "Days", "unit list's last item");
    c.equal(listCount(sheet, IDC_QS_UNIT_FIRST), 4, "four units");
    c.equal(controlText(sheet, IDC_QS_LABEL_FIRST), "tea", "label 1");
    c.expect(isChecked(sheet, IDC_QS_ENABLED) && isEnabled(sheet, IDC_QS_AUTO_START), "both switches on");
    setChecked(sheet, IDC_QS_ENABLED, false);
    c.expect(!isEnabled(sheet, IDC_QS_AUTO_START), "unticking Enable greys Auto Start at once");
    setControlText(sheet, IDC_QS_VALUE_FIRST, "99");  // dropped by the Cancel
    closeSheet(c, bix, sheet, IDCANCEL);

    sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kQuickSetPage, IDC_QS_ENABLED)) return;
    c.expect(!isChecked(sheet, IDC_QS_ENABLED), "the untick kept after Cancel");
    c.equal(controlText(sheet, IDC_QS_VALUE_FIRST), "30", "the value typed before Cancel dropped");
    setChecked(sheet, IDC_QS_ENABLED, true);
    c.expect(isEnabled(sheet, IDC_QS_AUTO_START), "ticking Enable enables Auto Start");
    setChecked(sheet, IDC_QS_AUTO_START, false);
    // Four edge values in a row: empty and 0 must both be raised to 1, 40000 must stay, and the
    // eleven-digit number does not fit 32 bits, so it reads as 0 and is raised to 1 too.
    setControlText(sheet, IDC_QS_VALUE_FIRST, "");
    setControlText(sheet, IDC_QS_VALUE_FIRST + 3, "0");
    setControlText(sheet, IDC_QS_VALUE_FIRST + 6, "40000");
    setControlText(sheet, IDC_QS_VALUE_FIRST + 9, "99999999999");
    selectItem(sheet, IDC_QS_UNIT_FIRST + 12, 3);
    setControlText(sheet, IDC_QS_LABEL_FIRST + 15, std::string(60, 'L'));
    setControlText(sheet, IDC_QS_LABEL_FIRST + 33, "last");
    closeSheet(c, bix, sheet, IDOK);
    const SettingsBlock s = closeAndRead(c, bix, f);
    c.equal(s.quickSetEnabled, 1, "quickSetEnabled");
    c.equal(s.quickSetAutoStart, 0, "quickSetAutoStart");
    c.equal(s.quickSetValues[0], 1, "an empty value stored as 1");
    c.equal(s.quickSetValues[1], 1, "0 stored as 1");
    c.equal(s.quickSetValues[2], 40000, "40000 stored as typed");
    c.equal(s.quickSetValues[3], 1, "an overflowing value reads 0, stored as 1");
    c.equal(s.quickSetUnits[4], 3, "unit chosen");
    // A combo box without a selection answers -1, which as an unsigned 32-bit field is 0xFFFFFFFF.
    // The 7 from the file is therefore replaced and not preserved.
    c.equal(s.quickSetUnits[11], 0xFFFFFFFFu, "a unit outside the list stored as no selection");
    c.equal(s.quickSetLabels[5], std::string(39, 'L'), "label cut to 39 characters");
    c.equal(s.quickSetLabels[11], "last", "label 12");
    c.equal(s.quickSetLabels[0], "tea", "label 1 kept");
    c.equal(s.quickSetValues[10], 12, "untouched value kept");
}

// Ties a check box to the settings field it stores into. The pointer to member lets one loop flip
// the boxes and another read the matching fields; the name only labels the check.
struct MiscBox {
    int id;
    uint32_t SettingsBlock::*field;
    const char* name;
};

// A new check box on the Misc page needs just an entry here to be flipped and read back. The loops
// in miscPage expect its default to be 0 or 1.
const MiscBox kMiscBoxes[] = {
    {IDC_MISC_MENU_MODE, &SettingsBlock::menuShowMode, "menuShowMode"},
    {IDC_MISC_MENU_DAY, &SettingsBlock::menuShowDay, "menuShowDay"},
    {IDC_MISC_MENU_ON_TOP, &SettingsBlock::menuShowOnTop, "menuShowOnTop"},
    {IDC_MISC_MENU_TRANSPARENT, &SettingsBlock::menuShowTransparent, "menuShowTransparent"},
    {IDC_MISC_MENU_HIDE_BUTTONS, &SettingsBlock::menuShowHideButtons, "menuShowHideButtons"},
    {IDC_MISC_MENU_SECONDS, &SettingsBlock::menuShowSeconds, "menuShowSeconds"},
    {IDC_MISC_MENU_MUTE, &SettingsBlock::menuShowMute, "menuShowMute"},
    {IDC_MISC_MENU_RANDOM, &SettingsBlock::menuShowRandom, "menuShowRandom"},
    {IDC_MISC_MENU_TEXT, &SettingsBlock::menuShowText, "menuShowText"},
    {IDC_MISC_MENU_SOUND, &SettingsBlock::menuShowSound, "menuShowSound"},
    {IDC_MISC_MENU_SIZE, &SettingsBlock::menuShowSize, "menuShowSize"},
    {IDC_MISC_AUTO_MINIMISE, &SettingsBlock::autoMinimise, "autoMinimise"},
    {IDC_MISC_REMEMBER_POSITION, &SettingsBlock::rememberPosition, "rememberPosition"},
    {IDC_MISC_ALARM_ON_TOP, &SettingsBlock::alarmOnTop, "alarmOnTop"},
    {IDC_MISC_ON_TOP, &SettingsBlock::onTop, "onTop"},
    {IDC_MISC_AUTO_RESET, &SettingsBlock::autoReset, "autoReset"},
    {IDC_MISC_REMEMBER_TIMES, &SettingsBlock::rememberTimes, "rememberTimes"},
    {IDC_MISC_HIDE_BUTTONS, &SettingsBlock::hideButtons, "hideButtons"},
    {IDC_MISC_LESS_BUTTONS, &SettingsBlock::lessButtons, "lessButtons"},
    {IDC_MISC_REVERSE_REVERSE, &SettingsBlock::upDownLabels, "upDownLabels"},
};

// Under Wine the tray can be a window of its own with this title. A missing window and a hidden
// one both count as no icon.
bool trayShown() {
    HWND tray = FindWindowA(nullptr, "Wine System Tray");
    return tray != nullptr && IsWindowVisible(tray);
}

// Uses the Misc page in two sheets. The first tries the tray modes, flips the check boxes and
// enters low numbers; the second checks how these are shown again, enters a percentage that is too
// high and presses OK once more. The flipped boxes therefore also have to survive a sheet that did
// not touch them.
void miscPage(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kMiscPage, IDC_MISC_HELP)) return;
    // The box shows transparency, so a higher alpha gives a lower percentage. The way back is not
    // exact: alpha 65 shows 75, 75 is stored as alpha 66, and 66 shows 75 again.
    c.equal(controlText(sheet, IDC_MISC_TRANSPARENCY), "75", "alpha 65 shows 75");
    c.equal(listCount(sheet, IDC_MISC_TRAY), 3, "tray modes");
    c.equal(listItem(sheet, IDC_MISC_TRAY, 1), "If Minimised", "tray list");
    c.equal(listItem(sheet, IDC_MISC_START_STOP_KEY, 1), "S and Space", "key list");
    c.expect(!trayShown(), "no tray icon at first");
    selectItem(sheet, IDC_MISC_TRAY, 2);
    // Choosing the mode alone does not apply it. Leaving the page does, without OK, so the tray
    // can be checked while the sheet is still open.
    showPage(c, sheet, kTimerPage, IDC_TIMER_VIEW);
    waitFor(c, "\"Always\" shows the tray icon when the page is left", trayShown);
    showPage(c, sheet, kMiscPage, IDC_MISC_HELP);
    selectItem(sheet, IDC_MISC_TRAY, 0);
    showPage(c, sheet, kQuickSetPage, IDC_QS_ENABLED);
    waitFor(c, "\"No Icon\" removes it at once", [] { return !trayShown(); });
    showPage(c, sheet, kMiscPage, IDC_MISC_HELP);
    setChecked(sheet, IDC_MISC_ON_TOP, true);
    // Both numbers have a lower limit that shows on the next opening: an empty base becomes 0 and
    // a spread of 0 becomes 1.
    setControlText(sheet, IDC_MISC_RANDOM_BASE, "");
    setControlText(sheet, IDC_MISC_RANDOM_SPREAD, "0");
    selectItem(sheet, IDC_MISC_START_STOP_KEY, 1);
    for (const MiscBox& box : kMiscBoxes) {
        // On Top is left out because it was ticked explicitly above for the check of the window
        // style; flipping it here would take the tick away again.
        if (box.id != IDC_MISC_ON_TOP) setChecked(sheet, box.id, !isChecked(sheet, box.id));
    }
    closeSheet(c, bix, sheet, IDOK);
    // Looks at the main window's own style, so the setting has to be in effect and not merely
    // stored.
    waitFor(c, "On Top Timer applied at once", [&] { return (bix.extendedStyle() & WS_EX_TOPMOST) != 0; });

    sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kMiscPage, IDC_MISC_HELP)) return;
    c.equal(controlText(sheet, IDC_MISC_TRANSPARENCY), "75", "75 stored as 66 shows 75 again");
    c.equal(controlText(sheet, IDC_MISC_RANDOM_SPREAD), "1", "spread 0 stored as 1");
    c.equal(controlText(sheet, IDC_MISC_RANDOM_BASE), "0", "empty base stored as 0");
    // Above the highest percentage of 99, and must be stored as alpha 5, so that the window does
    // not become wholly invisible.
    setControlText(sheet, IDC_MISC_TRANSPARENCY, "150");
    closeSheet(c, bix, sheet, IDOK);
    // The same defaults that the scenario started from, used to work out what each flipped box
    // must have stored: 1 becomes 0 and 0 becomes 1 through the ^ 1 below.
    const SettingsBlock d = normalSettings();
    const SettingsBlock s = closeAndRead(c, bix, f);
    c.equal(s.transparencyAlpha, 5, "a percent above 99 stored as alpha 5");
    c.equal(s.onTop, 1, "onTop");
    c.equal(s.trayIconMode, 0, "trayIconMode");
    c.equal(s.randomBaseMinutes, 0, "randomBaseMinutes");
    c.equal(s.randomSpreadMinutes, 1, "randomSpreadMinutes");
    c.equal(s.startStopKey, 1, "startStopKey");
    for (const MiscBox& box : kMiscBoxes) {
        if (box.id != IDC_MISC_ON_TOP) c.equal(s.*box.field, (d.*box.field) ^ 1, std::string("flipped ") + box.name);
    }
}

HWND pressForQuestion(Checks& c, BixProcess& bix, HWND sheet, int id) {
    // Posted and not sent: the button's handler opens a modal question, and a sent message would
    // not return before that question is answered.
    PostMessageA(pageControl(sheet, id), BM_CLICK, 0, 0);
    return waitForQuestion(c, bix);
}

// Starts from settings that differ from the defaults, so that a Reset is visible in the sheet and
// in the main window. Reset is refused once and then accepted; after that Simple mode is confirmed
// and the sheet cancelled. The file must hold Simple mode's values on top of the defaults.
void miscResetAndSimple(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.transparencyAlpha = 130;
    b.entryMinutes = 42;
    b.lastViewIndex = 3;
    b.trayIconMode = 1;
    std::strcpy(b.views[0].alarmText, "custom");
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kMiscPage, IDC_MISC_HELP)) return;
    c.equal(controlText(sheet, IDC_MISC_TRANSPARENCY), "50", "alpha 130 shows 50");
    HWND question = pressForQuestion(c, bix, sheet, IDC_MISC_RESET);
    if (question == nullptr) return;
    c.equal(questionMessage(question), "Reset to default all settings?", "Reset's question");
    // The question belongs to the sheet, so the sheet is disabled for as long as it is open.
    c.expect(!IsWindowEnabled(sheet), "the sheet waits for the answer");
    c.equal(windowText(GetDlgItem(question, IDOK)), "Yes, this is what I want.", "Reset's upper button");
    press(question, IDCANCEL);
    waitGone(c, "answered No", question);
    c.equal(controlText(sheet, IDC_MISC_TRANSPARENCY), "50", "No changes nothing");
    question = pressForQuestion(c, bix, sheet, IDC_MISC_RESET);
    if (question == nullptr) return;
    press(question, IDOK);
    waitGone(c, "answered Yes", question);
    waitFor(c, "the page refilled with the defaults", [&] { return controlText(sheet, IDC_MISC_TRANSPARENCY) == "75"; });
    // The entry was 42 minutes. The main window must show the default 5 while the sheet is still
    // open, so Reset does not wait for OK.
    boxes(c, bix, 0, 0, 5, 0, "the time boxes show the defaults' entry");
    showPage(c, sheet, kTimerPage, IDC_TIMER_VIEW);
    c.equal(controlText(sheet, IDC_TIMER_TEXT), "The Bix is Done", "the Timer page shows the defaults");

    c.note("Simple, confirmed, then Cancel: Simple mode when the sheet closes");
    showPage(c, sheet, kMiscPage, IDC_MISC_HELP);
    question = pressForQuestion(c, bix, sheet, IDC_MISC_SIMPLE);
    if (question == nullptr) return;
    c.equal(questionMessage(question),
            "In Simple mode most settings are disabled. (To turn off this mode simply open the options window.) "
            "Change to Simple Mode?",
            "Simple's question");
    c.equal(windowText(GetDlgItem(question, IDOK)), "Yes, this would be easier", "Simple's upper button");
    press(question, IDOK);
    waitGone(c, "answered Yes", question);
    // Cancel on purpose: Simple mode was agreed to in its own question, so it must take effect
    // when the sheet closes, whichever button closes it.
    closeSheet(c, bix, sheet, IDCANCEL);
    const SettingsBlock s = closeAndRead(c, bix, f);
    c.equal(s.featureLevel, 0, "Simple mode");
    c.equal(s.views[0].repeatIntervalMs, 1500, "Simple mode's interval");
    c.equal(s.views[0].fontSize, 60, "Simple mode's font size");
    // The file began with index 3, which is four views.
    c.equal(s.lastViewIndex, 0, "one view");
    c.equal(s.transparencyAlpha, 66, "the default alpha after Reset, shown as 75 and stored so when the page was left");
    c.equal(s.entryMinutes, 5, "the default entry after Reset");
}

// Declared ahead because alarmWhileSheetOpen and badSettings use these two before their
// definitions further down.
HWND openChooser(Checks& c, BixProcess& bix, HWND sheet, int button, const char* title);
void cancelChooser(Checks& c, HWND chooser);

// The time runs out while two modal windows are open, the sheet and a font chooser over it. The
// alarm's notice must still appear and be answerable, and must leave both windows standing.
void alarmWhileSheetOpen(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    // 1 is "Window" in the page's list of ways to show the alarm text, which produces the notice
    // waited for below.
    b.views[0].alarmTextShow = 1;
    std::strcpy(b.views[0].alarmText, "Due meanwhile");
    f.writeSettings(b);
    // The arguments start a short countdown together with the program. The sheet and the chooser
    // have to be open before it ends, so nothing slow belongs between here and the wait for the
    // notice.
    BixProcess bix(c, f, "/s=3 g");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
    c.note("the font chooser open over the sheet when the time is up");
    HWND chooser = openChooser(c, bix, sheet, IDC_TIMER_FONT_CHANGE, "Font");
    if (chooser == nullptr) return;
    HWND notice = waitForQuestion(c, bix);
    if (notice == nullptr) return;
    c.equal(questionMessage(notice), "Due meanwhile", "the alarm's notice while the sheet and a chooser are open");
    c.expect(IsWindowVisible(sheet) && IsWindowVisible(chooser), "the sheet and the chooser still open");
    // The windows are closed from the top down: notice, chooser, sheet. Each one blocks the window
    // below it until it is gone.
    press(notice, IDOK);
    waitGone(c, "notice answered", notice);
    cancelChooser(c, chooser);
    closeSheet(c, bix, sheet, IDOK);
    bix.closeAndWait();
}

// Simple mode takes effect only when the sheet closes, so a Reset confirmed after it in the same
// sheet must cancel it. The second sheet asks for Simple again and answers No, which must leave
// nothing waiting either. The file has to say Normal mode, 6.
void simpleThenReset(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kMiscPage, IDC_MISC_HELP)) return;
    HWND question = pressForQuestion(c, bix, sheet, IDC_MISC_SIMPLE);
    if (question == nullptr) return;
    press(question, IDOK);
    waitGone(c, "Simple confirmed", question);
    question = pressForQuestion(c, bix, sheet, IDC_MISC_RESET);
    if (question == nullptr) return;
    press(question, IDOK);
    waitGone(c, "Reset confirmed", question);
    closeSheet(c, bix, sheet, IDOK);
    c.note("Simple is asked again, now answered No");
    // Had Simple mode taken effect, the Options command would meet the question about leaving it
    // instead of opening a sheet directly.
    sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kMiscPage, IDC_MISC_HELP)) return;
    question = pressForQuestion(c, bix, sheet, IDC_MISC_SIMPLE);
    if (question == nullptr) return;
    press(question, IDCANCEL);
    waitGone(c, "Simple answered No", question);
    closeSheet(c, bix, sheet, IDOK);
    const SettingsBlock s = closeAndRead(c, bix, f);
    c.equal(s.featureLevel, 6, "a Reset after Simple in the same sheet: Normal mode");
}

// Writes a settings file of the right size whose fields hold impossible values: texts without a
// NUL, list positions past the end, an interval of 0 and the largest 32-bit number. The sheet must
// show something usable for each, and OK must store values that fit their fields.
void badSettings(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    std::memset(b.views[0].alarmText, 'x', sizeof b.views[0].alarmText);  // no NUL anywhere
    std::memset(b.views[0].alarmFile, 'C', sizeof b.views[0].alarmFile);
    std::memset(b.views[0].fontFace, 'y', sizeof b.views[0].fontFace);
    std::memset(b.quickSetLabels[1], 'q', sizeof b.quickSetLabels[1]);
    b.quickSetUnits[2] = 9;
    // All bits set, which would be -1 if it were read as signed. The page must show 4294967295.
    b.quickSetValues[3] = 0xFFFFFFFF;
    b.views[0].alarmAction = 77;
    b.views[0].repeatIntervalMs = 0;
    b.trayIconMode = 9;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
    c.equal(static_cast<int64_t>(controlText(sheet, IDC_TIMER_TEXT).size()), 599, "an unterminated text shows 599 characters");
    c.equal(listSelection(sheet, IDC_TIMER_ACTION), 0, "an action outside the list shows System Sound");
    c.equal(controlText(sheet, IDC_TIMER_INTERVAL), "100", "interval 0 shows 100");
    // Opening the chooser is itself the test, since the stored face name has no end within its
    // field. It is cancelled to leave the font as it is.
    HWND chooser = openChooser(c, bix, sheet, IDC_TIMER_FONT_CHANGE, "Font");
    if (chooser != nullptr) cancelChooser(c, chooser);
    showPage(c, sheet, kQuickSetPage, IDC_QS_ENABLED);
    // The offsets 3, 6 and 9 lead to presets 2, 3 and 4, whose label, unit and value were spoiled
    // above.
    c.equal(controlText(sheet, IDC_QS_LABEL_FIRST + 3), std::string(39, 'q'), "an unterminated label shows 39 characters");
    c.equal(listSelection(sheet, IDC_QS_UNIT_FIRST + 6), -1, "a unit outside the list shows no selection");
    c.equal(controlText(sheet, IDC_QS_VALUE_FIRST + 9), "4294967295", "the largest value shown as it is");
    showPage(c, sheet, kMiscPage, IDC_MISC_HELP);
    c.equal(listSelection(sheet, IDC_MISC_TRAY), 0, "a tray mode outside the list shows No Icon");
    closeSheet(c, bix, sheet, IDOK);
    // Asked after OK has stored the pages, and before the program is closed for reading the file.
    c.expect(bix.responsive(), "still responsive");
    const SettingsBlock s = closeAndRead(c, bix, f);
    // The bound keeps the count inside the field even if no NUL was stored, in which case the
    // result would be the field size and not 599.
    c.equal(static_cast<int64_t>(strnlen(s.views[0].alarmText, kPathSize)), 599, "text stored whole within its field");
    c.equal(static_cast<int64_t>(strnlen(s.views[0].alarmFile, kPathSize)), 599, "file stored within its field");
    c.equal(s.views[0].alarmAction, 0, "action");
    c.equal(s.quickSetLabels[1], std::string(39, 'q'), "label within its field");
    c.equal(s.quickSetUnits[2], 0xFFFFFFFFu, "no selection stored as all bits set");
    c.equal(s.views[0].repeatIntervalMs, 100, "interval");
}

HWND openChooser(Checks& c, BixProcess& bix, HWND sheet, int button, const char* title) {
    // Posted for the same reason as in pressForQuestion: the chooser is modal, and a sent click
    // would hold up the test until it closes.
    PostMessageA(pageControl(sheet, button), BM_CLICK, 0, 0);
    return waitForTitled(c, bix, title);
}

// The file chooser has the program's title, as the sheet has: it is the one with a file-name box.
HWND openFileChooser(Checks& c, BixProcess& bix, HWND sheet) {
    PostMessageA(pageControl(sheet, IDC_TIMER_FILE_CHANGE), BM_CLICK, 0, 0);
    HWND chooser = nullptr;
    waitFor(c, "file chooser shown", [&] {
        // Keeps the last result outside the wait, so chooser is still null if no file dialog
        // appeared. The caption is checked only when there is one.
        chooser = findProgramWindow(bix, "#32770", [](HWND w) { return GetDlgItem(w, 1148) != nullptr; });
        return chooser != nullptr;
    });
    if (chooser != nullptr) c.equal(windowText(chooser), "Bix 1.55", "file chooser's title");
    return chooser;
}

void cancelChooser(Checks& c, HWND chooser) {
    // Sends the cancel command to the dialog itself instead of pressing a button, so one helper
    // serves the font, colour, file and folder choosers.
    PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
    waitGone(c, "chooser cancelled", chooser);
}

void confirmChooser(Checks& c, HWND chooser) {
    press(chooser, IDOK);
    waitGone(c, "chooser confirmed", chooser);
}

// What a chooser returns is stored at once, so the font and the back colour must outlast the
// Cancel of the sheet, while a cancelled chooser must change nothing. The scenario checks the font
// name box, the painted swatch and finally the file.
void fontAndColourChoosers(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
    HWND chooser = openChooser(c, bix, sheet, IDC_TIMER_FONT_CHANGE, "Font");
    if (chooser == nullptr) return;
    // These are the strikeout and underline boxes of the common font dialog. A control that does
    // not exist also counts as not visible.
    c.expect(!IsWindowVisible(GetDlgItem(chooser, 1040)) && !IsWindowVisible(GetDlgItem(chooser, 1041)), "no effects offered");
    cancelChooser(c, chooser);
    bix.sync();
    c.equal(controlText(sheet, IDC_TIMER_FONT_NAME), "Arial", "a cancelled font chooser changes nothing");

    chooser = openChooser(c, bix, sheet, IDC_TIMER_FONT_CHANGE, "Font");
    if (chooser == nullptr) return;
    HWND faces = GetDlgItem(chooser, 1136);
    HWND sizes = GetDlgItem(chooser, 1138);
    const int face = findListItem(faces, "Liberation Serif");
    const int size = findListItem(sizes, "12");
    c.expect(face >= 0 && size >= 0, "Liberation Serif and 12 points offered");
    pickListItem(faces, face);
    // Looked up again and not taken from size, because choosing a face refills the list of sizes
    // and the position of 12 may have changed.
    pickListItem(sizes, findListItem(sizes, "12"));
    confirmChooser(c, chooser);
    waitFor(c, "the face shown at once", [&] { return controlText(sheet, IDC_TIMER_FONT_NAME) == "Liberation Serif"; });

    c.note("colours: the back colour chosen, the text colour cancelled");
    chooser = openChooser(c, bix, sheet, IDC_TIMER_BACK_COLOUR, "Color");
    if (chooser == nullptr) return;
    const char* const rgb[] = {"10", "20", "30"};
    // The red, green and blue boxes of the common colour dialog have consecutive ids. 10, 20 and
    // 30 are 0A, 14 and 1E in hexadecimal, the bytes that the later checks look for.
    for (int i = 0; i < 3; ++i) SendMessageA(GetDlgItem(chooser, 706 + i), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(rgb[i]));
    SendMessageA(chooser, WM_COMMAND, 712, 0);  // "Add to Custom Colors"
    confirmChooser(c, chooser);
    chooser = openChooser(c, bix, sheet, IDC_TIMER_TEXT_COLOUR, "Color");
    if (chooser == nullptr) return;
    // Changes the red part before cancelling, so that the chooser has a different colour to throw
    // away.
    SendMessageA(GetDlgItem(chooser, 706), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("0"));
    cancelChooser(c, chooser);
    bix.sync();
    const RECT page = [&] {
        RECT r{};
        // The parent of any control on the page is the page's own window, which gives the origin
        // for the swatch's place below.
        GetWindowRect(GetParent(pageControl(sheet, IDC_TIMER_VIEW)), &r);
        return r;
    }();
    // The page repaints after the chooser has gone; the screen is looked at until it has.
    waitFor(c, "the back colour swatch shows the new colour", [&] {
        // A strip of 200 by 20 pixels inside the swatch. The capture has red in the high byte,
        // hence 0x0A141E, while the settings keep a Windows COLORREF with blue there, hence
        // 0x1E140A for the same colour. Over 90 percent of the strip must match, with a little
        // room for each channel.
        const Screenshot shot = captureScreen({page.left + 100, page.top + 99, page.left + 300, page.top + 119}, f.path());
        return shot.share({0, 0, shot.width, shot.height}, 0x0A141E, 8) > 0.9;
    }, 10000);
    closeSheet(c, bix, sheet, IDCANCEL);

    c.note("the next opening passes the stored size back");
    sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
    chooser = openChooser(c, bix, sheet, IDC_TIMER_FONT_CHANGE, "Font");
    if (chooser == nullptr) return;
    // Only noted, because the stored height need not turn back into exactly the 12 points that
    // were chosen.
    c.note("size shown: " + windowText(GetDlgItem(chooser, 1138)));
    cancelChooser(c, chooser);
    closeSheet(c, bix, sheet, IDOK);
    const SettingsBlock s = closeAndRead(c, bix, f);
    // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels, which the chooser returns as
    // height -16. The program stores one less.
    c.equal(s.views[0].fontSize, 15, "height -16 stored as 15");
    c.equal(s.views[0].fontFace, "Liberation Serif", "face stored");
    c.equal(s.views[0].backColour, 0x1E140A, "back colour stored");
    c.equal(s.customColours[0], 0x1E140A, "the custom colour kept in the settings");
    c.equal(s.views[0].textColour, normalSettings().views[0].textColour, "cancelled text colour unchanged");
}

// The Change button opens a file chooser or a folder browser, depending on the action selected.
// Each is cancelled once, which must leave the box alone, and then confirmed. The first chooser
// also starts from a stored path that does not exist and must open all the same.
void fileAndFolderChoosers(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.views[0].alarmAction = kActionAudioFile;
    std::strcpy(b.views[0].alarmFile, "C:\\no such folder\\none.wav");
    f.writeSettings(b);
    // The content does not matter here: the file only has to exist for the chooser to accept it,
    // and it is not played.
    f.writeFile("tune.wav", "RIFF");
    CreateDirectoryA(f.file("tunes").c_str(), nullptr);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
    HWND chooser = openFileChooser(c, bix, sheet);
    if (chooser == nullptr) return;
    c.equal(windowText(GetDlgItem(chooser, 1136)), "Audio Files", "the audio filter first");
    HWND filter = GetDlgItem(chooser, 1136);
    c.equal(findListItem(filter, "All Files"), 1, "then All Files");
    // Which folder the chooser falls back to is only noted; the test requires just that it opens.
    c.note("a start path that does not exist opens: " + windowText(GetDlgItem(chooser, 1137)));
    cancelChooser(c, chooser);
    bix.sync();
    c.equal(controlText(sheet, IDC_TIMER_FILE), "C:\\no such folder\\none.wav", "a cancelled file chooser changes nothing");

    chooser = openFileChooser(c, bix, sheet);
    if (chooser == nullptr) return;
    // The file-name box is nested: the extended combo box holds a plain one, and that holds the
    // edit field which takes the text.
    HWND name = FindWindowExA(FindWindowExA(FindWindowExA(chooser, nullptr, "ComboBoxEx32", nullptr), nullptr, "ComboBox", nullptr),
                              nullptr, "Edit", nullptr);
    // A full path, so the result does not depend on the folder the chooser happens to show.
    const std::string tune = f.file("tune.wav");
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(tune.c_str()));
    press(chooser, IDOK);
    waitGone(c, "file chosen", chooser);
    waitFor(c, "the chosen file in the box", [&] { return controlText(sheet, IDC_TIMER_FILE) == tune; });

    c.note("a folder for Random Audio File From Folder");
    // From here on the same Change button must open the folder browser.
    selectItem(sheet, IDC_TIMER_ACTION, kActionRandomAudio);
    chooser = openChooser(c, bix, sheet, IDC_TIMER_FILE_CHANGE, "Browse for Folder");
    if (chooser == nullptr) return;
    c.equal(windowText(GetDlgItem(chooser, 14146)), "Choose Directory:", "folder browser's title");
    cancelChooser(c, chooser);
    bix.sync();
    c.equal(controlText(sheet, IDC_TIMER_FILE), tune, "a cancelled folder browser changes nothing");
    chooser = openChooser(c, bix, sheet, IDC_TIMER_FILE_CHANGE, "Browse for Folder");
    if (chooser == nullptr) return;
    std::string folder = f.file("tunes");
    c.expect(browseTo(chooser, folder), "folder selected in the browser");
    confirmChooser(c, chooser);
    waitFor(c, "the chosen folder in the box", [&] { return controlText(sheet, IDC_TIMER_FILE) == folder; });
    closeSheet(c, bix, sheet, IDOK);
    const SettingsBlock s = closeAndRead(c, bix, f);
    c.equal(s.views[0].alarmAction, kActionRandomAudio, "action");
    c.equal(s.views[0].alarmFile, folder, "folder stored without a trailing backslash");
}

// The sounds that options_test_sound.sh made.
std::string soundFile(Checks& c, const char* name) {
    const char* folder = std::getenv("BIX_SOUNDS");
    // Without the variable the path comes back empty, and the failed check tells which script has
    // to be used.
    if (!c.expect(folder != nullptr && *folder != '\0', "BIX_SOUNDS is set (run by options_test_sound.sh)")) return {};
    // The program under test needs a Windows path in its settings and in the file box, so the
    // script's folder is converted first. A missing sound file is reported, but its path is still
    // returned.
    std::string path = windowsPath(folder);
    if (path.back() != '\\') path += '\\';
    path += name;
    c.expect(GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES, "the test sound " + path);
    return path;
}

// Plays a short .wav to its end and then stops an .mp3 by hand. The .mp3 is only typed into the
// box, so Test must use the text shown, and the Cancel at the end must leave short.wav in the
// settings.
void testButton(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.views[0].alarmAction = kActionAudioFile;
    std::strcpy(b.views[0].alarmFile, soundFile(c, "short.wav").c_str());
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
    HWND test = pageControl(sheet, IDC_TIMER_TEST);
    c.equal(windowText(test), "Test", "Test button");
    c.note("a .wav: played without the media window, so the caption turns back at the next tick");
    PostMessageA(test, BM_CLICK, 0, 0);
    waitFor(c, "caption Stop while testing", [&] { return windowText(test) == "Stop"; });
    // Nothing is pressed in between: the page has to notice by itself that the sound is over.
    waitFor(c, "caption Test again", [&] { return windowText(test) == "Test"; });

    c.note("an .mp3 typed into the box (not stored yet): the media window plays it");
    const std::string mp3 = soundFile(c, "long.mp3");
    setControlText(sheet, IDC_TIMER_FILE, mp3);
    PostMessageA(test, BM_CLICK, 0, 0);
    // The media window is the outward sign that the .mp3 is playing; pressing Stop later must make
    // it go away.
    waitFor(c, "the media window plays the typed file", [&] { return mediaWindowOf(bix.mainWindow()) != nullptr; });
    waitFor(c, "caption Stop", [&] { return windowText(test) == "Stop"; });
    const DWORD start = GetTickCount();
    // Three ticks of the page's timer must leave the caption as it is while the sound plays.
    bool steady = true;
    // 75 looks with 20 ms between them make about 1.5 s. The loop ends at the first caption other
    // than "Stop", so a failure does not wait out the rest.
    for (int i = 0; i < 75 && steady; ++i, Sleep(20)) steady = windowText(test) == "Stop";
    c.expect(steady, "the caption stays Stop for 1.5 s while the sound plays");
    PostMessageA(test, BM_CLICK, 0, 0);
    waitFor(c, "pressing Stop ends the sound", [&] { return mediaWindowOf(bix.mainWindow()) == nullptr; });
    waitFor(c, "caption Test again", [&] { return windowText(test) == "Test"; });
    c.note("Stop to Test took " + std::to_string(GetTickCount() - start) + " ms after the start of the sound");
    closeSheet(c, bix, sheet, IDCANCEL);
    const SettingsBlock s = closeAndRead(c, bix, f);
    c.expect(std::strstr(s.views[0].alarmFile, "short.wav") != nullptr, "the typed file was not stored by the test");
}

// Asks for sample tooltips on each page, then for those of the popup, whose text is the preset's
// label.
void tooltips(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    // Index 3 is preset 4. The first preset keeps an empty label for the check that no tip
    // appears.
    std::strcpy(b.quickSetLabels[3], "boil the eggs");
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
    struct Tip {
        int page;
        int id;
        const char* text;
    };
    const Tip tips[] = {
        {kTimerPage, IDC_TIMER_VIEW, "Select what View you want to change"},
        {kTimerPage, IDC_TIMER_TEST, "Test alarm action"},
        {kTimerPage, IDC_TIMER_INTERVAL,
         "How long in milliseconds between repetitions of the sound (This is also the flash interval)"},
        {kQuickSetPage, IDC_QS_AUTO_START, "Starts the countdown after selecting a time from the Quick Set window"},
        {kQuickSetPage, IDC_QS_UNIT_FIRST + 3 * 11, "Time period for Quick Set"},
        {kQuickSetPage, IDC_QS_LABEL_FIRST, "Text to display to remind you of what this time is for"},
        {kMiscPage, IDC_MISC_OPEN_WORDS,
         "Open 'dWords.txt' quick set file. Bix must be restarted for the changes to take effect."},
        {kMiscPage, IDC_MISC_START_STOP_KEY, "Selects what key will start and stop the timer"},
        {kMiscPage, IDC_MISC_HIDE_BUTTONS, "Hide the control buttons in the main window"},
    };
    // Indexed by page number: for each page, the control that showPage is given along with it.
    const int firstControl[] = {IDC_TIMER_VIEW, IDC_QS_ENABLED, IDC_MISC_HELP};
    for (const Tip& tip : tips) {
        // Called for every tip, even when the page is already in front, so the table can be
        // reordered or extended freely.
        showPage(c, sheet, tip.page, firstControl[tip.page]);
        c.equal(tooltipText(bix, pageControl(sheet, tip.id)), tip.text, "tooltip of " + std::to_string(tip.id));
    }
    closeSheet(c, bix, sheet, IDCANCEL);
    c.note("the popup's tips are the labels");
    clickDisplay(c, bix, displayPoint(bix));
    HWND popup = waitForPopup(c, bix);
    if (popup == nullptr) return;
    c.equal(tooltipText(bix, GetDlgItem(popup, IDC_QS_POPUP_FIRST + 3)), "boil the eggs", "label of preset 4");
    c.equal(tooltipText(bix, GetDlgItem(popup, IDC_QS_POPUP_FIRST)), "", "an empty label shows no tip");
    choose(c, popup, IDCANCEL);
    bix.closeAndWait();
}

RECT windowRectOf(HWND window) {
    // Starts as zeros, so a window that has already gone gives an empty rectangle and not random
    // numbers.
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// Distinct colours in a capture: a page that drew nothing would be one or two.
size_t colourCount(const Screenshot& shot) {
    std::vector<uint32_t> seen;
    for (uint32_t p : shot.pixels) {
        if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
        // Callers only ask whether there are more than 4 colours. Stopping at 17 keeps the search
        // through seen short on pictures with many shades.
        if (seen.size() > 16) break;
    }
    return seen.size();
}

void saveShot(Checks& c, const ProgramFolder& f, HWND window, const std::string& name) {
    bool painted = false;
    Screenshot shot;
    // Painting lags the switch; a capture counts once it has content and the next one matches it.
    waitFor(c, name + " painted", [&] {
        Screenshot next = captureScreen(windowRectOf(window), f.path());
        // The first capture cannot pass, because shot is still empty then. At least two equal
        // captures in a row are needed, each with more than 4 colours, before the picture counts
        // as finished.
        painted = next.width > 0 && colourCount(next) > 4 && next.pixels == shot.pixels;
        shot = std::move(next);
        return painted;
    });
    // A window that did not settle in time is not saved, so a half-painted picture does not end up
    // among the results.
    if (painted && shot.saveBmp(f.file(name))) c.note("screenshot " + f.file(name));
}

// Saves pictures of the three pages and the popup for a person to look at. The checks themselves
// are few: the sheet fits the screen, and the popup's Cancel button lies inside the popup.
void screenshots(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.views[0].alarmAction = kActionAudioFile;
    // Colours are stored with blue in the high byte, so this is cyan on the dark blue of the next
    // line.
    b.views[0].textColour = 0xFFFF00;
    b.views[0].backColour = 0x400000;
    std::strcpy(b.views[0].alarmFile, "C:\\users\\Public\\Music\\bell.mp3");
    std::strcpy(b.quickSetLabels[3], "boil the eggs");
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
    SetWindowPos(sheet, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const RECT r = windowRectOf(sheet);
    c.expect(r.right <= GetSystemMetrics(SM_CXSCREEN) && r.bottom <= GetSystemMetrics(SM_CYSCREEN), "the sheet fits the screen");
    c.note("sheet " + std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top));
    saveShot(c, f, sheet, "options_timer.bmp");
    showPage(c, sheet, kQuickSetPage, IDC_QS_ENABLED);
    saveShot(c, f, sheet, "options_quick_set.bmp");
    showPage(c, sheet, kMiscPage, IDC_MISC_HELP);
    saveShot(c, f, sheet, "options_misc.bmp");
    closeSheet(c, bix, sheet, IDCANCEL);
    // The popup is not kept inside the screen: for the picture, the window goes where it has room.
    SetWindowPos(bix.mainWindow(), nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The window has just been moved, and displayPoint reads its place, so the move must be
    // finished first.
    bix.sync();
    HWND popup = openPopup(c, bix, displayPoint(bix));
    if (popup == nullptr) return;
    const RECT pr = windowRectOf(popup);
    const RECT cancel = windowRectOf(GetDlgItem(popup, IDCANCEL));
    c.note("popup " + std::to_string(pr.left) + "," + std::to_string(pr.top) + " to " + std::to_string(pr.right) + "," +
           std::to_string(pr.bottom) + "; Cancel to " + std::to_string(cancel.right) + "," + std::to_string(cancel.bottom));
    c.expect(cancel.bottom <= pr.bottom && cancel.right <= pr.right, "Cancel inside the popup");
    saveShot(c, f, popup, "quick_set_popup.bmp");
    choose(c, popup, IDCANCEL);
    bix.closeAndWait();
}

// A top-level window of any process whose title holds part.
HWND windowTitled(const std::string& part) {
    // Searches the windows of every process, because the editor is a separate program.
    const auto found =
        topLevelWindows([&](HWND w) { return IsWindowVisible(w) && windowTitle(w).find(part) != std::string::npos; });
    return found.empty() ? nullptr : found.front();
}

// Checks two effects outside the sheet: Text Size must repaint the display while the sheet is
// open, and the Misc page's button must open the word list in an editor.
void textSizeAndWordList(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    bix.command(CMD_SIZE_MEDIUM);
    bix.sync();
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
    SetWindowPos(sheet, nullptr, 600, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // the display stays in sight
    SetWindowPos(bix.mainWindow(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    bix.sync();
    const RECT area = displayArea(bix.mainWindow());
    // The picture to compare with, taken after the window has been moved and is idle. The view is
    // not running, so the digits do not change on their own and any difference comes from the new
    // text size.
    const Screenshot before = captureScreen(area, f.path());
    selectItem(sheet, IDC_TIMER_TEXT_SIZE, 2);  // Use Font Size: the font's own size, not the window's
    waitFor(c, "Text Size repaints the display at once", [&] { return captureScreen(area, f.path()).pixels != before.pixels; });

    c.note("Open dWords.txt opens the word list in the user's editor");
    showPage(c, sheet, kMiscPage, IDC_MISC_HELP);
    PostMessageA(pageControl(sheet, IDC_MISC_OPEN_WORDS), BM_CLICK, 0, 0);
    HWND editor = nullptr;
    if (waitFor(c, "an editor window on dWords.txt", [&] { return (editor = windowTitled("dWords")) != nullptr; })) {
        c.note("editor: " + windowText(editor));
        // The editor would outlive the program under test, so the scenario closes it itself.
        PostMessageA(editor, WM_CLOSE, 0, 0);
    }
    closeSheet(c, bix, sheet, IDOK);
    const SettingsBlock s = closeAndRead(c, bix, f);
    c.equal(s.views[0].textSizeMode, 2, "textSizeMode stored");
}

}  // namespace

// The name under which each scenario runs, with its function. The Test button's scenario is marked
// to run by script, since it needs the sounds that the script makes.
const Scenario kOptionsScenarios[] = {
    {"options_simple_question", simpleModeQuestion},
    {"options_timer_cancel", timerPageCancelRules},
    {"options_timer_stores", timerPageStores},
    {"options_quick_set_page", quickSetPage},
    {"options_misc_page", miscPage},
    {"options_misc_reset_simple", miscResetAndSimple},
    {"options_alarm_while_open", alarmWhileSheetOpen},
    {"quick_set_popup", quickSetPopup},
    {"quick_set_popup_presets", quickSetPopupPresets},
    {"quick_set_popup_refused", quickSetPopupRefused},
    {"options_font_colour_choosers", fontAndColourChoosers},
    {"options_file_folder_choosers", fileAndFolderChoosers},
    {"options_test_button", testButton, Runs::ByScript},
    {"options_tooltips", tooltips},
    {"options_screenshots", screenshots},
    {"options_simple_then_reset", simpleThenReset},
    {"options_bad_settings", badSettings},
    {"options_text_size_word_list", textSizeAndWordList},
};
// Nothing above calls the scenarios; this object hands over the table when the program is
// initialised. It has to stay below the array it is built from.
const ScenarioTable registered{kOptionsScenarios};

}  // namespace bix::blackbox
