// Scenarios of the global hotkeys: keys sent to the X display while another program is in front, the
// Keys page turning one on (by its check box and by keys typed into its box), a key another program
// holds already and the page's note of it, the keys under the program's modal windows, and in a chess
// game and in Work-Rest.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/ids.h"
#include "tests/blackbox/options_session_win32.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

// Runs Bix as a separate process and checks what hotkey presses do to its windows, its live
// settings and its files. The scenarios write the settings and the extra file before the process
// starts, because Bix is expected to take its keys from them at start-up. OtherProgram supplies a
// foreign foreground window, or claims a key first and tells by its window title whether it got
// it; xdotool() then sends real key presses to the X display. Focus has to be moved before a
// press, and effects are mostly waited for, since they arrive in another process. The table at the
// end pairs the scenarios with their names.
constexpr int kKeysPage = 3;
// Rows count from 0 and are added to IDC_KEYS_ON_FIRST, IDC_KEYS_KEY_FIRST, IDC_KEYS_LABEL_FIRST
// and IDC_KEYS_STATUS_FIRST, so the ids of the rows must be consecutive in each of these groups.
// Row 4 is therefore the page's fifth line.
constexpr int kStartStopRow = 0, kResetRow = 1, kShowHideRow = 4, kQuickSetRow = 5;
constexpr char kExtraName[] = "BixExtra.txt";
// The arguments are decimal numbers: MOD_CONTROL | MOD_ALT is 2 | 1, and std::to_string turns the
// character into its code, so the line reads "hold 3 83".
const std::string kHoldCtrlAltS = "hold " + std::to_string(MOD_CONTROL | MOD_ALT) + " " + std::to_string('S');

// The button's caption stands for the state of the selected view: "Stop" while it runs, "Start"
// while it does not. It is polled because the hotkey is handled in Bix's process some time after
// the press.
bool caption(Checks& c, BixProcess& bix, const char* text) {
    return waitFor(c, std::string("Start/Stop caption ") + text, [&] { return bix.text(IDC_START_STOP) == text; });
}

// An empty result means that the variable is unset or empty, and OtherProgram then starts nothing.
// A missing file is reported here as a failed check, but its path is still returned.
std::string helperProgram(Checks& c) {
    const char* value = std::getenv("BIX_TEST_HELPERS");
    if (!c.expect(value != nullptr && *value != '\0', "environment variable BIX_TEST_HELPERS is set")) return {};
    std::string folder = windowsPath(value);
    // Both spellings of the folder are accepted: "C:\helpers" and "C:\helpers\" lead to the same
    // "C:\helpers\bix_focus.exe".
    if (folder.back() != '\\') folder += '\\';
    const std::string exe = folder + "bix_focus.exe";
    c.expect(GetFileAttributesA(exe.c_str()) != INVALID_FILE_ATTRIBUTES, "the focus program " + exe);
    return exe;
}

// xdotool, a Unix program that Wine starts without a way to wait for its end: a shell runs it and then
// leaves a file, which is waited for.
bool xdotool(Checks& c, const ProgramFolder& f, const std::string& arguments) {
    // The counter gives each call a file of its own, xdotool1.done, xdotool2.done and so on. With
    // one shared name, the file left by an earlier call would end the wait at once.
    static int serial = 0;
    const std::string done = f.file("xdotool" + std::to_string(++serial) + ".done");
    // The shell needs the Unix form: "Z:\tmp\run\xdotool1.done" becomes "/tmp/run/xdotool1.done".
    // This holds for a test folder on a drive that stands for the Unix root. A path without a
    // colon is kept from its start, as npos + 1 is 0.
    std::string unixDone = done.substr(done.find(':') + 1);
    for (char& ch : unixDone) ch = ch == '\\' ? '/' : ch;
    // The semicolon makes the shell write the file whatever xdotool's exit code was, so the wait
    // below tells that xdotool has ended, and the code can be read in the file. The arguments
    // stand inside double quotes and so must not contain any themselves.
    std::string line = "/bin/sh -c \"/usr/bin/xdotool " + arguments + "; echo $? > '" + unixDone + "'\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        return c.expect(false, "xdotool started");
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return waitFor(c, "xdotool " + arguments, [&] { return GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES; });
}

// Wine without a window manager moves the X keyboard focus itself, and not always: a window that hides
// itself leaves it nowhere, and one just shown may not have it yet, while Wine already counts the window
// as in front; keys pressed then reach no program. The tests put the X focus where Wine has the window in
// front, as a user's click would, through the X window Wine keeps for it.
bool focusOnDisplay(Checks& c, const ProgramFolder& f, HWND window) {
    // The value of the property is the X window's id, not a pointer, and xdotool takes it as a
    // decimal number. Zero means that the window has no such property, and then there is nothing
    // to focus.
    const auto x = reinterpret_cast<uintptr_t>(GetPropA(window, "__wine_x11_whole_window"));
    if (!c.expect(x != 0, "the X window of " + className(window))) return false;
    return xdotool(c, f, "windowfocus --sync " + std::to_string(x));
}

