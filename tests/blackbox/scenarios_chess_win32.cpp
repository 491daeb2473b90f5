// Scenarios of the chess clock, played from the menu command through the Chess Clock Options dialog:
// the switch by Space and by a click, the arrow in the header band, the move delay, hourglass timing,
// the expiry notice and its answers, the dialog's rules and the settings file.
#include <cstring>
#include <string>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

// Window titles are how the scenarios find the program's dialogs: waitForDialog, waitForNoDialog
// and findDialog are given this text, so it has to match the caption on screen exactly.
constexpr const char* kDialog = "Chess Clock Options";
// The file chooser in alarmControls is looked up by this same title. That scenario therefore sees
// its chooser closed before it waits for the notice, as a lookup by title cannot tell the two
// windows apart.
constexpr const char* kNotice = "Bix 1.55";
// View 0's colours (the header band's): yellow text on dark blue, as the screen shows them.
constexpr uint32_t kYellowRef = 0x0000FFFF, kBlueRef = 0x00A00000;
// The same two colours as above in the other byte order. The settings hold a COLORREF
// (0x00BBGGRR), while the screenshot checks take 0xRRGGBB: 0x00A00000 in the settings is 0x0000A0
// here. A change to one pair needs the same change in the other, or the header checks look for a
// colour that is not drawn.
constexpr uint32_t kYellow = 0xFFFF00, kBlue = 0x0000A0;
// The values are compared with what arrowDirection returns, and waitForArrow relies on the left
// one being negative when it words its message.
constexpr int kLeftArrow = -1, kRightArrow = 1;

// The entries to type into the dialog before Start. Ten seconds a side let a clock run out within
// a scenario; scenarios that need longer raise the seconds. There is no right colour, because the
// dialog sets it to the opposite of the left one.
struct Game {
    std::string left = "Ann";
    std::string right = "Bob";
    int leftMinutes = 0, leftSeconds = 10, rightMinutes = 0, rightSeconds = 10;
    // Index in the colour list: 0 is White, 1 is Black. White moves first, so 0 starts the left
    // clock and 1 the right clock.
    int leftColour = 0;
    bool hourglass = false;
    bool delay = false;
    int delaySeconds = 3;
};

// The marker is the text by which a scenario later finds this block in the running program, so
// each scenario uses its own. The fixed colours of view 0 make the header band predictable for the
// screenshot checks.
SettingsBlock chessSettings(const std::string& marker) {
    SettingsBlock b = markedSettings(marker);
    b.views[0].textColour = kYellowRef;
    b.views[0].backColour = kBlueRef;
    return b;
}

void fill(HWND d, const Game& g) {
    setItemText(d, IDC_CHESS_LEFT_NAME, g.left);
    setItemText(d, IDC_CHESS_RIGHT_NAME, g.right);
    setItemText(d, IDC_CHESS_LEFT_MINUTES, std::to_string(g.leftMinutes));
    setItemText(d, IDC_CHESS_LEFT_SECONDS, std::to_string(g.leftSeconds));
    setItemText(d, IDC_CHESS_RIGHT_MINUTES, std::to_string(g.rightMinutes));
    setItemText(d, IDC_CHESS_RIGHT_SECONDS, std::to_string(g.rightSeconds));
    // 0 means that the list is left as the dialog opened it, not that White is chosen. A game with
    // colour 0 thus starts on the left only if the stored settings have White there.
    if (g.leftColour != 0) chooseInList(d, IDC_CHESS_LEFT_COLOUR, g.leftColour);
    setCheck(d, IDC_CHESS_HOURGLASS, g.hourglass);
    setCheck(d, IDC_CHESS_USE_DELAY, g.delay);
    setItemText(d, IDC_CHESS_DELAY, std::to_string(g.delaySeconds));
}

// CMD_CHESS_MODE works both ways: in normal mode it opens the dialog, during a game it leaves the
// game without a dialog. Call this only from normal mode. On failure the handle is null and the
// scenarios return.
bool openDialog(Checks& c, BixProcess& bix, HWND& dialog) {
    bix.command(CMD_CHESS_MODE);
    dialog = waitForDialog(c, bix.mainWindow(), kDialog);
    return dialog != nullptr;
}

// Returns once the dialog is gone, which does not yet mean that a clock runs. Callers wait for the
// running state themselves, and with a move delay that state comes seconds later.
bool start(Checks& c, BixProcess& bix, HWND dialog, const Game& g) {
    fill(dialog, g);
    pressButton(dialog, IDOK);
    return waitForNoDialog(c, bix.mainWindow(), kDialog);
}

// Takes a new picture at each call, so that polling in waitForArrow sees the header being
// repainted.
Screenshot header(BixProcess& bix, const ProgramFolder& f) { return captureScreen(headerArea(bix.mainWindow()), f.path()); }

// Polls with a fresh screenshot until the arrow matches. A caller that must see the arrow change
// before some other event passes a timeout shorter than the time to that event, as moveDelay does
// with 3 s against its 5 s delay.
bool waitForArrow(Checks& c, BixProcess& bix, const ProgramFolder& f, int direction, DWORD timeoutMs = 10000) {
    return waitFor(c, std::string("the header's arrow shows ") + (direction < 0 ? "<<<<<<" : ">>>>>>"),
                   [&] { return arrowDirection(header(bix, f), kYellow, kBlue) == direction; }, timeoutMs);
}

// Waits until the clock of mover shows another second, and says which way it went; the other clock's
// time is read before and after.
int moveOf(Checks& c, const LiveSettings& live, uint32_t mover, int64_t& otherBefore, int64_t& otherAfter) {
    const int64_t before = live.seconds(mover);
    // 1 - mover gives the opponent only for 0 and 1. The value is unsigned, so a mover of 2 would
    // wrap round to a huge index.
    otherBefore = live.seconds(1 - mover);
    int64_t after = before;
    // The lambda stores its last reading in after, which the result is computed from. If the clock
    // stands for the whole 4 s, after still equals before and the result is 0, which fails a check
    // for down as well as one for up.
    waitFor(c, "clock " + std::to_string(mover) + " shows another second (was " + live.timeText(mover) + ")",
            [&] { return (after = live.seconds(mover)) != before; }, 4000);
    // Read after the change was seen, so a stopped opponent gives the same value twice, while a
    // running one may have ticked in between.
    otherAfter = live.seconds(1 - mover);
    return after < before ? -1 : after > before ? 1 : 0;
}

