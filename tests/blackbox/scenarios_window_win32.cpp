// Scenarios of the views, size, full-screen, on-top and translucency commands and of minimising with
// each tray mode.
#include <cctype>
#include <string>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"

namespace bix::blackbox {
namespace {

// Posts menu commands, system commands, keys and tray messages to a running Bix and judges the
// result from outside: captions, window rectangle, extended style, title and the saved
// dBixSet.dat. A scenario writes its settings first, starts the process, waits for it to come up,
// then acts and polls, because a posted message is handled at some later time. The saved file is
// read after closeAndWait, once the process has ended. The helper here polls the outer window
// size. The table at the end puts the scenarios on the driver's list during static initialisation.
bool size(Checks& c, BixProcess& bix, LONG width, LONG height) {
    return waitFor(c, "window " + std::to_string(width) + " x " + std::to_string(height), [&] {
        const SIZE s = bix.windowSize();
        return s.cx == width && s.cy == height;
    });
}

void viewsCommands(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    // A view with countDown 0 is expected to show "Down". View 0 keeps its default, because
    // waitForStartUp takes the caption "Up" as the sign that start-up is done.
    RecordInHand::put(b.views[1].countDown, 0);  // the direction caption tells views 0 and 2 (Up) from 1 and 3 (Down)
    RecordInHand::put(b.views[3].countDown, 0);
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    struct Step {
        UINT id;
        const char* caption;
        const char* what;
    };
    // The first four steps each flip the caption (Up at the start, then Down, Up, Down, Up), so a
    // caption left over from the step before cannot meet the wait. The last step goes from view 0
    // to view 2, which are both Up; the Left key below tells those two apart.
    const Step steps[] = {
        {CMD_VIEWS_DOUBLE, "Down", "Double selects view 1"},
        {CMD_VIEWS_TRIPLE, "Up", "Triple selects view 2"},
        {CMD_VIEWS_QUAD, "Down", "Quad selects view 3"},
        {CMD_VIEWS_SINGLE, "Up", "Single selects view 0"},
        {CMD_VIEWS_TRIPLE, "Up", "Triple again"},
    };
    for (const Step& s : steps) {
        bix.command(s.id);
        c.note(s.what);
        waitFor(c, std::string("caption ") + s.caption, [&] { return bix.text(IDC_DIRECTION) == s.caption; });
    }
    bix.key(VK_LEFT);
    waitFor(c, "Left now moves among three views (to view 1)", [&] { return bix.text(IDC_DIRECTION) == "Down"; });
    c.note("the menu's Exit");
    // Passing WM_COMMAND makes closeAndWait post CMD_EXIT, so this run ends by way of the menu
    // command.
    bix.closeAndWait(WM_COMMAND);
    const auto file = f.readFile("dBixSet.dat");
    // The settings block starts after 8 header bytes, so this reads file byte 136. The value is
    // the highest index of the three views, 2, although Left has just moved to view 1.
    c.equal(fileWord(file, 8 + 128), 2, "lastViewIndex after Triple");
}

void sizeCommands(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    // Neighbouring steps ask for different sizes, so a wait cannot be met by the size the step
    // before left behind.
    bix.command(CMD_SIZE_LARGE);
    size(c, bix, 800, 600);
    bix.command(CMD_SIZE_MEDIUM);
    size(c, bix, 480, 320);
    bix.command(CMD_SIZE_SMALL);
    size(c, bix, 155, 120);
    bix.command(CMD_SIZE_LARGE);
    size(c, bix, 800, 600);
    bix.post(WM_SYSCOMMAND, SYS_SMALL);
    c.note("system menu Small");
    size(c, bix, 155, 120);
    bix.post(WM_SYSCOMMAND, SYS_START_STOP);
    c.note("system menu Start");
    waitFor(c, "view started", [&] { return bix.text(IDC_START_STOP) == "Stop"; });
    // The same command id starts and stops the view. The wait for "Stop" comes first, so that the
    // wait for "Start" cannot be met by the caption from before the view ran.
    bix.post(WM_SYSCOMMAND, SYS_START_STOP);
    waitFor(c, "view stopped", [&] { return bix.text(IDC_START_STOP) == "Start"; });
    // The box is filled before Reset is posted, so Reset finds 9 in it. The file holds
    // milliseconds: 9 x 60 x 1000 = 540000, checked after the close.
    bix.setBox(IDC_MINUTES, 9);
    bix.post(WM_SYSCOMMAND, SYS_RESET);
    bix.command(CMD_SIZE_MEDIUM);
    size(c, bix, 480, 320);
    const RECT medium = bix.windowRect();
    bix.closeAndWait();
    c.equal(fileWord(f.readFile("dBixSet.dat"), viewOffset(0)), 540000, "system menu Reset took 9 minutes");

    c.note("the next start restores the saved placement");
    // No settings are written here: this start must read the file that the first run saved when it
    // closed. Writing them again would replace the placement under test.
    BixProcess again(c, f, "");
    if (!again.waitForMainWindow()) return;
    waitFor(c, "same place and size as at the close", [&] {
        const RECT r = again.windowRect();
        return r.left == medium.left && r.top == medium.top && r.right == medium.right && r.bottom == medium.bottom;
    });
    again.closeAndWait();
}

bool topMost(BixProcess& bix) { return (bix.extendedStyle() & WS_EX_TOPMOST) != 0; }

// The help page's table row that begins with title, its tags dropped and its white space one space each.
std::string helpRow(const ProgramFolder& f, const std::string& title) {
    const std::vector<uint8_t> bytes = f.readFile("ReadMe.htm");
    const std::string page(bytes.begin(), bytes.end());
    const size_t start = page.find("<tr><td>" + title);
    // A missing row gives an empty text, which fails the check for the phrase that must be there.
    // A row without an end tag gives npos for end, and the loop then stops at the page's size.
    if (start == std::string::npos) return {};
    const size_t end = page.find("</tr>", start);
    std::string text;
    bool inTag = false;
    for (size_t i = start; i < end && i < page.size(); ++i) {
        const char ch = page[i];
        if (ch == '<' || ch == '>') {
            inTag = ch == '<';
            // The space put in at the end of a tag keeps the texts of neighbouring cells apart:
            // "a</td><td>b" does not become "ab".
            if (!inTag) text += ' ';
            continue;
        }
        if (inTag) continue;
        const bool space = std::isspace(static_cast<unsigned char>(ch)) != 0;
        // A line break with indentation inside a sentence becomes one space, so a phrase is found
        // even where the page wraps it.
        if (!space || (!text.empty() && text.back() != ' ')) text += space ? ' ' : ch;
    }
    return text;
}

// The system itself keeps WS_EX_WINDOWEDGE on a window with a sizing frame, whatever is set.
LONG ownStyle(BixProcess& bix) { return bix.extendedStyle() & ~WS_EX_WINDOWEDGE; }

void fullScreen(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    bix.command(CMD_TOGGLE_FULL_SCREEN);
    waitFor(c, "full screen covers the screen with the frame outside", [&] {
        const RECT r = bix.windowRect();
        // The frame lies 7 pixels outside the screen at each side, and the caption is above the
        // top edge as well. On a 1920 x 1080 screen with a caption of 19 pixels that is left -7,
        // top -26, right 1927 and bottom 1087.
        return r.left == -7 && r.top == -(caption + 7) && r.right == cx + 7 && r.bottom == cy + 7;
    });
    const RECT r = bix.windowRect();
    c.note("window at " + std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) +
           "," + std::to_string(r.bottom));
    waitFor(c, "full screen is top-most", [&] { return topMost(bix); });
    c.expect(IsZoomed(bix.mainWindow()) != FALSE, "full screen is the maximised state");
    // The control strip stays, at the top of the screen above the display, and the help says so.
    HWND start = GetDlgItem(bix.mainWindow(), IDC_START_STOP);
    RECT button{};
    GetWindowRect(start, &button);
    c.expect(IsWindowVisible(start) != FALSE && button.top >= 0 && button.top < 60 && button.left >= 0,
             "the Start/Stop button at the top of the screen (" + std::to_string(button.left) + "," +
                 std::to_string(button.top) + ")");
    const std::string help = helpRow(f, "Window Size");
    c.note("help: " + help);
    c.expect(help.find("the display fills the screen") == std::string::npos,
             "the help does not say the display fills the screen");
    c.expect(help.find("the buttons and time boxes stay above the display") != std::string::npos,
             "the help says the buttons and time boxes stay");
    bix.command(CMD_TOGGLE_FULL_SCREEN);
    size(c, bix, 155, 120);
    waitFor(c, "on top as the setting says (off)", [&] { return !topMost(bix); });
    bix.closeAndWait();
}

// Two runs cover both directions. The first toggles the two options from their defaults and leaves
// them on, to see them saved; the second starts with both already set in the file.
void onTopAndTranslucency(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    f.writeSettings(b);
    {
        // The inner scope ends this process object before the next settings are written, so the
        // two runs do not share the folder at the same time.
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) return;
        c.expect(!topMost(bix), "not on top by default");
        c.equal(bix.extendedStyle() & WS_EX_LAYERED, 0, "not layered by default");
        bix.command(CMD_TOGGLE_ON_TOP);
        waitFor(c, "On Top makes the window top-most", [&] { return topMost(bix); });
        bix.command(CMD_TOGGLE_ON_TOP);
        waitFor(c, "On Top again: not top-most", [&] { return !topMost(bix); });
        bix.command(CMD_TOGGLE_TRANSPARENT);
        // Comparing the whole style, and not one bit, also shows that the top-most style from the
        // step before is gone.
        waitFor(c, "Transparent: the layered style alone", [&] { return ownStyle(bix) == WS_EX_LAYERED; });
        BYTE alpha = 0;
        DWORD flags = 0;
        COLORREF key = 0;
        if (GetLayeredWindowAttributes(bix.mainWindow(), &key, &alpha, &flags)) {
            c.equal(alpha, 65, "alpha of the default translucency");
            c.expect((flags & LWA_ALPHA) != 0, "alpha flag set");
        } else {
            c.note("the layered attributes cannot be read from another process here");
        }
        bix.command(CMD_TOGGLE_TRANSPARENT);
        waitFor(c, "Transparent again: no extended style", [&] { return ownStyle(bix) == 0; });
        // Both options are left on here, so the close has to save 1 for each.
        bix.command(CMD_TOGGLE_ON_TOP);
        bix.command(CMD_TOGGLE_TRANSPARENT);
        bix.sync();
        bix.closeAndWait();
        const auto file = f.readFile("dBixSet.dat");
        c.equal(fileWord(file, 8 + 4), 1, "onTop saved");
        c.equal(fileWord(file, 8 + 100), 1, "transparent saved");
    }
    b.onTop = 1;
    b.transparent = 1;
    // 200 differs from the default of 65, so the check below tells a value read from the file from
    // the default.
    b.transparencyAlpha = 200;
    f.writeSettings(b);
    {
        c.note("start with On Top and Transparent set");
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) return;
        waitFor(c, "top-most from the start", [&] { return topMost(bix); });
        waitFor(c, "layered from the start", [&] { return (bix.extendedStyle() & WS_EX_LAYERED) != 0; });
        BYTE alpha = 0;
        if (GetLayeredWindowAttributes(bix.mainWindow(), nullptr, &alpha, nullptr)) c.equal(alpha, 200, "alpha");
        bix.closeAndWait();
    }
}

