// Scenarios of the first start, the saved defaults, the command line and bad input.
#include <cstring>
#include <string>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

const char* const kFirstStartMessage =
    "Thanks for trying Bix. Right Click on the main window to set advanced options or to see the help file. Do "
    "you want Bix to be in Simple mode?";

// Checks the question's wording and then presses the given button: IDOK accepts Simple mode,
// IDCANCEL declines it. If no prompt comes it just returns, and the caller's wait for the main
// window decides how to go on.
void answerFirstStart(Checks& c, BixProcess& bix, int button) {
    HWND prompt = bix.waitForPrompt();
    if (prompt == nullptr) return;
    char title[64] = {};
    GetWindowTextA(prompt, title, sizeof title);
    c.equal(title, "Bix 1.55", "prompt caption");
    c.equal(itemText(prompt, IDC_PROMPT_MESSAGE), kFirstStartMessage, "first-start question");
    c.equal(itemText(prompt, IDOK), "Yes, this would be easier", "upper button");
    c.equal(itemText(prompt, IDCANCEL), "No, do not do this", "lower button");
    c.expect(bix.mainWindow() == nullptr, "no main window before the answer");
    // Posted, so that the driver does not wait inside the click while the program closes the
    // prompt and goes on with its start.
    PostMessageA(GetDlgItem(prompt, button), BM_CLICK, 0, 0);
}

// The seven letters and the literal's closing NUL make the 8 bytes compared. The size is tested
// first, so a short or missing file fails the check without memcmp reading past its end.
void checkHeader(Checks& c, const std::vector<uint8_t>& file) {
    c.equal(static_cast<int64_t>(file.size()), 8 + 11000, "settings file size");
    c.expect(file.size() >= 8 && std::memcmp(file.data(), "BIXY155", 8) == 0, "header BIXY155 and its NUL");
}

void firstStartYes(Checks& c, const ProgramFolder& f) {
    BixProcess bix(c, f, "");
    answerFirstStart(c, bix, IDOK);
    if (!bix.waitForMainWindow()) return;
    // The end of the session saves and ends the program, and lets the log-off go on.
    DWORD_PTR allowed = 0;
    // Only the question is sent, not WM_ENDSESSION, so the program must save and leave on the
    // question alone. If it hangs or takes longer than 10 seconds, allowed keeps its 0 and the
    // next check fails.
    SendMessageTimeoutA(bix.mainWindow(), WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 10000, &allowed);
    c.equal(static_cast<int64_t>(allowed), TRUE, "WM_QUERYENDSESSION lets the session end");
    bix.waitForExit(20000);
    const auto file = f.readFile("dBixSet.dat");
    checkHeader(c, file);
    // The 8 skips the header; the second number is the offset within the settings. The same
    // offsets appear with their names in the table of the next scenario.
    c.equal(fileWord(file, 8 + 132), 0, "featureLevel (Simple mode)");
    c.equal(fileWord(file, 8 + 8), 0, "trayIconMode of Simple mode");
    c.equal(fileWord(file, 8 + 128), 0, "one view in Simple mode");
}