// The other program: a window of its own in front, and with arguments "hold <modifiers> <key>" a
// hotkey it registered first.
class OtherProgram {
public:
    // A failure throws nothing and leaves window_ null. The scenario notices it through
    // takeFocus(), which returns false, or through title(), which is then empty and equals neither
    // "held" nor "refused".
    OtherProgram(Checks& c, const ProgramFolder& f, const std::string& arguments) : c_(c), f_(f) {
        const std::string exe = helperProgram(c);
        if (exe.empty()) return;
        std::string line = "\"" + exe + "\" " + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_)) {
            c.expect(false, "the focus program started");
            return;
        }
        // The window counts as found once its title is no longer "starting", so title() can be
        // compared as soon as the constructor returns. The process id keeps out the window of
        // another helper of the same class.
        waitFor(c, "the other program's window", [&] {
            const std::vector<HWND> found = topLevelWindows([&](HWND w) {
                return processOf(w) == info_.dwProcessId && className(w) == "BixTestFocus" && windowTitle(w) != "starting";
            });
            if (!found.empty()) window_ = found.front();
            return window_ != nullptr;
        });
    }
    // Asks the helper to close, gives it ten seconds and then ends it by force. Windows frees a
    // hotkey when the thread that registered it ends, which is why the scenarios put short-lived
    // helpers in blocks of their own: the key is free for the next step after the closing brace.
    ~OtherProgram() {
        if (info_.hProcess == nullptr) return;
        if (window_ != nullptr) PostMessageA(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(info_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 1);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    // The destructor closes the process handles, so a copy would close them a second time.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    HWND window() const { return window_; }
    std::string title() const { return window_ != nullptr ? windowTitle(window_) : ""; }
    // In front for Wine, and the X keyboard focus on it.
    bool takeFocus() {
        if (window_ == nullptr) return false;
        // The window is asked by a message to come forward, and the wait confirms that it did. The
        // X focus is set after that, because it has to go where Wine already has the foreground
        // window.
        PostMessageA(window_, WM_APP, 0, 0);
        if (!waitFor(c_, "the other program in front", [&] { return GetForegroundWindow() == window_; })) return false;
        return focusOnDisplay(c_, f_, window_);
    }

private:
    // References, not copies: the Checks and the ProgramFolder must outlive this object. The
    // scenarios pass on their own parameters, which do.
    Checks& c_;
    const ProgramFolder& f_;
    // Zeroed at first, so that a null hProcess tells the destructor that no process was started.
    PROCESS_INFORMATION info_{};
    HWND window_ = nullptr;
};

// The keys are in xdotool's notation: plus signs join one chord and spaces separate chords pressed
// one after the other. "ctrl+alt+s ctrl+alt+r" is Ctrl+Alt+S and then Ctrl+Alt+R.
bool pressOnDisplay(Checks& c, const ProgramFolder& f, const char* keys) { return xdotool(c, f, std::string("key ") + keys); }

// Windows counts a minimised window as visible, so IsWindowVisible alone would accept a Bix that
// is still on the taskbar.
bool shownInFront(HWND window) { return IsWindowVisible(window) && !IsIconic(window) && GetForegroundWindow() == window; }

// On a timeout the three conditions of shownInFront are noted one by one, so the log tells a
// hidden window from a minimised one and from one that is merely behind another.
bool waitShownInFront(Checks& c, const std::string& what, HWND window) {
    if (waitFor(c, what, [&] { return shownInFront(window); })) return true;
    HWND front = GetForegroundWindow();
    c.note("visible " + std::to_string(IsWindowVisible(window)) + ", minimised " + std::to_string(IsIconic(window)) +
           ", in front: " + (front != nullptr ? className(front) : std::string("none")));
    return false;
}

std::string bytesOf(const std::vector<uint8_t>& data) { return std::string(data.begin(), data.end()); }

// The show/hide key is pressed in the states that decide what it does: hidden or minimised, Bix
// comes to the front; already in front, it hides. The start/stop key must work in all of this
// without bringing the window up.
void fromAnotherProgram(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.trayIconMode = kTrayIfMinimised;
    f.writeSettings(b);
    // The comment line and the setting later.setting, which no scenario here uses, are there for
    // the comparison at the end: a run that changes no key must leave the file the same byte for
    // byte.
    const std::string extra =
        "# my keys\r\nhotkey.startStop=on Ctrl+Alt+S\r\nhotkey.showHide=on Ctrl+Alt+B\r\nlater.setting=1\r\n";
    f.writeFile(kExtraName, extra);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    // Five minutes outlast the steps below, so a change of the caption comes from a key and not
    // from a count that ran out. The Reset loads the time from the boxes into the view.
    bix.setBox(IDC_MINUTES, 5);
    bix.command(CMD_RESET);
    bix.sync();
    OtherProgram other(c, f, "");
    if (!other.takeFocus()) return;
    // With Bix in front, the press could reach it as ordinary keyboard input and would prove
    // nothing about a global key.
    c.expect(!shownInFront(bix.mainWindow()), "Bix is not in front");

    pressOnDisplay(c, f, "ctrl+alt+s");
    caption(c, bix, "Stop");
    c.expect(GetForegroundWindow() == other.window(), "the other program stays in front");
    pressOnDisplay(c, f, "ctrl+alt+s");
    caption(c, bix, "Start");

    c.note("minimised into the tray, Bix is hidden");
    ShowWindow(bix.mainWindow(), SW_MINIMIZE);
    waitFor(c, "Bix hidden", [&] { return !IsWindowVisible(bix.mainWindow()); });
    if (!other.takeFocus()) return;
    pressOnDisplay(c, f, "ctrl+alt+s");
    caption(c, bix, "Stop");
    c.expect(!IsWindowVisible(bix.mainWindow()), "a start leaves the hidden window hidden");
    pressOnDisplay(c, f, "ctrl+alt+b");
    waitShownInFront(c, "Bix shown again, in front", bix.mainWindow());
    // Being in front for Wine is not enough for the next press: without the X focus the key might
    // reach no program. The same key now has to hide the window, because Bix is the one in front.
    focusOnDisplay(c, f, bix.mainWindow());
    pressOnDisplay(c, f, "ctrl+alt+b");
    waitFor(c, "Bix in front hidden again", [&] { return !IsWindowVisible(bix.mainWindow()); });
    if (!other.takeFocus()) return;
    pressOnDisplay(c, f, "ctrl+alt+b");
    waitShownInFront(c, "and shown once more", bix.mainWindow());
    focusOnDisplay(c, f, bix.mainWindow());
    pressOnDisplay(c, f, "ctrl+alt+s");
    caption(c, bix, "Start");
    bix.closeAndWait();
    c.equal(bytesOf(f.readFile(kExtraName)), extra, "nothing changed: the extra file as it was");
    c.equal(static_cast<int64_t>(f.readFile("dBixSet.dat").size()), 8 + 11000, "settings file whole");

    c.note("without a tray icon: minimised, and restored by the key");
    b.trayIconMode = kTrayNone;
    f.writeSettings(b);
    // The first Bix has ended by now, so its keys are free for this second run, which reads the
    // same extra file. The other program's window stays open across both runs.
    BixProcess plain(c, f, "");
    if (!plain.waitForStartUp()) return;
    ShowWindow(plain.mainWindow(), SW_MINIMIZE);
    // Without a tray icon the window is minimised and not hidden, so the wait looks at IsIconic
    // where the first part looked at IsWindowVisible.
    waitFor(c, "Bix minimised", [&] { return IsIconic(plain.mainWindow()) != FALSE; });
    if (!other.takeFocus()) return;
    pressOnDisplay(c, f, "ctrl+alt+b");
    waitShownInFront(c, "Bix restored, in front", plain.mainWindow());
    plain.closeAndWait();
}

// Follows one row from off to on, saved, used and off again, and then gives another row a new key.
// Who owns a key is found out by starting a helper that tries to register it: "refused" means that
// Bix has it, "held" that it was free.
void keysPage(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    {
        c.note("a run that never opens the Keys page leaves no extra file");
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) return;
        bix.closeAndWait();
        c.expect(f.readFile(kExtraName).empty(), "no " + std::string(kExtraName));
    }
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kKeysPage, IDC_KEYS_ON_FIRST)) return;
    c.equal(controlText(sheet, IDC_KEYS_LABEL_FIRST + kStartStopRow), "Start/Stop the selected view", "first row");
    c.equal(controlText(sheet, IDC_KEYS_LABEL_FIRST + kShowHideRow), "Show or hide the window", "fifth row");
    // The low byte of the answer is the key and the high byte its modifiers. These are HOTKEYF_
    // bits, which differ from the MOD_ bits in the helper's arguments: Ctrl+Alt is 2 | 4 = 6 here
    // and 2 | 1 = 3 there.
    const LRESULT key = SendMessageA(pageControl(sheet, IDC_KEYS_KEY_FIRST + kStartStopRow), HKM_GETHOTKEY, 0, 0);
    c.equal(LOBYTE(LOWORD(key)), 'S', "suggested key S");
    c.equal(HIBYTE(LOWORD(key)), HOTKEYF_CONTROL | HOTKEYF_ALT, "with Ctrl and Alt");
    for (int row = 0; row < 6; ++row) c.expect(!isChecked(sheet, IDC_KEYS_ON_FIRST + row), "row " + std::to_string(row) + " off");
    setChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow, true);
    bix.responsive();
    RECT area{};
    GetWindowRect(sheet, &area);
    captureScreen(area, f.path()).saveBmp(f.file("keys_page.bmp"));
    c.expect(isChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow), "start/stop on");
    c.equal(controlText(sheet, IDC_KEYS_STATUS_FIRST + kStartStopRow), "", "no note");
    pressSheet(sheet, IDOK);
    if (!waitGone(c, "sheet closed by OK", sheet)) return;
    bix.sync();
    // The file is read while Bix is still running, so this checks that OK saves the keys and that
    // they do not have to wait for the program's end.
    const std::string saved = bytesOf(f.readFile(kExtraName));
    c.expect(saved.find("hotkey.startStop=on Ctrl+Alt+S\r\n") != std::string::npos, "saved on: " + saved);
    c.expect(saved.find("hotkey.reset=off Ctrl+Alt+R\r\n") != std::string::npos, "the others off with their keys");

    {
        OtherProgram other(c, f, "");
        if (!other.takeFocus()) return;
        pressOnDisplay(c, f, "ctrl+alt+s");
        caption(c, bix, "Stop");
    }
    {
        // A key combination can be registered once in the whole system, so the helper's refusal
        // shows that Bix still owns it.
        OtherProgram late(c, f, kHoldCtrlAltS);
        c.equal(late.title(), "refused", "Bix holds Ctrl+Alt+S: another program is refused it");
    }
    c.note("turned off again, the key is given back");
    sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kKeysPage, IDC_KEYS_ON_FIRST)) return;
    c.expect(isChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow), "start/stop shown on");
    setChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow, false);
    bix.responsive();
    {
        // The sheet is still open at this point. "held" therefore shows that clearing the check
        // box frees the key right away and not when OK is pressed.
        OtherProgram late(c, f, kHoldCtrlAltS);
        c.equal(late.title(), "held", "another program now gets Ctrl+Alt+S");
    }
    c.note("a new key for a row that is on takes the place of the old one at once");
    setChecked(sheet, IDC_KEYS_ON_FIRST + kResetRow, true);
    HWND resetKey = pageControl(sheet, IDC_KEYS_KEY_FIRST + kResetRow);
    SendMessageA(resetKey, HKM_SETHOTKEY, MAKEWORD('T', HOTKEYF_CONTROL | HOTKEYF_ALT), 0);
    // The notice is sent to the page explicitly, so that it acts on the new key whether or not the
    // control reports a change made by HKM_SETHOTKEY. The way through real keystrokes is covered
    // by typedKey.
    SendMessageA(GetParent(resetKey), WM_COMMAND, MAKEWPARAM(IDC_KEYS_KEY_FIRST + kResetRow, EN_CHANGE),
                 reinterpret_cast<LPARAM>(resetKey));
    c.expect(isChecked(sheet, IDC_KEYS_ON_FIRST + kResetRow), "reset still on");
    {
        OtherProgram late(c, f, "hold " + std::to_string(MOD_CONTROL | MOD_ALT) + " " + std::to_string('T'));
        c.equal(late.title(), "refused", "Bix holds the new key Ctrl+Alt+T");
    }
    {
        // Both probes are needed: the one before shows that the new key was registered, and this
        // one that the old key was not kept beside it.
        OtherProgram late(c, f, "hold " + std::to_string(MOD_CONTROL | MOD_ALT) + " " + std::to_string('R'));
        c.equal(late.title(), "held", "and gave back the old one, Ctrl+Alt+R");
    }
    pressSheet(sheet, IDOK);
    if (!waitGone(c, "sheet closed by OK", sheet)) return;
    bix.closeAndWait();
    const std::string off = bytesOf(f.readFile(kExtraName));
    // A row that is turned off keeps its key in the file, so turning it on again offers the same
    // one.
    c.expect(off.find("hotkey.startStop=off Ctrl+Alt+S\r\n") != std::string::npos, "saved off: " + off);
    c.expect(off.find("hotkey.reset=on Ctrl+Alt+T\r\n") != std::string::npos, "reset saved on with its new key");
}

