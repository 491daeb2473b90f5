// Scenarios of long texts: an alarm text in the notice, the same over the display and the chess
// players' names in the header, each checked to be readable whole at the window's sizes.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

// Runs the program with texts near the longest it takes and measures what it shows. Each scenario
// writes its settings before it starts the program, since the texts and colours under test come
// from there. The notice is measured by messages to its edit control; the display and the chess
// header are measured from the screen. For those, resize brings the window to a known size and
// place, captureScreen takes the pixels and boxOf reduces them to the extent of the ink, which has
// to lie inside its area with a margin.
constexpr uint32_t kBlack = 0x000000;
// View 0's colours in the chess scenario (the header band's): yellow text on dark blue.
constexpr uint32_t kYellowRef = 0x0000FFFF, kBlueRef = 0x00A00000;
// The same blue as kBlueRef in the pixels' byte order: a COLORREF keeps blue in its third byte
// (0x00A00000), a pixel compared by matches keeps it in the lowest (0x0000A0). Mixing the two
// orders up would search for red.
constexpr uint32_t kBlue = 0x0000A0;

// 76 characters: at every size the display's width holds less than the whole line.
constexpr const char* kReminder = "Take the bread out of the oven now and call Alice about the party on Sunday!";

// A size command with the outer window size it must lead to. The name goes into the check messages
// and the picture file names, so it has to differ between sizes.
struct Size {
    const char* name;
    UINT command;
    LONG width, height;
};
constexpr Size kSizes[] = {
    {"small", CMD_SIZE_SMALL, 155, 120},
    {"medium", CMD_SIZE_MEDIUM, 480, 320},
    {"large", CMD_SIZE_LARGE, 800, 600},
};

// Waits for the exact size before moving the window, and returns false as soon as either wait
// fails, so that no caller measures pixels at the wrong size.
bool resize(Checks& c, BixProcess& bix, const Size& size) {
    bix.command(size.command);
    if (!waitFor(c, std::string("window ") + size.name, [&] {
            const SIZE s = bix.windowSize();
            return s.cx == size.width && s.cy == size.height;
        })) {
        return false;
    }
    // The pictures come from the screen, so the window has to lie on it; from the corner even the
    // large size needs just 800 x 600. SWP_NOSIZE keeps the size waited for above.
    SetWindowPos(bix.mainWindow(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return waitFor(c, "window at the screen's corner", [&] { return bix.windowRect().left == 0 && bix.windowRect().top == 0; });
}

// Compares red, green and blue separately and ignores the top byte. The tolerance takes in
// smoothed edges: kBlue with 60 accepts blue from 100 to 220 with red and green up to 60, so
// yellow text never matches it.
bool matches(uint32_t p, uint32_t rgb, int tolerance) {
    for (int shift : {16, 8, 0}) {
        const int d = static_cast<int>((p >> shift) & 255) - static_cast<int>((rgb >> shift) & 255);
        if (std::abs(d) > tolerance) return false;
    }
    return true;
}

// The box around the pixels of r that match (or, with inverse, that do not match) a colour, and how
// many bands of rows separated by empty rows they make.
struct Box {
    // Start values that the first matching pixel replaces through min and max. All four edges are
    // inclusive, unlike a RECT's right and bottom.
    LONG left = LONG_MAX, top = LONG_MAX, right = -1, bottom = -1;
    int bands = 0;
    // Columns are counted from 0, so a right edge still at -1 means that no pixel was taken.
    bool empty() const { return right < 0; }
    std::string text() const {
        return "x " + std::to_string(left) + ".." + std::to_string(right) + ", y " + std::to_string(top) + ".." +
               std::to_string(bottom) + ", " + std::to_string(bands) + " band(s)";
    }
};

// Clips r to the picture first, so a rectangle higher or wider than the capture is allowed; the
// chess scenario relies on this for its fixed height of 60.
Box boxOf(const Screenshot& s, const RECT& r, uint32_t rgb, int tolerance, bool inverse) {
    Box b;
    bool previousRow = false;
    for (LONG y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, s.height); ++y) {
        bool row = false;
        for (LONG x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, s.width); ++x) {
            // Skips the pixels not asked for: without inverse those that differ from the colour,
            // with inverse those that match it.
            if (matches(s.at(x, y), rgb, tolerance) == inverse) continue;
            row = true;
            b.left = std::min(b.left, x), b.right = std::max(b.right, x);
            b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
        }
        // A band starts at an inked row that follows an empty one. Ink in rows 10 to 20 and 25 to
        // 35 makes 2 bands, which is how lines of text are counted.
        if (row && !previousRow) ++b.bands;
        previousRow = row;
    }
    return b;
}

