// Scenarios of the places where the special modes, the dialogs and the rest of the program meet: the
// selection after fewer views are shown, the prompt count under the Quick Set popup, Auto Minimise in
// a game, view 1 after Work-Rest, three-digit minutes, the active flag after a mode, the tray icon
// under a modal window and the repeat interval's up-down.
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <string>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

constexpr int kTimerPage = 0;

// The file is read only once the program has been waited out, so it holds what the closing save
// wrote. A whole file is 8 bytes of header and 11000 bytes of settings. A wrong size is recorded
// as a failure but does not stop the reading.
SettingsBlock closeAndRead(Checks& c, BixProcess& bix, const ProgramFolder& f) {
    bix.closeAndWait();
    const auto file = f.readFile("dBixSet.dat");
    c.equal(static_cast<int64_t>(file.size()), 8 + 11000, "settings file whole");
    return readSettings(file);
}

// The repeat interval's up-down is greyed and live together with its box.
void intervalSpin(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    // Repeat is off from the start, with an interval unlike the 1500 ms that a first start saves.
    // That lets the last checks tell a kept 1234 from a default put in its place.
    b.views[0].repeatSound = 0;
    b.views[0].repeatIntervalMs = 1234;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kTimerPage, IDC_TIMER_VIEW)) return;
    c.expect(!isEnabled(sheet, IDC_TIMER_INTERVAL), "no repeat: the interval box is greyed");
    c.expect(!isEnabled(sheet, IDC_TIMER_INTERVAL_SPIN), "no repeat: its up-down is greyed too");
    // Ticking and unticking on the open sheet shows that both controls follow the check box, not
    // just the state found when the page was filled. It ends unticked, so OK must save repeatSound
    // as 0.
    setChecked(sheet, IDC_TIMER_REPEAT, true);
    c.expect(isEnabled(sheet, IDC_TIMER_INTERVAL) && isEnabled(sheet, IDC_TIMER_INTERVAL_SPIN), "repeat: box and up-down live");
    setChecked(sheet, IDC_TIMER_REPEAT, false);
    c.expect(!isEnabled(sheet, IDC_TIMER_INTERVAL) && !isEnabled(sheet, IDC_TIMER_INTERVAL_SPIN),
             "repeat off again: both greyed");
    // OK rather than Cancel: the sheet has to write its values back, and the greyed box must not
    // change the stored interval on the way.
    pressSheet(sheet, IDOK);
    if (!waitGone(c, "sheet closed by OK", sheet)) return;
    const SettingsBlock s = closeAndRead(c, bix, f);
    c.equal(s.views[0].repeatIntervalMs, 1234, "file: the greyed interval as it was");
    c.equal(s.views[0].repeatSound, 0, "file: no repeat");
}

// Gives only the button's release, at a point inside the display. What it does depends on the
// mode: it opens the Quick Set popup in normal mode, passes the move in a game, and turns work
// into rest in Work-Rest.
void clickDisplay(BixProcess& bix) { bix.post(WM_LBUTTONUP, 0, MAKELPARAM(400, 300)); }

// A notice that comes while the Quick Set popup is open, the popup closed first, then the notice: the
// chess dialog still opens afterwards (the modals' count came back to none).
void popupPromptCount(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.quickSetEnabled = 1;
    // The alarm has to raise a window for this scenario, and its text is one that no other prompt
    // has, so the notice can be told from the popup.
    b.views[0].alarmTextShow = kTextWindow;
    std::strcpy(b.views[0].alarmText, "Due under the popup");
    f.writeSettings(b);
    // The switches set 3 seconds and start the count, so the alarm falls due by itself and nothing
    // more has to be sent to the main window while the popup is up.
    BixProcess bix(c, f, "/s=3 g");
    if (!bix.waitForStartUp() || !largeAtCorner(c, bix)) return;
    clickDisplay(bix);
    HWND popup = waitForPopup(c, bix);
    if (popup == nullptr) return;
    HWND notice = nullptr;
    waitFor(c, "the notice while the popup is open", [&] {
        // The popup may be among the prompts too, so each one's message is compared instead of
        // taking the first window found.
        for (HWND w : promptsOf(processOf(bix.mainWindow()))) {
            if (questionMessage(w) == "Due under the popup") notice = w;
        }
        return notice != nullptr;
    });
    if (notice == nullptr) return;
    // The windows close in the order they opened, so they overlap instead of nesting. A real count
    // goes 1, 2, 1, 0. A value remembered at opening and put back at closing would go wrong here:
    // the popup would restore 0, then the notice would restore 1, and the dialogs below would stay
    // shut.
    press(popup, IDCANCEL);
    waitGone(c, "popup closed by Cancel", popup);
    press(notice, IDOK);
    waitGone(c, "notice answered", notice);
    bix.sync();
    // Mode > Chess is the probe for the count, which cannot be read from here: its dialog opens
    // only if no modal window is still counted.
    bix.command(CMD_CHESS_MODE);
    HWND chess = waitForDialog(c, bix.mainWindow(), "Chess Clock Options", 10000);
    if (!c.expect(chess != nullptr, "Mode > Chess opens its dialog after popup and notice")) return;
    // Cancel keeps the program in normal mode, so that the Work-Rest command below opens its own
    // dialog instead of meeting a game.
    pressButton(chess, IDCANCEL);
    waitForNoDialog(c, bix.mainWindow(), "Chess Clock Options");
    bix.command(CMD_WORK_REST_MODE);
    HWND workRest = waitForDialog(c, bix.mainWindow(), "Work-Rest Options", 10000);
    if (!c.expect(workRest != nullptr, "and Mode > Work-Rest its dialog")) return;
    pressButton(workRest, IDCANCEL);
    waitForNoDialog(c, bix.mainWindow(), "Work-Rest Options");
    bix.closeAndWait();
}