// The way a clock goes just after it changed direction. Counting down it shows its time left rounded
// up, counting up the whole seconds counted, so its first tick after the reversal may step one second
// the other way (the sum of the two clocks stays whole); the change after that shows its way.
int moveAfterReversal(Checks& c, const LiveSettings& live, uint32_t mover, int expected, int64_t& otherBefore,
                      int64_t& otherAfter) {
    // For example, a clock with 11.4 s left shows 12 while counting down and 11 once it counts up:
    // a step of -1 although +1 is expected, so a second change is measured. One wrong step is
    // forgiven, not two. A result of 0 is returned as it is, so a stuck clock still fails. The two
    // other-clock values belong to the last measurement.
    const int first = moveOf(c, live, mover, otherBefore, otherAfter);
    return first == -expected ? moveOf(c, live, mover, otherBefore, otherAfter) : first;
}

// Only the mover's clock runs: it counts down while the other one stands still.
void onlyMoverRuns(Checks& c, const LiveSettings& live, uint32_t mover) {
    int64_t otherBefore = 0, otherAfter = 0;
    c.expect(moveOf(c, live, mover, otherBefore, otherAfter) < 0, "clock " + std::to_string(mover) + " counts down");
    c.equal(otherAfter, otherBefore, "clock " + std::to_string(1 - mover) + " stands still");
    // State 0 is asked of the opponent, which is stricter than asking that it is not running: a
    // clock in its alarm phases (states 1 to 9) fails here too.
    c.expect(running(live, mover) && live.state(1 - mover) == 0, "only clock " + std::to_string(mover) + " is running");
}

// Returns null when the time is up, since n keeps the result of the last lookup. The timeout has
// to cover what is left on the clock that is to run out, plus some margin.
HWND waitForNotice(Checks& c, BixProcess& bix, DWORD timeoutMs) {
    HWND n = nullptr;
    waitFor(c, "the alarm notice", [&] { return (n = findDialog(bix.mainWindow(), kNotice)) != nullptr; }, timeoutMs);
    return n;
}

// Serves as the sign of normal mode: the control strip, to which this button belongs, is hidden
// during a game. IsWindowVisible also takes the parent windows into account, so a hidden parent
// counts as hidden.
bool stripShown(BixProcess& bix) { return IsWindowVisible(GetDlgItem(bix.mainWindow(), IDC_START_STOP)) != FALSE; }

// Posts just the release of the left button, without a press before it; plainGame shows that this
// is enough to pass the move. The point is in client coordinates and has to fall within the
// window.
void clickDisplay(BixProcess& bix) { bix.post(WM_LBUTTONUP, 0, MAKELPARAM(400, 300)); }

