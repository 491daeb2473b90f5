// Scenarios of the keyboard table and the button captions.
#include <string>

#include "resources/ids.h"
#include "tests/blackbox/options_session_win32.h"
#include "tests/blackbox/scenarios_win32.h"

namespace bix::blackbox {
namespace {

// Waits through waitFor until the control reads exactly the given text and hands back its result.
// The scenarios use it after a key press, where the new caption may come a moment later than the
// press.
bool caption(Checks& c, BixProcess& bix, int id, const char* text) {
    return waitFor(c, std::string("caption ") + text, [&] { return bix.text(id) == text; });
}

// Checks that S and Escape each toggle the view and that a button click does the same. Each press
// waits for its caption first, so two toggles can't cancel out unseen.
void startStopKeys(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    c.equal(bix.text(IDC_START_STOP), "Start", "Start/Stop caption of a stopped view");
    bix.key('S');
    caption(c, bix, IDC_START_STOP, "Stop");
    bix.key('S');
    caption(c, bix, IDC_START_STOP, "Start");
    bix.key(VK_ESCAPE);
    caption(c, bix, IDC_START_STOP, "Stop");
    bix.key(VK_ESCAPE);
    caption(c, bix, IDC_START_STOP, "Start");
    // Posted, not sent, so the call returns without waiting for the other process to handle the
    // click.
    PostMessageA(GetDlgItem(bix.mainWindow(), IDC_START_STOP), BM_CLICK, 0, 0);
    caption(c, bix, IDC_START_STOP, "Stop");
    bix.closeAndWait();
}

// Runs the program twice, once for each startStopKey value. The inner blocks end the first
// BixProcess before the second one starts.
void spaceKey(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    f.writeSettings(b);
    {
        c.note("startStopKey 0 (\"S\"): Space is not a start key");
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) return;
        // Had Space started the view, the S after it would stop it again.
        bix.key(VK_SPACE);
        bix.key('S');
        caption(c, bix, IDC_START_STOP, "Stop");
        // A working Space would take the caption from Start to Stop and, with S, back to Start;
        // the wait above could catch that passing Stop. The second read, after the sync, tells the
        // two apart.
        bix.sync();
        c.equal(bix.text(IDC_START_STOP), "Stop", "Space did nothing");
        bix.closeAndWait();
    }
    b.startStopKey = 1;
    // Written only after the first run has closed, since the program saves its settings file
    // itself and could overwrite the new value.
    f.writeSettings(b);
    // The first run closed with its count running, which the next start would resume.
    DeleteFileA(f.file("BixExtra.txt").c_str());
    {
        c.note("startStopKey 1 (\"S and Space\")");
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) return;
        bix.key(VK_SPACE);
        caption(c, bix, IDC_START_STOP, "Stop");
        bix.key(VK_SPACE);
        caption(c, bix, IDC_START_STOP, "Start");
        bix.closeAndWait();
    }
}

void resetAndReverseKeys(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    // Set before R, because R takes the view's time from the boxes.
    bix.setBox(IDC_MINUTES, 2);
    bix.key('R');
    bix.key('V');
    caption(c, bix, IDC_DIRECTION, "Down");
    bix.key('V');
    caption(c, bix, IDC_DIRECTION, "Up");
    bix.sync();
    bix.closeAndWait();
    // Read after the program has closed and saved. The time is in milliseconds: 2 x 60 x 1000 =
    // 120000.
    c.equal(fileWord(f.readFile("dBixSet.dat"), viewOffset(0)), 120000, "R took 2 minutes from the boxes");
}

// Real key strokes, so that the Ctrl key is held as far as the timer can tell.
void typeWithCtrl(HWND window, UINT key) {
    SetForegroundWindow(window);
    INPUT in[4] = {};
    for (INPUT& i : in) i.type = INPUT_KEYBOARD;
    // An entry without KEYEVENTF_KEYUP is a press, so the order is Ctrl down, key down, key up,
    // Ctrl up. Without the last one Ctrl would stay held for later keys.
    in[0].ki.wVk = VK_CONTROL;
    in[1].ki.wVk = static_cast<WORD>(key);
    in[2].ki.wVk = static_cast<WORD>(key);
    in[2].ki.dwFlags = KEYEVENTF_KEYUP;
    in[3].ki.wVk = VK_CONTROL;
    in[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, in, sizeof(INPUT));
}

