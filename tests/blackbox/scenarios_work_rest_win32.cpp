// Scenarios of Work-Rest, from the menu command through the Work-Rest Options dialog: work counting up,
// the click to rest and back with the cumulative work count, the label in the header band, the end of a
// rest with and without auto resume, and the two ways back to normal mode.
#include <string>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

// Takes Bix into Work-Rest mode and out again, and judges it by its live settings, its dialogs and
// captured pixels. A scenario writes a settings block with a marker of its own, gets the live
// settings with the same marker, and enters the mode through start(). Clicks on the display then
// swap work and rest. In the live settings countDown 0 means work and 1 means rest, and the shown
// seconds tell whether the work total was carried over. Values are read before a click and
// compared after it, so the order of these steps matters.
constexpr const char* kDialog = "Work-Rest Options";
constexpr const char* kNotice = "Bix 1.55";
// The same two colours in two byte orders. The settings hold a COLORREF, with red in the lowest
// byte, while the captured pixels are 0xRRGGBB: yellow is 0x0000FFFF in one and 0xFFFF00 in the
// other.
constexpr uint32_t kYellowRef = 0x0000FFFF, kBlueRef = 0x00A00000;
constexpr uint32_t kYellow = 0xFFFF00, kBlue = 0x0000A0;

SettingsBlock workRestSettings(const std::string& marker) {
    SettingsBlock b = markedSettings(marker);
    // Two colours far apart let the header checks tell the band, drawn in the text colour, from
    // the label, drawn in the back colour.
    b.views[0].textColour = kYellowRef;
    b.views[0].backColour = kBlueRef;
    b.views[0].alarmTextShow = kTextNone;  // the notice comes from the mode, not from the view's text
    return b;
}

// The Start/Stop button stands for the whole control strip.
bool stripShown(BixProcess& bix) { return IsWindowVisible(GetDlgItem(bix.mainWindow(), IDC_START_STOP)) != FALSE; }
// The point is in client coordinates, about the middle of the 800 x 600 window and well below the
// header band.
void clickDisplay(BixProcess& bix) { bix.post(WM_LBUTTONUP, 0, MAKELPARAM(400, 300)); }
Screenshot header(BixProcess& bix, const ProgramFolder& f) { return captureScreen(headerArea(bix.mainWindow()), f.path()); }

uint32_t countDown(const LiveSettings& live) {
    SettingsBlock b{};
    live.read(b);
    return b.views[0].countDown;
}

// Waits for view 0 to show another second and tells the way it went.
int direction(Checks& c, const LiveSettings& live) {
    const int64_t before = live.seconds(0);
    int64_t after = before;
    waitFor(c, "view 0 shows another second (was " + live.timeText(0) + ")", [&] { return (after = live.seconds(0)) != before; },
            4000);
    // Gives 1 for 5 to 6 and -1 for 60 to 59. If the time stays the same until the wait gives up,
    // the result is 0, which fails a check for either direction.
    return after < before ? -1 : after > before ? 1 : 0;
}