// One run of the program goes through three stages: a full game won on time, a second game from
// the dialog that the notice's OK opens, and the way out through the notice's lower button. Later
// stages build on earlier ones, for instance on the names the first game left in the dialog.
void plainGame(Checks& c, const ProgramFolder& f) {
    const std::string marker = "chess-plain-game-marker";
    f.writeSettings(chessSettings(marker));
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;

    HWND d = nullptr;
    if (!openDialog(c, bix, d)) return;
    // The names, the 60 minutes and the colours are not set by chessSettings; they come with the
    // block from markedSettings. A change to those values there also affects the checks after
    // Revert in dialogRules.
    c.equal(itemText(d, IDC_CHESS_LEFT_NAME), "White", "left name from the settings");
    c.equal(itemText(d, IDC_CHESS_RIGHT_NAME), "Black", "right name from the settings");
    c.equal(itemText(d, IDC_CHESS_LEFT_MINUTES), "60", "left minutes from the settings");
    c.equal(listSelection(d, IDC_CHESS_LEFT_COLOUR), 0, "left colour White");
    c.equal(listSelection(d, IDC_CHESS_RIGHT_COLOUR), 1, "right colour Black");
    Game g;
    if (!start(c, bix, d, g)) return;

    waitFor(c, "White (left) to move: its clock runs", [&] { return running(live, 0); });
    c.expect(!stripShown(bix), "the control strip is hidden");
    onlyMoverRuns(c, live, 0);
    Screenshot shot = header(bix, f);
    // The header shows view 0's colours the other way round: the text colour fills the band and
    // the names are drawn in the back colour. Hence more than half of the picture must be yellow,
    // within a tolerance of 40.
    c.expect(shot.share(RECT{0, 0, shot.width, shot.height}, kYellow, 40) > 0.5, "header band in view 0's text colour");
    c.expect(textShare(shot, 0, kBlue) > 0.02 && textShare(shot, 2, kBlue) > 0.02,
             "the names in view 0's back colour on the left and the right");
    c.equal(arrowDirection(shot, kYellow, kBlue), kLeftArrow, "the arrow points at the left player");

    bix.key(VK_SPACE);
    // Both halves count. Looking at the right clock alone would also pass if the left one went on
    // running, which is right for hourglass timing but not for a plain game.
    waitFor(c, "Space passes the move: the right clock runs", [&] { return running(live, 1) && !running(live, 0); });
    waitForArrow(c, bix, f, kRightArrow);
    onlyMoverRuns(c, live, 1);
    const Screenshot game = captureScreen(bix.windowRect(), f.path());
    game.saveBmp(f.file("chess_game.bmp"));
    c.note("screenshot " + f.file("chess_game.bmp"));

    clickDisplay(bix);
    waitFor(c, "a click passes the move back: the left clock runs", [&] { return running(live, 0) && !running(live, 1); });
    waitForArrow(c, bix, f, kLeftArrow);
    onlyMoverRuns(c, live, 0);

    // Taken while the right clock stands, as the value to compare with after the left player has
    // run out.
    const int64_t rightLeft = live.seconds(1);
    HWND n = waitForNotice(c, bix, 20000);
    if (n == nullptr) return;
    c.equal(itemText(n, IDC_PROMPT_MESSAGE), "Time has expired for Ann", "the notice names the left player");
    c.equal(itemText(n, IDOK), "OK", "upper button");
    c.equal(itemText(n, IDCANCEL), "Exit Chess mode", "lower button");
    c.equal(live.seconds(0), 0, "the left clock has run out");
    c.equal(live.seconds(1), rightLeft, "the right clock kept its time");

    // The notice's upper button leads back to the options dialog, the lower one out of chess mode;
    // the second game below takes the other way.
    pressButton(n, IDOK);
    d = waitForDialog(c, bix.mainWindow(), kDialog);
    if (d == nullptr) return;
    c.note("\"OK\" opened the dialog again for a new game");
    c.equal(itemText(d, IDC_CHESS_LEFT_NAME), "Ann", "the names of the last game");

    // Bad input: a name over 15 characters, and times of 0:00 (3 seconds).
    Game quick;
    // 19 characters. The first 15 are "Alexandra-Katha", which the settings, the notice and the
    // file are each checked for.
    quick.left = "Alexandra-Katharina";
    quick.leftSeconds = 0;
    quick.rightSeconds = 0;
    if (!start(c, bix, d, quick)) return;
    SettingsBlock b{};
    // Reading the block has to wait for the game to run: the cut name and the 3-second targets are
    // results of Start, and an earlier copy could still hold the values of the first game.
    waitFor(c, "the quick game runs", [&] { return running(live, 0); });
    live.read(b);
    c.equal(b.chessLeftName, "Alexandra-Katha", "the left name cut to 15 characters");
    c.equal(b.views[0].targetMs, 3000, "0:00 gives the left clock 3 seconds");
    c.equal(b.views[1].targetMs, 3000, "and the right clock 3 seconds");
    n = waitForNotice(c, bix, 15000);
    if (n == nullptr) return;
    c.equal(itemText(n, IDC_PROMPT_MESSAGE), "Time has expired for Alexandra-Katha", "the notice names the cut name");
    // Read while the notice is up, so that the comparison after leaving shows whether the exit
    // itself changes the right clock.
    const std::string rightText = live.timeText(1);
    pressButton(n, IDCANCEL);
    waitFor(c, "\"Exit Chess mode\": normal mode with the control strip", [&] { return stripShown(bix); });
    c.expect(findDialog(bix.mainWindow(), kDialog) == nullptr, "no dialog opens");
    // b is a copy taken during the game, so it is read again to see the state after the exit.
    live.read(b);
    // The game gives back the user's number of views (one here); the clocks stay as they are.
    c.equal(b.lastViewIndex, 0, "one view shown again, as before the game");
    c.equal(live.timeText(1), rightText, "the right clock as it was");
    c.equal(live.state(1), 0, "and stopped");
    c.equal(b.views[0].countDown, 1, "view 0 counts down");
    c.equal(b.views[1].countDown, 1, "view 1 counts down");
    bix.sync();
    bix.closeAndWait();

    // Read after closeAndWait, when the program has ended and can no longer write to the file.
    const std::vector<uint8_t> file = f.readFile("dBixSet.dat");
    // The file is a header of kHeaderSize bytes followed by the settings block, so a field lies at
    // the header size plus its offset in SettingsBlock.
    c.equal(fileText(file, kHeaderSize + offsetof(SettingsBlock, chessLeftName)), "Alexandra-Katha", "file: left name");
    c.equal(fileText(file, kHeaderSize + offsetof(SettingsBlock, chessRightName)), "Bob", "file: right name");
    c.equal(fileWord(file, kHeaderSize + offsetof(SettingsBlock, chessLeftMinutes)), 0, "file: left minutes");
    // The file keeps the time as it was typed, 0:00. The 3-second minimum shows up in the view's
    // targetMs alone.
    c.equal(fileWord(file, kHeaderSize + offsetof(SettingsBlock, chessLeftSeconds)), 0, "file: left seconds");
    c.equal(fileWord(file, kHeaderSize + offsetof(SettingsBlock, chessRightSeconds)), 0, "file: right seconds");
    c.equal(fileWord(file, kHeaderSize + offsetof(SettingsBlock, chessHourglass)), 0, "file: no hourglass");
    c.equal(fileWord(file, kHeaderSize + offsetof(SettingsBlock, chessUseDelay)), 0, "file: no delay");
    c.equal(fileWord(file, kHeaderSize + offsetof(SettingsBlock, chessStartMode)), 0, "file: no chess start mode");
    c.equal(fileWord(file, kHeaderSize + offsetof(SettingsBlock, lastViewIndex)), 0, "file: the user's one view");
}

// With Black on the left, the right player is White and moves first. The second half leaves the
// game by the menu command, with a clock still running, and checks that this clock is not stopped
// by it.
void blackStarts(Checks& c, const ProgramFolder& f) {
    const std::string marker = "chess-black-starts-marker";
    f.writeSettings(chessSettings(marker));
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    HWND d = nullptr;
    if (!openDialog(c, bix, d)) return;
    Game g;
    g.leftColour = 1;
    g.rightSeconds = 30;
    if (!start(c, bix, d, g)) return;
    waitFor(c, "Black is on the right: the right clock runs first", [&] { return running(live, 1); });
    waitForArrow(c, bix, f, kRightArrow);
    onlyMoverRuns(c, live, 1);
    bix.key(VK_SPACE);
    waitFor(c, "then the left clock", [&] { return running(live, 0) && !running(live, 1); });
    waitForArrow(c, bix, f, kLeftArrow);
    bix.command(CMD_CHESS_MODE);
    waitFor(c, "ChessMode during the game: normal mode at once", [&] { return stripShown(bix); });
    int64_t other0 = 0, other1 = 0;
    // The opponent's readings are not used here; moveOf just needs somewhere to put them. Waiting
    // for a change of the clock also gives a wrongly opened dialog time to appear before the next
    // check.
    c.expect(moveOf(c, live, 0, other0, other1) < 0 && running(live, 0), "the left clock goes on as it was");
    c.expect(findDialog(bix.mainWindow(), kDialog) == nullptr, "no dialog opens");
    bix.closeAndWait();
}

