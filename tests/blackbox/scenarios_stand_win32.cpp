// Scenarios of where a stopped view stands after the paths that stop or reload it: an answered
// Presentation alarm, the Misc page's Reset and Simple, a Work-Rest or chess session that ends with the
// program or by the menu, the alarm's own Start/Stop, and a notice of one view among several. After each,
// the next Start counts the view's own time, and the settings file keeps the user's own values.
#include <string>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

constexpr int kMiscPage = 2;

int64_t nowMs() { return static_cast<int64_t>(GetTickCount64()); }

SettingsBlock countsOf(const std::string& marker, uint32_t seconds) {
    SettingsBlock b = markedSettings(marker);
    b.entryMinutes = 0;
    b.entrySeconds = seconds;
    for (TimerView& v : b.views) v.setTimeMs = seconds * 1000;
    return b;
}

HWND waitNotice(Checks& c, DWORD pid, const std::string& what) {
    HWND found = nullptr;
    waitFor(c, what, [&] {
        const auto all = promptsOf(pid);
        found = all.empty() ? nullptr : all.front();
        return found != nullptr;
    });
    return found;
}

// Presses a notice's button and waits until it has gone and the main thread has handled what followed.
bool answerNotice(Checks& c, BixProcess& bix, HWND notice, int button) {
    if (notice == nullptr) return false;
    PostMessageA(GetDlgItem(notice, button), BM_CLICK, 0, 0);
    const bool gone = waitFor(c, button == IDOK ? "the notice answered OK" : "the notice answered with its lower button",
                              [&] { return !IsWindow(notice); });
    return gone && bix.sync();
}

bool captionIs(Checks& c, BixProcess& bix, const char* caption, const std::string& what) {
    return waitFor(c, what + " (Start/Stop reads " + caption + ")", [&] { return bix.text(IDC_START_STOP) == caption; });
}

// A Start of view 0 counts down its own `seconds`: a second in it shows one less, no notice meanwhile,
// and (for a short count) the notice comes once the whole time has run; a long one is stopped.
void startCountsOwnTime(Checks& c, BixProcess& bix, const LiveSettings& live, int64_t seconds, const std::string& what) {
    const DWORD pid = processOf(bix.mainWindow());
    const int64_t startedAt = nowMs();
    bix.command(CMD_START_STOP);
    c.expect(waitFor(c, what + ": counting down from its own " + std::to_string(seconds) + " s",
                     [&] { return running(live, 0) && live.seconds(0) == seconds - 1; }, 5000),
             what + ": the Start counts the view's own time");
    c.expect(promptsOf(pid).empty(), what + ": no notice while it counts");
    if (seconds > 30) {
        bix.command(CMD_START_STOP);
        captionIs(c, bix, "Start", what + ": stopped again");
        return;
    }
    HWND notice = waitNotice(c, pid, what + ": the count's notice");
    if (notice == nullptr) return;
    const int64_t ran = nowMs() - startedAt;
    c.note("benchmark: " + what + ": the notice came " + std::to_string(ran) + " ms after the Start of a " +
           std::to_string(seconds) + " s count");
    c.expect(ran > (seconds - 2) * 1000, what + ": the count ran its time before the notice");
    answerNotice(c, bix, notice, IDOK);
}

// Off (Presentation): the answered notice leaves the last time on the display, and the next Start
// counts the view's own time.
void afterPresentation(Checks& c, const ProgramFolder& f) {
    const std::string marker = "stand-presentation-marker";
    SettingsBlock b = countsOf(marker, 4);
    b.views[0].autoRestart = kRestartPresentation;
    b.views[0].alarmTextShow = kTextWindow;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    const DWORD pid = processOf(bix.mainWindow());
    bix.command(CMD_START_STOP);
    HWND notice = waitNotice(c, pid, "the first count's notice");
    if (!answerNotice(c, bix, notice, IDOK)) return;
    captionIs(c, bix, "Start", "answered OK: stopped");
    c.equal(live.timeText(0), "0", "the display keeps its last time");
    startCountsOwnTime(c, bix, live, 4, "the Start after the answer");
    bix.closeAndWait();
}

HWND pressForQuestion(Checks& c, BixProcess& bix, HWND sheet, int id) {
    PostMessageA(pageControl(sheet, id), BM_CLICK, 0, 0);
    return waitForQuestion(c, bix);
}

