// Scenarios of the windows on the screen: with the main window at each edge and corner of whatever
// screen the run has, every window the program opens lies wholly inside it (the options sheet, the
// chess, Work-Rest and About dialogs, the notice, the Quick Set popup), the size commands and the return
// from full screen keep the window inside, and a saved placement partly or wholly off the screen.
#include <string>

#include "core/text.h"
#include "resources/ids.h"
#include "tests/blackbox/options_session_win32.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

RECT screenRect() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

std::string describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

bool inside(const RECT& r, const RECT& area) {
    return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

bool expectOnScreen(Checks& c, HWND window, const std::string& what) {
    RECT r{};
    GetWindowRect(window, &r);
    return c.expect(inside(r, screenRect()), what + " inside the screen (" + describe(r) + ")");
}

// The places of the main window: touching each edge at its middle, each corner, and the centre.
struct Place {
    const char* name;
    int column;  // 0 left, 1 middle, 2 right
    int row;     // 0 top, 1 middle, 2 bottom
};
constexpr Place kPlaces[] = {
    {"top left", 0, 0},    {"top", 1, 0},    {"top right", 2, 0}, {"right", 2, 1},  {"bottom right", 2, 2},
    {"bottom", 1, 2},      {"bottom left", 0, 2}, {"left", 0, 1}, {"centre", 1, 1},
};

int along(int part, int room, int length) { return part == 0 ? 0 : part == 1 ? (room - length) / 2 : room - length; }

bool moveMainWindow(Checks& c, BixProcess& bix, const Place& p) {
    const SIZE size = bix.windowSize();
    const RECT screen = screenRect();
    const int x = along(p.column, screen.right, size.cx);
    const int y = along(p.row, screen.bottom, size.cy);
    SetWindowPos(bix.mainWindow(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return waitFor(c, std::string("main window at the ") + p.name,
                   [&] { return bix.windowRect().left == x && bix.windowRect().top == y; });
}

// The display's point nearest the place's corner or edge, where a click opens the popup.
POINT clickPoint(HWND main, const Place& p) {
    const RECT area = displayArea(main);
    const int inset = 3;
    const int x = p.column == 0 ? area.left + inset : p.column == 2 ? area.right - 1 - inset : (area.left + area.right) / 2;
    const int y = p.row == 0 ? area.top + inset : p.row == 2 ? area.bottom - 1 - inset : (area.top + area.bottom) / 2;
    return {x, y};
}

void checkPopup(Checks& c, BixProcess& bix, const Place& p) {
    const POINT at = clickPoint(bix.mainWindow(), p);
    const POINT pointer = putPointer(at);
    POINT client = at;
    ScreenToClient(bix.mainWindow(), &client);
    bix.post(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    HWND popup = waitForPopup(c, bix);
    if (popup == nullptr) return;
    RECT r{};
    GetWindowRect(popup, &r);
    expectOnScreen(c, popup, "Quick Set popup");
    const RECT wanted{pointer.x - 50, pointer.y - 50, pointer.x - 50 + (r.right - r.left), pointer.y - 50 + (r.bottom - r.top)};
    if (inside(wanted, screenRect())) {
        c.equal(r.left, wanted.left, "popup 50 pixels left of the pointer");
        c.equal(r.top, wanted.top, "popup 50 pixels above the pointer");
    } else {
        // Moved as little as needed: it touches the edge it would cross.
        if (wanted.right > screenRect().right) c.equal(r.right, screenRect().right, "popup at the right edge");
        if (wanted.bottom > screenRect().bottom) c.equal(r.bottom, screenRect().bottom, "popup at the bottom edge");
        if (wanted.left < 0) c.equal(r.left, 0, "popup at the left edge");
        if (wanted.top < 0) c.equal(r.top, 0, "popup at the top edge");
    }
    press(popup, IDCANCEL);
    waitGone(c, "popup closed", popup);
}

void checkSheet(Checks& c, BixProcess& bix) {
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
    expectOnScreen(c, sheet, "options sheet");
    pressSheet(sheet, IDCANCEL);
    waitGone(c, "sheet closed", sheet);
}

void checkDialog(Checks& c, BixProcess& bix, UINT command, const char* title, int closeButton) {
    bix.command(command);
    HWND dialog = waitForDialog(c, bix.mainWindow(), title);
    if (dialog == nullptr) return;
    expectOnScreen(c, dialog, title);
    pressButton(dialog, closeButton);
    waitForNoDialog(c, bix.mainWindow(), title);
}

// A one-second count ends with the notice; its "OK" stops the view.
void checkNotice(Checks& c, BixProcess& bix) {
    for (int box : {IDC_DAYS, IDC_HOURS, IDC_MINUTES}) bix.setBox(box, 0);
    bix.setBox(IDC_SECONDS, 1);
    bix.command(CMD_RESET);
    bix.command(CMD_START_STOP);
    HWND notice = nullptr;
    waitFor(c, "notice shown", [&] {
        const auto shown = promptsOf(processOf(bix.mainWindow()));
        notice = shown.empty() ? nullptr : shown.front();
        return notice != nullptr;
    });
    if (notice == nullptr) {
        c.note("Start/Stop reads " + bix.text(IDC_START_STOP));
        return;
    }
    expectOnScreen(c, notice, "notice");
    press(notice, IDOK);
    waitGone(c, "notice answered with OK", notice);
    waitFor(c, "view stopped", [&] { return bix.text(IDC_START_STOP) == "Start"; });
}

void windowsOnScreen(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    copyText(b.views[0].alarmText, "On the screen");
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const RECT screen = screenRect();
    c.note("screen " + std::to_string(screen.right) + " x " + std::to_string(screen.bottom));
    for (const Place& p : kPlaces) {
        c.note(std::string("-- main window at the ") + p.name);
        if (!moveMainWindow(c, bix, p)) continue;
        checkPopup(c, bix, p);
        checkSheet(c, bix);
        checkDialog(c, bix, CMD_ABOUT, "About Bix", IDOK);
        checkDialog(c, bix, CMD_CHESS_MODE, "Chess Clock Options", IDCANCEL);
        checkDialog(c, bix, CMD_WORK_REST_MODE, "Work-Rest Options", IDCANCEL);
        checkNotice(c, bix);
        expectOnScreen(c, bix.mainWindow(), "main window");
    }
    bix.closeAndWait();
}

bool windowSize(Checks& c, BixProcess& bix, LONG width, LONG height) {
    return waitFor(c, "window " + std::to_string(width) + " x " + std::to_string(height), [&] {
        const SIZE s = bix.windowSize();
        return s.cx == width && s.cy == height;
    });
}

// Small at each place, then each size command: the window grows from its corner and is moved back
// inside as little as needed; full screen and back from a place partly off the screen.
void sizesOnScreen(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const RECT screen = screenRect();
    struct SizeStep {
        UINT command;
        LONG width, height;
        const char* name;
    };
    constexpr SizeStep kSizes[] = {
        {CMD_SIZE_LARGE, 800, 600, "Large"}, {CMD_SIZE_MEDIUM, 480, 320, "Medium"}, {CMD_SIZE_SMALL, 155, 120, "Small"}};
    for (const Place& p : kPlaces) {
        for (const SizeStep& s : kSizes) {
            bix.command(CMD_SIZE_SMALL);
            if (!windowSize(c, bix, 155, 120) || !moveMainWindow(c, bix, p)) continue;
            const RECT before = bix.windowRect();
            bix.command(s.command);
            // The least move: the corner stays where it was unless the size would cross the edge.
            const LONG left = before.left + s.width <= screen.right ? before.left : screen.right - s.width;
            const LONG top = before.top + s.height <= screen.bottom ? before.top : screen.bottom - s.height;
            const RECT wanted{left, top, left + s.width, top + s.height};
            const std::string what = std::string(s.name) + " from the " + p.name;
            waitFor(c, what + " at " + describe(wanted), [&] { return describe(bix.windowRect()) == describe(wanted); });
            const RECT r = bix.windowRect();
            c.expect(inside(r, screen), what + " inside (" + describe(r) + ")");
        }
    }

    c.note("full screen and back, from a place partly off the screen");
    bix.command(CMD_SIZE_MEDIUM);
    windowSize(c, bix, 480, 320);
    SetWindowPos(bix.mainWindow(), nullptr, screen.right - 100, screen.bottom - 80, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    waitFor(c, "window partly off the screen", [&] { return bix.windowRect().left == screen.right - 100; });
    bix.command(CMD_TOGGLE_FULL_SCREEN);
    waitFor(c, "full screen", [&] { return IsZoomed(bix.mainWindow()) != FALSE; });
    bix.command(CMD_TOGGLE_FULL_SCREEN);
    waitFor(c, "back from full screen", [&] { return IsZoomed(bix.mainWindow()) == FALSE; });
    waitFor(c, "back inside the screen", [&] { return inside(bix.windowRect(), screen); });
    const RECT back = bix.windowRect();
    c.expect(inside(back, screen), "back from full screen inside (" + describe(back) + ")");
    c.equal(back.right - back.left, 480, "the size kept");
    c.equal(back.left, screen.right - 480, "moved only as far as the right edge");
    c.equal(back.top, screen.bottom - 320, "moved only as far as the bottom edge");
    bix.closeAndWait();
}

// A placement saved on another or a larger screen. Each case starts the program with it and reads
// where the window is; the file it saves holds that place.
void savedPlacements(Checks& c, const ProgramFolder& f) {
    const RECT screen = screenRect();
    const LONG w = screen.right;
    const LONG h = screen.bottom;
    struct PlacementCase {
        const char* what;
        RECT saved;
        RECT expected;
    };
    const PlacementCase cases[] = {
        {"inside: as saved", {100, 80, 400, 280}, {100, 80, 400, 280}},
        {"partly beyond the bottom right corner: moved in, size kept", {w - 80, h - 74, w + 220, h + 126},
         {w - 300, h - 200, w, h}},
        {"partly beyond the left edge: moved in", {-250, 100, 50, 300}, {0, 100, 300, 300}},
        {"partly above the top: moved down", {200, -150, 500, 50}, {200, 0, 500, 200}},
        {"larger than the screen, partly off: fitted to it", {-100, -100, w + 400, h + 300}, {0, 0, w, h}},
        {"wholly off the screen: the default place", {w + 500, h + 500, w + 800, h + 700},
         {(w - 155) / 2, (h - 120) / 2, (w - 155) / 2 + 155, (h - 120) / 2 + 120}},
    };
    for (const PlacementCase& pc : cases) {
        c.note(pc.what);
        SettingsBlock b = normalSettings();
        b.rememberPosition = 1;
        b.windowPlacement = {44, 0, SW_SHOWNORMAL, -1, -1, -1, -1,
                             pc.saved.left, pc.saved.top, pc.saved.right, pc.saved.bottom};
        f.writeSettings(b);
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) continue;
        const RECT r = bix.windowRect();
        c.equal(describe(r), describe(pc.expected), "window rectangle");
        c.expect(inside(r, screen), "inside the screen");
        bix.closeAndWait();
        const SettingsBlock saved = readSettings(f.readFile("dBixSet.dat"));
        const WindowPlacementRecord& p = saved.windowPlacement;
        c.equal(describe({p.normalLeft, p.normalTop, p.normalRight, p.normalBottom}), describe(pc.expected),
                "placement saved at the new place");
    }
}

}  // namespace

const Scenario kOnscreenScenarios[] = {
    {"onscreen_windows", windowsOnScreen},
    {"onscreen_sizes", sizesOnScreen},
    {"onscreen_saved_placement", savedPlacements},
};
const ScenarioTable registered{kOnscreenScenarios};

}  // namespace bix::blackbox
