// Scenarios of the global hotkeys: keys sent to the X display while another program is in front, the
// Keys page turning one on, and a key another program holds already.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/ids.h"
#include "tests/blackbox/options_session_win32.h"
#include "tests/blackbox/scenarios_win32.h"

namespace bix::blackbox {
namespace {

constexpr int kKeysPage = 3;
// Row numbers are added to the first id of a column, so IDC_KEYS_ON_FIRST + 4 is the check box of
// the show/hide row. This works while the ids of every column run on in row order.
constexpr int kStartStopRow = 0, kResetRow = 1, kShowHideRow = 4;
constexpr char kExtraName[] = "BixExtra.txt";
// MOD_CONTROL is 2 and MOD_ALT is 1, so with 'S' as 83 the arguments read "hold 3 83".
const std::string kHoldCtrlAltS = "hold " + std::to_string(MOD_CONTROL | MOD_ALT) + " " + std::to_string('S');

// The caption names what a press would do next: "Stop" means the selected view is running. It is
// polled because a key sent through the display reaches Bix some time after the sender has ended.
bool caption(Checks& c, BixProcess& bix, const char* text) {
    return waitFor(c, std::string("Start/Stop caption ") + text, [&] { return bix.text(IDC_START_STOP) == text; });
}

// An empty result means the variable is not set, and OtherProgram then starts nothing. A missing
// program file is recorded as a failed check, but its path is still returned.
std::string helperProgram(Checks& c) {
    const char* value = std::getenv("BIX_TEST_HELPERS");
    if (!c.expect(value != nullptr && *value != '\0', "environment variable BIX_TEST_HELPERS is set")) return {};
    std::string folder = windowsPath(value);
    if (folder.back() != '\\') folder += '\\';
    const std::string exe = folder + "bix_focus.exe";
    c.expect(GetFileAttributesA(exe.c_str()) != INVALID_FILE_ATTRIBUTES, "the focus program " + exe);
    return exe;
}

// xdotool, a Unix program that Wine starts without a way to wait for its end: a shell runs it and then
// leaves a file, which is waited for.
bool xdotool(Checks& c, const ProgramFolder& f, const std::string& arguments) {
    // The number goes on rising through the whole run, so no two calls share a marker file; with a
    // name used twice, the wait would end at once on the old file.
    static int serial = 0;
    const std::string done = f.file("xdotool" + std::to_string(++serial) + ".done");
    // Cuts off the drive and turns the slashes: "Z:\tmp\xdotool1.done" becomes
    // "/tmp/xdotool1.done". That is the same file if the drive stands for the Unix root, as Wine's
    // Z: does by default. Without a colon, find gives npos, npos + 1 is 0, and the whole string is
    // kept.
    std::string unixDone = done.substr(done.find(':') + 1);
    for (char& ch : unixDone) ch = ch == '\\' ? '/' : ch;
    // The semicolon lets echo run whether or not xdotool succeeded, so the marker file appears in
    // both cases. A true result therefore means that xdotool has ended, not that it worked;
    // callers check the effect on the windows.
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
    // The property's handle value is the X window's number, which xdotool takes in decimal; 0
    // means the property is not there.
    const auto x = reinterpret_cast<uintptr_t>(GetPropA(window, "__wine_x11_whole_window"));
    if (!c.expect(x != 0, "the X window of " + className(window))) return false;
    // With --sync xdotool ends after the focus has really moved, so keys sent by the next call
    // find the window focused.
    return xdotool(c, f, "windowfocus --sync " + std::to_string(x));
}

// The other program: a window of its own in front, and with arguments "hold <modifiers> <key>" a
// hotkey it registered first.
class OtherProgram {
public:
    // A failure here throws nothing: window_ stays null, takeFocus then returns false and title is
    // empty, and that is how a scenario notices it.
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
        waitFor(c, "the other program's window", [&] {
            const std::vector<HWND> found = topLevelWindows([&](HWND w) {
                // The process id keeps out the window of another helper of the same class. Waiting
                // until the title is no longer "starting" means that title(), read right after
                // construction, already gives the outcome, "held" or "refused".
                return processOf(w) == info_.dwProcessId && className(w) == "BixTestFocus" && windowTitle(w) != "starting";
            });
            if (!found.empty()) window_ = found.front();
            return window_ != nullptr;
        });
    }
    // Waits for the program to end, so that a hotkey it held is normally free again when the
    // enclosing block is left. If no window was found there is nothing to post WM_CLOSE to, and a
    // program still running after ten seconds is terminated.
    ~OtherProgram() {
        if (info_.hProcess == nullptr) return;
        if (window_ != nullptr) PostMessageA(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(info_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 1);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    // A copy would close the same two process handles a second time.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    HWND window() const { return window_; }
    std::string title() const { return window_ != nullptr ? windowTitle(window_) : ""; }
    // In front for Wine, and the X keyboard focus on it.
    bool takeFocus() {
        if (window_ == nullptr) return false;
        // The program is asked by message to bring itself forward. The X focus follows once Wine
        // reports the window in front, because the two must name the same window before keys are
        // sent.
        PostMessageA(window_, WM_APP, 0, 0);
        if (!waitFor(c_, "the other program in front", [&] { return GetForegroundWindow() == window_; })) return false;
        return focusOnDisplay(c_, f_, window_);
    }

private:
    Checks& c_;
    const ProgramFolder& f_;
    // Zeroed, so that a null hProcess tells the destructor that no program was started.
    PROCESS_INFORMATION info_{};
    HWND window_ = nullptr;
};

// Returns when xdotool has ended, which can be before Bix has acted on the key. Each press in the
// scenarios is therefore followed by a wait for its effect.
bool pressOnDisplay(Checks& c, const ProgramFolder& f, const char* keys) { return xdotool(c, f, std::string("key ") + keys); }

// All three tests are needed: a minimised window still counts as visible to IsWindowVisible, and a
// restored one may lie behind another.
bool shownInFront(HWND window) { return IsWindowVisible(window) && !IsIconic(window) && GetForegroundWindow() == window; }

// After a timeout it notes which of the three conditions was missing and the class of the window
// that was in front instead.
bool waitShownInFront(Checks& c, const std::string& what, HWND window) {
    if (waitFor(c, what, [&] { return shownInFront(window); })) return true;
    HWND front = GetForegroundWindow();
    c.note("visible " + std::to_string(IsWindowVisible(window)) + ", minimised " + std::to_string(IsIconic(window)) +
           ", in front: " + (front != nullptr ? className(front) : std::string("none")));
    return false;
}

std::string bytesOf(const std::vector<uint8_t>& data) { return std::string(data.begin(), data.end()); }

// The start/stop key is pressed four times, so the caption must alternate Stop, Start, Stop, Start
// across the hiding and showing in between; one lost or doubled press shows up at the next wait.
// The other program outlives the first Bix and is used again against the second.
void fromAnotherProgram(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.trayIconMode = kTrayIfMinimised;
    f.writeSettings(b);
    // Both keys are already on in the file, so the Keys page is not needed here. The comment line
    // and later.setting must survive as well, since the file is compared byte for byte after Bix
    // has closed.
    const std::string extra =
        "# my keys\r\nhotkey.startStop=on Ctrl+Alt+S\r\nhotkey.showHide=on Ctrl+Alt+B\r\nlater.setting=1\r\n";
    f.writeFile(kExtraName, extra);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    bix.setBox(IDC_MINUTES, 5);
    bix.command(CMD_RESET);
    bix.sync();
    OtherProgram other(c, f, "");
    if (!other.takeFocus()) return;
    // If Bix were in front, the key could reach it as ordinary keyboard input, and a changed
    // caption would say nothing about the global hotkey.
    c.expect(!shownInFront(bix.mainWindow()), "Bix is not in front");

    pressOnDisplay(c, f, "ctrl+alt+s");
    caption(c, bix, "Stop");
    c.expect(GetForegroundWindow() == other.window(), "the other program stays in front");
    pressOnDisplay(c, f, "ctrl+alt+s");
    caption(c, bix, "Start");

    c.note("minimised into the tray, Bix is hidden");
    // With kTrayIfMinimised, minimising takes the window off the screen altogether, which is why
    // the wait asks for visibility and not for the minimised state. The focus must then be given
    // to the other program again.
    ShowWindow(bix.mainWindow(), SW_MINIMIZE);
    waitFor(c, "Bix hidden", [&] { return !IsWindowVisible(bix.mainWindow()); });
    if (!other.takeFocus()) return;
    pressOnDisplay(c, f, "ctrl+alt+s");
    caption(c, bix, "Stop");
    c.expect(!IsWindowVisible(bix.mainWindow()), "a start leaves the hidden window hidden");
    pressOnDisplay(c, f, "ctrl+alt+b");
    waitShownInFront(c, "Bix shown again, in front", bix.mainWindow());
    // The show/hide key acts by the state it finds: a window in front is hidden, a hidden one is
    // shown. Bix gets the X focus here so that the next press meets the first case.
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
    // Read after closeAndWait, so that anything written on the way out is included.
    c.equal(bytesOf(f.readFile(kExtraName)), extra, "nothing changed: the extra file as it was");
    c.equal(static_cast<int64_t>(f.readFile("dBixSet.dat").size()), 8 + 11000, "settings file whole");

    c.note("without a tray icon: minimised, and restored by the key");
    b.trayIconMode = kTrayNone;
    f.writeSettings(b);
    // The extra file is still in the folder, so the show/hide key is on in this run too. Without a
    // tray icon the window stays visible while minimised, so IsIconic is what is waited for.
    BixProcess plain(c, f, "");
    if (!plain.waitForStartUp()) return;
    ShowWindow(plain.mainWindow(), SW_MINIMIZE);
    waitFor(c, "Bix minimised", [&] { return IsIconic(plain.mainWindow()) != FALSE; });
    if (!other.takeFocus()) return;
    pressOnDisplay(c, f, "ctrl+alt+b");
    waitShownInFront(c, "Bix restored, in front", plain.mainWindow());
    plain.closeAndWait();
}

// The helper serves as a probe: Windows gives a key combination to one holder at a time, so
// "refused" means Bix has it and "held" means it was free. Each probe lives in its own block,
// which ends the helper and releases the key before the next step.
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
    // The low byte of the answer is the virtual key and the next byte the HOTKEYF flags:
    // Ctrl+Alt+S is 0x0653, that is 0x53 for S, and 2 for Ctrl plus 4 for Alt.
    const LRESULT key = SendMessageA(pageControl(sheet, IDC_KEYS_KEY_FIRST + kStartStopRow), HKM_GETHOTKEY, 0, 0);
    c.equal(LOBYTE(LOWORD(key)), 'S', "suggested key S");
    c.equal(HIBYTE(LOWORD(key)), HOTKEYF_CONTROL | HOTKEYF_ALT, "with Ctrl and Alt");
    for (int row = 0; row < 6; ++row) c.expect(!isChecked(sheet, IDC_KEYS_ON_FIRST + row), "row " + std::to_string(row) + " off");
    setChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow, true);
    bix.responsive();
    RECT area{};
    GetWindowRect(sheet, &area);
    captureScreen(area, f.path()).saveBmp(f.file("keys_page.bmp"));
    // A refused key would have cleared the box again, as keyTaken shows, so a box that is still
    // checked means the key was accepted.
    c.expect(isChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow), "start/stop on");
    c.equal(controlText(sheet, IDC_KEYS_STATUS_FIRST + kStartStopRow), "", "no note");
    pressSheet(sheet, IDOK);
    if (!waitGone(c, "sheet closed by OK", sheet)) return;
    bix.sync();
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
        // The sheet is still open and OK has not been pressed, so this shows that clearing the box
        // gives the key back at once.
        OtherProgram late(c, f, kHoldCtrlAltS);
        c.equal(late.title(), "held", "another program now gets Ctrl+Alt+S");
    }
    c.note("a new key for a row that is on takes the place of the old one at once");
    setChecked(sheet, IDC_KEYS_ON_FIRST + kResetRow, true);
    HWND resetKey = pageControl(sheet, IDC_KEYS_KEY_FIRST + kResetRow);
    // The control's flags differ from those of the helper's arguments: Ctrl+Alt is 6 in HOTKEYF
    // values, giving 0x0654 with T, but 3 in MOD values.
    SendMessageA(resetKey, HKM_SETHOTKEY, MAKEWORD('T', HOTKEYF_CONTROL | HOTKEYF_ALT), 0);
    // Tells the page of the change in the form the control itself uses when a user types a key.
    // SendMessageA returns after the page has handled it, so the check box can be read without a
    // wait.
    SendMessageA(GetParent(resetKey), WM_COMMAND, MAKEWPARAM(IDC_KEYS_KEY_FIRST + kResetRow, EN_CHANGE),
                 reinterpret_cast<LPARAM>(resetKey));
    c.expect(isChecked(sheet, IDC_KEYS_ON_FIRST + kResetRow), "reset still on");
    {
        OtherProgram late(c, f, "hold " + std::to_string(MOD_CONTROL | MOD_ALT) + " " + std::to_string('T'));
        c.equal(late.title(), "refused", "Bix holds the new key Ctrl+Alt+T");
    }
    {
        OtherProgram late(c, f, "hold " + std::to_string(MOD_CONTROL | MOD_ALT) + " " + std::to_string('R'));
        c.equal(late.title(), "held", "and gave back the old one, Ctrl+Alt+R");
    }
    pressSheet(sheet, IDOK);
    if (!waitGone(c, "sheet closed by OK", sheet)) return;
    bix.closeAndWait();
    const std::string off = bytesOf(f.readFile(kExtraName));
    c.expect(off.find("hotkey.startStop=off Ctrl+Alt+S\r\n") != std::string::npos, "saved off: " + off);
    c.expect(off.find("hotkey.reset=on Ctrl+Alt+T\r\n") != std::string::npos, "reset saved on with its new key");
}