bool closeSheet(Checks& c, BixProcess& bix, HWND sheet, int button = IDOK) {
    pressSheet(sheet, button);
    return waitGone(c, button == IDOK ? "the sheet closed with OK" : "the sheet closed with Cancel", sheet) && bix.sync();
}

// The options sheet opened on the Misc page, one of its buttons pressed and its question answered Yes;
// the sheet, still open, or nullptr.
HWND miscAnsweredYes(Checks& c, BixProcess& bix, int id, const std::string& what) {
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kMiscPage, IDC_MISC_HELP)) return nullptr;
    HWND question = pressForQuestion(c, bix, sheet, id);
    if (question == nullptr) return nullptr;
    press(question, IDOK);
    waitGone(c, what + " answered Yes", question);
    return sheet;
}

bool trayShown() {
    HWND tray = FindWindowA(nullptr, "Wine System Tray");
    return tray != nullptr && IsWindowVisible(tray);
}

// The Misc page's Reset, answered Yes, the sheet closed: every view at its own set time, shown, and the
// tray icon as the defaults say.
void afterMiscReset(Checks& c, const ProgramFolder& f) {
    const std::string marker = "stand-reset-marker";
    SettingsBlock b = countsOf(marker, 7);
    b.trayIconMode = kTrayAlways;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    waitFor(c, "the tray icon of \"Always\"", trayShown);
    HWND sheet = miscAnsweredYes(c, bix, IDC_MISC_RESET, "Reset");
    if (sheet == nullptr || !closeSheet(c, bix, sheet)) return;
    SettingsBlock now{};
    live.read(now);
    c.equal(now.views[0].targetMs, now.views[0].setTimeMs, "view 0 stands at its own set time");
    c.equal(live.seconds(0), now.views[0].setTimeMs / 1000, "and shows it");
    c.expect(waitFor(c, "the tray icon goes, as the defaults have none", [] { return !trayShown(); }),
             "no tray icon after Reset");
    startCountsOwnTime(c, bix, live, now.views[0].setTimeMs / 1000, "the Start after Reset");
    bix.closeAndWait();
}

// Simple mode over a stopped count-up view: the view turned into a count-down stands at its set time.
void afterSimpleOverCountUp(Checks& c, const ProgramFolder& f) {
    const std::string marker = "stand-simple-marker";
    SettingsBlock b = countsOf(marker, 6);
    RecordInHand::put(b.views[0].countDown, 0);
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    // Start-up is done when the direction button has its caption: a count-up view offers "Down".
    if (bix.waitForMainWindow() == nullptr ||
        !waitFor(c, "start-up done (direction caption Down)", [&] { return bix.text(IDC_DIRECTION) == "Down"; }) ||
        !largeAtCorner(c, bix)) {
        return;
    }
    const LiveSettings live(bix.mainWindow(), marker);
    if (!c.expect(live.found(), "the settings block found in the running program")) return;
    HWND sheet = miscAnsweredYes(c, bix, IDC_MISC_SIMPLE, "Simple");
    // Simple mode comes when the sheet closes, also by Cancel.
    if (sheet == nullptr || !closeSheet(c, bix, sheet, IDCANCEL)) return;
    SettingsBlock now{};
    // The sheet's window goes before its close is handled: the view turned is the sign of Simple mode.
    waitFor(c, "Simple mode applied", [&] { return live.read(now) && now.featureLevel == 0 && now.views[0].countDown == 1; });
    bix.sync();
    live.read(now);
    c.equal(now.views[0].countDown, 1, "view 0 counts down in Simple mode");
    c.equal(now.views[0].targetMs, 6000, "and stands at its own set time");
    startCountsOwnTime(c, bix, live, 6, "the Start in Simple mode");
    bix.closeAndWait();
}

bool startWorkRest(Checks& c, BixProcess& bix) {
    bix.command(CMD_WORK_REST_MODE);
    HWND d = waitForDialog(c, bix.mainWindow(), "Work-Rest Options");
    if (d == nullptr) return false;
    setItemText(d, IDC_WORK_REST_DOWN_MINUTES, "3");
    pressButton(d, IDOK);
    return waitForNoDialog(c, bix.mainWindow(), "Work-Rest Options");
}