void firstStartNoSavesTheDefaults(Checks& c, const ProgramFolder& f) {
    BixProcess bix(c, f, "");
    answerFirstStart(c, bix, IDCANCEL);
    if (!bix.waitForMainWindow()) return;
    bix.closeAndWait();
    const auto file = f.readFile("dBixSet.dat");
    checkHeader(c, file);
    struct Word {
        size_t offset;
        uint32_t value;
        const char* name;
    };
    // Offsets count from the start of the settings, without the header, which the loop below adds.
    // Reading plain words at fixed places, not through SettingsBlock, checks the layout of the
    // file itself as well as the values.
    const Word words[] = {
        {0, 1, "rememberTimes"}, {4, 0, "onTop"}, {8, 0, "trayIconMode"}, {12, 0, "hideButtons"},
        {16, 1, "rememberPosition"}, {20, 0, "autoReset"}, {24, 0, "autoMinimise"}, {28, 1, "alarmOnTop"},
        {32, 0, "mute"}, {36, 1, "showSeconds"}, {40, 1, "menuShowMode"}, {76, 1, "menuShowText"},
        {84, 0, "entryDays"}, {88, 0, "entryHours"}, {92, 5, "entryMinutes (the boxes, read at the save)"},
        {96, 0, "entrySeconds"}, {100, 0, "transparent"}, {104, 65, "transparencyAlpha"}, {116, 2, "daysMode"},
        {120, 5, "randomBaseMinutes"}, {124, 55, "randomSpreadMinutes"}, {128, 0, "lastViewIndex"},
        {132, 6, "featureLevel"}, {200, 44, "windowPlacement length"}, {244, 1, "quickSetEnabled"},
        {248, 1, "quickSetAutoStart"}, {252, 30, "first Quick Set amount"}, {296, 2, "last Quick Set amount"},
        {312, 1, "fourth Quick Set unit"}, {344, 3, "last Quick Set unit"}, {348, 60, "chessLeftMinutes"},
        {372, 5, "chessDelaySeconds"}, {1016, 0, "lessButtons"}, {1020, 1, "menuShowSize"}, {1508, 0, "startStopKey"},
        {1520, 2, "workRestDownMinutes"},
    };
    for (const Word& w : words) c.equal(fileWord(file, 8 + w.offset), w.value, w.name);
    const uint32_t colours[] = {0x04FFFFFF, 0x04FFFF00, 0x04FF00FF, 0x0400FFFF};
    for (uint32_t v = 0; v < 4; ++v) {
        // viewOffset already counts from the start of the file, header included, so no 8 is added
        // here as it is for the other words.
        const size_t o = viewOffset(v);
        const std::string n = "view " + std::to_string(v) + " ";
        // 300000 ms is 5 minutes, the same time as the 5 in the minutes box above.
        c.equal(fileWord(file, o + 0), 300000, n + "setTimeMs");
        c.equal(fileWord(file, o + 16), 0, n + "state");
        c.equal(fileWord(file, o + 40), 1, n + "flashDisplay");
        c.equal(fileWord(file, o + 44), 1, n + "alarmTextShow");
        c.equal(fileWord(file, o + 48), 1500, n + "repeatIntervalMs");
        c.equal(fileWord(file, o + 52), 1, n + "countDown");
        c.equal(fileWord(file, o + 60), colours[v], n + "textColour");
        c.equal(fileWord(file, o + 64), 0, n + "backColour");
        c.equal(fileWord(file, o + 68), 50, n + "fontSize");
        c.equal(fileWord(file, o + 72), 1, n + "textSizeMode");
        c.equal(fileText(file, o + 764), "The Bix is Done", n + "alarmText");
        c.equal(fileText(file, o + 1364), "Arial", n + "fontFace");
    }
    c.equal(fileText(file, 8 + 376), "White", "chessLeftName");
    c.equal(fileText(file, 8 + 392), "Black", "chessRightName");
    c.equal(fileText(file, 8 + 9640), "Working", "workRestUpName");
    c.equal(fileText(file, 8 + 9656), "Resting", "workRestDownName");
    // The window was never moved: its saved normal rectangle is the 155 x 120 start size.
    c.equal(static_cast<int32_t>(fileWord(file, 8 + 236) - fileWord(file, 8 + 228)), 155, "saved window width");
    // The WINDOWPLACEMENT begins at 200 and its normal rectangle lies 28 bytes in: left at 228,
    // top at 232, right at 236 and bottom at 240. Height is bottom less top. The words are
    // unsigned, so the difference is cast back to a signed number.
    c.equal(static_cast<int32_t>(fileWord(file, 8 + 240) - fileWord(file, 8 + 232)), 120, "saved window height");
}

// Settings for the command-line cases: the boxes hold 7 minutes, view 0's own time is 3 minutes, so a
// Reset (7 minutes from the boxes, or the switch's time) shows in the saved set time.
SettingsBlock commandLineSettings() {
    SettingsBlock b = normalSettings();
    b.entryMinutes = 7;
    b.views[0].setTimeMs = 180000;
    return b;
}

// One command line and what must follow from it: the four boxes, whether view 0 runs, and the set
// time found in the file.
struct CommandLineCase {
    const char* name;
    std::string arguments;
    UINT days, hours, minutes, seconds;
    bool starts;
    // Tells whether a Reset took place. 180000 is the view's own 3 minutes, so there was none;
    // 420000 is a Reset from the saved 7 minutes; another value is the time given by the switches,
    // such as 300000 for /m=5.
    uint32_t savedSetTime;
};