// Opens the options dialog by the menu command, checks its texts, tooltips and enabled controls,
// fills in the rest length and auto resume, and confirms. False means that the dialog did not come
// up or did not go away; the scenarios then stop, as the mode has not been entered.
bool start(Checks& c, const ProgramFolder& f, BixProcess& bix, int restMinutes, bool autoResume) {
    bix.command(CMD_WORK_REST_MODE);
    HWND d = waitForDialog(c, bix.mainWindow(), kDialog);
    if (d == nullptr) return false;
    c.equal(itemText(d, IDC_WORK_REST_UP_NAME), "Working", "count-up name from the settings");
    c.equal(itemText(d, IDC_WORK_REST_DOWN_NAME), "Resting", "count-down name from the settings");
    c.expect(!isEnabled(d, IDC_ALARM_FILE) && !isEnabled(d, IDC_ALARM_CHANGE), "no file box nor Change for System Sound");
    chooseInList(d, IDC_ALARM_ACTION, 2);
    c.expect(isEnabled(d, IDC_ALARM_FILE) && isEnabled(d, IDC_ALARM_CHANGE), "file box and Change for a folder");
    saveWindowPicture(c, f, d, "work_rest_dialog.bmp");
    c.equal(tooltipText(d, IDC_WORK_REST_DOWN_MINUTES), "How long the countdown time is", "tooltip of 1000");
    c.equal(tooltipText(d, IDC_WORK_REST_AUTO_RESUME), "Don't display a window at the end of the countdown", "tooltip of 1002");
    c.equal(tooltipText(d, IDC_WORK_REST_UP_NAME), "Label for the unlimited count up time", "tooltip of 1003");
    c.equal(tooltipText(d, IDC_WORK_REST_DOWN_NAME), "Label for the time limited count down", "tooltip of 1004");
    c.equal(itemText(d, IDC_WORK_REST_AUTO_RESUME), "Auto resume after count-down", "check box 1002");
    // Back to the first entry, so the mode is entered with System Sound and not with the folder
    // chosen for the check above.
    chooseInList(d, IDC_ALARM_ACTION, 0);
    c.expect(!isEnabled(d, IDC_ALARM_FILE), "gone again for System Sound");
    // A negative length stands for an empty box, which reads 0.
    setItemText(d, IDC_WORK_REST_DOWN_MINUTES, restMinutes < 0 ? std::string() : std::to_string(restMinutes));
    setCheck(d, IDC_WORK_REST_AUTO_RESUME, autoResume);
    pressButton(d, IDOK);
    return waitForNoDialog(c, bix.mainWindow(), kDialog);
}