void quickSetAtPointer(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    f.writeFile(kExtraName, "hotkey.quickSet=on Ctrl+Alt+Q\r\n");
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    OtherProgram other(c, f, "");
    if (!other.takeFocus()) return;
    RECT otherRect{};
    GetWindowRect(other.window(), &otherRect);
    // The pointer is put in the middle of the other window before the key is pressed, as the popup
    // is placed by it. A window from 100,100 to 300,200 gives the point 200,150 and a popup at
    // 150,100. The checks use the point putPointer returns.
    const POINT pointer = putPointer({(otherRect.left + otherRect.right) / 2, (otherRect.top + otherRect.bottom) / 2});
    pressOnDisplay(c, f, "ctrl+alt+q");
    HWND popup = waitForPopup(c, bix);
    if (popup == nullptr) return;
    RECT r{};
    GetWindowRect(popup, &r);
    c.equal(r.left, pointer.x - 50, "popup 50 pixels left of the pointer");
    c.equal(r.top, pointer.y - 50, "popup 50 pixels above the pointer");
    // The popup's buttons have consecutive ids: offset 3 loads five minutes and offset 4, used
    // further down, ten.
    press(popup, IDC_QS_POPUP_FIRST + 3);
    waitGone(c, "popup closed", popup);
    // All three boxes are compared, so hours or seconds left over from before would be noticed.
    waitFor(c, "5m loads five minutes", [&] {
        return bix.boxValue(IDC_HOURS) == 0 && bix.boxValue(IDC_MINUTES) == 5 && bix.boxValue(IDC_SECONDS) == 0;
    });
    c.note("with the window minimised, the popup comes all the same");
    ShowWindow(bix.mainWindow(), SW_MINIMIZE);
    // This scenario does not set a tray mode of its own, so either way of going out of sight is
    // accepted.
    waitFor(c, "Bix minimised or hidden", [&] { return IsIconic(bix.mainWindow()) || !IsWindowVisible(bix.mainWindow()); });
    if (!other.takeFocus()) return;
    pressOnDisplay(c, f, "ctrl+alt+q");
    popup = waitForPopup(c, bix);
    if (popup == nullptr) return;
    press(popup, IDC_QS_POPUP_FIRST + 4);
    waitGone(c, "popup closed", popup);
    waitFor(c, "10m loads ten minutes", [&] { return bix.boxValue(IDC_MINUTES) == 10; });
    bix.closeAndWait();
    // Ten minutes are 10 * 60 * 1000 = 600000 milliseconds. The file is read after the program has
    // ended.
    c.equal(fileWord(f.readFile("dBixSet.dat"), viewOffset(0)), 600000, "the view's set time");
}