// The options sheet is refused while a special mode is on, and opens again once it is left.
void refusesOptions(Checks& c, const ProgramFolder& f) {
    f.writeSettings(chessSettings("chess-refuses-options-marker"));
    BixProcess bix(c, f, "");
    // Needs no clock readings, so the scenario waits for the main window and does without
    // LiveSettings.
    if (!bix.waitForMainWindow()) return;
    HWND d = nullptr;
    if (!openDialog(c, bix, d)) return;
    Game g;
    if (!start(c, bix, d, g)) return;
    bix.command(CMD_OPTIONS);
    // Lets the program get through the posted command before the check that nothing opened.
    // Without it the check could pass just by coming too early.
    bix.sync();
    // "#32770" is the Windows class of dialog boxes, property sheets included. The null title
    // matches whatever the caption is.
    c.expect(findProgramWindow(bix, "#32770", nullptr) == nullptr, "Options during a chess game: nothing opens");
    bix.command(CMD_CHESS_MODE);
    // A failure ends the scenario here, because the options sheet would be refused again if the
    // game were still on.
    if (!waitFor(c, "ChessMode during the game: normal mode", [&] { return stripShown(bix); })) return;
    HWND sheet = openSheet(c, bix);
    if (sheet != nullptr) {
        pressSheet(sheet, IDCANCEL);
        waitFor(c, "sheet closed", [&] { return findProgramWindow(bix, "#32770", nullptr) == nullptr; });
    }
    bix.closeAndWait();
}

void moveDelay(Checks& c, const ProgramFolder& f) {
    const std::string marker = "chess-move-delay-marker";
    f.writeSettings(chessSettings(marker));
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    HWND d = nullptr;
    if (!openDialog(c, bix, d)) return;
    Game g;
    // 30 seconds a side keep both clocks far from running out during the delays, so no notice gets
    // in the way.
    g.leftSeconds = 30;
    g.rightSeconds = 30;
    g.delay = true;
    g.delaySeconds = 5;
    if (!start(c, bix, d, g)) return;
    // Taken once the dialog is seen to be gone, a little after the delay began. The time measured
    // from here comes out somewhat short, so 4500 ms is accepted for a delay of 5000 ms.
    const DWORD started = GetTickCount();
    c.expect(!running(live, 0) && !running(live, 1), "during the delay both clocks stand still");
    waitFor(c, "after the delay the left clock runs", [&] { return running(live, 0); }, 10000);
    // The difference of two unsigned tick counts stays right even if the counter wraps between
    // them.
    const DWORD firstRun = GetTickCount() - started;
    c.note("benchmark: the first clock started " + std::to_string(firstRun) + " ms after Start");
    c.expect(firstRun >= 4500, "not before the 5 seconds");
    c.equal(live.seconds(1), 30, "the right clock has not moved");
    onlyMoverRuns(c, live, 0);

    bix.key(VK_SPACE);
    const DWORD switched = GetTickCount();
    waitFor(c, "the switch stops the left clock", [&] { return !running(live, 0); });
    waitForArrow(c, bix, f, kRightArrow);
    // Read once the clock has stopped, so this is the time it must go on from after the take-back.
    const int64_t left = live.seconds(0);
    // Holds while fewer than 5 s have passed since the switch; the arrow check before it normally
    // returns long before that.
    c.expect(!running(live, 1), "the right clock waits for its delay");
    // Within the delay a second press takes the move back: the arrow goes back at once, well before
    // the delay's end would start a clock (and repaint the header by the way).
    bix.key(VK_SPACE);
    const DWORD tookBack = GetTickCount();
    waitForArrow(c, bix, f, kLeftArrow, 3000);
    c.note("take-back " + std::to_string(tookBack - switched) + " ms after the switch");
    c.expect(!running(live, 0) && !running(live, 1), "both clocks still stand");
    waitFor(c, "after the new delay the left clock runs again", [&] { return running(live, 0); }, 10000);
    const DWORD resumed = GetTickCount() - tookBack;
    c.note("benchmark: the left clock ran again " + std::to_string(resumed) + " ms after the take-back");
    // Tells a new delay from the rest of the old one. With a take-back 1000 ms after the switch,
    // the old delay would end after another 4000 ms and fail the check.
    c.expect(resumed >= 4500, "the delay started again from the take-back");
    c.equal(live.seconds(1), 30, "the right clock never ran");
    // The clock is running again when it is read, so one second may already be gone: from 28, both
    // 28 and 27 pass.
    c.expect(live.seconds(0) <= left && live.seconds(0) >= left - 1, "the left clock goes on from where it stood");
    bix.closeAndWait();
}

// The sum of the two shown times, which hourglass timing keeps.
int64_t sum(const LiveSettings& live) { return live.seconds(0) + live.seconds(1); }