void runCommandLineCase(Checks& c, const ProgramFolder& f, const CommandLineCase& k) {
    c.note(std::string("case ") + k.name);
    f.writeSettings(commandLineSettings());
    BixProcess bix(c, f, k.arguments);
    // The timing thread's start-up ends by refreshing the captions: its requests are queued by then.
    if (!bix.waitForStartUp()) return;
    // A start takes effect some time after the window is up, so it is waited for. Where none is
    // expected there is nothing to wait for, and the caption is simply checked after the sync.
    if (k.starts) waitFor(c, "view started", [&] { return bix.text(IDC_START_STOP) == "Stop"; });
    bix.sync();
    c.equal(bix.text(IDC_START_STOP), k.starts ? "Stop" : "Start", "Start/Stop caption");
    c.equal(bix.boxValue(IDC_DAYS), k.days, "days box");
    c.equal(bix.boxValue(IDC_HOURS), k.hours, "hours box");
    c.equal(bix.boxValue(IDC_MINUTES), k.minutes, "minutes box");
    c.equal(bix.boxValue(IDC_SECONDS), k.seconds, "seconds box");
    bix.closeAndWait();
    const auto file = f.readFile("dBixSet.dat");
    c.equal(fileWord(file, viewOffset(0)), k.savedSetTime, "view 0 set time (a Reset took the boxes)");
}

void commandLineSwitches(Checks& c, const ProgramFolder& f) {
    // A box without a switch of its own becomes 0 once another switch gives a time: /h=1 /s=30 is
    // 3630000 ms, with the 7 minutes gone. With /s=0 all would be zero, and the saved 7 minutes
    // stay. In /m=1x each character counts as its code less that of '0': x is 120 - 48 = 72, so 1
    // x 10 + 72 = 82 minutes, shown as 1 hour 22.
    const CommandLineCase cases[] = {
        {"/m=5 g: Reset then StartStop", "/m=5 g", 0, 0, 5, 0, true, 300000},
        {"/m=5: Reset only", "/m=5", 0, 0, 5, 0, false, 300000},
        {"g: StartStop only", "g", 0, 0, 7, 0, true, 180000},
        {"/s=0: a time switch whose boxes keep the saved time", "/s=0", 0, 0, 7, 0, false, 420000},
        {"/M=5: prefixes are case-sensitive", "/M=5", 0, 0, 7, 0, false, 180000},
        {"/h=1 /s=30: every box from the switches", "/h=1 /s=30", 0, 1, 0, 30, false, 3630000},
        {"an odd quote: nothing applied", "/m=5 \"g", 0, 0, 7, 0, false, 180000},
        {"letters in a number: /m=1x is 82 minutes", "/m=1x", 0, 1, 22, 0, false, 4920000},
        {"an empty argument ends the scan", "\"\" /m=5 g", 0, 0, 7, 0, false, 180000},
        {"10,000 characters: refused whole", "/m=5 g " + std::string(10000, 'a'), 0, 0, 7, 0, false, 180000},
    };
    for (const CommandLineCase& k : cases) runCommandLineCase(c, f, k);
}

// Answers the alarm notice that a 3-second count raises and returns its message.
std::string alarmNotice(Checks& c, BixProcess& bix) {
    HWND notice = bix.waitForPrompt();
    if (notice == nullptr) return {};
    // The message is read before OK is pressed, because the window and its text are gone
    // afterwards. When no notice comes the result is empty and fails the caller's comparison.
    const std::string message = itemText(notice, IDC_PROMPT_MESSAGE);
    c.equal(itemText(notice, IDCANCEL), "Repeat Time", "notice's lower button");
    PostMessageA(GetDlgItem(notice, IDOK), BM_CLICK, 0, 0);
    waitFor(c, "notice answered", [&] { return !IsWindow(notice); });
    return message;
}