// Accepts digits and colons, with at least one colon and four characters: "0:05" passes, while
// "Bix" is too short and "12345" has no colon. A sign or a blank fails it too.
bool looksLikeTime(const std::string& t) {
    if (t.size() < 4 || t.find(':') == std::string::npos) return false;
    for (char ch : t) {
        if (!std::isdigit(static_cast<unsigned char>(ch)) && ch != ':') return false;
    }
    return true;
}

// Runs one whole life of the program with the given tray mode: start, minimise, bring back, close.
// Mode 0 has to end up on the taskbar with a running title, the other modes hidden with a plain
// one.
void minimiseWithTrayMode(Checks& c, const ProgramFolder& f, uint32_t trayMode) {
    c.note("trayIconMode " + std::to_string(trayMode));
    SettingsBlock b = normalSettings();
    b.trayIconMode = trayMode;
    f.writeSettings(b);
    // The scenario sends no start command: with the argument "g" the view is expected to run by
    // itself.
    BixProcess bix(c, f, "g");
    if (!bix.waitForStartUp()) return;
    HWND w = bix.mainWindow();
    waitFor(c, "view running", [&] { return bix.text(IDC_START_STOP) == "Stop"; });
    c.equal(bix.title(), "Bix", "title while shown");
    if (trayMode == 2) {
        c.note("an icon for good: a click on it hides the window and a second one brings it back");
        // The mouse message goes in lParam, as the shell reports it for a tray icon, so the window
        // can be driven without a real click on the tray.
        bix.post(BIX_TRAY_MESSAGE, 0, WM_LBUTTONDOWN);
        waitFor(c, "hidden by the tray icon", [&] { return !IsWindowVisible(w); });
        bix.post(BIX_TRAY_MESSAGE, 0, WM_LBUTTONDOWN);
        waitFor(c, "shown by the tray icon", [&] { return IsWindowVisible(w) != FALSE; });
    }
    ShowWindow(w, SW_MINIMIZE);
    if (trayMode == 0) {
        // A window minimised to the taskbar still counts as visible, so the two tests together
        // tell it from one hidden in the tray.
        waitFor(c, "minimised to the taskbar", [&] { return IsIconic(w) && IsWindowVisible(w); });
        waitFor(c, "the title shows the running time", [&] { return looksLikeTime(bix.title()); });
        c.note("title: " + bix.title());
        ShowWindow(w, SW_RESTORE);
        waitFor(c, "restored: the title is Bix again", [&] { return !IsIconic(w) && bix.title() == "Bix"; });
    } else {
        waitFor(c, "hidden (in the tray)", [&] { return !IsWindowVisible(w); });
        Sleep(1200);  // two ticks: a hidden window's title is not a running clock
        c.equal(bix.title(), "Bix", "title while hidden");
        bix.post(BIX_TRAY_MESSAGE, 0, WM_MOUSEMOVE);
        bix.post(BIX_TRAY_MESSAGE, 0, WM_LBUTTONDOWN);
        waitFor(c, "the tray icon brings the window back", [&] { return IsWindowVisible(w) && !IsIconic(w); });
        waitFor(c, "title Bix", [&] { return bix.title() == "Bix"; });
    }
    c.expect(bix.responsive(), "main window answers");
    bix.closeAndWait();
}