constexpr const char* kChessDialog = "Chess Clock Options";

// Mode > Chess and "Start" with the dialog's values as they are, but for the minutes of both players.
bool startChess(Checks& c, BixProcess& bix, const std::string& minutes) {
    // The same command leaves a running game, so this must be called in normal mode. A true result
    // says only that the dialog has gone; callers that need a clock running wait for that
    // themselves.
    bix.command(CMD_CHESS_MODE);
    HWND d = waitForDialog(c, bix.mainWindow(), kChessDialog);
    if (d == nullptr) return false;
    setItemText(d, IDC_CHESS_LEFT_MINUTES, minutes);
    setItemText(d, IDC_CHESS_RIGHT_MINUTES, minutes);
    pressButton(d, IDOK);
    return waitForNoDialog(c, bix.mainWindow(), kChessDialog);
}

// With Auto Minimise on, a game's clocks start without hiding the window: the first and each move.
void chessAutoMinimise(Checks& c, const ProgramFolder& f) {
    // The same marker goes into the settings file and to largeWithLiveSettings, which uses it to
    // find the running program's settings. The two must agree, or live.found() is false and the
    // scenario ends.
    const std::string marker = "seams-chess-minimise-marker";
    SettingsBlock b = markedSettings(marker);
    b.autoMinimise = 1;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    if (!startChess(c, bix, "5")) return;
    // White's clock is view 0 and Black's is view 1, here and in the checks below.
    waitFor(c, "White's clock runs", [&] { return running(live, 0); });
    // The sync comes before a check that something did not happen. Without it the check could pass
    // merely because it looked before the program had handled what the start set off.
    bix.sync();
    c.expect(IsIconic(bix.mainWindow()) == FALSE, "the window stays on show at the game's start");
    clickDisplay(bix);
    // Both halves are needed: Black's clock running alone could also be seen part way through the
    // move, with White's not yet stopped.
    waitFor(c, "the move passed: Black's clock runs", [&] { return running(live, 1) && !running(live, 0); });
    bix.sync();
    c.expect(IsIconic(bix.mainWindow()) == FALSE, "and at the move");
    // Leaving the game does not stop Black's clock. The first Start/Stop after it is therefore a
    // Stop and only the second one a Start, which is why the command is given twice below.
    bix.command(CMD_CHESS_MODE);
    waitFor(c, "normal mode: the control strip back", [&] { return IsWindowVisible(GetDlgItem(bix.mainWindow(), IDC_START_STOP)) != FALSE; });
    bix.command(CMD_START_STOP);
    waitFor(c, "Start/Stop stops Black's clock", [&] { return !running(live, 1); });
    c.expect(IsIconic(bix.mainWindow()) == FALSE, "a Stop leaves the window on show");
    // The counter-check: an ordinary Start does minimise. Without it the checks above would also
    // pass if Auto Minimise had never been switched on.
    bix.command(CMD_START_STOP);
    waitFor(c, "Start in normal mode still minimises", [&] { return IsIconic(bix.mainWindow()) != FALSE; });
    const SettingsBlock s = closeAndRead(c, bix, f);
    c.equal(s.autoMinimise, 1, "file: Auto Minimise kept");
}

constexpr const char* kWorkRestDialog = "Work-Rest Options";
constexpr const char* kNotice = "Bix 1.55";
constexpr int kMiscPage = 2;