// Twelve seconds a side give a sum of 24, which must survive three switches. In this timing both
// clocks run at once, one down and one up, so the direction of the clocks is checked rather than
// which of them runs.
void hourglass(Checks& c, const ProgramFolder& f) {
    const std::string marker = "chess-hourglass-marker";
    f.writeSettings(chessSettings(marker));
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    HWND d = nullptr;
    if (!openDialog(c, bix, d)) return;
    Game g;
    g.leftSeconds = 12;
    g.rightSeconds = 12;
    g.hourglass = true;
    if (!start(c, bix, d, g)) return;
    waitFor(c, "both clocks run", [&] { return running(live, 0) && running(live, 1); });
    int64_t b0 = 0, b1 = 0;
    c.expect(moveOf(c, live, 0, b0, b1) < 0, "the left (moving) clock counts down");
    // b1 is the right clock's reading after the left one changed. It starts from 12, and the upper
    // bound of 14 leaves room for the seconds that pass until the reading.
    c.expect(b1 >= 12 && b1 <= 14, "the right clock counts up from its time: " + std::to_string(b1));
    for (int i = 0; i < 3; ++i) {
        // Gives 1, 0, 1 for the three rounds: the left player began, so the first switch goes to
        // the right. The odd number of rounds leaves the right player on the move, which is why
        // the notice below must name Bob.
        const uint32_t mover = i % 2 == 0 ? 1 : 0;
        bix.key(VK_SPACE);
        waitForArrow(c, bix, f, mover == 1 ? kRightArrow : kLeftArrow);
        int64_t otherBefore = 0, otherAfter = 0;
        c.expect(moveAfterReversal(c, live, mover, -1, otherBefore, otherAfter) < 0,
                 "after switch " + std::to_string(i + 1) + " clock " + std::to_string(mover) + " counts down");
        c.expect(running(live, 0) && running(live, 1), "both still run");
        const int64_t s = sum(live);
        // The two clocks are read one after the other and are rounded differently, so one second
        // either way of 24 is accepted.
        c.expect(s >= 23 && s <= 25, "the sum of the two times stays 24 within a second: " + std::to_string(s));
    }
    // After three switches the right player is to move and runs out; the left clock, counting up, is
    // stopped by the alarm (through a posted StartStop) as its notice comes up.
    HWND n = waitForNotice(c, bix, 20000);
    if (n == nullptr) return;
    // A note and not a check: the stop travels as a posted message, so the notice may be seen
    // before or after it. The wait that follows is what must succeed.
    c.note(std::string("the left clock was ") + (live.state(0) == 0 ? "already" : "not yet") + " stopped when the notice was seen");
    waitFor(c, "the other clock stopped", [&] { return live.state(0) == 0; }, 2000);
    const std::string other = live.timeText(0);
    c.equal(itemText(n, IDC_PROMPT_MESSAGE), "Time has expired for Bob", "the right player named");
    c.expect(live.state(1) >= 1 && live.state(1) <= 9, "the right clock in its alarm phases");
    // Longer than a second, so a clock still running would have to show another value by the end.
    Sleep(1200);  // standing still can only be seen over time
    c.equal(live.timeText(0), other, "a second later the other clock still stands");
    pressButton(n, IDCANCEL);
    waitFor(c, "normal mode", [&] { return stripShown(bix); });
    bix.closeAndWait();
}

// The clock whose time ran out shows 0 while its notice is up: the repeat steps of the alarm (every
// 200 ms here) leave it at its end instead of loading the view's own set time (6 s).
void expiredClockStaysAtZero(Checks& c, const ProgramFolder& f) {
    const std::string marker = "chess-expired-zero-marker";
    SettingsBlock b = chessSettings(marker);
    b.views[0].repeatIntervalMs = 200;
    // Differs from the 3 s of Bob's game, so a repeat step that loaded this time would show as 6
    // and not pass for the clock's own value.
    b.views[1].setTimeMs = 6000;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    HWND d = nullptr;
    if (!openDialog(c, bix, d)) return;
    Game g;
    // Keeps Ann's clock far from its end, so that the one notice to expect is Bob's.
    g.leftSeconds = 30;
    g.rightSeconds = 0;  // 3 s
    g.leftColour = 1;    // Black on the left: Bob, on the right, moves first
    if (!start(c, bix, d, g)) return;
    HWND n = waitForNotice(c, bix, 20000);
    if (n == nullptr) return;
    c.equal(itemText(n, IDC_PROMPT_MESSAGE), "Time has expired for Bob", "the right player named");
    // Standing still can only be seen over time: fifteen repeat steps, watched every 20 ms.
    std::string changedTo;
    const DWORD until = GetTickCount() + 3000;
    while (GetTickCount() < until && changedTo.empty()) {
        // Keeps the first text other than "0", which ends the loop and is named in the failure
        // message. Looking every 20 ms gives about ten readings per repeat step of 200 ms, so a
        // brief change is caught too.
        if (const std::string t = live.timeText(1); t != "0") changedTo = t;
        Sleep(20);
    }
    c.expect(changedTo.empty(), "Bob's clock shows 0 for 3 s while the notice is up" +
                                    (changedTo.empty() ? std::string() : ", not \"" + changedTo + "\""));
    // Without the notice still up, the three seconds of watching would say nothing about the
    // repeat steps.
    c.expect(IsWindow(n) != FALSE, "the notice is still up");
    c.expect(live.state(1) >= 1 && live.state(1) <= 9, "Bob's clock in its alarm phases");
    pressButton(n, IDCANCEL);
    waitFor(c, "\"Exit Chess mode\": normal mode", [&] { return stripShown(bix); });
    bix.closeAndWait();
}

// Combines both options: the delay has to hold back the clock counting up as well as the one
// counting down. 40 seconds a side leave time for two delays and for the direction checks.
void hourglassDelay(Checks& c, const ProgramFolder& f) {
    const std::string marker = "chess-hourglass-delay-marker";
    f.writeSettings(chessSettings(marker));
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    HWND d = nullptr;
    if (!openDialog(c, bix, d)) return;
    Game g;
    g.leftSeconds = 40;
    g.rightSeconds = 40;
    g.hourglass = true;
    g.delay = true;
    g.delaySeconds = 2;
    if (!start(c, bix, d, g)) return;
    c.expect(!running(live, 0) && !running(live, 1), "during the delay both clocks stand still");
    waitFor(c, "after the delay both clocks run", [&] { return running(live, 0) && running(live, 1); }, 10000);
    int64_t b0 = 0, b1 = 0;
    c.expect(moveOf(c, live, 0, b0, b1) < 0, "the left clock counts down");
    // No reversal has happened yet, so plain moveOf is enough; after the switch below,
    // moveAfterReversal is needed for both clocks.
    c.expect(moveOf(c, live, 1, b0, b1) > 0, "the right clock counts up");
    bix.key(VK_SPACE);
    waitFor(c, "the switch stops both clocks", [&] { return !running(live, 0) && !running(live, 1); });
    waitForArrow(c, bix, f, kRightArrow);
    // Taken right after both clocks were seen to stop, so it is the sum that must still hold,
    // within a second, after the delay and the reversal.
    const int64_t s = sum(live);
    waitFor(c, "after the delay both run again", [&] { return running(live, 0) && running(live, 1); }, 10000);
    c.expect(moveAfterReversal(c, live, 1, -1, b0, b1) < 0, "now the right clock counts down");
    c.expect(moveAfterReversal(c, live, 0, 1, b0, b1) > 0, "and the left clock counts up");
    c.expect(sum(live) >= s - 1 && sum(live) <= s + 1, "the sum of the times is kept: " + std::to_string(sum(live)));
    bix.closeAndWait();
}