// The holder registers the key before Bix starts and lives until the scenario returns, so both
// runs of Bix find the key taken. The first turns the row on by hand, the second finds it on in
// the file.
void keyTaken(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    OtherProgram holder(c, f, kHoldCtrlAltS);
    if (!c.equal(holder.title(), "held", "the other program holds Ctrl+Alt+S")) return;
    {
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) return;
        HWND sheet = openSheet(c, bix);
        if (sheet == nullptr || !showPage(c, sheet, kKeysPage, IDC_KEYS_ON_FIRST)) return;
        setChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow, true);
        // Polled, because the page has to try the key and fail before it can write the note. The
        // check box is looked at after that, when it should have gone back to off.
        waitFor(c, "the row says the key is taken", [&] {
            return controlText(sheet, IDC_KEYS_STATUS_FIRST + kStartStopRow) == "Ctrl+Alt+S is taken by another program";
        });
        c.expect(!isChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow), "its check box off again");
        RECT area{};
        GetWindowRect(sheet, &area);
        captureScreen(area, f.path()).saveBmp(f.file("key_taken.bmp"));
        c.expect(!isChecked(sheet, IDC_KEYS_ON_FIRST + kResetRow), "the next row untouched");
        c.equal(controlText(sheet, IDC_KEYS_STATUS_FIRST + kResetRow), "", "and without a note");
        pressSheet(sheet, IDOK);
        if (!waitGone(c, "sheet closed by OK", sheet)) return;
        bix.closeAndWait();
        // The row ends as it began, off, so OK has no change to save.
        c.expect(f.readFile(kExtraName).empty(), "nothing changed, so no extra file");
    }
    c.note("a key turned on in the file and taken since: the page says so at once, the file keeps it on");
    // Compared as a whole at the end: a key that is refused for one run must not turn the user's
    // "on" into "off" in the file.
    const std::string extra = "hotkey.startStop=on Ctrl+Alt+S\r\n";
    f.writeFile(kExtraName, extra);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kKeysPage, IDC_KEYS_ON_FIRST)) return;
    c.equal(controlText(sheet, IDC_KEYS_STATUS_FIRST + kStartStopRow), "Ctrl+Alt+S is taken by another program", "note");
    c.expect(!isChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow), "check box off");
    pressSheet(sheet, IDOK);
    if (!waitGone(c, "sheet closed by OK", sheet)) return;
    bix.closeAndWait();
    c.equal(bytesOf(f.readFile(kExtraName)), extra, "the file as it was");
}

