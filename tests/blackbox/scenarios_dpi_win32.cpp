// Scenarios of the display scale: the window laid out at the screen's dpi (run by dpi_scale.sh in a
// prefix of its own at 144 and 192 dpi), and a WM_DPICHANGED sent from outside at 96 dpi.
#include <cstdlib>
#include <string>

#include "display/geometry.h"
#include "platform/pixel_scale.h"
#include "resources/ids.h"
#include "tests/blackbox/options_session_win32.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace bix::blackbox {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kButtonIds[] = {IDC_START_STOP, IDC_RESET, IDC_DIRECTION, IDC_OPTIONS, IDC_ABOUT};
constexpr int kBoxIds[] = {IDC_DAYS, IDC_HOURS, IDC_MINUTES, IDC_SECONDS};
constexpr int kDialogButtonFrame = 7;

// The buttons' places at 96 dpi: x, y, width, height.
struct Place {
    int id;
    int x, y, width, height;
};
constexpr Place kButtonPlaces[] = {
    {IDC_START_STOP, 4, 4, 70, 25}, {IDC_RESET, 76, 4, 70, 25},   {IDC_DIRECTION, 173, 4, 65, 25},
    {IDC_OPTIONS, 243, 4, 65, 25},  {IDC_ABOUT, 313, 4, 65, 25},
};