// The Start/Stop button stands for the whole strip. IsWindowVisible also looks at the parents, so
// the answer is false while the main window is hidden, but a minimised window still counts as
// visible.
bool stripShown(BixProcess& bix) { return IsWindowVisible(GetDlgItem(bix.mainWindow(), IDC_START_STOP)) != FALSE; }

// Mode > Work-Rest, "Start" with a rest of restMinutes.
bool startWorkRest(Checks& c, BixProcess& bix, const std::string& restMinutes) {
    // Only the rest's minutes are set; the other values stay as the dialog shows them. As with the
    // game, the command also leaves the mode, so the call must come in normal mode.
    bix.command(CMD_WORK_REST_MODE);
    HWND d = waitForDialog(c, bix.mainWindow(), kWorkRestDialog);
    if (d == nullptr) return false;
    setItemText(d, IDC_WORK_REST_DOWN_MINUTES, restMinutes);
    pressButton(d, IDOK);
    return waitForNoDialog(c, bix.mainWindow(), kWorkRestDialog);
}

// The command must be the one that started the mode, since choosing it again is what ends it. The
// strip's return is taken as the sign that normal mode is back, so callers may go on with ordinary
// commands afterwards.
bool leaveByMenu(Checks& c, BixProcess& bix, UINT command) {
    bix.command(command);
    return waitFor(c, "normal mode: the control strip back", [&] { return stripShown(bix); });
}

// A rest of 0 minutes (3 s) runs out and "Exit Work-Rest mode" is pressed on its notice.
bool leaveByNotice(Checks& c, BixProcess& bix) {
    // The click ends the work and begins the rest. The mode must have been started with "0"
    // minutes: a rest of even one minute would outlast the 15 seconds allowed for the notice.
    clickDisplay(bix);
    HWND n = nullptr;
    waitFor(c, "the rest's notice", [&] { return (n = findDialog(bix.mainWindow(), kNotice)) != nullptr; }, 15000);
    if (n == nullptr) return false;
    pressButton(n, IDCANCEL);
    return waitFor(c, "\"Exit Work-Rest mode\": the control strip back", [&] { return stripShown(bix); });
}

bool miscReset(Checks& c, BixProcess& bix) {
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kMiscPage, IDC_MISC_HELP)) return false;
    // The click is posted, not sent. Reset puts up a question, and a sent click would not return
    // until someone had answered it, which is this same thread's next job.
    PostMessageA(pageControl(sheet, IDC_MISC_RESET), BM_CLICK, 0, 0);
    HWND question = waitForQuestion(c, bix);
    if (question == nullptr) return false;
    press(question, IDOK);
    waitGone(c, "Reset confirmed", question);
    // Answering the question is not the end of it: the sheet is still open and is closed by OK.
    // The sync afterwards lets the main window finish with the new settings before the caller
    // looks at them.
    pressSheet(sheet, IDOK);
    return waitGone(c, "sheet closed by OK", sheet) && bix.sync();
}

// One way of getting from more views to fewer. The two numbers are values of lastViewIndex, the
// zero-based index of the last view shown: 3 is Quad, 2 Triple, 1 Double and 0 Single. A steps
// function returns false when it could not finish, and that ends the scenario.
struct FewerViewsRow {
    const char* name;
    uint32_t lastBefore;
    bool (*steps)(Checks& c, BixProcess& bix);
    uint32_t lastAfter;
};

const FewerViewsRow kFewerViewsRows[] = {
    {"Quad, Work-Rest left by the menu", 3,
     [](Checks& c, BixProcess& bix) { return startWorkRest(c, bix, "5") && leaveByMenu(c, bix, CMD_WORK_REST_MODE); }, 0},
    {"Quad, Work-Rest left by the notice", 3,
     [](Checks& c, BixProcess& bix) { return startWorkRest(c, bix, "0") && leaveByNotice(c, bix); }, 0},
    {"Triple, Misc Reset", 2, miscReset, 0},
    // The game gives back the four views it found.
    {"Quad, a game left", 3, [](Checks& c, BixProcess& bix) { return startChess(c, bix, "5") && leaveByMenu(c, bix, CMD_CHESS_MODE); }, 3},
    {"Quad, Mode > Single", 3,
     [](Checks&, BixProcess& bix) {
         bix.command(CMD_VIEWS_SINGLE);
         return bix.sync();
     },
     0},
};

