// Scenarios of the display, checked by the colours of its pixels on the screen.
#include <cstring>
#include <string>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"

namespace bix::blackbox {
namespace {

constexpr uint32_t kBlack = 0x000000;
// Indexed by view number, in step with kColourNames. The values are 0xRRGGBB, not the byte order
// of a Win32 COLORREF, in which 0x00FFFF would be yellow instead of cyan.
constexpr uint32_t kViewColours[] = {0xFFFFFF, 0x00FFFF, 0xFF00FF, 0xFFFF00};  // white, cyan, magenta, yellow
const char* const kColourNames[] = {"white", "cyan", "magenta", "yellow"};

// Cuts the share down to tenths of a percent, without rounding, then keeps five characters of the
// text: 0.6789 becomes 678, 67.8 and "67.80%"; 1.0 gives "100.0%". A share under 0.001 prints as
// "0.000%" even when it is not zero.
std::string percent(double share) { return std::to_string(static_cast<int>(share * 1000) / 10.0).substr(0, 5) + "%"; }

bool largeOnTop(Checks& c, BixProcess& bix) {
    if (!bix.waitForStartUp()) return false;
    return largeAtCorner(c, bix);
}

// Views fill the display row by row: v % 2 picks the column and v / 2 the row, so view 2 is bottom
// left. Halves are rounded down; in a width of 401 each quarter is 200 wide and the last column
// belongs to none.
RECT quarter(const RECT& whole, int v) {
    const LONG w = (whole.right - whole.left) / 2, h = (whole.bottom - whole.top) / 2;
    const LONG x = whole.left + (v % 2) * w, y = whole.top + (v / 2) * h;
    return {x, y, x + w, y + h};
}

void oneView(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!largeOnTop(c, bix)) return;
    const RECT area = displayArea(bix.mainWindow());
    // The same rectangle moved to the origin: captureScreen takes the area as displayArea gives
    // it, while share counts from the top-left corner of the shot.
    const RECT all{0, 0, area.right - area.left, area.bottom - area.top};
    Screenshot shot;
    waitFor(c, "display painted: white digits on black", [&] {
        // Assigned to the outer variable so that the checks and the saved bitmap below use the
        // last frame this wait looked at, not a later one.
        shot = captureScreen(area, f.path());
        return shot.share(all, kBlack, 30) > 0.6 && shot.share(all, kViewColours[0], 30) > 0.02;
    });
    c.note("black " + percent(shot.share(all, kBlack, 30)) + ", white " + percent(shot.share(all, kViewColours[0], 30)));
    c.expect(shot.share(all, kViewColours[1], 30) < 0.001, "no other view's colour");
    // The digits sit in the middle: the outer columns are all background.
    c.expect(shot.share({0, 0, 40, all.bottom}, kBlack, 30) > 0.99, "left edge is background");
    shot.saveBmp(f.file("one_view.bmp"));
    c.note("screenshot " + f.file("one_view.bmp"));

    // Running: the digits change from one second to the next.
    bix.key('S');
    waitFor(c, "view running", [&] { return bix.text(IDC_START_STOP) == "Stop"; });
    // Taken only after the button reads "Stop", so the difference awaited next comes from the
    // running view and not from the start itself.
    const Screenshot first = captureScreen(area, f.path());
    waitFor(c, "the digits count", [&] { return captureScreen(area, f.path()).pixels != first.pixels; }, 5000);
    const Screenshot window = captureScreen(bix.windowRect(), f.path());
    window.saveBmp(f.file("timer_running.bmp"));
    c.note("screenshot of the running timer " + f.file("timer_running.bmp"));
    bix.closeAndWait();
}

void fourViews(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    // An index, not a count: 3 gives views 0 to 3. It must be in the settings before the process
    // is started below.
    b.lastViewIndex = 3;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!largeOnTop(c, bix)) return;
    const RECT area = displayArea(bix.mainWindow());
    const RECT all{0, 0, area.right - area.left, area.bottom - area.top};
    Screenshot shot;
    waitFor(c, "four views painted, each in its own colour", [&] {
        shot = captureScreen(area, f.path());
        for (int v = 0; v < 4; ++v) {
            if (shot.share(quarter(all, v), kViewColours[v], 30) < 0.003) return false;
        }
        return true;
    });
    for (int v = 0; v < 4; ++v) {
        const RECT q = quarter(all, v);
        c.expect(shot.share(q, kBlack, 30) > 0.6, std::string("view ") + std::to_string(v) + " on black: " +
                                                     percent(shot.share(q, kBlack, 30)));
        c.expect(shot.share(q, kViewColours[v], 30) > 0.003,
                 std::string("view ") + std::to_string(v) + " " + kColourNames[v] + ": " +
                     percent(shot.share(q, kViewColours[v], 30)));
        // Tests each quarter against the three colours that are not its own, so views drawn in
        // swapped places or spilling into a neighbour fail. In a quarter of 200 x 150 pixels,
        // 0.0005 allows fewer than 15 stray ones.
        for (int other = 0; other < 4; ++other) {
            if (other == v) continue;
            c.expect(shot.share(q, kViewColours[other], 30) < 0.0005,
                     std::string("no ") + kColourNames[other] + " in view " + std::to_string(v));
        }
    }
    // The selection mark: an asterisk in the selected (first) view's top-left 20 x 20 corner only.
    const RECT firstCorner{0, 0, 20, 20};
    const RECT q1 = quarter(all, 1);
    const RECT secondCorner{q1.left, q1.top, q1.left + 20, q1.top + 20};
    // Of the corner's 400 pixels more than 8 must be white, while a single cyan one fails the
    // check on view 1.
    c.expect(shot.share(firstCorner, kViewColours[0], 60) > 0.02, "selection mark in view 0's corner");
    c.expect(shot.share(secondCorner, kViewColours[1], 60) == 0.0, "no mark in view 1's corner");
    shot.saveBmp(f.file("four_views.bmp"));
    c.note("screenshot " + f.file("four_views.bmp"));
    bix.closeAndWait();
}