void commandLineAlarmText(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.entryMinutes = 0;
    b.entrySeconds = 3;
    // The view's own time is 3 seconds as well as the boxes': the second case starts without a
    // time switch and so without a Reset, and counts this value.
    b.views[0].setTimeMs = 3000;
    f.writeSettings(b);
    {
        c.note("case \"/a=Tea is ready\" /s=3 g");
        BixProcess bix(c, f, "\"/a=Tea is ready\" /s=3 g");
        if (!bix.waitForMainWindow()) return;
        c.equal(alarmNotice(c, bix), "Tea is ready", "alarm text from the command line");
        bix.closeAndWait();
        // The command line's text must not reach the file. The second case depends on it too, as
        // it starts from the file saved here and expects the view's own text.
        c.equal(fileText(f.readFile("dBixSet.dat"), viewOffset(0) + 764), "The Bix is Done",
                "the saved alarm text is the view's own");
    }
    {
        // The block above has ended, so the first program's object is gone before a second one is
        // started in the same folder.
        c.note("case /a=Boiling: ends in g, so it is the start switch");
        BixProcess bix(c, f, "/a=Boiling");
        if (!bix.waitForMainWindow()) return;
        waitFor(c, "view started", [&] { return bix.text(IDC_START_STOP) == "Stop"; });
        c.equal(alarmNotice(c, bix), "The Bix is Done", "alarm text unchanged");
        bix.closeAndWait();
    }
}

// The notice of a Blank Screen alarm lives on the desktop "Bix.exe"; under Wine that desktop is not
// shown apart, but its windows can be found and answered there.
HWND findNoticeOnLockDesktop(DWORD pid) {
    // The desktop may not exist until the alarm goes off. Null then simply means "not yet", and
    // the caller's wait asks again.
    HDESK desk = OpenDesktopA("Bix.exe", 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE);
    if (desk == nullptr) return nullptr;
    // "#32770" is the Windows class of dialog boxes. Asking for an OK button as well leaves out
    // other windows the process may have on that desktop.
    const auto found = topLevelWindows(
        [&](HWND w) { return processOf(w) == pid && className(w) == "#32770" && GetDlgItem(w, IDOK) != nullptr; },
        desk);
    // Called over and over while waiting, so the desktop's handle is closed each time. The window
    // handle that is returned does not depend on it.
    CloseDesktop(desk);
    return found.empty() ? nullptr : found.front();
}

void blankScreenNotice(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.entryMinutes = 0;
    b.entrySeconds = 3;
    b.views[0].setTimeMs = 3000;
    b.views[0].blankScreen = 1;
    f.writeSettings(b);
    BixProcess bix(c, f, "g");
    if (!bix.waitForMainWindow()) return;
    DWORD pid = 0;
    // The process is identified by its main window on the ordinary desktop, which is the only link
    // to the notice on the other one.
    GetWindowThreadProcessId(bix.mainWindow(), &pid);
    HWND notice = nullptr;
    if (!waitFor(c, "the notice on the lock desktop", [&] { return (notice = findNoticeOnLockDesktop(pid)) != nullptr; })) {
        return;
    }
    c.equal(itemText(notice, IDC_PROMPT_MESSAGE), "The Bix is Done", "notice text");
    PostMessageA(GetDlgItem(notice, IDOK), BM_CLICK, 0, 0);
    // Both are asked for: the notice can vanish before the view has been stopped, and the caption
    // alone would not show that the notice has gone.
    waitFor(c, "answered: the view is stopped and reloaded", [&] {
        return findNoticeOnLockDesktop(pid) == nullptr && bix.text(IDC_START_STOP) == "Start";
    });
    c.expect(bix.responsive(), "main window answers");
    bix.closeAndWait();
}