RECT rectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// A child's rectangle in its parent's client coordinates.
RECT childPlace(HWND parent, int id) {
    RECT r = rectOf(GetDlgItem(parent, id));
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool insideScreen(const RECT& r) {
    return r.left >= 0 && r.top >= 0 && r.right <= GetSystemMetrics(SM_CXSCREEN) &&
           r.bottom <= GetSystemMetrics(SM_CYSCREEN);
}

bool dark(uint32_t rgb) { return ((rgb >> 16) & 0xFF) < 0x60 && ((rgb >> 8) & 0xFF) < 0x60 && (rgb & 0xFF) < 0x60; }
bool white(uint32_t rgb) { return ((rgb >> 16) & 0xFF) > 0xC0 && ((rgb >> 8) & 0xFF) > 0xC0 && (rgb & 0xFF) > 0xC0; }
bool closeTo(uint32_t rgb, uint32_t want) {
    auto d = [&](int shift) { return std::abs(static_cast<int>((rgb >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)); };
    return d(16) < 40 && d(8) < 40 && d(0) < 40;
}

// A control's text lies whole inside it: its dark pixels, away from the frame, leave background on
// every side, and are not tiny.
// frame: the border and 3-D edge (and a dialog button's focus mark), which do not grow with the dpi.
void textNotClipped(Checks& c, const ProgramFolder& f, HWND parent, int id, const std::string& name, int frame = 3) {
    HWND control = GetDlgItem(parent, id);
    const RECT r = rectOf(control);
    const Screenshot shot = captureScreen(r, f.path());
    const RECT inner{frame, frame, shot.width - frame, shot.height - frame};
    const RECT ink = inkBounds(shot, inner, dark);
    const bool some = ink.right > ink.left;
    // A row of background above and below; sideways the text may reach the edge (the 65-pixel Options
    // button is that tight at 96 dpi already).
    c.expect(some && ink.left >= inner.left && ink.top > inner.top && ink.right <= inner.right && ink.bottom < inner.bottom,
             name + ": its text " + rectText(ink) + " lies inside " + rectText(inner) + ", nothing cut");
    c.expect(some && (ink.bottom - ink.top) * 6 >= shot.height, name + ": the text is " +
                                                                     std::to_string(ink.bottom - ink.top) +
                                                                     " pixels tall in a control of " +
                                                                     std::to_string(shot.height));
}

// Row y of the client area shows the control strip's face colour (not the display's black) at both
// edges, left and right of the controls.
bool stripRow(const Screenshot& client, int y) {
    return !closeTo(client.at(1, y), kBlack) && !closeTo(client.at(client.width - 3, y), kBlack);
}

// The strip is strip pixels high, every row of it in face colour; the display starts black below it.
void stripHeight(Checks& c, const ProgramFolder& f, HWND main, int strip) {
    Screenshot client;
    waitFor(c, "the display painted below a strip of " + std::to_string(strip) + " pixels", [&] {
        client = captureScreen(clientOnScreen(main), f.path());
        if (client.height <= strip + 4) return false;
        for (int y = 0; y < strip; ++y) {
            if (!stripRow(client, y)) return false;
        }
        return closeTo(client.at(1, strip), kBlack) && closeTo(client.at(client.width - 3, strip + 3), kBlack);
    });
}

void controlsAtScale(Checks& c, HWND main, uint32_t dpi) {
    for (const Place& p : kButtonPlaces) {
        const RECT got = childPlace(main, p.id);
        c.equal(got.left, scalePixels(p.x, dpi), "button " + std::to_string(p.id) + " x");
        c.equal(got.top, scalePixels(p.y, dpi), "button " + std::to_string(p.id) + " y");
        c.equal(got.right - got.left, scalePixels(p.width, dpi), "button " + std::to_string(p.id) + " width");
        c.equal(got.bottom - got.top, scalePixels(p.height, dpi), "button " + std::to_string(p.id) + " height");
    }
    for (int id : kBoxIds) {
        const RECT got = childPlace(main, id);
        c.equal(got.top, scalePixels(31, dpi), "box " + std::to_string(id) + " y");
        c.equal(got.bottom - got.top, scalePixels(22, dpi), "box " + std::to_string(id) + " height");
    }
}

void textsNotClipped(Checks& c, const ProgramFolder& f, HWND main) {
    for (int id : kButtonIds) textNotClipped(c, f, main, id, "button " + std::to_string(id));
    for (int id : kBoxIds) textNotClipped(c, f, main, id, "box " + std::to_string(id));
}

// The digits fill the display as the digit-height rules ask at this dpi: the glyphs' height is about
// two thirds of the font's cell (Arial's figures), so at every dpi the same share of the display.
void digitsFill(Checks& c, const ProgramFolder& f, HWND main, const LiveSettings& live, int strip, uint32_t dpi) {
    SettingsBlock block{};
    if (!c.expect(live.read(block), "the settings read from the program")) return;
    const TimerView& v = block.views[0];
    RECT client{};
    GetClientRect(main, &client);
    const int width = client.right;
    const int height = client.bottom - strip;
    const uint32_t cell = digitHeight({v.textSizeMode, v.fontSize, v.timeTextWidth, 0, width, height, dpi});
    RECT area = clientOnScreen(main);
    area.top += strip;
    Screenshot shot;
    RECT ink{};
    waitFor(c, "the digits drawn", [&] {
        shot = captureScreen(area, f.path());
        ink = inkBounds(shot, RECT{0, 0, shot.width, shot.height}, white);
        return ink.bottom > ink.top;
    });
    const int glyphs = ink.bottom - ink.top;
    c.note("display " + std::to_string(width) + " x " + std::to_string(height) + ", font cell " + std::to_string(cell) +
           ", digits " + std::to_string(glyphs) + " pixels tall (" +
           std::to_string(height > 0 ? 100 * glyphs / height : 0) + "% of the display)");
    c.expect(glyphs * 100 >= static_cast<int>(cell) * 55 && glyphs * 100 <= static_cast<int>(cell) * 75,
             "the digits are about two thirds of the font cell the rules give");
    const int middle = (ink.top + ink.bottom) / 2;
    c.expect(std::abs(middle - height / 2) <= scalePixels(4, dpi) + static_cast<int>(cell) / 8,
             "the digits are centred on the display");
}

SettingsBlock dpiSettings(const std::string& marker) {
    SettingsBlock b = markedSettings(marker);
    b.views[0].textColour = 0xFFFFFF;
    b.views[0].backColour = 0x000000;
    return b;
}

bool bringUp(Checks& c, BixProcess& bix, uint32_t dpi) {
    if (!bix.waitForStartUp()) return false;
    bix.command(CMD_SIZE_MEDIUM);
    const SIZE want{scalePixels(480, dpi), scalePixels(320, dpi)};
    if (!waitFor(c, "Size Medium: " + std::to_string(want.cx) + " x " + std::to_string(want.cy), [&] {
            const SIZE s = bix.windowSize();
            return s.cx == want.cx && s.cy == want.cy;
        })) {
        return false;
    }
    // Under Wine another program's SetWindowPos on this window is mapped as if the window were at 96 dpi
    // (the 30 pixels asked at 144 dpi become 20): only the corner is asked for here.
    SetWindowPos(bix.mainWindow(), HWND_TOPMOST, scalePixels(20, dpi), scalePixels(20, dpi), 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
    putPointer({GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2});
    const bool placed = waitFor(c, "window near the screen's corner", [&] {
        const RECT r = bix.windowRect();
        return r.left > 0 && r.left <= scalePixels(20, dpi) && r.top > 0 && r.top <= scalePixels(20, dpi);
    });
    c.note("the window is at " + rectText(bix.windowRect()));
    return placed;
}

// A dialog lies inside the screen; its picture is saved once two captures in a row agree (painted).
void dialogInside(Checks& c, const ProgramFolder& f, HWND dialog, const std::string& name) {
    const RECT r = rectOf(dialog);
    c.expect(insideScreen(r), name + " " + rectText(r) + " inside the screen");
    Screenshot shot;
    const bool painted = waitFor(c, name + " painted", [&] {
        Screenshot next = captureScreen(rectOf(dialog), f.path());
        const bool same = next.width > 0 && next.pixels == shot.pixels;
        shot = std::move(next);
        return same;
    });
    if (painted && shot.saveBmp(f.file(name + ".bmp"))) c.note("screenshot " + f.file(name + ".bmp"));
}

// The Timer page's colour swatches, painted in pixels, keep their places among the page's controls: the
// back colour's (black) beside its Change button and above the Text Size box.
void swatchesInPlace(Checks& c, const ProgramFolder& f, HWND sheet) {
    HWND change = pageControl(sheet, IDC_TIMER_BACK_COLOUR);
    HWND size = pageControl(sheet, IDC_TIMER_TEXT_SIZE);
    if (!c.expect(change != nullptr && size != nullptr, "the Timer page shown")) return;
    HWND page = GetParent(change);
    auto inPage = [&](HWND control) {
        RECT r = rectOf(control);
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    const RECT button = inPage(change);
    const RECT box = inPage(size);
    const Screenshot shot = captureScreen(clientOnScreen(page), f.path());
    // Right of the font's name, left of the buttons, above the box: only the swatch is black there (a
    // swatch reaching into the box is cut there and shows as ending at its top).
    const RECT columns{(box.left + box.right) / 2, 0, box.right - 4, box.top};
    const RECT swatch = inkBounds(shot, columns, [](uint32_t p) { return closeTo(p, kBlack); });
    const int middle = (swatch.top + swatch.bottom) / 2;
    c.expect(swatch.bottom > swatch.top && middle >= button.top && middle <= button.bottom,
             "the back colour's swatch " + rectText(swatch) + " beside its Change button " + rectText(button));
    // At 96 dpi the swatch keeps its pixels (which Wine's font puts a little over the box).
    if (screenDpi() != kBaseDpi) {
        c.expect(swatch.bottom < box.top - 1, "and clear of the Text Size box at " + std::to_string(box.top));
    }
}

// The first start's question, laid out at the screen's dpi: centred, inside the screen, its texts whole.
void firstStartQuestion(Checks& c, const ProgramFolder& f) {
    BixProcess bix(c, f, "");
    HWND question = bix.waitForPrompt();
    if (!c.expect(question != nullptr, "the first start asks its question")) return;
    dialogInside(c, f, question, "question");
    // The message's last line lies wholly inside its box: its font keeps to the template's proportions.
    HWND message = GetDlgItem(question, IDC_PROMPT_MESSAGE);
    const auto length = static_cast<WPARAM>(SendMessageA(message, WM_GETTEXTLENGTH, 0, 0));
    const auto lines = static_cast<int>(SendMessageA(message, EM_GETLINECOUNT, 0, 0));
    const int firstTop = HIWORD(SendMessageA(message, EM_POSFROMCHAR, 0, 0));
    const int lastTop = HIWORD(SendMessageA(message, EM_POSFROMCHAR, length - 1, 0));
    RECT box{};
    GetClientRect(message, &box);
    const int lineHeight = lines > 1 ? (lastTop - firstTop) / (lines - 1) : 0;
    c.expect(length > 0 && lines > 1 && lastTop + lineHeight <= box.bottom,
             "the whole message can be read: " + std::to_string(lines) + " lines of " + std::to_string(lineHeight) +
                 " pixels in a box " + std::to_string(box.bottom) + " high");
    textNotClipped(c, f, question, IDOK, "the question's upper button", kDialogButtonFrame);
    textNotClipped(c, f, question, IDCANCEL, "the question's lower button", kDialogButtonFrame);
    press(question, IDCANCEL);
    if (!bix.waitForMainWindow()) return;
    // With no placement saved the window opens at its default size, scaled.
    const uint32_t dpi = screenDpi();
    const SIZE size = bix.windowSize();
    c.equal(size.cx, scalePixels(155, dpi), "the first window's width");
    c.equal(size.cy, scalePixels(120, dpi), "the first window's height");
    bix.closeAndWait();
}

void windowAtScreenDpi(Checks& c, const ProgramFolder& f) {
    const uint32_t dpi = screenDpi();
    const int strip = scalePixels(60, dpi);
    c.note("the screen: " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " x " +
           std::to_string(GetSystemMetrics(SM_CYSCREEN)) + " at " + std::to_string(dpi) + " dpi");
    firstStartQuestion(c, f);

    const std::string marker = "dpi-scale-window-marker";
    SettingsBlock b = dpiSettings(marker);
    b.chessStartMode = 0;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bringUp(c, bix, dpi)) return;
    HWND main = bix.mainWindow();
    LiveSettings live(main, marker);
    if (!c.expect(live.found(), "the settings block found in the running program")) return;
    controlsAtScale(c, main, dpi);
    stripHeight(c, f, main, strip);
    textsNotClipped(c, f, main);
    digitsFill(c, f, main, live, strip, dpi);
    saveWindowPicture(c, f, main, "window.bmp");

    // Size Large and Small keep their 96-dpi meaning.
    bix.command(CMD_SIZE_LARGE);
    waitFor(c, "Size Large at this dpi", [&] { return bix.windowSize().cx == scalePixels(800, dpi); });
    c.equal(bix.windowSize().cy, scalePixels(600, dpi), "Size Large's height");
    digitsFill(c, f, main, live, strip, dpi);
    saveWindowPicture(c, f, main, "window_large.bmp");
    bix.command(CMD_SIZE_MEDIUM);
    waitFor(c, "back to Size Medium", [&] { return bix.windowSize().cx == scalePixels(480, dpi); });

    // The About box: inside the screen, its info box where the template's units put the rest.
    bix.command(IDC_ABOUT);
    HWND about = waitForDialog(c, main, "About Bix");
    if (about != nullptr) {
        dialogInside(c, f, about, "about");
        const RECT info = childPlace(about, IDC_ABOUT_INFO);
        const RECT view = childPlace(about, IDC_ABOUT_VIEW);
        const RECT close = childPlace(about, IDOK);
        // At 96 dpi the info box keeps its pixels (which Wine's font puts a little over the list).
        if (dpi != kBaseDpi) {
            c.expect(info.bottom <= view.top, "the About box's info " + rectText(info) + " ends above the view list " + rectText(view));
            c.expect(info.right <= close.right + scalePixels(2, dpi) && info.right >= close.right - scalePixels(10, dpi),
                     "and is as wide as the row of the list and the buttons");
        }
        pressButton(about, IDOK);
        waitForNoDialog(c, main, "About Bix");
    }

    // The options sheet, from its templates, inside the screen.
    HWND sheet = openSheet(c, bix);
    if (sheet != nullptr) {
        dialogInside(c, f, sheet, "options");
        swatchesInPlace(c, f, sheet);
        pressSheet(sheet, IDCANCEL);
        waitGone(c, "the sheet closed", sheet);
    }

    // The Quick Set popup, 50 pixels (scaled) up and left of the pointer.
    const POINT pointer = putPointer({GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2});
    bix.post(WM_LBUTTONUP, 0, MAKELPARAM(scalePixels(100, dpi), scalePixels(120, dpi)));
    HWND popup = waitForPopup(c, bix);
    if (popup != nullptr) {
        Sleep(300);
        const RECT r = rectOf(popup);
        c.equal(r.left, pointer.x - scalePixels(50, dpi), "the popup's left, the scaled offset from the pointer");
        c.equal(r.top, pointer.y - scalePixels(50, dpi), "the popup's top");
        dialogInside(c, f, popup, "quick_set_popup");
        textNotClipped(c, f, popup, IDCANCEL, "the popup's Cancel", kDialogButtonFrame);
        press(popup, IDCANCEL);
        waitGone(c, "the popup closed", popup);
    }
    putPointer({GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2});

    // The chess clock: its dialog inside the screen, then the header band at this dpi, names readable.
    bix.command(CMD_CHESS_MODE);
    HWND chess = waitForDialog(c, main, "Chess Clock Options");
    if (chess == nullptr) return;
    dialogInside(c, f, chess, "chess_options");
    setItemText(chess, IDC_CHESS_LEFT_NAME, "Ann");
    setItemText(chess, IDC_CHESS_RIGHT_NAME, "Bob");
    pressButton(chess, IDOK);
    waitForNoDialog(c, main, "Chess Clock Options");
    RECT band = clientOnScreen(main);
    band.bottom = band.top + strip + 2;
    Screenshot header;
    waitFor(c, "the header band painted, " + std::to_string(strip) + " pixels high", [&] {
        header = captureScreen(band, f.path());
        return header.height == strip + 2 && closeTo(header.at(2, strip - 1), kWhite) && !closeTo(header.at(2, strip), kWhite);
    });
    // The band alone from here on: below it the display's black would pass for the text cells' colour.
    band.bottom = band.top + strip;
    header = captureScreen(band, f.path());
    const int third = header.width / 3;
    const int font = scalePixels(40, dpi);
    for (int part : {0, 2}) {
        const RECT area{part * third, 0, part == 2 ? header.width : third, strip};
        const RECT cell = inkBounds(header, area, [](uint32_t p) { return closeTo(p, kBlack); });
        const RECT glyphs = inkBounds(header, cell, [](uint32_t p) { return closeTo(p, kWhite); });
        const std::string name = part == 0 ? "the left name" : "the right name";
        c.expect(cell.bottom - cell.top >= font * 9 / 10 && cell.bottom - cell.top <= font * 11 / 10,
                 name + "'s text cell is " + std::to_string(cell.bottom - cell.top) + " pixels, the font's " +
                     std::to_string(font));
        c.expect(cell.left > area.left && cell.right < area.right, name + " lies whole inside its third");
        c.expect(glyphs.bottom - glyphs.top >= font / 2, name + "'s letters are " +
                                                             std::to_string(glyphs.bottom - glyphs.top) + " pixels tall");
    }
    c.expect(arrowDirection(header, kWhite, kBlack) != 0, "the turn arrow can be seen");
    saveWindowPicture(c, f, main, "chess.bmp");
    bix.closeAndWait();
}

// Moved to a screen of another dpi: the window takes the suggested rectangle and lays itself out at
// the new dpi; moved back, it is pixel for pixel what it was.
void dpiChangedMessage(Checks& c, const ProgramFolder& f) {
    const uint32_t dpi = screenDpi();
    const std::string marker = "dpi-changed-marker";
    f.writeSettings(dpiSettings(marker));
    BixProcess bix(c, f, "");
    if (!bringUp(c, bix, dpi)) return;
    HWND main = bix.mainWindow();
    LiveSettings live(main, marker);
    if (!c.expect(live.found(), "the settings block found in the running program")) return;
    stripHeight(c, f, main, scalePixels(60, dpi));
    const RECT before = bix.windowRect();
    const Screenshot original = captureScreen(clientOnScreen(main), f.path());

    // The suggested rectangle lives in the program's memory, as the system's own would.
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processOf(main));
    void* remote = process != nullptr ? VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT | MEM_RESERVE,
                                                      PAGE_READWRITE)
                                      : nullptr;
    if (!c.expect(remote != nullptr, "room for the suggested rectangle in the program")) return;
    auto send = [&](uint32_t newDpi, const RECT& suggested) {
        WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr);
        SendMessageA(main, WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi), reinterpret_cast<LPARAM>(remote));
    };

    const uint32_t moved = 2 * dpi;
    const RECT suggested{30, 40, 30 + 2 * (before.right - before.left), 40 + 2 * (before.bottom - before.top)};
    send(moved, suggested);
    const RECT now = bix.windowRect();
    c.expect(EqualRect(&now, &suggested) != FALSE, "the window took the suggested rectangle " + rectText(suggested) +
                                                       ": " + rectText(now));
    controlsAtScale(c, main, moved);
    stripHeight(c, f, main, scalePixels(60, moved));
    textsNotClipped(c, f, main);
    digitsFill(c, f, main, live, scalePixels(60, moved), moved);
    saveWindowPicture(c, f, main, "moved.bmp");

    // Size Medium now gives the medium size at the new dpi.
    bix.command(CMD_SIZE_MEDIUM);
    waitFor(c, "Size Medium at the new dpi", [&] { return bix.windowSize().cx == scalePixels(480, moved); });

    send(dpi, before);
    const RECT back = bix.windowRect();
    c.expect(EqualRect(&back, &before) != FALSE, "back at the first rectangle " + rectText(back));
    controlsAtScale(c, main, dpi);
    Screenshot again;
    waitFor(c, "moved back: the same pixels as before the move", [&] {
        again = captureScreen(clientOnScreen(main), f.path());
        return again.pixels == original.pixels;
    });
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    bix.closeAndWait();
}

}  // namespace

const Scenario kDpiScenarios[] = {
    {"dpi_scale_window", windowAtScreenDpi, Runs::ByScript},
    {"dpi_changed_message", dpiChangedMessage},
};
const ScenarioTable registered{kDpiScenarios};

}  // namespace bix::blackbox