// Every key on but Quick Set, with its suggested key.
constexpr char kKeysOn[] =
    "hotkey.startStop=on Ctrl+Alt+S\r\nhotkey.reset=on Ctrl+Alt+R\r\nhotkey.startAll=on Ctrl+Alt+A\r\n"
    "hotkey.stopAll=on Ctrl+Alt+X\r\nhotkey.showHide=on Ctrl+Alt+B\r\n";

// The keys of a user who wants to start, reset or start everything, and then the key that shows the
// window, whose effect can be seen: by then the keys before it have been handled (in the order pressed).
void pressKeysThenShow(Checks& c, const ProgramFolder& f, OtherProgram& other, const char* keys) {
    // The keys go out in two xdotool calls. The second starts after the first has left its file,
    // so the show key comes last.
    if (!other.takeFocus()) return;
    pressOnDisplay(c, f, keys);
    pressOnDisplay(c, f, "ctrl+alt+b");
}

// Stop All is not among these keys: it could stop a view that had wrongly been started and so hide
// the very thing the checks look for.
void pressStartResetAllThenShow(Checks& c, const ProgramFolder& f, OtherProgram& other) {
    pressKeysThenShow(c, f, other, "ctrl+alt+s ctrl+alt+r ctrl+alt+a");
}

// A modal window is judged by being the foreground window alone. On a timeout the title is noted
// as well as the class, since dialogs can share one class.
bool waitInFront(Checks& c, const std::string& what, HWND window) {
    if (waitFor(c, what + " in front", [&] { return GetForegroundWindow() == window; })) return true;
    HWND front = GetForegroundWindow();
    c.note("in front: " + (front != nullptr ? className(front) + " \"" + windowTitle(front) + "\"" : std::string("none")));
    return false;
}

HWND pressForQuestion(Checks& c, BixProcess& bix, HWND sheet, int button) {
    // Posted and not sent: the click opens a modal question, and a sent message would not return
    // until the question was answered, which is this program's own next step.
    PostMessageA(pageControl(sheet, button), BM_CLICK, 0, 0);
    return waitForQuestion(c, bix);
}

// Under each of the program's modal windows the start, reset and Start All keys wait, and the key that
// shows the window brings the modal window to the front.
void underModalWindows(Checks& c, const ProgramFolder& f) {
    const std::string marker = "hotkeys-under-modal-windows-marker";
    SettingsBlock b = markedSettings(marker);
    // Index 1 shows two views, so that Start All has a second view to start besides the selected
    // one.
    b.lastViewIndex = 1;
    f.writeSettings(b);
    f.writeFile(kExtraName, kKeysOn);
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    // A Reset would take the boxes' seven minutes.
    bix.setBox(IDC_MINUTES, 7);
    bix.sync();
    // Kept for comparison before any key is pressed. With the boxes at seven minutes, a Reset that
    // got through would change this text: 05:00, for instance, would become 07:00.
    const std::string shown = live.timeText(0);
    OtherProgram other(c, f, "");

    // The views as they were: nothing started, nothing reset.
    auto untouched = [&](const std::string& under) {
        // Call this after waiting for the modal window to come to the front. That wait shows that
        // the last key was handled, and so the start, reset and Start All keys before it too.
        c.expect(live.state(0) == 0 && live.state(1) == 0, under + ": no view started");
        c.equal(live.timeText(0), shown, under + ": view 1 not reset");
    };

    c.note("the About box");
    bix.command(CMD_ABOUT);
    HWND about = waitForDialog(c, bix.mainWindow(), "About Bix");
    if (about == nullptr) return;
    pressStartResetAllThenShow(c, f, other);
    waitInFront(c, "the About box", about);
    untouched("under the About box");
    pressButton(about, IDOK);
    waitGone(c, "About closed", about);

    c.note("a question over the options sheet");
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, 2, IDC_MISC_HELP)) return;
    HWND question = pressForQuestion(c, bix, sheet, IDC_MISC_RESET);
    if (question == nullptr) return;
    pressStartResetAllThenShow(c, f, other);
    waitInFront(c, "the question", question);
    untouched("under the question");
    press(question, IDCANCEL);
    waitGone(c, "the question answered No", question);
    // The same keys again, since closing the question leaves the sheet, which is modal itself, as
    // the window to bring forward.
    pressStartResetAllThenShow(c, f, other);
    waitInFront(c, "the options sheet", sheet);
    untouched("under the options sheet");
    pressSheet(sheet, IDCANCEL);
    waitGone(c, "the sheet closed", sheet);

    // Pairs the command that opens a mode's dialog with the title by which the dialog is found.
    // Both dialogs are cancelled, so neither mode begins and the next round starts from the same
    // views.
    struct ModeDialog {
        UINT command;
        const char* title;
    };
    for (const ModeDialog& m : {ModeDialog{CMD_CHESS_MODE, "Chess Clock Options"}, ModeDialog{CMD_WORK_REST_MODE, "Work-Rest Options"}}) {
        c.note(std::string("the dialog ") + m.title);
        bix.command(m.command);
        HWND d = waitForDialog(c, bix.mainWindow(), m.title);
        if (d == nullptr) return;
        pressStartResetAllThenShow(c, f, other);
        waitInFront(c, m.title, d);
        untouched(std::string("under ") + m.title);
        pressButton(d, IDCANCEL);
        waitForNoDialog(c, bix.mainWindow(), m.title);
    }

    c.note("an alarm's notice");
    // A count of three seconds, loaded by the Reset and started by command, soon brings up the
    // alarm's notice.
    bix.setBox(IDC_MINUTES, 0);
    bix.setBox(IDC_SECONDS, 3);
    bix.command(CMD_RESET);
    bix.command(CMD_START_STOP);
    HWND notice = waitForQuestion(c, bix);
    if (notice == nullptr) return;
    // Any state from 1 to 9 is taken as ended with the alarm unanswered; 0 would be a stopped
    // view.
    const uint32_t ended = live.state(0);
    c.expect(ended >= 1 && ended <= 9, "view 1 ended, its notice up");
    bix.setBox(IDC_MINUTES, 7);
    bix.sync();
    pressStartResetAllThenShow(c, f, other);
    waitInFront(c, "the notice", notice);
    const uint32_t state = live.state(0);
    c.expect(state >= 1 && state <= 9, "the alarm not answered by a key: state " + std::to_string(state));
    c.equal(live.state(1), 0, "Start All did not start view 2");
    c.expect(IsWindowVisible(notice) != FALSE, "the notice still up");
    press(notice, IDOK);
    waitGone(c, "the notice answered", notice);

    c.note("no modal window: the keys act again");
    if (!other.takeFocus()) return;
    pressOnDisplay(c, f, "ctrl+alt+a");
    // The counterpart to the checks above: they would also pass if Start All did not work at all.
    // Here the same key has to start both views.
    waitFor(c, "Start All starts both views", [&] { return running(live, 0) && running(live, 1); });
    bix.closeAndWait();
}

