// Scenarios of the program's reliability: the tray icon after the taskbar is created anew, a save cut
// off by killing the process at random moments, and four views ending on one tick.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "resources/ids.h"
#include "tests/blackbox/scenario_parts_win32.h"

namespace bix::blackbox {
namespace {

bool startedAndReady(Checks& c, BixProcess& bix) {
    if (!bix.waitForMainWindow()) return false;
    return waitFor(c, "start-up done (direction caption Up)", [&] { return bix.text(IDC_DIRECTION) == "Up"; });
}

// The tray knows icons by window and id; any process may name them. NIM_MODIFY with no fields to change
// succeeds exactly when the tray holds the icon, and changes nothing.
NOTIFYICONDATAA trayRecord(HWND window) {
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = window;
    data.uID = 0;
    return data;
}

bool trayHoldsIcon(HWND window) {
    NOTIFYICONDATAA data = trayRecord(window);
    return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

// What a restarted shell does to the icons of the old one: it knows none of them.
void trayForgetsIcon(HWND window) {
    NOTIFYICONDATAA data = trayRecord(window);
    Shell_NotifyIconA(NIM_DELETE, &data);
}

// The message a new taskbar sends every top-level window; sent, so it has been handled on return (a
// posted marker would resize a hidden window and change its state).
bool announceNewTaskbar(Checks& c, BixProcess& bix) {
    DWORD_PTR result = 0;
    return c.expect(SendMessageTimeoutA(bix.mainWindow(), RegisterWindowMessageA("TaskbarCreated"), 0, 0,
                                        SMTO_ABORTIFHUNG, 10000, &result) != 0,
                    "TaskbarCreated handled");
}

void taskbarCreatedInMode(Checks& c, const ProgramFolder& f, uint32_t trayMode) {
    c.note("trayIconMode " + std::to_string(trayMode));
    SettingsBlock b = normalSettings();
    b.trayIconMode = trayMode;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!startedAndReady(c, bix)) return;
    HWND w = bix.mainWindow();

    if (trayMode == kTrayAlways) {
        c.expect(waitFor(c, "the icon in the tray", [&] { return trayHoldsIcon(w); }), "mode Always: an icon at start");
        trayForgetsIcon(w);
        c.expect(!trayHoldsIcon(w), "the restarted shell's tray does not know the icon");
        announceNewTaskbar(c, bix);
        c.expect(waitFor(c, "the icon added again", [&] { return trayHoldsIcon(w); }, 5000),
                 "after TaskbarCreated the icon is back");
    }
    if (trayMode == kTrayIfMinimised) {
        c.expect(!trayHoldsIcon(w), "mode If Minimised: no icon while the window is shown");
        announceNewTaskbar(c, bix);
        c.expect(!trayHoldsIcon(w), "a new taskbar adds no icon while the window is shown");
        ShowWindow(w, SW_MINIMIZE);
        waitFor(c, "hidden (in the tray)", [&] { return !IsWindowVisible(w); });
        c.expect(waitFor(c, "the icon in the tray", [&] { return trayHoldsIcon(w); }), "an icon while hidden");
        trayForgetsIcon(w);
        announceNewTaskbar(c, bix);
        c.expect(waitFor(c, "the icon added again", [&] { return trayHoldsIcon(w); }, 5000),
                 "after TaskbarCreated the hidden window's icon is back");
        bix.post(BIX_TRAY_MESSAGE, 0, WM_LBUTTONDOWN);
        waitFor(c, "the tray icon brings the window back", [&] { return IsWindowVisible(w) && !IsIconic(w); });
        c.expect(!trayHoldsIcon(w), "restored: the icon is gone");
    }
    if (trayMode == kTrayNone) {
        announceNewTaskbar(c, bix);
        c.expect(!trayHoldsIcon(w), "mode No Icon: a new taskbar adds none");
    }
    c.expect(bix.responsive(), "main window answers");
    bix.closeAndWait();
    c.expect(!trayHoldsIcon(w), "no icon left after the end");
}

void taskbarCreated(Checks& c, const ProgramFolder& f) {
    for (uint32_t mode : {kTrayAlways, kTrayIfMinimised, kTrayNone}) taskbarCreatedInMode(c, f, mode);
}

}  // namespace

const Scenario kReliabilityScenarios[] = {
    {"tray_taskbar_created", taskbarCreated},
};
const size_t kReliabilityScenarioCount = std::size(kReliabilityScenarios);

}  // namespace bix::blackbox