// Two runs of the program share one settings file. The first tries the dialog's controls and
// leaves by Revert; the second starts from the file the first one wrote, so its checks depend on
// what was stored there.
void dialogRules(Checks& c, const ProgramFolder& f) {
    const std::string marker = "chess-dialog-rules-marker";
    f.writeSettings(chessSettings(marker));
    {
        // The inner block ends the first run, and with it the BixProcess object, before the file
        // is read and the second run starts on the same folder.
        BixProcess bix(c, f, "");
        if (!bix.waitForMainWindow()) return;
        HWND d = nullptr;
        if (!openDialog(c, bix, d)) return;
        c.equal(listSelection(d, IDC_ALARM_ACTION), 0, "action System Sound");
        c.expect(!isEnabled(d, IDC_ALARM_FILE) && !isEnabled(d, IDC_ALARM_CHANGE), "no file box nor Change for System Sound");
        c.expect(isEnabled(d, IDC_ALARM_TEST), "Test is there for every kind");
        for (int kind = 1; kind <= 4; ++kind) {
            chooseInList(d, IDC_ALARM_ACTION, kind);
            c.expect(isEnabled(d, IDC_ALARM_FILE) && isEnabled(d, IDC_ALARM_CHANGE),
                     "file box and Change for kind " + std::to_string(kind));
        }
        // Going back to kind 0 checks that the controls are disabled again by the change, not
        // merely disabled when the dialog opens.
        chooseInList(d, IDC_ALARM_ACTION, 0);
        c.expect(!isEnabled(d, IDC_ALARM_FILE) && !isEnabled(d, IDC_ALARM_CHANGE), "and gone again for System Sound");
        // Kind 3 stays chosen until Revert; the file check for the action kind and the enabled
        // file box in the second run rest on it.
        chooseInList(d, IDC_ALARM_ACTION, 3);
        saveWindowPicture(c, f, d, "chess_dialog.bmp");
        struct Tip {
            int id;
            const char* text;
        };
        const Tip tips[] = {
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
        for (const Tip& t : tips) c.equal(tooltipText(d, t.id), t.text, "tooltip of " + std::to_string(t.id));
        c.equal(itemText(d, IDOK), "Start", "button 1");
        c.equal(itemText(d, IDCANCEL), "Revert to normal mode", "button 2");
        c.equal(itemText(d, IDC_CHESS_START_MODE), "Start Bix in Chess Clock mode", "check box 1006");
        c.equal(itemText(d, IDC_CHESS_HOURGLASS), "Hourglass Timing", "check box 1007");
        c.equal(itemText(d, IDC_CHESS_USE_DELAY), "Use Time Delay of", "check box 1009");

        c.expect(!isEnabled(d, IDC_CHESS_DELAY), "the delay box waits for its check box");
        setCheck(d, IDC_CHESS_USE_DELAY, true);
        c.expect(isEnabled(d, IDC_CHESS_DELAY), "\"Use Time Delay of\" enables it");
        setCheck(d, IDC_CHESS_USE_DELAY, false);
        c.expect(!isEnabled(d, IDC_CHESS_DELAY), "and disables it again");
        // Left checked on purpose: the file must hold 1 for the delay, and the second run must
        // open with the delay box enabled.
        setCheck(d, IDC_CHESS_USE_DELAY, true);

        chooseInList(d, IDC_CHESS_RIGHT_COLOUR, 0);
        c.equal(listSelection(d, IDC_CHESS_LEFT_COLOUR), 1, "right White makes the left Black");
        chooseInList(d, IDC_CHESS_LEFT_COLOUR, 0);
        c.equal(listSelection(d, IDC_CHESS_RIGHT_COLOUR), 1, "left White makes the right Black");
        chooseInList(d, IDC_CHESS_LEFT_COLOUR, 1);
        c.equal(listSelection(d, IDC_CHESS_RIGHT_COLOUR), 0, "left Black makes the right White");

        // Revert keeps the start-mode box, the action kind and the delay check box, and nothing else.
        setItemText(d, IDC_CHESS_LEFT_NAME, "Nobody");
        setItemText(d, IDC_CHESS_LEFT_MINUTES, "7");
        setCheck(d, IDC_CHESS_START_MODE, true);
        setCheck(d, IDC_CHESS_HOURGLASS, true);
        pressButton(d, IDCANCEL);
        waitForNoDialog(c, bix.mainWindow(), kDialog);
        c.expect(IsWindowVisible(GetDlgItem(bix.mainWindow(), IDC_START_STOP)) != FALSE, "normal mode after Revert");
        bix.sync();
        bix.closeAndWait();
    }
    std::vector<uint8_t> file = f.readFile("dBixSet.dat");
    // Captures file by reference, so after the file is loaded again further down, the same lambda
    // reads the new contents. Offsets count from the start of the settings block, not of the file.
    auto word = [&](size_t offset) { return fileWord(file, kHeaderSize + offset); };
    c.equal(word(offsetof(SettingsBlock, chessAlarmAction)), 3, "file: the action kind stored at its change");
    c.equal(word(offsetof(SettingsBlock, chessUseDelay)), 1, "file: the delay check stored at its click");
    c.equal(word(offsetof(SettingsBlock, chessStartMode)), 1, "file: the start-mode box stored by Revert");
    c.equal(word(offsetof(SettingsBlock, chessHourglass)), 0, "file: hourglass not stored by Revert");
    c.equal(word(offsetof(SettingsBlock, chessLeftMinutes)), 60, "file: minutes not stored by Revert");
    c.equal(fileText(file, kHeaderSize + offsetof(SettingsBlock, chessLeftName)), "White", "file: name not stored by Revert");

    // "Start Bix in Chess Clock mode": the dialog opens when the program starts.
    BixProcess again(c, f, "");
    if (!again.waitForMainWindow()) return;
    // No command is posted here: the dialog has to come up from the stored start-mode box alone.
    HWND d = waitForDialog(c, again.mainWindow(), kDialog);
    if (d == nullptr) return;
    c.expect(isChecked(d, IDC_CHESS_START_MODE), "with its box checked");
    c.expect(isEnabled(d, IDC_ALARM_FILE) && isEnabled(d, IDC_CHESS_DELAY), "Run File and the delay as stored");
    // Bad input: 99:99, boxes empty or without a number (they read 0), the longest delay.
    Game g;
    g.leftMinutes = 99;
    g.leftSeconds = 99;
    g.delay = true;
    g.delaySeconds = 99;
    fill(d, g);
    // Has to come after fill, which writes numbers into both of the right player's boxes.
    setItemText(d, IDC_CHESS_RIGHT_MINUTES, "");
    setItemText(d, IDC_CHESS_RIGHT_SECONDS, "abc");
    setCheck(d, IDC_CHESS_START_MODE, false);
    // Nothing runs this file: the game is left long before its 99-second delay is over. The path
    // is there to be found again in the settings file.
    setItemText(d, IDC_ALARM_FILE, "Z:\\no\\such\\file.exe");
    pressButton(d, IDOK);
    waitForNoDialog(c, again.mainWindow(), kDialog);
    // The marker was written for the first run only, so finding the block here also shows that the
    // marker came back through the file.
    LiveSettings live(again.mainWindow(), marker);
    c.expect(live.found(), "the settings block found in the running program");
    Sleep(1500);  // standing still can only be seen over time
    c.expect(live.state(0) == 0 && live.state(1) == 0, "a delay of 99 seconds: no clock runs yet");
    again.command(CMD_CHESS_MODE);
    waitFor(c, "the game left", [&] { return IsWindowVisible(GetDlgItem(again.mainWindow(), IDC_START_STOP)) != FALSE; });
    again.sync();
    again.closeAndWait();
    // Replaces the contents that word reads; the checks below see what the second run stored.
    file = f.readFile("dBixSet.dat");
    c.equal(word(offsetof(SettingsBlock, chessLeftMinutes)), 99, "file after Start: 99 minutes");
    c.equal(word(offsetof(SettingsBlock, chessLeftSeconds)), 99, "file after Start: 99 seconds");
    c.equal(word(offsetof(SettingsBlock, chessStartMode)), 0, "file after Start: start mode off");
    c.equal(fileText(file, kHeaderSize + offsetof(SettingsBlock, chessAlarmFile)), "Z:\\no\\such\\file.exe",
            "file after Start: the alarm file");
    c.equal(word(offsetof(SettingsBlock, chessRightMinutes)), 0, "file after Start: an empty box reads 0");
    c.equal(word(offsetof(SettingsBlock, chessRightSeconds)), 0, "file after Start: a box without a number reads 0");
    c.equal(word(offsetof(SettingsBlock, chessDelaySeconds)), 99, "file after Start: a delay of 99 seconds");
    // viewOffset counts from the start of the file, whereas word adds the header size itself, so
    // it is taken off first.
    c.equal(word(viewOffset(1) - kHeaderSize + offsetof(TimerView, targetMs)), 3000, "file after Start: the right clock holds 3 s");
    // 99:99 carries over to 100 minutes 39 seconds.
    c.equal(word(viewOffset(0) - kHeaderSize + offsetof(TimerView, targetMs)), (100 * 60 + 39) * 1000,
            "file after Start: the left clock holds 100:39");
}

// Four views end together without notices: one alarm cycles, the others wait their turn. The chess
// dialog stops every view and is answered at once, while those alarms still wait: the game must not
// take them for its own (no "Time has expired" before a player's time is up, and the game goes on).
void pendingAlarms(Checks& c, const ProgramFolder& f) {
    const std::string marker = "chess-pending-alarms-marker";
    SettingsBlock b = chessSettings(marker);
    // The index of the last view shown, so 3 stands for four views.
    b.lastViewIndex = 3;
    for (TimerView& v : b.views) {
        v.setTimeMs = 3000;
        RecordInHand::put(v.targetMs, 3000);
        v.alarmTextShow = kTextNone;
        // Keeps an ended view in its alarm; a restart would set it running again, and the wait for
        // four ended views might not be met.
        v.autoRestart = kRestartOff;
    }
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    bix.command(CMD_START_ALL);
    waitFor(c, "all four views ended", [&] {
        for (uint32_t v = 0; v < 4; ++v) {
            // State 0 is a stopped view and 10 or more one still counting, so this asks for 1 to
            // 9, the alarm phases, in the four views within one pass.
            if (live.state(v) == 0 || live.state(v) >= 10) return false;
        }
        return true;
    }, 15000);
    HWND d = nullptr;
    if (!openDialog(c, bix, d)) return;
    Game g;
    // Well beyond the 4 s of watching below, so a notice seen there cannot come from a player's
    // own time.
    g.leftSeconds = 20;
    g.rightSeconds = 20;
    if (!start(c, bix, d, g)) return;
    waitFor(c, "the game runs", [&] { return running(live, 0); });
    const DWORD started = GetTickCount();
    bool notice = false;
    while (GetTickCount() - started < 4000) {
        // Once set, the flag stays set, so a notice that appears and goes away again still counts.
        notice = notice || findDialog(bix.mainWindow(), kNotice) != nullptr;
        Sleep(50);
    }
    c.expect(!notice, "no notice while both players have time");
    c.expect(running(live, 0) && live.state(1) == 0, "the left clock runs, the right one waits");
    c.expect(live.state(2) == 0 && live.state(3) == 0, "views 2 and 3 stay stopped");
    c.expect(!stripShown(bix), "still in chess mode");
    waitForArrow(c, bix, f, kLeftArrow);
    bix.closeAndWait();
}

// True for folders as well, since GetFileAttributes answers for both.
bool fileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Counts line ends, so a last line without one is not counted. A file that cannot be opened gives
// 0, which lets callers poll before the marker program has run for the first time. Sharing for
// writing lets it be read while the program still has it open for that.
int linesOf(const std::string& path) {
    int n = 0;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        for (DWORD i = 0; i < got; ++i) n += buffer[i] == '\n';
    }
    CloseHandle(file);
    return n;
}