// The last view selected (Left from the first) and shown to be selected by a Start and Stop of it; then
// a row's steps show fewer views, and Start/Stop must act on one that is shown.
void fewerViews(Checks& c, const ProgramFolder& f) {
    // Each row gets a freshly written file and its own run of the program, so no selection or
    // running view is carried from one row to the next.
    for (const FewerViewsRow& row : kFewerViewsRows) {
        c.note(row.name);
        const std::string marker = "seams-fewer-views-marker";
        SettingsBlock b = markedSettings(marker);
        b.lastViewIndex = row.lastBefore;
        // No Quick Set popup and no alarm window of view 1 is wanted in these steps. The rest's
        // notice is still expected in the row that leaves by it, even with the view's own text
        // off.
        b.quickSetEnabled = 0;
        b.views[0].alarmTextShow = kTextNone;
        f.writeSettings(b);
        BixProcess bix(c, f, "");
        const LiveSettings live = largeWithLiveSettings(c, bix, marker);
        if (!live.found()) return;
        bix.key(VK_LEFT);
        bix.command(CMD_START_STOP);
        if (!waitFor(c, "Left selected the last view: Start runs it", [&] { return running(live, row.lastBefore); })) return;
        // The view is stopped again before the steps, so that a running view which later
        // disappears cannot be mistaken for the effect of the last Start/Stop.
        bix.command(CMD_START_STOP);
        waitFor(c, "and Stop stops it", [&] { return live.state(row.lastBefore) == 0; });
        if (!row.steps(c, bix)) return;
        bix.sync();
        SettingsBlock now{};
        live.read(now);
        c.equal(now.lastViewIndex, row.lastAfter, "views shown after the steps");
        // States are compared before and after because the command may start or stop. After the
        // row with the game, White's clock can still be running, and then Start/Stop is a Stop.
        uint32_t before[kViewCount];
        for (uint32_t v = 0; v < kViewCount; ++v) before[v] = live.state(v);
        bix.command(CMD_START_STOP);
        // One past the last valid index means that nothing has changed yet. If the wait times out,
        // the value stays there and the check against lastAfter fails as well.
        uint32_t changed = kViewCount;
        waitFor(c, "Start/Stop changes a view", [&] {
            for (uint32_t v = 0; v < kViewCount; ++v) {
                // If several views changed, the one with the highest index wins. In Single view a
                // change of both view 1 and view 4 therefore gives index 3, and the hidden view is
                // reported instead of being masked by the shown one.
                if (live.state(v) != before[v]) changed = v;
            }
            return changed != kViewCount;
        }, 5000);
        c.expect(changed <= row.lastAfter, "the view it changed is shown: view " + std::to_string(changed + 1));
        if (changed < kViewCount) {
            // State 0 is a stopped view, whose button offers "Start". The caption must belong to
            // the view that changed, which shows that the button and the command work on the same
            // selection.
            const char* caption = live.state(changed) == 0 ? "Start" : "Stop";
            waitFor(c, std::string("the Start/Stop button reads \"") + caption + "\" for it",
                    [&] { return bix.text(IDC_START_STOP) == caption; }, 5000);
        }
        const SettingsBlock s = closeAndRead(c, bix, f);
        c.equal(s.lastViewIndex, row.lastAfter, "file: views shown");
        // With lastAfter 1 this looks at indices 2 and 3; with 0 it looks at 1, 2 and 3. A view
        // that can no longer be seen must not be saved as running.
        for (uint32_t v = row.lastAfter + 1; v < kViewCount; ++v) {
            c.equal(s.views[v].state, 0, "file: hidden view " + std::to_string(v + 1) + " stopped");
        }
    }
}

// Hide Buttons on, a game with a 30-second move delay started and left by Mode > "Exit Chess mode"
// before any clock ran: nothing counts, so the control strip is back.
void chessDelayLeft(Checks& c, const ProgramFolder& f) {
    const std::string marker = "seams-chess-delay-left-marker";
    SettingsBlock b = markedSettings(marker);
    b.hideButtons = 1;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    // Checked first so that the missing strip further down can be put down to the game and not to
    // Hide Buttons, which hides nothing while no view runs.
    c.expect(stripShown(bix), "Hide Buttons with nothing running: the strip shows");
    bix.command(CMD_CHESS_MODE);
    HWND d = waitForDialog(c, bix.mainWindow(), kChessDialog);
    if (d == nullptr) return;
    setCheck(d, IDC_CHESS_USE_DELAY, true);
    // Thirty seconds leave room for the checks below and for leaving the game before the delay is
    // over and the first clock would start.
    setItemText(d, IDC_CHESS_DELAY, "30");
    pressButton(d, IDOK);
    if (!waitForNoDialog(c, bix.mainWindow(), kChessDialog)) return;
    bix.sync();
    c.expect(!stripShown(bix), "the game: no strip");
    c.expect(!running(live, 0) && !running(live, 1), "the move delay: no clock runs");
    bix.command(CMD_CHESS_MODE);
    bix.sync();
    waitFor(c, "left during the delay: the strip shows again", [&] { return stripShown(bix); }, 5000);
    c.expect(!running(live, 0) && !running(live, 1), "and still no clock runs");
    c.equal(bix.text(IDC_START_STOP), "Start", "the Start/Stop button reads Start");
    const SettingsBlock s = closeAndRead(c, bix, f);
    c.equal(s.hideButtons, 1, "file: Hide Buttons on");
    // The game was left early, yet the values given in its dialog are expected in the file, as
    // they were taken over when Start was pressed.
    c.equal(s.chessUseDelay, 1, "file: the move delay");
    c.equal(s.chessDelaySeconds, 30, "file: of 30 seconds");
    c.equal(s.views[0].state, 0, "file: the left clock stopped");
    c.equal(s.views[1].state, 0, "file: the right clock stopped");
}