void ctrlKeys(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    // Windows may refuse SetForegroundWindow, so the request is repeated inside the wait.
    // SendInput goes to whichever window has the focus.
    waitFor(c, "timer is the foreground window", [&] {
        SetForegroundWindow(bix.mainWindow());
        return GetForegroundWindow() == bix.mainWindow();
    });
    typeWithCtrl(bix.mainWindow(), 'V');
    typeWithCtrl(bix.mainWindow(), 'S');
    // S was typed after V, so once its effect shows, V has been handled too and the two checks
    // below can't run too early.
    caption(c, bix, IDC_START_STOP, "Stop");
    c.equal(bix.text(IDC_DIRECTION), "Up", "Ctrl+V was dropped (no Reverse)");
    c.equal(bix.boxValue(IDC_MINUTES), 5, "the minutes box got no paste");
    // The same key without Ctrl does reverse, which shows that Ctrl made the difference above.
    bix.key('V');
    caption(c, bix, IDC_DIRECTION, "Down");
    bix.closeAndWait();
}

void arrowKeys(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    // Highest view index, so the views are 0 to 3. The selection starts at view 0, and the first
    // Left wraps to 3.
    b.lastViewIndex = 3;
    // Views 1 and 3 count up: the direction caption tells which view is selected.
    RecordInHand::put(b.views[1].countDown, 0);
    RecordInHand::put(b.views[3].countDown, 0);
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    struct Step {
        UINT key;
        const char* caption;
        const char* what;
    };
    // The button names the direction it would switch to, so a view counting up reads "Down".
    // Starting from "Up" at view 0, the steps visit 3, 2, 3, 0, 1, and the caption flips each
    // time; no wait can pass on the previous view's text.
    const Step steps[] = {
        {VK_LEFT, "Down", "Left from the first view selects the last"},
        {VK_LEFT, "Up", "Left again: view 2"},
        {VK_RIGHT, "Down", "Right: view 3"},
        {VK_RIGHT, "Up", "Right from the last view selects the first"},
        {VK_RIGHT, "Down", "Right: view 1"},
    };
    for (const Step& s : steps) {
        bix.key(s.key);
        c.note(s.what);
        caption(c, bix, IDC_DIRECTION, s.caption);
    }
    bix.key('S');
    caption(c, bix, IDC_START_STOP, "Stop");
    bix.closeAndWait();
}

// "#32768" is the window class of Windows menus. The process check leaves out menus of other
// programs; null means that no menu is visible.
HWND findMenu(DWORD pid) {
    const auto menus =
        topLevelWindows([&](HWND w) { return processOf(w) == pid && className(w) == "#32768" && IsWindowVisible(w); });
    return menus.empty() ? nullptr : menus.front();
}

void menuKeys(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    DWORD pid = 0;
    GetWindowThreadProcessId(bix.mainWindow(), &pid);
    bix.key('M');
    waitFor(c, "M opens the context menu", [&] { return findMenu(pid) != nullptr; });
    bix.post(WM_CANCELMODE);
    // The first menu must be gone before the right click, or the next wait would find it and pass
    // without a new one.
    waitFor(c, "the menu closes", [&] { return findMenu(pid) == nullptr; });
    bix.post(WM_RBUTTONUP, 0, MAKELPARAM(20, 80));
    waitFor(c, "a right click opens it too", [&] { return findMenu(pid) != nullptr; });
    bix.post(WM_CANCELMODE);
    waitFor(c, "the menu closes", [&] { return findMenu(pid) == nullptr; });
    // Q is the left click on the display: it opens the Quick Set popup, which Escape's Cancel closes
    // without a choice, and the keys reach the timer again.
    bix.key('Q');
    HWND popup = waitForPopup(c, bix);
    if (popup == nullptr) return;
    PostMessageA(popup, WM_COMMAND, IDCANCEL, 0);
    waitFor(c, "the popup closes", [&] { return !IsWindow(popup); });
    bix.key('S');
    caption(c, bix, IDC_START_STOP, "Stop");
    bix.closeAndWait();
}

}  // namespace

const Scenario kKeyScenarios[] = {
    {"keys_start_stop", startStopKeys},
    {"keys_space", spaceKey},
    {"keys_reset_reverse", resetAndReverseKeys},
    {"keys_ctrl", ctrlKeys},
    {"keys_arrows", arrowKeys},
    {"keys_menu", menuKeys},
};
// Built during static initialisation, from the array above it. Being const, the name is local to
// this source file, so other scenario files can use it as well.
const ScenarioTable registered{kKeyScenarios};

}  // namespace bix::blackbox