// The program closed during a rest and after work resumed, by the window and by the session's end:
// view 1 keeps its own set time in the file.
void workRestClosed(Checks& c, const ProgramFolder& f) {
    const std::string marker = "stand-work-rest-marker";
    struct Way {
        const char* name;
        int switches;  // clicks on the display after the start: 1 resting, 2 working again
        UINT message;
    };
    for (const Way& way : {Way{"closed while resting", 1, WM_CLOSE}, Way{"closed after a rest", 2, WM_CLOSE},
                           Way{"the session ends while resting", 1, WM_QUERYENDSESSION}}) {
        c.note(way.name);
        SettingsBlock b = countsOf(marker, 5);
        b.lastViewIndex = 1;
        b.views[1].setTimeMs = 123000;  // 2:03 of its own
        f.writeSettings(b);
        BixProcess bix(c, f, "");
        const LiveSettings live = largeWithLiveSettings(c, bix, marker);
        if (!live.found() || !startWorkRest(c, bix)) return;
        waitFor(c, "working", [&] { return running(live, 0); });
        for (int k = 0; k < way.switches; ++k) {
            SettingsBlock before{};
            live.read(before);
            bix.post(WM_LBUTTONUP, 0, MAKELPARAM(400, 300));
            waitFor(c, "the switch", [&] {
                SettingsBlock now{};
                return live.read(now) && now.views[0].countDown != before.views[0].countDown;
            });
        }
        bix.closeAndWait(way.message);
        const SettingsBlock saved = readSettings(f.readFile("dBixSet.dat"));
        c.equal(saved.views[1].setTimeMs, 123000, std::string(way.name) + ": view 1 keeps its own 2:03");
        c.equal(saved.views[0].setTimeMs, 5000, std::string(way.name) + ": view 0 keeps its own 5 s");
        c.equal(saved.views[0].countDown, 1, std::string(way.name) + ": view 0 counts down, as the user set it");
    }
}

// A game neither takes the two clocks' alarm settings nor the number of views with it.
void chessKeepsSettings(Checks& c, const ProgramFolder& f) {
    const std::string marker = "stand-chess-marker";
    for (const bool viaSave : {false, true}) {
        SettingsBlock b = countsOf(marker, 5);
        b.lastViewIndex = 0;
        for (uint32_t v = 0; v < 2; ++v) {
            b.views[v].flashDisplay = 1;
            b.views[v].autoRestart = kRestartWhenPressed;
            b.views[v].warningBeeps = 1;
            b.views[v].repeatSound = 1;
        }
        f.writeSettings(b);
        BixProcess bix(c, f, "");
        const LiveSettings live = largeWithLiveSettings(c, bix, marker);
        if (!live.found()) return;
        bix.command(CMD_CHESS_MODE);
        HWND d = waitForDialog(c, bix.mainWindow(), "Chess Clock Options");
        if (d == nullptr) return;
        setItemText(d, IDC_CHESS_LEFT_MINUTES, "1");
        setItemText(d, IDC_CHESS_LEFT_SECONDS, "0");
        setItemText(d, IDC_CHESS_RIGHT_MINUTES, "1");
        setItemText(d, IDC_CHESS_RIGHT_SECONDS, "0");
        setCheck(d, IDC_CHESS_HOURGLASS, false);
        setCheck(d, IDC_CHESS_USE_DELAY, false);
        pressButton(d, IDOK);
        if (!waitForNoDialog(c, bix.mainWindow(), "Chess Clock Options")) return;
        // A tick of the running clock writes the game's own values.
        waitFor(c, "a clock runs and has ticked", [&] {
            SettingsBlock now{};
            return live.read(now) && running(live, 0) && now.views[0].flashDisplay == 0;
        });
        if (!viaSave) {
            bix.command(CMD_CHESS_MODE);
            waitFor(c, "back to normal mode: the strip is shown",
                    [&] { return IsWindowVisible(GetDlgItem(bix.mainWindow(), IDC_START_STOP)) != FALSE; });
            SettingsBlock now{};
            live.read(now);
            c.equal(now.lastViewIndex, 0, "left: one view again, as the user had");
            for (uint32_t v = 0; v < 2; ++v) {
                const std::string n = "left: view " + std::to_string(v) + " ";
                c.equal(now.views[v].flashDisplay, 1, n + "flashes again");
                c.equal(now.views[v].autoRestart, kRestartWhenPressed, n + "restarts when pressed again");
                c.equal(now.views[v].warningBeeps, 1, n + "warning beeps again");
                c.equal(now.views[v].repeatSound, 1, n + "repeats again");
            }
        }
        bix.closeAndWait();
        const SettingsBlock saved = readSettings(f.readFile("dBixSet.dat"));
        const std::string way = viaSave ? "closed during the game" : "closed after the game";
        c.equal(saved.lastViewIndex, 0, way + ": the file keeps one view");
        for (uint32_t v = 0; v < 2; ++v) {
            const std::string n = way + ": saved view " + std::to_string(v) + " ";
            c.equal(saved.views[v].flashDisplay, 1, n + "flash");
            c.equal(saved.views[v].autoRestart, kRestartWhenPressed, n + "autoRestart");
            c.equal(saved.views[v].warningBeeps, 1, n + "warningBeeps");
            c.equal(saved.views[v].repeatSound, 1, n + "repeatSound");
        }
    }
}