// The two fields must suit each other: leaveByNotice needs a rest of "0" minutes to see the notice
// in time, while leaving by the menu needs a rest long enough to be still running.
struct SecondViewRow {
    const char* name;
    const char* restMinutes;
    bool (*leave)(Checks& c, BixProcess& bix);
};

const SecondViewRow kSecondViewRows[] = {
    {"left by the menu while resting", "5",
     [](Checks& c, BixProcess& bix) {
         // The click moves from work to rest first, so that the mode is left while a rest is
         // counting down.
         clickDisplay(bix);
         return leaveByMenu(c, bix, CMD_WORK_REST_MODE);
     }},
    {"left by the rest's notice", "0", leaveByNotice},
};

// Double view, view 2 set to 5 seconds; Work-Rest with 6 seconds of work before a rest, then left; back
// in Double view, view 2 shows its own time and counts all of it.
void secondViewAfterWorkRest(Checks& c, const ProgramFolder& f) {
    for (const SecondViewRow& row : kSecondViewRows) {
        c.note(row.name);
        const std::string marker = "seams-second-view-marker";
        SettingsBlock b = markedSettings(marker);
        b.lastViewIndex = 1;
        b.quickSetEnabled = 0;
        b.views[0].alarmTextShow = kTextNone;
        RecordInHand::put(b.views[1].countDown, 1);
        b.views[1].setTimeMs = 5000;
        RecordInHand::put(b.views[1].targetMs, 5000);
        std::strcpy(RecordInHand::text(b.views[1].timeText), "5");
        f.writeSettings(b);
        // A fresh start: the row before closed with view 2 running, which this start would resume.
        DeleteFileA(f.file("BixExtra.txt").c_str());
        BixProcess bix(c, f, "");
        const LiveSettings live = largeWithLiveSettings(c, bix, marker);
        if (!live.found()) return;
        c.equal(live.timeText(1), "5", "view 2 shows its 5 seconds");
        if (!startWorkRest(c, bix, row.restMinutes)) return;
        waitFor(c, "six seconds of work", [&] { return live.seconds(0) >= 6; }, 15000);
        if (!row.leave(c, bix)) return;
        bix.command(CMD_VIEWS_DOUBLE);
        bix.sync();
        c.equal(live.timeText(1), "5", "view 2 shows its own time again");
        SettingsBlock now{};
        live.read(now);
        c.equal(now.views[1].setTimeMs, 5000, "view 2's own set time");
        c.equal(now.views[1].countDown, 1, "view 2 counts down");
        c.equal(now.views[1].state, 0, "view 2 stopped");
        bix.command(CMD_START_STOP);  // Mode > Double selected view 2
        if (!waitFor(c, "Start runs view 2", [&] { return running(live, 1); })) return;
        waitFor(c, "view 2 counts its own time", [&] { return live.seconds(1) >= 0 && live.seconds(1) <= 3; }, 5000);
        c.expect(running(live, 1), "no alarm at once: view 2 still runs (" + live.timeText(1) + ")");
        const SettingsBlock s = closeAndRead(c, bix, f);
        c.equal(s.views[1].setTimeMs, 5000, "file: view 2's own set time");
        c.equal(s.views[1].countDown, 1, "file: view 2 counts down");
        c.equal(s.lastViewIndex, 1, "file: two views");
    }
}

// Types text into a dialog's box as a keyboard would, a character at a time (the box's limit applies).
void typeInto(HWND dialog, int id, const std::string& text) {
    // WM_SETTEXT pays no heed to an edit box's text limit, so it serves only to empty the box.
    // WM_CHAR goes the way of real typing and is refused once the limit is reached, which
    // setItemText could not show.
    HWND box = GetDlgItem(dialog, id);
    SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    // The cast through unsigned char keeps a character above 127 from being sign-extended into a
    // huge WPARAM. The last argument is a repeat count of one.
    for (char ch : text) SendMessageA(box, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(ch)), 1);
}