// The alarm controls of the dialog: Test with a program (the marker helper, which leaves a line in
// "<its path>.ran" each time it runs), with a missing file and a missing folder, Change with the file
// chooser, and the chosen program run again when a player's time is up.
void alarmControls(Checks& c, const ProgramFolder& f) {
    // Zeroed beforehand, so if the variable is not set the path built from it does not lead to the
    // helper, and the check two steps on reports it.
    char helpers[MAX_PATH] = {};
    GetEnvironmentVariableA("BIX_TEST_HELPERS", helpers, sizeof helpers);
    const std::string helper = windowsPath(helpers) + "\\bix_marker.exe";
    if (!c.expect(fileExists(helper), "the marker program " + helper)) return;
    const std::string program = f.file("next_move.exe");
    const std::string ran = program + ".ran";
    // The helper writes its record beside itself, so a copy in the scenario's folder keeps the
    // count apart from other scenarios.
    CopyFileA(helper.c_str(), program.c_str(), FALSE);

    const std::string marker = "chess-alarm-controls-marker";
    f.writeSettings(chessSettings(marker));
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow()) return;
    HWND d = nullptr;
    if (!openDialog(c, bix, d)) return;
    chooseInList(d, IDC_ALARM_ACTION, 3);
    setItemText(d, IDC_ALARM_FILE, program);
    pressButton(d, IDC_ALARM_TEST);
    // Exactly one line: a Test that ran the program twice would be caught here, provided the
    // second line is there when the file is read.
    waitFor(c, "Test runs the program", [&] { return linesOf(ran) == 1; });

    setItemText(d, IDC_ALARM_FILE, f.file("no_such_program.exe"));
    pressButton(d, IDC_ALARM_TEST);
    chooseInList(d, IDC_ALARM_ACTION, 4);
    setItemText(d, IDC_ALARM_FILE, f.file("no_such_folder"));
    pressButton(d, IDC_ALARM_TEST);
    bix.sync();
    // Comparing the handle makes sure that it is the same dialog and not one opened anew; the sync
    // before it lets both Test clicks be handled first.
    c.expect(bix.responsive() && findDialog(bix.mainWindow(), kDialog) == d, "a missing file or folder: nothing, the dialog stays");

    // Change with an audio kind opens the file chooser at the file box's path; its choice fills the box.
    chooseInList(d, IDC_ALARM_ACTION, 3);
    // Removes the missing folder's path, so that the chooser does not start from it.
    setItemText(d, IDC_ALARM_FILE, "");
    pressButton(d, IDC_ALARM_CHANGE);
    HWND chooser = waitForDialog(c, bix.mainWindow(), "Bix 1.55");
    if (chooser == nullptr) return;
    constexpr int kFileNameBox = 0x47C;  // the chooser's file name box (cmb13)
    SetDlgItemTextA(chooser, kFileNameBox, program.c_str());
    PostMessageA(chooser, WM_COMMAND, IDOK, 0);
    waitFor(c, "the chosen file in the file box", [&] { return itemText(d, IDC_ALARM_FILE) == program; });
    pressButton(d, IDC_ALARM_CHANGE);
    chooser = waitForDialog(c, bix.mainWindow(), "Bix 1.55");
    if (chooser == nullptr) return;
    PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
    // The chooser must be gone before the folder kind is tried, because the check there that no
    // file chooser opened looks for the same title.
    waitFor(c, "the chooser cancelled", [&] { return findDialog(bix.mainWindow(), "Bix 1.55") == nullptr; });
    c.equal(itemText(d, IDC_ALARM_FILE), program, "a cancelled chooser leaves the box as it was");
    // A folder kind opens the folder chooser instead.
    chooseInList(d, IDC_ALARM_ACTION, 2);
    pressButton(d, IDC_ALARM_CHANGE);
    HWND folders = waitForDialog(c, bix.mainWindow(), "Browse for Folder");
    if (folders == nullptr) return;
    c.expect(findDialog(bix.mainWindow(), "Bix 1.55") == nullptr, "not the file chooser");
    PostMessageA(folders, WM_COMMAND, IDCANCEL, 0);
    waitFor(c, "the folder chooser cancelled", [&] { return findDialog(bix.mainWindow(), "Browse for Folder") == nullptr; });
    c.equal(itemText(d, IDC_ALARM_FILE), program, "the box as it was");
    // Back from the folder kind to Run File, which the expiry below needs in order to run the
    // program, and which the file is checked for at the end.
    chooseInList(d, IDC_ALARM_ACTION, 3);

    Game g;
    g.leftSeconds = 0;  // 3 s
    if (!start(c, bix, d, g)) return;
    HWND n = waitForNotice(c, bix, 15000);
    if (n == nullptr) return;
    c.equal(itemText(n, IDC_PROMPT_MESSAGE), "Time has expired for Ann", "the notice");
    // The first line came from Test and the second from the expiry. The two tests with missing
    // paths must not have added one.
    waitFor(c, "the expiry ran the chosen program", [&] { return linesOf(ran) == 2; });
    pressButton(n, IDCANCEL);
    waitFor(c, "normal mode", [&] { return stripShown(bix); });
    bix.sync();
    bix.closeAndWait();
    const std::vector<uint8_t> file = f.readFile("dBixSet.dat");
    c.equal(fileWord(file, kHeaderSize + offsetof(SettingsBlock, chessAlarmAction)), 3, "file: Run File");
    c.equal(fileText(file, kHeaderSize + offsetof(SettingsBlock, chessAlarmFile)), program, "file: the program");
}

}  // namespace

// The scenario functions are local to this file, so this table is the way they get out. A new
// scenario needs an entry here, with a name of its own, or it is compiled but not offered.
const Scenario kChessScenarios[] = {
    {"chess_plain_game", plainGame},     {"chess_black_starts", blackStarts},
    {"chess_move_delay", moveDelay},     {"chess_hourglass", hourglass},
    {"chess_hourglass_delay", hourglassDelay}, {"chess_dialog_rules", dialogRules},
    {"chess_pending_alarms", pendingAlarms},   {"chess_alarm_controls", alarmControls},
    {"chess_refuses_options", refusesOptions}, {"chess_expired_clock_zero", expiredClockStaysAtZero},
};
// Refers to the table above, which must outlive it; both are objects with static lifetime, so it
// does. Nothing here uses the object by name: constructing it is its whole purpose.
const ScenarioTable registered{kChessScenarios};

}  // namespace bix::blackbox