// The key is pressed with Bix first behind another program and then minimised. The popup must come
// in both cases, and its choice must load into the boxes of the main window.
void quickSetAtPointer(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    f.writeFile(kExtraName, "hotkey.quickSet=on Ctrl+Alt+Q\r\n");
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    OtherProgram other(c, f, "");
    if (!other.takeFocus()) return;
    RECT otherRect{};
    GetWindowRect(other.window(), &otherRect);
    // The middle of the other program's window. The checks below use the point putPointer returns:
    // with the pointer at (300, 200), the popup's corner must be at (250, 150).
    const POINT pointer = putPointer({(otherRect.left + otherRect.right) / 2, (otherRect.top + otherRect.bottom) / 2});
    pressOnDisplay(c, f, "ctrl+alt+q");
    HWND popup = waitForPopup(c, bix);
    if (popup == nullptr) return;
    RECT r{};
    GetWindowRect(popup, &r);
    c.equal(r.left, pointer.x - 50, "popup 50 pixels left of the pointer");
    c.equal(r.top, pointer.y - 50, "popup 50 pixels above the pointer");
    press(popup, IDC_QS_POPUP_FIRST + 3);
    waitGone(c, "popup closed", popup);
    waitFor(c, "5m loads five minutes", [&] {
        return bix.boxValue(IDC_HOURS) == 0 && bix.boxValue(IDC_MINUTES) == 5 && bix.boxValue(IDC_SECONDS) == 0;
    });
    c.note("with the window minimised, the popup comes all the same");
    ShowWindow(bix.mainWindow(), SW_MINIMIZE);
    // Either state will do, because the tray mode in the settings decides whether a minimised
    // window also hides.
    waitFor(c, "Bix minimised or hidden", [&] { return IsIconic(bix.mainWindow()) || !IsWindowVisible(bix.mainWindow()); });
    if (!other.takeFocus()) return;
    pressOnDisplay(c, f, "ctrl+alt+q");
    popup = waitForPopup(c, bix);
    if (popup == nullptr) return;
    press(popup, IDC_QS_POPUP_FIRST + 4);
    waitGone(c, "popup closed", popup);
    waitFor(c, "10m loads ten minutes", [&] { return bix.boxValue(IDC_MINUTES) == 10; });
    bix.closeAndWait();
    // In milliseconds: 10 * 60 * 1000. The five minutes chosen first would have left 300000.
    c.equal(fileWord(f.readFile("dBixSet.dat"), viewOffset(0)), 600000, "the view's set time");
}