void trayModes(Checks& c, const ProgramFolder& f) {
    for (uint32_t mode = 0; mode < 3; ++mode) minimiseWithTrayMode(c, f, mode);
}

void narrowWindow(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND w = bix.mainWindow();
    // After each size the window has to answer a message, which shows that its layout and painting
    // code copes with a client area too small for the controls.
    for (SIZE s : {SIZE{60, 45}, SIZE{1, 1}, SIZE{120, 70}}) {
        SetWindowPos(w, nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        c.expect(bix.responsive(), "answers at " + std::to_string(s.cx) + " x " + std::to_string(s.cy));
    }
    bix.key('S');
    waitFor(c, "S starts the view in a narrow window", [&] { return bix.text(IDC_START_STOP) == "Stop"; });
    ShowWindow(w, SW_MINIMIZE);
    waitFor(c, "minimised", [&] { return IsIconic(w) != FALSE; });
    Sleep(1200);  // ticks and paints with a negative display height
    c.expect(bix.responsive(), "answers while minimised");
    ShowWindow(w, SW_RESTORE);
    waitFor(c, "restored", [&] { return !IsIconic(w); });
    bix.command(CMD_TOGGLE_HIDE_BUTTONS);
    bix.command(CMD_VIEWS_QUAD);
    // sync recognises handled commands by a change of size, so the window is also resized before
    // the next check.
    bix.sync();
    c.expect(bix.responsive(), "answers with hidden buttons and four views");
    bix.closeAndWait();
}

}  // namespace

const Scenario kWindowScenarios[] = {
    {"views_commands", viewsCommands},
    {"size_commands", sizeCommands},
    {"full_screen", fullScreen},
    {"on_top_translucency", onTopAndTranslucency},
    {"tray_modes", trayModes},
    {"narrow_window", narrowWindow},
};
// The constructor copies the table's entries into the registry, which is a function's static and
// so exists whichever file is initialised first. A const at namespace scope has internal linkage,
// so another scenario file can use the same name.
const ScenarioTable registered{kWindowScenarios};

}  // namespace bix::blackbox
