// Scenarios of things that must fit where they are shown, at the screen's dpi (dpi_scale.sh runs them
// again at 144 dpi): the About box's controls and its ways out, the time of a view inside its part of the
// display, a notice that grows with its text, and the Timer page's swatches and labels.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "display/geometry.h"
#include "platform/pixel_scale.h"
#include "resources/ids.h"
#include "tests/blackbox/options_session_win32.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

// White has equal channels, so it reads the same as a COLORREF (0x00BBGGRR) and as 0xRRGGBB; no
// byte swap is needed wherever it is stored.
constexpr uint32_t kWhiteRef = 0x00FFFFFF;

// GetWindowRect answers in screen coordinates; the null source window tells MapWindowPoints so,
// and the RECT is passed as its two corner points. The result includes the child's borders and
// counts from the parent's client origin, so it compares directly with GetClientRect and with a
// picture of that client area.
RECT placeIn(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// All three channels must be strictly above the limit: with 0x80, the pixel 0x818181 passes, while
// 0x808080 and pure red 0xFF0000 do not.
bool channelsAbove(uint32_t rgb, int least) {
    return static_cast<int>((rgb >> 16) & 0xFF) > least && static_cast<int>((rgb >> 8) & 0xFF) > least &&
           static_cast<int>(rgb & 0xFF) > least;
}
// This is not the opposite of channelsAbove: pure red 0xFF0000 is neither above 0x80 nor below
// 0xD0, so a saturated colour counts as neither light nor dark.
bool channelsBelow(uint32_t rgb, int most) {
    return static_cast<int>((rgb >> 16) & 0xFF) < most && static_cast<int>((rgb >> 8) & 0xFF) < most &&
           static_cast<int>(rgb & 0xFF) < most;
}

// A click of the left button at a point of the screen, as a user's.
void clickAt(POINT at) {
    // The two events below carry no movement flag, so the press lands wherever the pointer already
    // is; it has to be moved first.
    putPointer(at);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Down and up go in one call, so no other input can come between them. Being real input, the
    // click reaches whichever window lies on top at that point, which a message sent straight to a
    // button would not show.
    SendInput(2, in, sizeof(INPUT));
}

POINT middleOf(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// --- the About box ----------------------------------------------------------------------------------

constexpr const char* kAbout = "About Bix";

// Every visible control of the box lies inside its client area and overlaps no other.
void controlsApart(Checks& c, HWND box, const std::string& when) {
    RECT client{};
    GetClientRect(box, &client);
    // Only direct children count: a window nested in a control, such as the edit field of a combo
    // box, would overlap its owner by nature and fail the check below.
    const std::vector<HWND> controls = childWindows(box, [&](HWND w) { return GetParent(w) == box && IsWindowVisible(w); });
    // The lower bound keeps the loops from passing on an empty or half-built box.
    c.expect(controls.size() >= 7, when + ": " + std::to_string(controls.size()) + " controls");
    for (size_t i = 0; i < controls.size(); ++i) {
        const RECT a = placeIn(box, controls[i]);
        const std::string name = className(controls[i]) + " " + std::to_string(GetDlgCtrlID(controls[i])) + " " + rectText(a);
        c.expect(a.left >= 0 && a.top >= 0 && a.right <= client.right && a.bottom <= client.bottom,
                 when + ": " + name + " inside the box " + rectText(client));
        // Starting at i + 1 takes each pair once and never compares a control with itself; seven
        // controls make 21 pairs.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const RECT b = placeIn(box, controls[j]);
            RECT both{};
            // Shared edges are allowed, as right and bottom are exclusive: controls spanning 0 to
            // 10 and 10 to 20 have an empty intersection.
            c.expect(IntersectRect(&both, &a, &b) == FALSE,
                     when + ": " + name + " apart from " + className(controls[j]) + " " + rectText(b));
        }
    }
}

// Each caller tests the result for nullptr before it uses the box.
HWND openAbout(Checks& c, BixProcess& bix) {
    bix.command(CMD_ABOUT);
    return waitForDialog(c, bix.mainWindow(), kAbout);
}

void aboutFits(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow()) return;
    c.note("the screen at " + std::to_string(screenDpi()) + " dpi");
    HWND box = openAbout(c, bix);
    if (box == nullptr) return;
    c.expect((GetWindowLongA(box, GWL_STYLE) & WS_SYSMENU) != 0, "the box has a close box");
    // The layout is checked once in each view of the list, because choosing a view changes the
    // text in the info box.
    controlsApart(c, box, "Prog Dirs");
    // After the list is used, the row below the info box still takes its clicks.
    chooseInList(box, IDC_ABOUT_VIEW, 1);
    // The word Location tells the two views apart: here it must be gone, and on the way back it
    // must stand at the very start of the text. Waiting for the text keeps the layout check from
    // running on the old view.
    waitFor(c, "Diagnostics shown", [&] { return itemText(box, IDC_ABOUT_INFO).find("Location") == std::string::npos; });
    controlsApart(c, box, "Diagnostics");
    chooseInList(box, IDC_ABOUT_VIEW, 0);
    waitFor(c, "Prog Dirs shown", [&] { return itemText(box, IDC_ABOUT_INFO).find("Location") == 0; });
    saveWindowPicture(c, f, box, "about_after_list.bmp");
    HWND close = GetDlgItem(box, IDOK);
    RECT closeRect{};
    GetWindowRect(close, &closeRect);
    const POINT middle = middleOf(closeRect);
    // WindowFromPoint names the window that would receive a click there, so anything left lying
    // over the button after the list was used shows up here, even if the rectangles looked right.
    HWND under = WindowFromPoint(middle);
    c.expect(under == close, "the middle of Close is Close's (" + className(under) + " " +
                                 std::to_string(GetDlgCtrlID(under)) + " there)");
    HWND openDirs = GetDlgItem(box, IDC_ABOUT_OPEN_DIRS);
    RECT openRect{};
    GetWindowRect(openDirs, &openRect);
    c.expect(WindowFromPoint(middleOf(openRect)) == openDirs, "the middle of Open Dirs is its own");
    // A click on Close closes the box.
    clickAt(middle);
    waitForNoDialog(c, bix.mainWindow(), kAbout, 10000);
    // The pointer was left where Close had been; it is parked two pixels inside the bottom right
    // corner of the screen before the box opens again.
    putPointer({GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2});

    // Escape (the key, to the focused Close) and the close box close it too.
    box = openAbout(c, bix);
    if (box == nullptr) return;
    // Keyboard messages go to the focused control, not to the dialog around it, so the key is
    // posted to the button and the dialog's own keyboard handling has to turn it into a close.
    PostMessageA(GetDlgItem(box, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageA(GetDlgItem(box, IDOK), WM_KEYUP, VK_ESCAPE, 0);
    c.expect(waitForNoDialog(c, bix.mainWindow(), kAbout, 10000), "Escape closes the box");
    box = openAbout(c, bix);
    if (box == nullptr) return;
    // SC_CLOSE is the command that a click on the close box in the caption produces.
    PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
    c.expect(waitForNoDialog(c, bix.mainWindow(), kAbout, 10000), "the close box closes the box");
    // A third reopening shows that the close box, like Escape before it, left the program able to
    // show the box again.
    box = openAbout(c, bix);
    c.note("the box opens again after each way out");
    if (box != nullptr) pressButton(box, IDOK);
    waitForNoDialog(c, bix.mainWindow(), kAbout);
    bix.closeAndWait();
}

// --- the time inside its part of the display -----------------------------------------------------

constexpr const char* kDigitsMarker = "digits-fit-marker";

// One window size: the command that asks for it and the outer size expected at 96 dpi. At 144 dpi,
// medium's 480 x 320 is expected as 720 x 480.
struct SizeStep {
    const char* name;
    UINT command;
    LONG width, height;  // at 96 dpi
};
constexpr SizeStep kSizes[] = {
    {"small", CMD_SIZE_SMALL, 155, 120},
    {"medium", CMD_SIZE_MEDIUM, 480, 320},
    {"large", CMD_SIZE_LARGE, 800, 600},
};

// Leaves the window at the wanted size, on top and at the screen's corner, or returns false so
// that the caller stops. The size must match exactly, after scaling to the dpi.
bool resizeTo(Checks& c, BixProcess& bix, const SizeStep& size, uint32_t dpi) {
    bix.command(size.command);
    if (!waitFor(c, std::string("window ") + size.name, [&] {
            const SIZE s = bix.windowSize();
            return s.cx == scalePixels(size.width, dpi) && s.cy == scalePixels(size.height, dpi);
        })) {
        return false;
    }
    // Topmost keeps other windows out of the screen captures that follow, and the corner leaves
    // the large size the most room: 800 x 600 is 1200 x 900 at 144 dpi. SWP_NOSIZE keeps the size
    // just reached.
    SetWindowPos(bix.mainWindow(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return waitFor(c, "window at the screen's corner", [&] { return bix.windowRect().left == 0 && bix.windowRect().top == 0; });
}

// The time as the program draws a view that fits: the rule's height, centred in the rectangle, in the
// view's colours, drawn here with the same calls.
Screenshot drawnAsIs(const std::string& time, int height, const char* face, LONG w, LONG h, const RECT& where,
                     bool clip) {
    Screenshot out;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    // A negative height makes the bitmap top-down, so row 0 is the top one and the pixel at x, y
    // is number y * w + x, the order in which the pixels are copied out below.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // The pixel memory belongs to the bitmap, so it has to be copied before the bitmap is deleted.
    // At 32 bits per pixel the rows need no padding, and the whole picture is one run of w * h
    // values.
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // A positive height asks for the height of the whole character cell; a negative one, as for
    // the page's font further down, asks for the height of the characters without internal
    // leading.
    HFONT font = CreateFontA(height, 0, 0, 0, 0, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    // If any of these could not be made, nothing is drawn and the result is returned as it was
    // constructed; the clean-up below tests each one separately.
    if (dc != nullptr && bitmap != nullptr && bits != nullptr && font != nullptr) {
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        HGDIOBJ oldFont = SelectObject(dc, font);
        RECT all{0, 0, w, h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, RGB(0, 0, 0));
        SetTextColor(dc, RGB(255, 255, 255));
        // DrawText takes a rectangle it may write to, so it gets a copy and the caller's stays as
        // it was.
        RECT r = where;
        DrawTextA(dc, time.c_str(), static_cast<int>(time.size()), &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | (clip ? 0u : static_cast<UINT>(DT_NOCLIP)));
        // GDI may hold drawing calls back in a batch; without the flush, the pixels read directly
        // from memory could lack the text.
        GdiFlush();
        out.width = w, out.height = h;
        const auto* p = static_cast<const uint32_t*>(bits);
        out.pixels.assign(p, p + static_cast<size_t>(w) * static_cast<size_t>(h));
        // The top byte of a 32-bit BI_RGB pixel carries no colour; clearing it leaves plain
        // 0xRRGGBB values to compare.
        for (uint32_t& px : out.pixels) px &= 0xFFFFFF;
        // The old objects go back first, because a font or bitmap should not be deleted while it
        // is selected into a device context.
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
    }
    if (font != nullptr) DeleteObject(font);
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (dc != nullptr) DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return out;
}

// One look of the display. A fontSize of 0 leaves the size from the marked settings block alone,
// while textSizeMode is always written.
struct DigitsCase {
    const char* name;
    uint32_t fontSize;
    uint32_t textSizeMode;
    bool alarmOnScreen;  // the alarm text over the upper half, the time in the lower
};
constexpr DigitsCase kDigitsCases[] = {
    {"simple_look", 60, 1, false},  // the font size and mode Simple mode sets
    {"default_look", 0, 0, false},  // the default view: fits at every size
    {"text_on_screen", 0, 0, true},
};

void digitsCase(Checks& c, const ProgramFolder& f, const DigitsCase& k) {
    const uint32_t dpi = screenDpi();
    SettingsBlock b = markedSettings(kDigitsMarker);
    // The entry fields and setTimeMs must describe the same time: 2 minutes is 120000 ms, and the
    // alarm case's 2 seconds is 2000 ms, short enough to run out during the scenario.
    b.entryMinutes = k.alarmOnScreen ? 0 : 2;
    b.entrySeconds = k.alarmOnScreen ? 2 : 0;
    b.views[0].setTimeMs = k.alarmOnScreen ? 2000 : 120000;
    b.views[0].flashDisplay = 0;
    // White on black lets brightness alone tell ink from background, and drawnAsIs uses the same
    // two colours for its comparison picture.
    b.views[0].textColour = kWhiteRef;
    b.views[0].backColour = 0;
    if (k.fontSize != 0) b.views[0].fontSize = k.fontSize;
    b.views[0].textSizeMode = k.textSizeMode;
    if (k.alarmOnScreen) {
        b.views[0].alarmTextShow = kTextScreen;
        std::strcpy(b.views[0].alarmText, "Tea");
    }
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    // The marker written into the settings above is what identifies the block in the running
    // program; the later reads of state, text and settings all go through this object.
    LiveSettings live(bix.mainWindow(), kDigitsMarker);
    if (!c.expect(live.found(), "the settings block found in the running program")) return;
    putPointer({GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2});
    // The alarm text appears only once the timer has run out, so the sizes are tried after the
    // state has reached the range 1 to 9.
    if (k.alarmOnScreen) {
        bix.command(CMD_START_ALL);
        waitFor(c, "the alarm is up", [&] { return live.state(0) >= 1 && live.state(0) <= 9; }, 15000);
    }
    for (const SizeStep& size : kSizes) {
        if (!resizeTo(c, bix, size, dpi)) return;
        const std::string at = std::string(k.name) + " " + size.name;
        const RECT area = displayArea(bix.mainWindow(), scalePixels(60, dpi));
        const LONG w = area.right - area.left, h = area.bottom - area.top;
        // Halving twice gives the lower part exactly the upper one's height; with an odd height
        // the last row is left out, so 121 rows give 60 to 120.
        const RECT part = k.alarmOnScreen ? RECT{0, h / 2, w, h / 2 + (h / 2)} : RECT{0, 0, w, h};
        SettingsBlock now{};
        // The settings are read anew from the running program after each resize, so the height is
        // worked out from the values it holds at this size.
        if (!c.expect(live.read(now), at + ": the settings read")) return;
        const TimerView& v = now.views[0];
        const std::string time = live.timeText(0);
        const uint32_t rule = digitHeight({v.textSizeMode, v.fontSize, v.timeTextWidth, 0, w, h, dpi});
        Screenshot shot;
        RECT ink{};
        // The capture is repeated until it has the full width and some bright pixels in the part,
        // as the window may not have painted yet after the resize. Both shot and ink keep the last
        // attempt for the checks below.
        waitFor(c, at + ": the time drawn", [&] {
            shot = captureScreen(area, f.path());
            ink = inkBounds(shot, part, [](uint32_t p) { return channelsAbove(p, 0x80); });
            return shot.width == w && ink.right > ink.left;
        });
        c.note(at + ": \"" + time + "\" at height " + std::to_string(rule) + " in " + rectText(part) + ", ink " + rectText(ink));
        // The comparisons are strict, so ink that merely touches an edge of its part fails too.
        c.expect(ink.left > part.left && ink.right < part.right && ink.top > part.top && ink.bottom < part.bottom,
                 at + ": the time " + rectText(ink) + " lies inside its part " + rectText(part) + " with room on every side");
        // Where the rule's height fits, the pixels are those of the time drawn at it.
        const Screenshot asIs = drawnAsIs(time, static_cast<int>(rule), v.fontFace, w, h, part, true);
        // Drawn unclipped on the whole display, the time's ink shows whether it would reach past its part.
        const Screenshot unclipped = drawnAsIs(time, static_cast<int>(rule), v.fontFace, w, h, part, false);
        // The search covers the whole display, not only the part: text too tall for the lower half
        // would spill into the upper one, and a search of the part alone would miss that.
        const RECT asIsInk = inkBounds(unclipped, {0, 0, w, h}, [](uint32_t p) { return channelsAbove(p, 0x80); });
        const bool ruleFits = asIsInk.left > part.left && asIsInk.right < part.right && asIsInk.top >= part.top &&
                              asIsInk.bottom <= part.bottom;
        if (ruleFits) {
            // Only pixels of the part are compared, because in the alarm case the upper half holds
            // the alarm text, which the comparison picture lacks.
            size_t differ = 0;
            for (LONG y = part.top; y < part.bottom; ++y) {
                for (LONG x = part.left; x < part.right; ++x) if (shot.at(x, y) != asIs.at(x, y)) ++differ;
            }
            c.equal(static_cast<int>(differ), 0, at + ": the rule's height fits, and the time is drawn at it pixel for pixel");
        } else {
            // No exact picture is expected here; the check above, that the ink has room on every
            // side, is what holds for the smaller time.
            c.note(at + ": the rule's height would reach past the part " + rectText(asIsInk) + ": made smaller");
        }
        // The text before the first space is the case's name, so "simple_look small" gives
        // digits_simple_look_small.bmp.
        const std::string picture = "digits_" + at.substr(0, at.find(' ')) + "_" + size.name + ".bmp";
        shot.saveBmp(f.file(picture));
        c.note("screenshot " + f.file(picture));
    }
    if (k.alarmOnScreen) bix.command(CMD_STOP_ALL);
    bix.closeAndWait();
}

void digitsFitDisplay(Checks& c, const ProgramFolder& f) {
    // Each case writes its own settings and starts its own process, so one that returns early does
    // not keep the next from running.
    for (const DigitsCase& k : kDigitsCases) digitsCase(c, f, k);
}

// --- the notice grows with its text ------------------------------------------------------------------

struct NoticeLook {
    bool shown = false;
    bool scrollBar = false;
    bool wholeShown = false;  // the first line at the top, the last one inside the box
    bool inWorkArea = false;
    bool buttonsBelow = false;
    LONG height = 0;
    std::string note;
};

NoticeLook showNotice(Checks& c, const ProgramFolder& f, const std::string& message, const std::string& picture) {
    NoticeLook out;
    f.writeSettings(noticeSettings(message));
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return out;
    bix.key('S');
    HWND prompt = nullptr;
    waitFor(c, "the notice", [&] {
        const auto found = promptsOf(processOf(bix.mainWindow()));
        prompt = found.empty() ? nullptr : found.front();
        return prompt != nullptr;
    }, 30000);
    if (prompt == nullptr) return out;
    // The notice can be found before its text is set, and measuring it then would give the wrong
    // lines. The message need only be contained in the text.
    waitFor(c, "the notice holds its text", [&] { return itemText(prompt, IDC_PROMPT_MESSAGE).find(message) != std::string::npos; });
    HWND box = GetDlgItem(prompt, IDC_PROMPT_MESSAGE);
    out.shown = box != nullptr;
    out.scrollBar = (GetWindowLongA(box, GWL_STYLE) & WS_VSCROLL) != 0;
    const auto length = static_cast<WPARAM>(SendMessageA(box, WM_GETTEXTLENGTH, 0, 0));
    const auto lines = static_cast<int>(SendMessageA(box, EM_GETLINECOUNT, 0, 0));
    // The edit control answers with a position packed into two words, x low and y high, or -1 for
    // a character it cannot place. The last character has index length - 1.
    const LRESULT first = SendMessageA(box, EM_POSFROMCHAR, 0, 0);
    const LRESULT last = SendMessageA(box, EM_POSFROMCHAR, length - 1, 0);
    RECT client{};
    GetClientRect(box, &client);
    // The cast to short keeps the sign: a line scrolled off the top has a negative y, and 0xFFF0
    // must read as -16, not 65520.
    const int firstTop = static_cast<short>(HIWORD(first)), lastTop = static_cast<short>(HIWORD(last));
    // The height comes from the distance between the first and last line: tops at 1 and 27 with
    // three lines give 26 / 2 = 13. A single line gives no distance, so its height counts as 0.
    const int lineHeight = lines > 1 ? (lastTop - firstTop) / (lines - 1) : 0;
    out.wholeShown = SendMessageA(box, EM_GETFIRSTVISIBLELINE, 0, 0) == 0 && first != -1 && last != -1 &&
                     lastTop + lineHeight <= client.bottom;
    RECT outer{};
    GetWindowRect(prompt, &outer);
    out.height = outer.bottom - outer.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(prompt, MONITOR_DEFAULTTONEAREST), &monitor);
    // The work area leaves out the taskbar. Only top and bottom are compared, since growing with
    // the text is a matter of height.
    out.inWorkArea = outer.top >= monitor.rcWork.top && outer.bottom <= monitor.rcWork.bottom;
    const RECT messageBox = placeIn(prompt, box);
    const RECT upper = placeIn(prompt, GetDlgItem(prompt, IDOK));
    const RECT lower = placeIn(prompt, GetDlgItem(prompt, IDCANCEL));
    RECT dialogClient{};
    GetClientRect(prompt, &dialogClient);
    // The required order from top to bottom is message, OK, Cancel, end of the client area;
    // touching edges are allowed.
    out.buttonsBelow = upper.top >= messageBox.bottom && lower.top >= upper.bottom && lower.bottom <= dialogClient.bottom;
    out.note = std::to_string(lines) + " lines of " + std::to_string(lineHeight) + " pixels, box " + rectText(messageBox) +
               ", buttons " + rectText(upper) + " " + rectText(lower) + ", notice " + rectText(outer);
    saveWindowPicture(c, f, prompt, picture);
    if (out.scrollBar) {
        SendMessageA(box, WM_VSCROLL, SB_BOTTOM, 0);
        c.expect(SendMessageA(box, EM_GETFIRSTVISIBLELINE, 0, 0) > 0, "scrolled to the end, a later line shows");
    }
    pressButton(prompt, IDOK);
    waitFor(c, "the notice answered", [&] { return promptsOf(processOf(bix.mainWindow())).empty(); });
    bix.closeAndWait();
    return out;
}

// Repeats the 90-character sentence until the text is long enough, then cuts it to the exact
// length: 599 takes seven copies, 630 characters, less the last 31.
std::string wordsOf(size_t length) {
    const std::string words = "Remember to water the plants, feed the cat, lock the back door and switch off the lights. ";
    std::string text;
    while (text.size() < length) text += words;
    text.resize(length);
    return text;
}

std::string manyLines(int count) {
    std::string text;
    // The break goes between lines only, as one after the last would add an empty line to the
    // count. A multiline edit control needs the CR and LF pair to break a line.
    for (int i = 1; i <= count; ++i) text += "Line " + std::to_string(i) + (i < count ? "\r\n" : "");
    return text;
}

void noticeGrows(Checks& c, const ProgramFolder& f) {
    c.note("the screen at " + std::to_string(screenDpi()) + " dpi");
    struct Case {
        const char* name;
        std::string message;
        bool scrolls;
    };
    const Case cases[] = {
        {"short", "Tea time", false},
        {"reminder", "Take the bread out of the oven now and call Alice about the party on Sunday! "
                     "Then water the plants.\r\nView 2 has also ended", false},
        {"long", wordsOf(599), false},  // the longest alarm text
        {"many_lines", manyLines(60), true},
    };
    // Zero means not yet set. The first case fills it, so "short" has to stay ahead of "reminder"
    // in the table for the height comparison to mean anything.
    LONG shortHeight = 0;
    for (const Case& k : cases) {
        const NoticeLook n = showNotice(c, f, k.message, std::string("notice_") + k.name + ".bmp");
        if (!c.expect(n.shown, std::string(k.name) + ": the notice's message box")) return;
        c.note(std::string(k.name) + ": " + n.note);
        c.expect(n.inWorkArea, std::string(k.name) + ": the notice lies within the work area's height");
        c.expect(n.buttonsBelow, std::string(k.name) + ": the buttons below the message, inside the notice");
        if (k.scrolls) {
            c.expect(n.scrollBar, std::string(k.name) + ": taller than the screen allows, the message scrolls");
        } else {
            c.expect(!n.scrollBar, std::string(k.name) + ": no scroll bar");
            c.expect(n.wholeShown, std::string(k.name) + ": every line is shown at once");
        }
        if (shortHeight == 0) shortHeight = n.height;
        if (std::string(k.name) == "reminder") c.expect(n.height > shortHeight, "the reminder's notice is taller than the short one's");
    }
}

// --- the Timer page ------------------------------------------------------------------------------

void timerPageFits(Checks& c, const ProgramFolder& f) {
    const uint32_t dpi = screenDpi();
    SettingsBlock b = normalSettings();
    b.views[0].textColour = kWhiteRef;
    b.views[0].backColour = 0;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
    HWND change = pageControl(sheet, IDC_TIMER_TEXT_COLOUR);
    HWND size = pageControl(sheet, IDC_TIMER_TEXT_SIZE);
    HWND restart = pageControl(sheet, IDC_TIMER_AUTO_RESTART);
    if (!c.expect(change != nullptr && size != nullptr && restart != nullptr, "the Timer page shown")) return;
    // The controls' parent is the page inside the sheet. The rectangles below are relative to its
    // client area, which is also what gets captured, so they serve directly as picture
    // coordinates.
    HWND page = GetParent(change);
    Screenshot shot;
    const RECT button = placeIn(page, change);
    const RECT box = placeIn(page, size);
    // Between the middle of the Text Size box and the Change buttons, in the rows of the text colour's
    // Change: the white swatch, which its frame must show on the page.
    const RECT band{(box.left + box.right) / 2, button.top - scalePixels(4, dpi), button.left - 1,
                    button.bottom + scalePixels(4, dpi)};
    const RECT list = placeIn(page, restart);
    RECT frame{};
    // Painted once the swatch's row and the row of the auto restart list have ink.
    waitFor(c, "the Timer page painted", [&] {
        shot = captureScreen(clientOnScreen(page), f.path());
        frame = inkBounds(shot, band, [](uint32_t p) { return channelsBelow(p, 0xD0); });
        // This strip runs from the page's left edge to the list, on the list's rows, where the
        // label's dark text stands; it shows that the lower part of the page is painted too.
        const RECT row = inkBounds(shot, {0, list.top, list.left, list.bottom}, [](uint32_t p) { return channelsBelow(p, 0x60); });
        return shot.width > 0 && frame.right > frame.left && row.right > row.left;
    }, 5000);
    // One pixel is taken off each side so that the search for white starts within the frame line:
    // a frame from 10 to 60 is searched from 11 to 59.
    const RECT inside{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    const RECT white = inkBounds(shot, inside, [](uint32_t p) { return channelsAbove(p, 0xF0); });
    c.note("the text colour's swatch: frame " + rectText(frame) + ", white " + rectText(white) + " in " + rectText(band));
    // The smallest size accepted is 40 x 10 at 96 dpi, which is 60 x 15 at 144 dpi.
    c.expect(frame.bottom - frame.top >= scalePixels(10, dpi) && frame.right - frame.left >= scalePixels(40, dpi),
             "the white swatch has a frame that can be seen on the page");
    c.expect(white.right > white.left && white.left > frame.left && white.right < frame.right && white.top > frame.top &&
                 white.bottom < frame.bottom,
             "the white inside the frame");
    c.expect(frame.right < button.left, "the swatch clear of its Change button");
    // The back colour's swatch (black, its frame as well) ends above the Text Size box, frame and all.
    const RECT backButton = placeIn(page, pageControl(sheet, IDC_TIMER_BACK_COLOUR));
    // The band reaches two rows into the Text Size box on purpose: a swatch that runs down to the
    // box then has ink at or past box.top and fails, instead of being cut off unseen. Its right
    // edge comes from the text colour's Change button.
    const RECT backBand{(box.left + box.right) / 2, backButton.top - scalePixels(4, dpi), button.left - 1, box.top + 2};
    const RECT back = inkBounds(shot, backBand, [](uint32_t p) { return channelsBelow(p, 0x30); });
    c.note("the back colour's swatch " + rectText(back) + ", the Text Size box from " + std::to_string(box.top));
    c.expect(back.bottom > back.top && back.bottom < box.top, "the back colour's swatch ends above the Text Size box");

    // The label of the auto restart list: as wide as its text in the page's font, and clear of the list.
    const std::vector<HWND> labels = childWindows(page, [](HWND w) { return windowText(w) == "Auto Restart Timer"; });
    // Exactly one match is needed, because labels[0] is used without another test.
    if (c.expect(labels.size() == 1, "the label \"Auto Restart Timer\"")) {
        const RECT label = placeIn(page, labels[0]);
        // The screen's device context serves only for measuring. The font's 8 points become 8 *
        // dpi / 72 pixels, rounded: 11 at 96 dpi and 16 at 144 dpi.
        HDC dc = GetDC(nullptr);
        // The page's font: "MS Sans Serif" 8 at the screen's dpi, as the template asks.
        HFONT font = CreateFontA(-MulDiv(8, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        HGDIOBJ old = SelectObject(dc, font);
        SIZE extent{};
        // The 18 is the number of characters in the label's text and must change along with it.
        GetTextExtentPoint32A(dc, "Auto Restart Timer", 18, &extent);
        SelectObject(dc, old);
        DeleteObject(font);
        ReleaseDC(nullptr, dc);
        c.note("the label " + rectText(label) + ", its text " + std::to_string(extent.cx) + " wide, the list " + rectText(list));
        c.expect(label.right - label.left >= extent.cx, "the label holds its whole text");
        c.expect(label.right <= list.left, "the label ends before the list");
        const RECT labelInk = inkBounds(shot, label, [](uint32_t p) { return channelsBelow(p, 0x60); });
        // Nine tenths are enough, since the measured width includes the blank space beside the
        // letters and faint edge pixels do not count as ink: a text 90 wide needs 81.
        c.expect(labelInk.right - labelInk.left >= extent.cx * 9 / 10,
                 "the label's text " + rectText(labelInk) + " is drawn whole (page " + std::to_string(shot.width) + " x " +
                     std::to_string(shot.height) + ")");
    }
    saveWindowPicture(c, f, sheet, "timer_page.bmp");
    pressSheet(sheet, IDCANCEL);
    waitGone(c, "the sheet closed", sheet);
    bix.closeAndWait();
}

}  // namespace

const Scenario kFitScenarios[] = {
    {"about_controls_apart", aboutFits},
    {"digits_fit_display", digitsFitDisplay},
    {"notice_grows_with_text", noticeGrows},
    {"timer_page_swatches_labels", timerPageFits},
};
// Constructed during static initialisation, after the array above it in the same file. A const
// object at namespace scope has internal linkage, so the same name can be used in another scenario
// file.
const ScenarioTable registered{kFitScenarios};

}  // namespace bix::blackbox