// Goes through the ways from rest to work in one session: "OK" on the notice, a click before the
// rest has ended, and at last the notice's exit button. The work total has to survive the first
// two.
void cycle(Checks& c, const ProgramFolder& f) {
    const std::string marker = "work-rest-cycle-marker";
    f.writeSettings(workRestSettings(marker));
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    // A rest of 0 minutes lasts the shortest time, 3 seconds.
    if (!start(c, f, bix, 0, false)) return;
    waitFor(c, "working: view 0 runs", [&] { return running(live, 0); });
    // The shown text is the view's old time until the first tick writes the count.
    waitFor(c, "work counts from 0", [&] { return live.seconds(0) >= 0 && live.seconds(0) <= 1; }, 3000);
    c.expect(direction(c, live) > 0, "work counts up");
    c.expect(!stripShown(bix), "the control strip is hidden");
    // Kept as the reference picture of the "Working" label. Later checks compare the whole header
    // with it pixel by pixel, so nothing may cover the band while they run.
    const Screenshot working = header(bix, f);
    // More than half of the band has to be within 40 of yellow in each colour channel. The label
    // needs a smaller share, 2 percent, because its letters cover little of the band.
    c.expect(working.share(RECT{0, 0, working.width, working.height}, kYellow, 40) > 0.5, "header band in view 0's text colour");
    c.expect(working.share(RECT{0, 0, working.width, working.height}, kBlue, 40) > 0.02, "the label in view 0's back colour");
    const Screenshot window = captureScreen(bix.windowRect(), f.path());
    window.saveBmp(f.file("work_rest.bmp"));
    c.note("screenshot " + f.file("work_rest.bmp"));
    waitFor(c, "two seconds of work", [&] { return live.seconds(0) >= 2; });

    // Read before the click, so it is a lower bound: a tick between the reading and the click can
    // add a second. That is why the total after the rest may be work or work + 1.
    const int64_t work = live.seconds(0);
    clickDisplay(bix);
    waitFor(c, "the click rests: view 0 counts down", [&] { return countDown(live) == 1; });
    c.expect(live.seconds(0) <= 3, "from the rest length (0 minutes: 3 seconds): " + live.timeText(0));
    // The timeout covers several polls, as each one takes a new screen capture.
    waitFor(c, "the header shows another label (\"Resting\")", [&] { return header(bix, f).pixels != working.pixels; }, 5000);
    saveWindowPicture(c, f, bix.mainWindow(), "work_rest_resting.bmp");
    HWND n = nullptr;
    waitFor(c, "the end of the rest: the notice", [&] { return (n = findDialog(bix.mainWindow(), kNotice)) != nullptr; }, 15000);
    if (n == nullptr) return;
    c.equal(itemText(n, IDC_PROMPT_MESSAGE), "Maximum rest time", "its message");
    c.equal(itemText(n, IDOK), "OK", "upper button");
    c.equal(itemText(n, IDCANCEL), "Exit Work-Rest mode", "lower button");
    pressButton(n, IDOK);
    waitFor(c, "\"OK\" resumes work", [&] { return countDown(live) == 0 && running(live, 0); });
    // Read without a wait, so that the end time of the rest would be noticed if it stayed on the
    // display until the next tick.
    c.expect(live.seconds(0) >= work, "at once the work total " + std::to_string(work) + ", not the rest's end: " +
                                          live.timeText(0));
    waitFor(c, "the next tick shows the work count", [&] { return live.seconds(0) >= work; }, 3000);
    const int64_t resumed = live.seconds(0);
    c.expect(resumed <= work + 1, "at the work total " + std::to_string(work) + ": " + live.timeText(0));
    waitFor(c, "the header shows \"Working\" again", [&] { return header(bix, f).pixels == working.pixels; }, 5000);

    // A click while resting resumes work before the rest has ended.
    clickDisplay(bix);
    waitFor(c, "resting again", [&] { return countDown(live) == 1; });
    const int64_t total = resumed;
    clickDisplay(bix);
    waitFor(c, "the second click resumes work", [&] { return countDown(live) == 0; });
    waitFor(c, "the next tick shows the work count", [&] { return live.seconds(0) >= total; }, 3000);
    // Work goes on during the header capture above, so the margin is wider than after the first
    // rest: with a total of 3, a reading from 3 to 5 passes.
    c.expect(live.seconds(0) <= total + 2, "at the work total " + std::to_string(total) + ": " + live.timeText(0));
    waitFor(c, "the header shows \"Working\"", [&] { return header(bix, f).pixels == working.pixels; }, 5000);

    // "Exit Work-Rest mode" on the notice.
    clickDisplay(bix);
    waitFor(c, "the end of the next rest", [&] { return (n = findDialog(bix.mainWindow(), kNotice)) != nullptr; }, 15000);
    if (n == nullptr) return;
    pressButton(n, IDCANCEL);
    // The control strip is hidden in the mode, so its return is the sign of normal mode.
    waitFor(c, "\"Exit Work-Rest mode\": normal mode", [&] { return stripShown(bix); });
    c.expect(findDialog(bix.mainWindow(), kDialog) == nullptr, "no dialog opens");
    bix.sync();
    bix.closeAndWait();
}