// --- the notice ---------------------------------------------------------------------------------

struct NoticeBox {
    bool shown = false;
    bool scrollStyle = false;
    LONG windowWidth = 0, clientWidth = 0, clientHeight = 0;
    LRESULT lines = 0;
    LRESULT firstLineAfterScroll = 0;
    bool wheelScrolls = false;
    std::string text;
};

// Shows the notice for text, reads its message box and answers it.
NoticeBox notice(Checks& c, const ProgramFolder& f, const std::string& text, const std::string& picture, bool scrolls) {
    NoticeBox out;
    f.writeSettings(noticeSettings(text));
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return out;
    // Starts the view; its count of 2 seconds then ends and brings up the notice.
    bix.key('S');
    HWND prompt = nullptr;
    waitFor(c, "the notice", [&] {
        const auto found = promptsOf(processOf(bix.mainWindow()));
        // Keeps the handle of the latest poll outside the lambda, so the code after the wait tests
        // prompt itself instead of the wait's result.
        prompt = found.empty() ? nullptr : found.front();
        return prompt != nullptr;
    }, 30000);
    if (prompt == nullptr) return out;
    HWND box = GetDlgItem(prompt, IDC_PROMPT_MESSAGE);
    // The prompt window can be found before its text is in place. If this wait fails, the text is
    // still read below, so the caller's comparison shows what the box held.
    waitFor(c, "the notice holds its text", [&] { return itemText(prompt, IDC_PROMPT_MESSAGE) == text; });
    out.shown = box != nullptr;
    out.text = itemText(prompt, IDC_PROMPT_MESSAGE);
    out.scrollStyle = (GetWindowLongA(box, GWL_STYLE) & WS_VSCROLL) != 0;
    RECT window{}, client{};
    GetWindowRect(box, &window);
    GetClientRect(box, &client);
    out.windowWidth = window.right - window.left;
    // A client rectangle starts at 0,0, so its right and bottom are the width and height. A scroll
    // bar lies outside the client area and makes this smaller than windowWidth.
    out.clientWidth = client.right;
    out.clientHeight = client.bottom;
    out.lines = SendMessageA(box, EM_GETLINECOUNT, 0, 0);
    saveWindowPicture(c, f, prompt, picture);
    if (scrolls) {
        SendMessageA(box, WM_VSCROLL, SB_BOTTOM, 0);
        // The line number counts from 0, so anything above 0 means that the first line has moved
        // out of sight.
        out.firstLineAfterScroll = SendMessageA(box, EM_GETFIRSTVISIBLELINE, 0, 0);
        // Back to the first line, otherwise the wheel check below would already hold from the
        // scroll to the end.
        SendMessageA(box, WM_VSCROLL, SB_TOP, 0);
        // The wheel goes to the focused button, the upper one; the message is what it scrolls.
        const WPARAM down = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
        // A wheel message carries screen coordinates, and window comes from GetWindowRect, so 5
        // pixels in from its corner is a point over the message although the button receives it.
        PostMessageA(GetDlgItem(prompt, IDOK), WM_MOUSEWHEEL, down, MAKELPARAM(window.left + 5, window.top + 5));
        out.wheelScrolls = waitFor(c, "the wheel over the notice turns the message on",
                                   [&] { return SendMessageA(box, EM_GETFIRSTVISIBLELINE, 0, 0) > 0; }, 5000);
    }
    // Comes after the last reading: once the prompt is answered, box no longer names a usable
    // window.
    pressButton(prompt, IDOK);
    waitFor(c, "the notice answered", [&] { return promptsOf(processOf(bix.mainWindow())).empty(); });
    bix.closeAndWait();
    return out;
}

// Sixty short lines in 599 characters at most: taller than the notice may grow on any screen here.
std::string tallText() {
    std::string text;
    for (int i = 1; i <= 60; ++i) text += "Line " + std::to_string(i) + (i < 60 ? "\r\n" : "");
    return text;
}