// The minutes boxes of the chess and Work-Rest dialogs take three digits: a game of 120 minutes and a
// rest of 150 minutes are typed, stored and counted.
void threeDigitMinutes(Checks& c, const ProgramFolder& f) {
    const std::string marker = "seams-three-digits-marker";
    f.writeSettings(markedSettings(marker));
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;

    bix.command(CMD_CHESS_MODE);
    HWND d = waitForDialog(c, bix.mainWindow(), kChessDialog);
    if (d == nullptr) return;
    typeInto(d, IDC_CHESS_LEFT_MINUTES, "120");
    // The fourth digit and, in the seconds box below, the third are there to be refused: "9995"
    // must leave "999" and "123" must leave "12".
    typeInto(d, IDC_CHESS_RIGHT_MINUTES, "9995");
    typeInto(d, IDC_CHESS_LEFT_SECONDS, "123");
    c.equal(itemText(d, IDC_CHESS_LEFT_MINUTES), "120", "left minutes: three digits typed");
    c.equal(itemText(d, IDC_CHESS_RIGHT_MINUTES), "999", "right minutes: a fourth digit refused");
    c.equal(itemText(d, IDC_CHESS_LEFT_SECONDS), "12", "seconds keep two digits");
    saveWindowPicture(c, f, d, "chess_three_digits.bmp");
    // Both start at -1, which neither expected bound equals, so a read that brings nothing back
    // shows as a failure.
    int low = -1, high = -1;
    {
        // UDM_GETRANGE32 takes two pointers, and Windows does not carry them across for a message
        // of this kind. They must point into the dialog's own process: the low bound goes to the
        // first int there, the high bound to the second, and both are then copied back.
        RemoteMemory range(d, 2 * sizeof(int));
        SendDlgItemMessageA(d, IDC_CHESS_LEFT_MINUTES_SPIN, UDM_GETRANGE32, reinterpret_cast<WPARAM>(range.address()),
                            reinterpret_cast<LPARAM>(range.address() + sizeof(int)));
        range.read(&low, sizeof low, 0);
        range.read(&high, sizeof high, sizeof(int));
    }
    c.equal(low, 0, "left minutes' up-down from 0");
    // The arrows stop at 99 although the box takes 999, so the larger values typed here lie
    // outside the up-down's range and must still be stored as typed.
    c.equal(high, 99, "to 99");
    // The "12" left in the seconds box would make the left clock 7212000 ms. With 0 it is exactly
    // 120 x 60000 = 7200000, as checked below.
    typeInto(d, IDC_CHESS_LEFT_SECONDS, "0");
    pressButton(d, IDOK);
    if (!waitForNoDialog(c, bix.mainWindow(), kChessDialog)) return;
    waitFor(c, "the game: White's clock runs", [&] { return running(live, 0); });
    SettingsBlock now{};
    live.read(now);
    c.equal(now.chessLeftMinutes, 120, "left minutes stored as typed");
    c.equal(now.chessRightMinutes, 999, "right minutes stored as typed");
    c.equal(now.views[0].targetMs, 7200000, "the left clock: two hours");
    c.equal(now.views[1].targetMs, 999 * 60000, "the right clock: 999 minutes");
    // The clock is already running, so the window of ten seconds allows for the time spent since
    // the start.
    waitFor(c, "the left clock shows about two hours", [&] { return live.seconds(0) > 7190 && live.seconds(0) <= 7200; }, 5000);
    bix.command(CMD_CHESS_MODE);
    waitFor(c, "game left", [&] { return stripShown(bix); });

    bix.command(CMD_WORK_REST_MODE);
    d = waitForDialog(c, bix.mainWindow(), kWorkRestDialog);
    if (d == nullptr) return;
    typeInto(d, IDC_WORK_REST_DOWN_MINUTES, "150");
    c.equal(itemText(d, IDC_WORK_REST_DOWN_MINUTES), "150", "rest minutes: three digits typed");
    pressButton(d, IDOK);
    if (!waitForNoDialog(c, bix.mainWindow(), kWorkRestDialog)) return;
    waitFor(c, "working", [&] { return running(live, 0); });
    clickDisplay(bix);
    // Work counts up and rest counts down, so countDown turning 1 marks the change that the click
    // brings. The target must then be 150 x 60000 = 9000000 ms. A failed read just means another
    // try.
    waitFor(c, "resting: 150 minutes", [&] {
        SettingsBlock r{};
        return live.read(r) && r.views[0].countDown == 1 && r.views[0].targetMs == 150 * 60000;
    });
    leaveByMenu(c, bix, CMD_WORK_REST_MODE);
    const SettingsBlock s = closeAndRead(c, bix, f);
    c.equal(s.chessLeftMinutes, 120, "file: left minutes");
    c.equal(s.chessRightMinutes, 999, "file: right minutes");
    c.equal(s.workRestDownMinutes, 150, "file: rest minutes");
}