// A key typed into the box of a row that is on, as a user types it: the row stays on with the new key.
void typedKey(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kKeysPage, IDC_KEYS_ON_FIRST)) return;
    setChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow, true);
    bix.responsive();
    c.expect(isChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow), "start/stop on with Ctrl+Alt+S");
    HWND box = pageControl(sheet, IDC_KEYS_KEY_FIRST + kStartStopRow);
    RECT r{};
    GetWindowRect(box, &r);
    // The X focus goes to the sheet, the top-level window, and the click in the middle of the box
    // then gives the box the keyboard focus within it.
    if (!focusOnDisplay(c, f, sheet)) return;
    xdotool(c, f, "mousemove --sync " + std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2) +
                      " click 1");
    // Bix holds Ctrl+Alt+S at this moment but not Ctrl+Alt+T, so this press arrives in the box as
    // typing and is not caught as a hotkey.
    pressOnDisplay(c, f, "ctrl+alt+t");
    // The key is in the low byte and the modifiers in the high one: 'T' is 0x54 and Ctrl with Alt
    // is 6, which makes 0x0654.
    const WORD typed = MAKEWORD('T', HOTKEYF_CONTROL | HOTKEYF_ALT);
    if (!waitFor(c, "the box shows the typed Ctrl+Alt+T",
                 [&] { return LOWORD(SendMessageA(box, HKM_GETHOTKEY, 0, 0)) == typed; })) {
        return;
    }
    bix.responsive();
    c.expect(isChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow), "the row is still on");
    c.equal(controlText(sheet, IDC_KEYS_STATUS_FIRST + kStartStopRow), "", "without a note");
    {
        OtherProgram late(c, f, "hold " + std::to_string(MOD_CONTROL | MOD_ALT) + " " + std::to_string('T'));
        c.equal(late.title(), "refused", "Bix holds the typed key Ctrl+Alt+T");
    }
    {
        OtherProgram late(c, f, kHoldCtrlAltS);
        c.equal(late.title(), "held", "and gave back Ctrl+Alt+S");
    }
    pressSheet(sheet, IDOK);
    if (!waitGone(c, "sheet closed by OK", sheet)) return;
    bix.sync();
    const std::string saved = bytesOf(f.readFile(kExtraName));
    c.expect(saved.find("hotkey.startStop=on Ctrl+Alt+T\r\n") != std::string::npos, "saved on with the typed key: " + saved);
    {
        OtherProgram other(c, f, "");
        if (!other.takeFocus()) return;
        pressOnDisplay(c, f, "ctrl+alt+t");
        caption(c, bix, "Stop");
    }
    bix.closeAndWait();
}

// Reads a new copy of the settings block at each call, so it can be polled. 1 means that the view
// counts down and 0 that it counts up. The index must be less than kViewCount.
uint32_t countDownOf(const LiveSettings& live, uint32_t v) {
    SettingsBlock b{};
    live.read(b);
    return b.views[v].countDown;
}

// Exactly one clock runs, and it is the mover's, for a few ticks.
void onlyClockRuns(Checks& c, const LiveSettings& live, uint32_t mover, const std::string& when) {
    // Chess clocks count down, so a smaller number of seconds proves that the clock moves: from
    // 58, the wait ends at 57. The mover must be 0 or 1, because 1 - mover picks the other clock.
    const int64_t before = live.seconds(mover);
    waitFor(c, when + ": clock " + std::to_string(mover + 1) + " counts on", [&] { return live.seconds(mover) < before; }, 4000);
    c.expect(running(live, mover) && live.state(1 - mover) == 0,
             when + ": only clock " + std::to_string(mover + 1) + " runs (states " + std::to_string(live.state(0)) + ", " +
                 std::to_string(live.state(1)) + ")");
}