// Starts with input the program must survive, then checks that it still works and saves.
void survives(Checks& c, const ProgramFolder& f, const char* what) {
    c.note(what);
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow()) return;
    c.expect(bix.responsive(), "main window answers");
    // A file of noise may ask for auto starts: once the timing thread's start-up has had its say (the
    // caption holds still for a second), Stop All gives a known state for S to change.
    std::string last = bix.text(IDC_START_STOP);
    // The clock starts again at each change of the caption, so the wait ends only after a full
    // second without one.
    DWORD stableSince = GetTickCount();
    waitFor(c, "start-up settled", [&] {
        const std::string now = bix.text(IDC_START_STOP);
        if (now != last) {
            last = now;
            stableSince = GetTickCount();
        }
        return GetTickCount() - stableSince > 1000;
    });
    // Noise may also ask for the chess clock at start-up ("Start Bix in Chess Clock mode"): its dialog
    // is then up, and is answered with "Revert to normal mode".
    if (HWND chess = findDialog(bix.mainWindow(), "Chess Clock Options")) {
        c.note("the settings asked for the chess clock at start-up; its dialog is answered with Revert");
        PostMessageA(chess, WM_COMMAND, IDCANCEL, 0);
        waitForNoDialog(c, bix.mainWindow(), "Chess Clock Options");
    }
    // S toggles the selected view. Stopping everything first makes its effect known: the caption
    // can only go from "Start" to "Stop".
    bix.command(CMD_STOP_ALL);
    bix.sync();
    c.equal(bix.text(IDC_START_STOP), "Start", "Stop All stopped every view");
    bix.key('S');
    waitFor(c, "S starts the selected view", [&] { return bix.text(IDC_START_STOP) == "Stop"; });
    bix.post(WM_RBUTTONUP);
    // The open context menu runs a message loop of its own. The posted WM_CANCELMODE is handled
    // inside that loop and closes the menu, so that the program can answer the next check and be
    // closed.
    bix.post(WM_CANCELMODE);
    c.expect(bix.responsive(), "main window answers after the context menu");
    bix.closeAndWait();
    const auto file = f.readFile("dBixSet.dat");
    // 11008 is 8 + 11000: whatever the size of the file read at the start, the one written must be
    // complete.
    c.expect(file.size() == 11008 && std::memcmp(file.data(), "BIXY155", 8) == 0, "settings saved whole");
}

// The same seed gives the same bytes on every run, so a failure can be repeated. The unsigned
// arithmetic wraps by definition. The top byte is taken because the low bits of such a generator
// repeat after very few steps.
std::string noise(size_t size, uint32_t seed) {
    std::string out(size, '\0');
    for (char& ch : out) {
        seed = seed * 1664525u + 1013904223u;
        ch = static_cast<char>(seed >> 24);
    }
    return out;
}

void badSettingsFiles(Checks& c, const ProgramFolder& f) {
    // The explicit length keeps the NUL in the header; without it the string would end after seven
    // letters. The cases are a right header with noise, one cut off after 100 bytes, half a
    // header, no header at all, and all bits set. Each file is written anew because survives ends
    // with the program saving over it.
    f.writeFile("dBixSet.dat", std::string("BIXY155\0", 8) + noise(11000, 7));
    survives(c, f, "a settings file of noise");
    f.writeFile("dBixSet.dat", std::string("BIXY155\0", 8) + noise(100, 8));
    survives(c, f, "a settings file of 108 bytes");
    f.writeFile("dBixSet.dat", std::string("BIXY1", 5));
    survives(c, f, "a settings file of 5 bytes");
    f.writeFile("dBixSet.dat", noise(20000, 9));
    survives(c, f, "a foreign file of 20,000 bytes");
    std::string allOnes = std::string("BIXY155\0", 8) + std::string(11000, '\xFF');
    f.writeFile("dBixSet.dat", allOnes);
    survives(c, f, "a settings file of 0xFF bytes");
}

void badWordList(Checks& c, const ProgramFolder& f) {
    // Sound settings, so that only the word list can be the cause of trouble.
    f.writeSettings(normalSettings());
    std::string list = "*sound\r" + noise(5000, 11) + "\r*text\r";
    // Each line is 700 equal letters, an ampersand and a carriage return, so 300 lines add 300 x
    // 702 = 210600 bytes. The letter runs from A to Z and begins again, and all of them follow the
    // *text heading.
    for (int i = 0; i < 300; ++i) list += std::string(700, static_cast<char>('A' + i % 26)) + "&\r";
    f.writeFile("dWords.txt", list);
    survives(c, f, "a word list of noise and over-long lines");
}

}  // namespace

// Each scenario writes the files it needs itself, except the two first starts, which write none: a
// settings file would keep the first-start question from being asked.
const Scenario kStartScenarios[] = {
    {"first_start_yes", firstStartYes},
    {"first_start_no", firstStartNoSavesTheDefaults},
    {"command_line", commandLineSwitches},
    {"command_line_alarm_text", commandLineAlarmText},
    {"blank_screen_notice", blankScreenNotice},
    {"bad_settings", badSettingsFiles},
    {"bad_word_list", badWordList},
};
// Stands after the array because objects in one source file are initialised in the order in which
// they are defined.
const ScenarioTable registered{kStartScenarios};

}  // namespace bix::blackbox