// "#32768" is the window class that Windows gives to popup menus. Comparing the process keeps
// another program's open menu from being taken for this one's.
HWND shownMenu(BixProcess& bix) {
    const DWORD pid = processOf(bix.mainWindow());
    const auto menus = topLevelWindows([&](HWND w) { return processOf(w) == pid && className(w) == "#32768" && IsWindowVisible(w); });
    return menus.empty() ? nullptr : menus.front();
}

// Hands the main window the message its tray icon would send, with the mouse message in lParam, so
// no real icon has to be found on the screen.
void trayClick(BixProcess& bix, UINT mouse) { bix.post(BIX_TRAY_MESSAGE, 0, static_cast<LPARAM>(mouse)); }

// Clicks the tray icon, again once a second as a user would, until done holds (at most five clicks);
// returns the clicks it took, 0 when done never held.
int clickUntil(BixProcess& bix, UINT mouse, const std::function<bool()>& done) {
    for (int clicks = 1; clicks <= 5; ++clicks) {
        trayClick(bix, mouse);
        // Each click gets a second, looked at every 20 ms. The unsigned difference stays right
        // when GetTickCount wraps round. An effect that comes late is credited to the click given
        // last, so the result is the number of clicks sent, not proof of which one worked.
        for (const DWORD at = GetTickCount(); GetTickCount() - at < 1000; Sleep(20)) {
            if (done()) return clicks;
        }
    }
    return 0;
}

// One modal window: the command line it needs, how to open it (null when it did not appear) and
// the button that closes it without starting anything.
struct ModalRow {
    const char* name;
    const char* arguments;
    HWND (*open)(Checks& c, BixProcess& bix);
    int closeButton;
};

// Sends nothing: the count started from the command line raises the notice. The first prompt can
// be taken because this row opens no other.
HWND openNotice(Checks& c, BixProcess& bix) {
    HWND notice = nullptr;
    waitFor(c, "the notice of the count", [&] {
        const auto prompts = promptsOf(processOf(bix.mainWindow()));
        if (!prompts.empty()) notice = prompts.front();
        return notice != nullptr;
    });
    return notice;
}

// Only the notice's row needs a count, so only that one has arguments. It is answered with OK
// because the lower button of an alarm notice is "Repeat Time", not a plain cancel.
const ModalRow kModalRows[] = {
    {"the options sheet", "", [](Checks& c, BixProcess& bix) { return openSheet(c, bix); }, IDCANCEL},
    {"the chess dialog", "",
     [](Checks& c, BixProcess& bix) {
         bix.command(CMD_CHESS_MODE);
         return waitForDialog(c, bix.mainWindow(), kChessDialog);
     },
     IDCANCEL},
    {"the Work-Rest dialog", "",
     [](Checks& c, BixProcess& bix) {
         bix.command(CMD_WORK_REST_MODE);
         return waitForDialog(c, bix.mainWindow(), kWorkRestDialog);
     },
     IDCANCEL},
    {"the About box", "",
     [](Checks& c, BixProcess& bix) {
         bix.command(CMD_ABOUT);
         return waitForDialog(c, bix.mainWindow(), "About Bix");
     },
     IDOK},
    {"the Quick Set popup", "",
     [](Checks& c, BixProcess& bix) {
         clickDisplay(bix);
         return waitForPopup(c, bix);
     },
     IDCANCEL},
    {"a notice waiting", "/s=3 g", openNotice, IDOK},
};