// In a chess game the keys of the boxes' views do nothing: the mover's clock goes on, no clock takes the
// boxes' time, and the move passes as always, with one clock running.
void inChessGame(Checks& c, const ProgramFolder& f) {
    const std::string marker = "hotkeys-in-chess-game-marker";
    f.writeSettings(markedSettings(marker));
    f.writeFile(kExtraName, kKeysOn);
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    // The boxes hold 1:30:00, far from the game's one minute for each side. A Reset that got
    // through would give a clock 5400 seconds, which the limit of 60 below would catch.
    bix.setBox(IDC_HOURS, 1);
    bix.setBox(IDC_MINUTES, 30);
    bix.sync();
    bix.command(CMD_CHESS_MODE);
    HWND d = waitForDialog(c, bix.mainWindow(), "Chess Clock Options");
    if (d == nullptr) return;
    setItemText(d, IDC_CHESS_LEFT_MINUTES, "1");
    setItemText(d, IDC_CHESS_LEFT_SECONDS, "0");
    setItemText(d, IDC_CHESS_RIGHT_MINUTES, "1");
    setItemText(d, IDC_CHESS_RIGHT_SECONDS, "0");
    pressButton(d, IDOK);
    if (!waitForNoDialog(c, bix.mainWindow(), "Chess Clock Options")) return;
    waitFor(c, "White (left) to move: its clock runs", [&] { return running(live, 0); });

    OtherProgram other(c, f, "");
    // Stop All is pressed here as well, as the last of the four: a clock that is meant to run
    // would show its effect by standing still.
    pressKeysThenShow(c, f, other, "ctrl+alt+s ctrl+alt+r ctrl+alt+a ctrl+alt+x");
    waitShownInFront(c, "Bix in front", bix.mainWindow());
    onlyClockRuns(c, live, 0, "after the keys");
    // White's clock has been running and may be below 60, while Black's has not been started and
    // must still show the full 60.
    c.expect(live.seconds(0) <= 60 && live.seconds(1) == 60,
             "the clocks keep the game's times: " + live.timeText(0) + ", " + live.timeText(1));

    bix.key(VK_SPACE);
    waitFor(c, "Space passes the move", [&] { return running(live, 1); });
    onlyClockRuns(c, live, 1, "after the move");
    pressKeysThenShow(c, f, other, "ctrl+alt+s ctrl+alt+r");
    waitShownInFront(c, "Bix in front", bix.mainWindow());
    onlyClockRuns(c, live, 1, "after the keys in Black's move");
    c.expect(live.seconds(1) <= 60, "Black's clock keeps its time: " + live.timeText(1));
    bix.key(VK_SPACE);
    waitFor(c, "the move passes back", [&] { return running(live, 0); });
    onlyClockRuns(c, live, 0, "after the next move");
    bix.closeAndWait();
}

// In Work-Rest the keys leave the work count and the rest's alarm to the mode: work goes on, and the
// notice at the end of a rest stays the one way to answer it.
void inWorkRest(Checks& c, const ProgramFolder& f) {
    const std::string marker = "hotkeys-in-work-rest-marker";
    SettingsBlock b = markedSettings(marker);
    // With the view's own alarm text turned off, the notice waited for below is the one the mode
    // gives at the end of a rest.
    b.views[0].alarmTextShow = kTextNone;
    f.writeSettings(b);
    f.writeFile(kExtraName, kKeysOn);
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    bix.command(CMD_WORK_REST_MODE);
    HWND d = waitForDialog(c, bix.mainWindow(), "Work-Rest Options");
    if (d == nullptr) return;
    setItemText(d, IDC_WORK_REST_DOWN_MINUTES, "0");  // a rest of 3 seconds
    // Without automatic resuming the rest ends in a notice that has to be answered, and that is
    // the state in which the keys are tried.
    setCheck(d, IDC_WORK_REST_AUTO_RESUME, false);
    pressButton(d, IDOK);
    if (!waitForNoDialog(c, bix.mainWindow(), "Work-Rest Options")) return;
    waitFor(c, "working: view 1 counts up", [&] { return running(live, 0) && countDownOf(live, 0) == 0; });
    // Until the first tick the display still holds view 1's own time (5:00): the work count is a small one.
    waitFor(c, "two seconds of work", [&] {
        const int64_t shown = live.seconds(0);
        return shown >= 2 && shown < 60;
    });

    OtherProgram other(c, f, "");
    pressStartResetAllThenShow(c, f, other);
    waitShownInFront(c, "Bix in front", bix.mainWindow());
    // Read after the window has come to the front, thus after the keys were handled. A later and
    // larger value shows that the count goes on from here and was neither stopped nor replaced by
    // the boxes' time.
    const int64_t work = live.seconds(0);
    c.expect(running(live, 0) && countDownOf(live, 0) == 0, "still working");
    waitFor(c, "work counts on from its total", [&] { return live.seconds(0) > work; }, 4000);
    c.expect(work >= 2 && work < 60, "the work count kept, not the boxes' time: " + live.timeText(0));

    // Work should resume from this total after the rest. With a total of 5, the display must reach
    // 5 within three seconds and then be no more than 7.
    const int64_t total = live.seconds(0);
    // The click is posted to the window as a message, so it does not depend on where the pointer
    // is or on which window is in front.
    bix.post(WM_LBUTTONUP, 0, MAKELPARAM(400, 300));
    // The mode is told from the direction of the count: work counts up and a rest counts down.
    waitFor(c, "the click rests", [&] { return countDownOf(live, 0) == 1; });
    HWND notice = waitForQuestion(c, bix);
    if (notice == nullptr) return;
    c.equal(itemText(notice, IDC_PROMPT_MESSAGE), "Maximum rest time", "the rest's notice");
    pressStartResetAllThenShow(c, f, other);
    waitInFront(c, "the notice", notice);
    const uint32_t state = live.state(0);
    c.expect(state >= 1 && state <= 9, "the rest's alarm still waits for its answer: state " + std::to_string(state));
    c.expect(IsWindowVisible(notice) != FALSE, "the notice still up");
    press(notice, IDOK);
    waitGone(c, "\"OK\" answered", notice);
    waitFor(c, "work resumes", [&] { return running(live, 0) && countDownOf(live, 0) == 0; });
    waitFor(c, "at the work total", [&] { return live.seconds(0) >= total; }, 3000);
    c.expect(live.seconds(0) <= total + 2, "from the work total " + std::to_string(total) + ": " + live.timeText(0));
    bix.closeAndWait();
}

