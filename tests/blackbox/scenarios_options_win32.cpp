// Scenarios of the options sheet: the way in from Simple mode, the Timer page's Cancel and OK rules and
// enabling, the Quick Set and Misc pages, the choosers, and an alarm that falls due while it is open.
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>

#include "resources/ids.h"
#include "tests/blackbox/options_session_win32.h"
#include "tests/blackbox/scenario_parts_win32.h"

namespace bix::blackbox {
namespace {

constexpr int kTimerPage = 0;
constexpr int kQuickSetPage = 1;
constexpr int kMiscPage = 2;

bool startUp(Checks& c, BixProcess& bix) {
    if (!bix.waitForMainWindow()) return false;
    return waitFor(c, "start-up done (direction caption Up)", [&] { return bix.text(IDC_DIRECTION) == "Up"; });
}

// Closes the sheet with button and waits until the program has saved and is idle again.
bool closeSheet(Checks& c, BixProcess& bix, HWND sheet, int button) {
    pressSheet(sheet, button);
    if (!waitGone(c, button == IDOK ? "sheet closed by OK" : "sheet closed by Cancel", sheet)) return false;
    return bix.sync();
}

SettingsBlock closeAndRead(Checks& c, BixProcess& bix, const ProgramFolder& f) {
    bix.closeAndWait();
    const auto file = f.readFile("dBixSet.dat");
    c.equal(static_cast<int64_t>(file.size()), 8 + 11000, "settings file whole");
    return readSettings(file);
}

void simpleModeQuestion(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.featureLevel = 0;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!startUp(c, bix)) return;
    bix.command(CMD_OPTIONS);
    HWND question = waitForQuestion(c, bix);
    if (question == nullptr) return;
    c.equal(questionMessage(question), "This will cancel Simple mode and return Bix to Normal mode?", "question");
    c.equal(windowText(GetDlgItem(question, IDOK)), "Yes, I can handle it", "upper button");
    c.equal(windowText(GetDlgItem(question, IDCANCEL)), "No, do not do this", "lower button");
    press(question, IDCANCEL);
    waitGone(c, "question answered No", question);
    bix.sync();
    c.expect(findProgramWindow(bix, "#32770", nullptr) == nullptr, "No opens nothing");

    c.note("asked again (the refusal left the sheet closed), now Yes");
    bix.command(CMD_OPTIONS);
    question = waitForQuestion(c, bix);
    if (question == nullptr) return;
    press(question, IDOK);
    HWND sheet = waitForSheet(c, bix);
    if (sheet == nullptr) return;
    c.equal(windowText(sheet), "Bix 1.55", "sheet caption");
    c.expect(GetDlgItem(sheet, 0x3021) == nullptr || !IsWindowVisible(GetDlgItem(sheet, 0x3021)), "no Apply button");
    c.expect(IsWindowVisible(GetDlgItem(sheet, IDOK)) && IsWindowVisible(GetDlgItem(sheet, IDCANCEL)), "OK and Cancel");
    closeSheet(c, bix, sheet, IDCANCEL);
    // The settings Simple mode set stay as they are.
    const SettingsBlock saved = closeAndRead(c, bix, f);
    c.equal(saved.featureLevel, 6, "featureLevel back to Normal");
    c.equal(saved.trayIconMode, 0, "Simple mode's tray mode kept");
}

void timerPageCancelRules(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    std::strcpy(b.views[0].alarmText, "first text");
    std::strcpy(b.views[1].alarmText, "second text");
    b.lastViewIndex = 1;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!startUp(c, bix)) return;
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
    DeleteFileA(f.file("dBixSet.dat").c_str());
    setControlText(sheet, IDC_TIMER_TEXT, "kept text");
    selectItem(sheet, IDC_TIMER_VIEW, 1);
    c.equal(controlText(sheet, IDC_TIMER_TEXT), "second text", "view Two's text after the switch");
    setControlText(sheet, IDC_TIMER_TEXT, "dropped two");
    closeSheet(c, bix, sheet, IDCANCEL);
    const auto written = f.readFile("dBixSet.dat");
    c.equal(static_cast<int64_t>(written.size()), 8 + 11000, "settings file written by the Cancel");
    const SettingsBlock saved = closeAndRead(c, bix, f);
    c.equal(saved.views[0].alarmAction, 3, "view One's action kept");
    c.equal(saved.views[0].alarmText, "kept text", "view One's text stored by the switch");
    c.equal(saved.views[1].alarmText, "second text", "view Two's text dropped");
}

void timerPageStores(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.views[0].alarmAction = 0;
    b.views[0].repeatSound = 0;
    b.views[0].repeatIntervalMs = 1234;
    std::strcpy(b.views[0].alarmFile, "C:\\old.wav");
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!startUp(c, bix)) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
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
    setControlText(sheet, IDC_TIMER_INTERVAL, "50");
    const std::string longText(700, 'x');  // pasted past the field
    setControlText(sheet, IDC_TIMER_TEXT, longText);
    setControlText(sheet, IDC_TIMER_FILE, "C:\\" + std::string(700, 'f'));
    c.note("view Two: an empty interval");
    selectItem(sheet, IDC_TIMER_VIEW, 1);
    setControlText(sheet, IDC_TIMER_INTERVAL, "");
    selectItem(sheet, IDC_TIMER_VIEW, 2);
    c.note("view Three: a number past the up-down");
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
    c.equal(static_cast<int64_t>(strnlen(v.alarmText, sizeof v.alarmText)), 599, "text cut to 599 characters");
    c.equal(static_cast<int64_t>(strnlen(v.alarmFile, sizeof v.alarmFile)), 599, "file cut to 599 characters");
    c.equal(s.views[1].repeatIntervalMs, 100, "an empty interval stored as 100");
    c.equal(s.views[2].repeatIntervalMs, 40000, "40000 stored as typed");
}

}  // namespace

extern const Scenario kOptionsScenarios[] = {
    {"options_simple_question", simpleModeQuestion},
    {"options_timer_cancel", timerPageCancelRules},
    {"options_timer_stores", timerPageStores},
};
extern const size_t kOptionsScenarioCount = std::size(kOptionsScenarios);

}  // namespace bix::blackbox