void noticeLongText(Checks& c, const ProgramFolder& f) {
    // The notice grows with its text up to the work area's height; a text taller than that scrolls.
    const std::string text = tallText();
    const NoticeBox n = notice(c, f, text, "notice_long.bmp", true);
    if (!c.expect(n.shown, "the notice's message box")) return;
    c.equal(n.text, text, "the box holds the whole text of sixty lines");
    c.note("box " + std::to_string(n.windowWidth) + " wide, client " + std::to_string(n.clientWidth) + " x " +
           std::to_string(n.clientHeight) + ", " + std::to_string(n.lines) + " lines");
    c.expect(n.scrollStyle, "the box has a vertical scroll bar");
    c.expect(n.clientWidth < n.windowWidth, "the scroll bar is shown: it takes part of the box's width");
    c.expect(n.firstLineAfterScroll > 0, "scrolled to the end, the box shows a later line (" +
                                             std::to_string(n.firstLineAfterScroll) + ")");
    c.expect(n.wheelScrolls, "the mouse wheel scrolls the message");

    // A text that fits keeps the box as it was: no scroll bar, the whole width for the text.
    const NoticeBox s = notice(c, f, "Tea time", "notice_short.bmp", false);
    if (!c.expect(s.shown, "the short notice's message box")) return;
    c.expect(!s.scrollStyle, "a short text: no scroll bar");
    c.equal(s.clientWidth, s.windowWidth, "a short text: the text has the box's whole width");
    c.equal(s.windowWidth, n.windowWidth, "the same box width with and without the scroll bar");
}

// --- the alarm text over the display --------------------------------------------------------------

constexpr const char* kMarker = "texts-screen-marker";

// The alarm goes off in view v of lastViewIndex + 1 views; the others count on meanwhile.
SettingsBlock screenSettings(const char* text, uint32_t lastViewIndex, uint32_t v) {
    // The marker is what largeWithLiveSettings searches for to find this block in the running
    // program; without it the view's state could not be watched.
    SettingsBlock b = markedSettings(kMarker);
    // An index, not a count: 3 gives four views, 0 gives one.
    b.lastViewIndex = lastViewIndex;
    b.entryMinutes = 0;
    b.entrySeconds = 2;
    b.views[v].setTimeMs = 2000;
    b.views[v].flashDisplay = 0;
    b.views[v].alarmTextShow = kTextScreen;
    std::strcpy(b.views[v].alarmText, text);
    return b;
}

// View v's part of a display of w x h: the whole of it, or a quarter.
RECT viewArea(uint32_t lastViewIndex, uint32_t v, LONG w, LONG h) {
    // Any index above 0 divides the display into quarters. With w = 801 and h = 401, view 1 gets
    // column 1 and row 0, which is {400, 0, 801, 200}: the odd pixel goes to the right column and
    // the lower row.
    if (lastViewIndex == 0) return {0, 0, w, h};
    const LONG column = v % 2 == 0 ? 0 : 1, row = v / 2 == 0 ? 0 : 1;
    const LONG x = column * (w / 2), y = row * (h / 2);
    return {x, y, v % 2 == 0 ? w / 2 : w, v / 2 == 0 ? h / 2 : h};
}

void screenTextFits(Checks& c, const ProgramFolder& f, uint32_t lastViewIndex, uint32_t v) {
    f.writeSettings(screenSettings(kReminder, lastViewIndex, v));
    BixProcess bix(c, f, "");
    const LiveSettings live = largeWithLiveSettings(c, bix, kMarker);
    if (!live.found()) return;
    // Starts all views together, so in the four-view run the neighbours are drawing their times
    // while view v shows its text.
    bix.command(CMD_START_ALL);
    waitFor(c, "the view's alarm is up", [&] { return live.state(v) >= 1 && live.state(v) <= 9; }, 15000);
    for (const Size& size : kSizes) {
        if (!resize(c, bix, size)) return;
        // Read again after each resize, because the display's area changes with the window. The
        // capture starts at this area's corner, so the view rectangles below count from 0,0.
        const RECT area = displayArea(bix.mainWindow());
        const LONG w = area.right - area.left, h = area.bottom - area.top;
        const RECT view = viewArea(lastViewIndex, v, w, h);
        const RECT upper{view.left, view.top, view.right, view.top + (view.bottom - view.top) / 2};
        Screenshot shot;
        Box ink;
        waitFor(c, std::string("the alarm text drawn at ") + size.name, [&] {
            shot = captureScreen(area, f.path());
            // Ink is whatever is not nearly black: one channel above 40 is enough, so the text's
            // own colour need not be known.
            ink = boxOf(shot, upper, kBlack, 40, true);
            // Captures again until something is drawn. The lambda writes to shot and ink outside
            // it, so the checks and the saved picture use the same, last capture.
            return shot.width == w && !ink.empty();
        });
        c.note(std::string(size.name) + ": view " + std::to_string(upper.left) + ".." + std::to_string(upper.right - 1) +
               " x " + std::to_string(upper.top) + ".." + std::to_string(upper.bottom - 1) + ", text " + ink.text());
        // Leaves two clear pixels at each side, as text touching the edge may have been cut off
        // there. For a view spanning 240 to 479 the ink has to stay within 242 to 477.
        c.expect(ink.left >= upper.left + 2 && ink.right < upper.right - 2,
                 std::string(size.name) + ": the text reaches neither side of its view");
        c.expect(ink.top >= upper.top && ink.bottom < upper.bottom,
                 std::string(size.name) + ": the text stays in the upper half of its view");
        if (size.command == CMD_SIZE_LARGE) c.expect(ink.bands >= 2, "large: the text runs over lines");
        // The number of views is part of the name, so the one-view and four-view scenarios do not
        // use the same picture names.
        const std::string picture = "screen_text_" + std::to_string(lastViewIndex + 1) + "_views_" + size.name + ".bmp";
        shot.saveBmp(f.file(picture));
        c.note("screenshot " + f.file(picture));
    }
    bix.command(CMD_STOP_ALL);
    bix.closeAndWait();
}