// The note of a key another program holds shows whole: the page's font (made here as the dialog makes
// it) needs no more room for the note, wrapped at the note's width, than the note has, and the screen
// shows ink on each of its lines.
void noteFits(Checks& c, const ProgramFolder& f, HWND sheet, int row, const std::string& expected) {
    const int id = IDC_KEYS_STATUS_FIRST + row;
    HWND note = pageControl(sheet, id);
    const std::string text = controlText(sheet, id);
    c.equal(text, expected, "row " + std::to_string(row + 1) + "'s note");
    RECT r{};
    GetWindowRect(note, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    RECT label{};
    GetWindowRect(pageControl(sheet, IDC_KEYS_LABEL_FIRST + row), &label);
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    // Eight points in pixels: at 96 dpi MulDiv gives 11, at 144 dpi 16. The minus sign asks for
    // the height of the characters and not of the whole line.
    HFONT font = CreateFontA(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    RECT need{0, 0, width, 0};
    // DT_CALCRECT draws nothing and returns the size needed. The height grows with the wrapped
    // lines, and the width grows beyond the given one when a single word is too long to fit, so
    // both have to be compared.
    DrawTextA(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_LEFT);
    // The old font goes back in before the new one is deleted, because a font must not be deleted
    // while a device context has it selected.
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    // The measurement says something about the page if the two fonts agree, so the line height is
    // compared with that of a label on the page.
    c.equal(tm.tmHeight, label.bottom - label.top, "the font made here has the height of the page's line of 8 units");
    // Rounded up: with lines of 13 pixels, a height of 26 gives (26 + 12) / 13 = 2 lines and 27
    // gives 3. A font height of 0 gives no lines and avoids a division by zero.
    const int lines = tm.tmHeight > 0 ? static_cast<int>((need.bottom + tm.tmHeight - 1) / tm.tmHeight) : 0;
    c.note(std::to_string(dpi) + " dpi: the note needs " + std::to_string(need.right) + " x " + std::to_string(need.bottom) +
           " pixels (" + std::to_string(lines) + " lines) and has " + std::to_string(width) + " x " + std::to_string(height));
    c.expect(need.right <= width && need.bottom <= height, "the note's box holds its text");
    // The page may still be painting: the screen is looked at until every line has ink, or long enough.
    std::vector<bool> inked;
    const bool shown = waitFor(c, "each of the note's " + std::to_string(lines) + " lines on the screen", [&] {
        const Screenshot shot = captureScreen(r, f.path());
        // Cleared for each capture, so the lines have to be visible together in one picture and
        // not one after another over several.
        inked.assign(static_cast<size_t>(lines), false);
        for (int line = 0; line < lines; ++line) {
            for (int y = static_cast<int>(line * tm.tmHeight); y < (line + 1) * tm.tmHeight && y < shot.height; ++y) {
                for (int x = 0; x < shot.width; ++x) {
                    const uint32_t p = shot.at(x, y);
                    // Ink is a dark pixel, with red, green and blue all below 0x60: 0x202020
                    // counts, while pure blue, 0x0000FF, does not. One such pixel is enough for
                    // its line.
                    if (((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60) inked[static_cast<size_t>(line)] = true;
                }
            }
        }
        // The test for lines > 0 is needed because an empty vector contains no false and would
        // pass as fully inked.
        return lines > 0 && std::find(inked.begin(), inked.end(), false) == inked.end();
    }, 10000);
    if (shown) return;
    // After a timeout, the result of the last capture is reported line by line, so the log names
    // the line that is missing.
    for (size_t line = 0; line < inked.size(); ++line) {
        c.expect(inked[line], "line " + std::to_string(line + 1) + " of the note is on the screen");
    }
}

// The Keys page's notes at the screen's scale: the usual one, and the longest a key can make (all four
// modifiers and the longest key name, as the file can hold them).
void keysNoteFits(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    f.writeFile(kExtraName, "hotkey.reset=on Ctrl+Alt+Shift+Win+PageDown\r\nhotkey.quickSet=on Ctrl+Alt+Q\r\n");
    // This program holds the two keys first, as another program would.
    const bool heldLong = RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT | MOD_SHIFT | MOD_WIN, VK_NEXT) != FALSE;
    // Registered without a window, the keys belong to this thread under the ids 1 and 2, and the
    // same thread has to release them. They are taken before Bix starts, so that its own attempt
    // fails and the notes appear.
    const bool heldQ = RegisterHotKey(nullptr, 2, MOD_CONTROL | MOD_ALT, 'Q') != FALSE;
    c.expect(heldLong && heldQ, "the driver holds Ctrl+Alt+Shift+Win+PageDown and Ctrl+Alt+Q");
    {
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) return;
        HWND sheet = openSheet(c, bix);
        if (sheet == nullptr || !showPage(c, sheet, kKeysPage, IDC_KEYS_ON_FIRST)) return;
        bix.responsive();
        noteFits(c, f, sheet, kQuickSetRow, "Ctrl+Alt+Q is taken by another program");
        // The long key name contains no space, so it is a single word for the wrapping. That makes
        // this note a test of the box's width as well as of its height.
        noteFits(c, f, sheet, kResetRow, "Ctrl+Alt+Shift+Win+PageDown is taken by another program");
        RECT area{};
        GetWindowRect(sheet, &area);
        captureScreen(area, f.path()).saveBmp(f.file("keys_notes.bmp"));
        pressSheet(sheet, IDCANCEL);
        waitGone(c, "sheet closed", sheet);
        bix.closeAndWait();
    }
    UnregisterHotKey(nullptr, 1);
    UnregisterHotKey(nullptr, 2);
}

const Scenario kHotkeyScenarios[] = {
    {"hotkeys_from_another_program", fromAnotherProgram},
    {"hotkeys_keys_page", keysPage},
    {"hotkeys_key_taken", keyTaken},
    {"hotkeys_quick_set_at_pointer", quickSetAtPointer},
    {"hotkeys_under_modal_windows", underModalWindows},
    {"hotkeys_typed_key", typedKey},
    {"hotkeys_in_chess_game", inChessGame},
    {"hotkeys_in_work_rest", inWorkRest},
    {"hotkeys_keys_note_fits", keysNoteFits},
};

// An object at namespace scope, so its constructor receives the table before main begins. A new
// scenario needs a row in the table above and no other call in this file.
const ScenarioTable registered{kHotkeyScenarios};

}  // namespace
}  // namespace bix::blackbox