// A window of the driver's own in front, so that bringing the program's window forward can be seen.
class ForegroundStandIn {
public:
    // STATIC is a class that Windows provides, so none has to be registered. The window belongs to
    // this thread, which matters to the message loop in takeFront.
    ForegroundStandIn() {
        window_ = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "seams stand-in", WS_POPUP | WS_VISIBLE, 820, 0, 120, 80, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~ForegroundStandIn() {
        if (window_ != nullptr) DestroyWindow(window_);
    }
    // The object owns its window; a copy would destroy the same handle a second time.
    ForegroundStandIn(const ForegroundStandIn&) = delete;
    ForegroundStandIn& operator=(const ForegroundStandIn&) = delete;
    bool takeFront(Checks& c) {
        // Asked again while waiting: the program may take the front back meanwhile (the popup does).
        return waitFor(c, "the driver's window in front", [&] {
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
            if (GetForegroundWindow() != window_) SetForegroundWindow(window_);
            // The result is read back instead of relying on SetForegroundWindow, since Windows may
            // refuse the request.
            return GetForegroundWindow() == window_;
        }, 10000);
    }

private:
    HWND window_ = nullptr;
};

// While one of the program's modal windows is open, a click on the tray icon (left or right) brings it
// to the front: no menu opens under it and the main window is not hidden. Once it is closed, the right
// click opens the menu again.
void trayUnderModal(Checks& c, const ProgramFolder& f) {
    for (const ModalRow& row : kModalRows) {
        c.note(row.name);
        SettingsBlock b = normalSettings();
        // One block of settings serves all the rows: the popup's row needs Quick Set on, the
        // notice's row needs an alarm that opens a window, and every row needs the tray icon
        // there.
        b.quickSetEnabled = 1;
        b.views[0].alarmTextShow = kTextWindow;
        b.trayIconMode = kTrayAlways;
        f.writeSettings(b);
        BixProcess bix(c, f, row.arguments);
        if (!bix.waitForStartUp() || !largeAtCorner(c, bix)) return;
        HWND modal = row.open(c, bix);
        if (modal == nullptr) return;
        ForegroundStandIn standIn;
        for (UINT mouse : {UINT{WM_RBUTTONDOWN}, UINT{WM_LBUTTONDOWN}}) {
            const std::string click = mouse == WM_RBUTTONDOWN ? "right click" : "left click";
            // Repeated before each click: the modal window is in front after the first one, and
            // clickUntil's condition would then hold whatever the second click did.
            standIn.takeFront(c);
            const int clicks = clickUntil(bix, mouse, [&] { return GetForegroundWindow() == modal; });
            c.expect(clicks > 0, click + " brings " + row.name + " forward (clicks: " + std::to_string(clicks) + ")");
            bix.sync();
            HWND menu = shownMenu(bix);
            c.expect(menu == nullptr, click + ": no menu under " + std::string(row.name));
            // A menu that did open has failed the check already. It is closed all the same, so
            // that it does not disturb the next click.
            if (menu != nullptr) {
                PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
                waitFor(c, "the menu closed", [&] { return shownMenu(bix) == nullptr; }, 5000);
            }
            c.expect(IsWindowVisible(bix.mainWindow()) != FALSE, click + ": the main window still shown");
            c.expect(IsWindowVisible(modal) != FALSE, click + ": " + row.name + " still open");
        }
        press(modal, row.closeButton);
        waitGone(c, std::string(row.name) + " closed", modal);
        // The notice's thread gives its count back just after the window has gone: the click may need
        // a second try.
        HWND menu = nullptr;
        const DWORD began = GetTickCount();
        // The condition also stores the menu it finds, so the variable holds the window seen by
        // the last look. This is the counter-check to the loop above: the right click does open a
        // menu once no modal window is counted.
        clickUntil(bix, WM_RBUTTONDOWN, [&] { return (menu = shownMenu(bix)) != nullptr; });
        c.expect(menu != nullptr, "with nothing open, a right click opens the menu (" + std::to_string(GetTickCount() - began) + " ms)");
        if (menu != nullptr) {
            PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
            waitFor(c, "the menu closed by Escape", [&] { return shownMenu(bix) == nullptr; }, 5000);
        }
        const SettingsBlock s = closeAndRead(c, bix, f);
        c.equal(s.lastViewIndex, 0, "file: one view, as before");
    }
}

}  // namespace

// Pairs each scenario's name with its function. Each function has the same two parameters, the
// checks and the program's folder, and starts its own copy of the program there.
const Scenario kSeamsScenarios[] = {
    {"seams_tray_under_modal", trayUnderModal},
    {"seams_three_digit_minutes", threeDigitMinutes},
    {"seams_second_view_after_work_rest", secondViewAfterWorkRest},
    {"seams_chess_delay_left", chessDelayLeft},
    {"seams_fewer_views", fewerViews},
    {"seams_chess_auto_minimise", chessAutoMinimise},
    {"seams_popup_prompt_count", popupPromptCount},
    {"seams_interval_spin", intervalSpin},
};

// A const object at namespace scope is private to its source file, so other scenario files can
// define one of the same name. It stands below the array it is built from.
const ScenarioTable registered{kSeamsScenarios};

}  // namespace bix::blackbox