void screenTextOneView(Checks& c, const ProgramFolder& f) { screenTextFits(c, f, 0, 0); }
// View 1: the selection mark stays in view 0's corner, apart from the text.
void screenTextFourViews(Checks& c, const ProgramFolder& f) { screenTextFits(c, f, 3, 1); }

// --- the chess header -----------------------------------------------------------------------------

void chessNamesFit(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    // Two strongly different colours, so that the cell behind a name can be told from its letters
    // and from the rest of the header by colour alone.
    b.views[0].textColour = kYellowRef;
    b.views[0].backColour = kBlueRef;
    std::strcpy(b.chessLeftName, "Maximilian-Lenz");  // 15 characters, the most the dialog takes
    std::strcpy(b.chessRightName, "Alexandersmiths");
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    if (!largeAtCorner(c, bix)) return;
    bix.command(CMD_CHESS_MODE);
    HWND dialog = waitForDialog(c, bix.mainWindow(), "Chess Clock Options");
    if (dialog == nullptr) return;
    // The names are already in the settings, so the dialog is confirmed unchanged.
    pressButton(dialog, IDOK);
    if (!waitForNoDialog(c, bix.mainWindow(), "Chess Clock Options")) return;
    for (const Size& size : kSizes) {
        if (!resize(c, bix, size)) return;
        const RECT area = headerArea(bix.mainWindow());
        // The division rounds down and the last third takes the rest: a header 155 wide gives t =
        // 51 and the columns 0 to 50, 51 to 101 and 102 to 154.
        const LONG w = area.right - area.left, t = w / 3;
        const RECT thirds[] = {{0, 0, t, 60}, {t, 0, 2 * t, 60}, {2 * t, 0, w, 60}};
        const char* names[] = {"left name", "arrow", "right name"};
        Screenshot shot;
        waitFor(c, std::string("the header drawn at ") + size.name, [&] {
            shot = captureScreen(area, f.path());
            if (shot.width != w) return false;
            // The header counts as drawn only when all three cells show their back colour; a
            // capture in the middle of painting is taken again.
            for (const RECT& third : thirds) {
                if (boxOf(shot, third, kBlue, 60, false).empty()) return false;
            }
            return true;
        });
        for (int i = 0; i < 3; ++i) {
            // The text cell (back colour) is the text's own extent: inside its third, nothing is cut off.
            const Box cell = boxOf(shot, thirds[i], kBlue, 60, false);
            c.note(std::string(size.name) + ": " + names[i] + " in " + std::to_string(thirds[i].left) + ".." +
                   std::to_string(thirds[i].right - 1) + ": " + cell.text());
            // At least one column on each side must be free of the back colour. In the third from
            // 51 to 101 the cell has to lie within 52 to 100; a cell that reaches the edge may
            // continue beyond it.
            c.expect(!cell.empty() && cell.left > thirds[i].left && cell.right < thirds[i].right - 1,
                     std::string(size.name) + ": the " + names[i] + " fits its third");
        }
        shot.saveBmp(f.file(std::string("chess_header_") + size.name + ".bmp"));
        c.note("screenshot " + f.file(std::string("chess_header_") + size.name + ".bmp"));
    }
    bix.closeAndWait();
}

}  // namespace

const Scenario kTextsScenarios[] = {
    {"notice_long_text_scrolls", noticeLongText},
    {"screen_text_fits_display", screenTextOneView},
    {"screen_text_fits_four_views", screenTextFourViews},
    {"chess_names_fit_header", chessNamesFit},
};
// Its constructor copies the table into the driver's list before main runs. Being const at
// namespace scope, the name is private to this file, so each scenario file can use it again.
const ScenarioTable registered{kTextsScenarios};

}  // namespace bix::blackbox