// The holder is declared first and lives to the end, so Ctrl+Alt+S stays taken through both runs
// of Bix. If it did not get the key itself, the scenario stops, as nothing after that could be
// refused.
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
        // The refused attempt left every row as it started, so even OK has nothing to save.
        c.expect(f.readFile(kExtraName).empty(), "nothing changed, so no extra file");
    }
    c.note("a key turned on in the file and taken since: the page says so at once, the file keeps it on");
    const std::string extra = "hotkey.startStop=on Ctrl+Alt+S\r\n";
    f.writeFile(kExtraName, extra);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kKeysPage, IDC_KEYS_ON_FIRST)) return;
    c.equal(controlText(sheet, IDC_KEYS_STATUS_FIRST + kStartStopRow), "Ctrl+Alt+S is taken by another program", "note");
    c.expect(!isChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow), "check box off");
    // OK is pressed with the box showing off although the file says on. The file must keep its
    // line, so that a key refused for now is not lost as a setting.
    pressSheet(sheet, IDOK);
    if (!waitGone(c, "sheet closed by OK", sheet)) return;
    bix.closeAndWait();
    c.equal(bytesOf(f.readFile(kExtraName)), extra, "the file as it was");
}

const Scenario kHotkeyScenarios[] = {
    {"hotkeys_from_another_program", fromAnotherProgram},
    {"hotkeys_keys_page", keysPage},
    {"hotkeys_key_taken", keyTaken},
    {"hotkeys_quick_set_at_pointer", quickSetAtPointer},
};

// Hands the table over while the program's static objects are initialised. The array stands above
// it because objects of one file are initialised in the order of their definition.
const ScenarioTable registered{kHotkeyScenarios};

}  // namespace
}  // namespace bix::blackbox