// "Stop Repeat" of a view that restarts at its end stops that view without moving the selection the
// user chose: the Start/Stop button keeps showing the selected view, which still counts.
void alarmAnswerKeepsSelection(Checks& c, const ProgramFolder& f) {
    const std::string marker = "stand-selection-marker";
    SettingsBlock b = countsOf(marker, 60);
    b.lastViewIndex = 1;
    b.views[1].setTimeMs = 3000;
    b.views[1].autoRestart = kRestartAtTimeEnd;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    const DWORD pid = processOf(bix.mainWindow());
    // View 1 (the second) is selected after start-up's Double; start it, then select and start view 0.
    bix.command(CMD_VIEWS_DOUBLE);
    bix.sync();
    bix.command(CMD_START_STOP);
    waitFor(c, "view 1 counts", [&] { return running(live, 1); });
    bix.key(VK_LEFT);
    bix.sync();
    bix.command(CMD_START_STOP);
    waitFor(c, "view 0 counts", [&] { return running(live, 0); });
    HWND notice = waitNotice(c, pid, "view 1's notice");
    if (!answerNotice(c, bix, notice, IDCANCEL)) return;
    waitFor(c, "view 1 stopped by Stop Repeat", [&] { return live.state(1) == 0; });
    c.expect(running(live, 0), "view 0 still counts");
    c.equal(bix.text(IDC_START_STOP), "Stop", "the button still shows view 0, the one the user selected");
    bix.closeAndWait();
}

// A notice of one view among several answered OK (Off, text in a window): the view stands at its own
// set time, which the boxes' other time does not overwrite.
void noticeKeepsOwnTime(Checks& c, const ProgramFolder& f) {
    const std::string marker = "stand-own-time-marker";
    SettingsBlock b = countsOf(marker, 20);
    b.lastViewIndex = 1;
    b.views[1].setTimeMs = 3000;
    b.views[1].autoRestart = kRestartOff;
    b.views[1].alarmTextShow = kTextWindow;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    const DWORD pid = processOf(bix.mainWindow());
    bix.command(CMD_VIEWS_DOUBLE);
    bix.sync();
    bix.command(CMD_START_STOP);
    HWND notice = waitNotice(c, pid, "view 1's notice");
    if (!answerNotice(c, bix, notice, IDOK)) return;
    waitFor(c, "view 1 stopped", [&] { return live.state(1) == 0; });
    SettingsBlock now{};
    live.read(now);
    c.equal(now.views[1].setTimeMs, 3000, "view 1 keeps its own 3 s, not the boxes' 20 s");
    c.equal(now.views[1].targetMs, 3000, "and stands at it");
    c.equal(live.seconds(1), 3, "showing it");
    c.equal(bix.boxValue(IDC_SECONDS), 20, "the boxes keep their 20 s");
    bix.closeAndWait();
}

const Scenario kStandScenarios[] = {
    {"stand_after_presentation", afterPresentation},
    {"stand_after_misc_reset", afterMiscReset},
    {"stand_after_simple", afterSimpleOverCountUp},
    {"stand_work_rest_closed", workRestClosed},
    {"stand_chess_keeps_settings", chessKeepsSettings},
    {"stand_alarm_keeps_selection", alarmAnswerKeepsSelection},
    {"stand_notice_keeps_own_time", noticeKeepsOwnTime},
};
const ScenarioTable kStandTable{kStandScenarios};

}  // namespace
}  // namespace bix::blackbox