void autoResume(Checks& c, const ProgramFolder& f) {
    const std::string marker = "work-rest-auto-resume-marker";
    f.writeSettings(workRestSettings(marker));
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    // -1 leaves the rest box empty, and the rest is then expected to last as long as one of 0
    // minutes.
    if (!start(c, f, bix, -1, true)) return;
    waitFor(c, "work counts from 0", [&] { return running(live, 0) && live.seconds(0) >= 0 && live.seconds(0) <= 1; }, 3000);
    waitFor(c, "two seconds of work", [&] { return live.seconds(0) >= 2; });
    const int64_t work = live.seconds(0);
    clickDisplay(bix);
    waitFor(c, "resting", [&] { return countDown(live) == 1; });
    const DWORD rested = GetTickCount();
    SettingsBlock b{};
    live.read(b);
    c.equal(b.views[0].targetMs, 3000, "an empty rest box: a rest of 3 seconds");
    bool notice = false;
    waitFor(c, "the rest ends and work resumes by itself", [&] {
        // Latched over all the polls, so a notice that shows for a moment and goes again is still
        // reported after the wait.
        notice = notice || findDialog(bix.mainWindow(), kNotice) != nullptr;
        return countDown(live) == 0 && running(live, 0);
    }, 15000);
    // Read after the state: the text is written before the state says running.
    c.expect(live.seconds(0) >= work, "at once the work total " + std::to_string(work) + ", not the rest's end: " +
                                          live.timeText(0));
    c.note("benchmark: work resumed " + std::to_string(GetTickCount() - rested) + " ms after the click");
    c.expect(!notice, "no notice was shown");
    waitFor(c, "the next tick shows the work count", [&] { return live.seconds(0) >= work; }, 3000);
    c.expect(live.seconds(0) <= work + 1, "at the work total " + std::to_string(work) + ": " + live.timeText(0));
    c.expect(direction(c, live) > 0, "work counts up");

    // WorkRestMode (the menu's "Exit Work-Rest mode") while working: view 0 goes on counting.
    bix.command(CMD_WORK_REST_MODE);
    waitFor(c, "WorkRestMode: normal mode", [&] { return stripShown(bix); });
    // Leaving the mode must not stop or reset the view, so it has to be running in the same
    // direction as before.
    c.expect(running(live, 0) && countDown(live) == 0, "view 0 still runs, counting up");
    c.expect(direction(c, live) > 0, "and its count goes on");
    c.equal(bix.text(IDC_START_STOP), "Stop", "the Start/Stop button says Stop");
    bix.sync();
    bix.closeAndWait();
    const std::vector<uint8_t> file = f.readFile("dBixSet.dat");
    // The offsets come from the block's own layout behind the file header. The values are those
    // entered in the dialog: the empty box is saved as 0 and the ticked box as 1.
    c.equal(fileWord(file, kHeaderSize + offsetof(SettingsBlock, workRestDownMinutes)), 0, "file: rest minutes");
    c.equal(fileWord(file, kHeaderSize + offsetof(SettingsBlock, workRestAutoResume)), 1, "file: auto resume");
    c.equal(fileText(file, kHeaderSize + offsetof(SettingsBlock, workRestUpName)), "Working", "file: count-up name");
    c.equal(fileWord(file, kHeaderSize + offsetof(SettingsBlock, lastViewIndex)), 0, "file: one view");
}

// WorkRestMode while resting: normal mode at once, and view 0 goes on counting the rest down.
void leaveWhileResting(Checks& c, const ProgramFolder& f) {
    const std::string marker = "work-rest-leave-resting-marker";
    f.writeSettings(workRestSettings(marker));
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    // A rest of a whole minute, because one of 3 seconds could end, and show its notice, before
    // the mode is left.
    if (!start(c, f, bix, 1, false)) return;
    waitFor(c, "working", [&] { return running(live, 0) && countDown(live) == 0; });
    clickDisplay(bix);
    // The range leaves up to five seconds between the click and the reading, and still rules out a
    // work count that has just begun.
    waitFor(c, "resting: a minute counted down", [&] { return countDown(live) == 1 && live.seconds(0) >= 55 && live.seconds(0) <= 60; });
    bix.command(CMD_WORK_REST_MODE);
    waitFor(c, "WorkRestMode: normal mode", [&] { return stripShown(bix); });
    c.expect(running(live, 0) && countDown(live) == 1, "view 0 still runs, counting down");
    c.expect(direction(c, live) < 0, "the rest goes on counting down");
    // Checked after direction() has waited for another tick, so a notice or dialog that follows
    // the exit has had some time to appear.
    c.expect(findDialog(bix.mainWindow(), kNotice) == nullptr && findDialog(bix.mainWindow(), kDialog) == nullptr,
             "no notice and no dialog");
    bix.closeAndWait();
}

}  // namespace

const Scenario kWorkRestScenarios[] = {
    {"work_rest_cycle", cycle},
    {"work_rest_auto_resume", autoResume},
    {"work_rest_leave_resting", leaveWhileResting},
};
// The entries name no Runs value, so they default to ByCtest and get ctest entries such as
// blackbox.work_rest_cycle.
const ScenarioTable registered{kWorkRestScenarios};

}  // namespace bix::blackbox