void flashPhase(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.entryMinutes = 0;
    b.entrySeconds = 3;
    // The same three seconds as the entry fields above; change them together.
    b.views[0].setTimeMs = 3000;
    b.views[0].alarmTextShow = kTextNone;  // no notice: the flash cycle runs until acknowledged
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!largeOnTop(c, bix)) return;
    const RECT area = displayArea(bix.mainWindow());
    const RECT all{0, 0, area.right - area.left, area.bottom - area.top};
    // Each call takes a new screenshot. Inverted means the text colour covers most of the area,
    // normal that black does; both need over 0.6, so one frame cannot satisfy the two.
    auto inverted = [&] { return captureScreen(area, f.path()).share(all, kViewColours[0], 30) > 0.6; };
    auto normal = [&] { return captureScreen(area, f.path()).share(all, kBlack, 30) > 0.6; };
    c.expect(normal(), "normal look before the end");
    bix.key('S');
    // Three waits in this order show a cycle; a display that turned inverted once and stayed so
    // would pass the first and fail the second.
    waitFor(c, "the ended view is drawn inverted (text colour fills it)", inverted, 15000);
    waitFor(c, "the next step draws it normally", normal, 10000);
    waitFor(c, "and the one after inverted again", inverted, 10000);
    bix.key('S');
    // The normal look alone proves nothing, as the flash cycle shows it at every other step; the
    // button text tells the acknowledged state from that.
    waitFor(c, "acknowledged: normal look and Start", [&] { return normal() && bix.text(IDC_START_STOP) == "Start"; });
    bix.closeAndWait();
}

void alarmTextOnScreen(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.entryMinutes = 0;
    b.entrySeconds = 3;
    b.views[0].setTimeMs = 3000;
    // With flashing on, an inverted frame would fill the top band with white and pass for the
    // alarm text.
    b.views[0].flashDisplay = 0;
    b.views[0].alarmTextShow = kTextScreen;
    std::strcpy(b.views[0].alarmText, "Tea");
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!largeOnTop(c, bix)) return;
    const RECT area = displayArea(bix.mainWindow());
    const LONG w = area.right - area.left, h = area.bottom - area.top;
    // The time alone is centred on the display; the alarm text is centred in the upper half.
    const RECT topBand{0, 0, w, h / 5};
    auto white = [&](const RECT& r) { return captureScreen(area, f.path()).share(r, kViewColours[0], 30); };
    bix.key('S');
    waitFor(c, "view running", [&] { return bix.text(IDC_START_STOP) == "Stop"; });
    // Shows that the band is empty before the alarm, so white found there later is the text. With
    // a height of 300 the band is rows 0 to 59 and the text is centred near row 75, its upper part
    // reaching into the band.
    c.expect(white(topBand) < 0.001, "while running, nothing in the top band");
    waitFor(c, "the alarm text appears in the upper half", [&] { return white(topBand) > 0.01; }, 15000);
    // The white helper throws its captures away, so a frame is kept here for both the check and
    // the bitmap.
    const Screenshot alarm = captureScreen(area, f.path());
    c.expect(alarm.share(RECT{0, h / 2, w, h}, kViewColours[0], 30) > 0.01, "the time is drawn in the lower half");
    alarm.saveBmp(f.file("alarm_text.bmp"));
    c.note("screenshot " + f.file("alarm_text.bmp"));
    bix.key('S');
    waitFor(c, "acknowledged: the text goes", [&] { return white(topBand) < 0.001; });
    bix.closeAndWait();
}

}  // namespace

// The functions above have internal linkage, so a new scenario needs a row here to be reachable
// from outside.
const Scenario kDisplayScenarios[] = {
    {"screenshot_one_view", oneView},
    {"screenshot_four_views", fourViews},
    {"flash_phase", flashPhase},
    {"alarm_text_on_screen", alarmTextOnScreen},
};
// Nothing in this file uses the object by name; it is there for its construction with the table
// during static initialization.
const ScenarioTable registered{kDisplayScenarios};

}  // namespace bix::blackbox
