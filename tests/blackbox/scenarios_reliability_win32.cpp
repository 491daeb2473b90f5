// Scenarios of the program's reliability: the tray icon after the taskbar is created anew, a save cut
// off by killing the process at random moments, four views ending on one tick of the timing thread, a
// random file drawn from a folder that holds mostly folders, and messages from another program that
// name addresses.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"

namespace bix::blackbox {
namespace {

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
    if (!bix.waitForStartUp()) return;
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

// A save cut off by a kill.

constexpr size_t kFileSize = 8 + sizeof(SettingsBlock);
constexpr int kKills = 100;
constexpr size_t kMinutesAt = 8 + offsetof(SettingsBlock, entryMinutes);

int64_t nowMicroseconds() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t{};
    QueryPerformanceCounter(&t);
    return t.QuadPart * 1000000 / frequency.QuadPart;
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

FILETIME lastWrite(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return {};
    return data.ftLastWriteTime;
}

// The ways the program saves on its way out: closing the window, and Windows asking whether the
// session may end.
UINT saveMessage(int round) { return round % 2 == 0 ? WM_CLOSE : WM_QUERYENDSESSION; }

// Starts Bix.exe on the folder's file and checks it started from it: no first-start question, and the
// minutes box shows the minutes the file holds.
bool startsFrom(Checks& c, BixProcess& bix, const std::vector<uint8_t>& file, bool quiet) {
    if (!bix.waitForMainWindow() || bix.text(IDC_DIRECTION) != "Up") {
        if (!bix.waitForStartUp()) return false;
    }
    const UINT shown = bix.boxValue(IDC_MINUTES);
    const uint32_t held = fileWord(file, kMinutesAt);
    if (quiet && shown == held) return true;
    return c.equal(static_cast<int64_t>(shown), held, "started from the file left behind (its minutes shown)");
}

// The save has begun once the temporary file appears or the settings file itself changes.
bool saveBegun(const std::string& dat, const std::string& tmp, const FILETIME& before) {
    if (exists(tmp)) return true;
    const FILETIME now = lastWrite(dat);
    return CompareFileTime(&now, &before) != 0;
}

// Timing of an undisturbed save: from the request until the save begins, until the new file is in
// place, and until the process has ended.
struct SaveTiming {
    int64_t begunUs = 0;
    int64_t replacedUs = 0;
    int64_t endedUs = 0;
};

SaveTiming timeOneSave(Checks& c, const ProgramFolder& f, int round, UINT minutes) {
    SaveTiming t;
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return t;
    bix.setBox(IDC_MINUTES, minutes);
    const std::string dat = f.file("dBixSet.dat");
    const std::string tmp = f.file("dBixSet.tmp");
    const FILETIME before = lastWrite(dat);
    const int64_t start = nowMicroseconds();
    bix.post(saveMessage(round));
    while (bix.running() && nowMicroseconds() - start < 20000000) {
        if (t.begunUs == 0 && saveBegun(dat, tmp, before)) t.begunUs = nowMicroseconds() - start;
        const FILETIME now = lastWrite(dat);
        if (t.replacedUs == 0 && CompareFileTime(&now, &before) != 0) t.replacedUs = nowMicroseconds() - start;
    }
    t.endedUs = nowMicroseconds() - start;
    if (t.replacedUs == 0) t.replacedUs = t.endedUs;
    if (t.begunUs == 0) t.begunUs = t.replacedUs;
    c.expect(!bix.running(), "the program ended after its save");
    return t;
}

int64_t median(std::vector<int64_t> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void killDuringSave(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.entryMinutes = 1;
    f.writeSettings(b);
    const std::string dat = f.file("dBixSet.dat");
    const std::string tmp = f.file("dBixSet.tmp");

    // Undisturbed saves first, by both ways: when the save begins, when the file is replaced, when the
    // process has ended.
    std::vector<int64_t> replacedTimes, spans;
    for (int round = 0; round < 5; ++round) {
        const SaveTiming t = timeOneSave(c, f, round, static_cast<UINT>(2 + round));
        replacedTimes.push_back(t.replacedUs);
        spans.push_back(t.replacedUs - t.begunUs);
        c.note("benchmark: an undisturbed save: begun after " + std::to_string(t.begunUs) + " us, file replaced after " +
               std::to_string(t.replacedUs) + " us, process ended after " + std::to_string(t.endedUs) + " us");
    }
    c.equal(static_cast<int64_t>(f.readFile("dBixSet.dat").size()), kFileSize, "an undisturbed save writes 11008 bytes");
    // Half the kills fall at any moment from the request to a little after the usual replacement; the
    // other half are aimed into the save itself: once it has visibly begun, after a random part of its
    // usual length and a little more.
    const int64_t blindWindow = std::max<int64_t>(median(replacedTimes) * 5 / 4, 2000);
    const int64_t aimedWindow = std::max<int64_t>(median(spans) * 3 / 2, 500);
    c.note("kills at random from 0 to " + std::to_string(blindWindow) + " us after the request, or from 0 to " +
           std::to_string(aimedWindow) + " us after the save has begun");

    std::mt19937 rng(0xB1C5u);  // fixed: a failing run repeats
    std::vector<uint8_t> previous = f.readFile("dBixSet.dat");
    int keptOld = 0, wroteNew = 0, temporaryLeft = 0, killedAfterEnd = 0, checked = 0;
    for (int round = 0; round < kKills; ++round) {
        BixProcess bix(c, f, "");
        if (!startsFrom(c, bix, previous, true)) return;
        const uint32_t oldMinutes = fileWord(previous, kMinutesAt);
        const UINT newMinutes = oldMinutes % 59 + 1;
        bix.setBox(IDC_MINUTES, newMinutes);
        const bool aimed = round % 2 == 1;
        const int64_t delay = std::uniform_int_distribution<int64_t>(0, aimed ? aimedWindow : blindWindow)(rng);
        const FILETIME before = lastWrite(dat);
        const FILETIME temporaryBefore = lastWrite(tmp);
        bix.post(saveMessage(round / 2));
        int64_t start = nowMicroseconds();
        if (aimed) {
            while (!saveBegun(dat, tmp, before) && bix.running() && nowMicroseconds() - start < 10000000) {
            }
            start = nowMicroseconds();
        }
        while (nowMicroseconds() - start < delay) {
        }
        if (!bix.running()) ++killedAfterEnd;
        bix.kill();

        const std::vector<uint8_t> now = f.readFile("dBixSet.dat");
        ++checked;
        const bool whole = now.size() == kFileSize && std::equal(now.begin(), now.begin() + 8, "BIXY155");
        const bool old = now == previous;
        const bool fresh = whole && fileWord(now, kMinutesAt) == newMinutes;
        if (!c.expect(whole && (old || fresh), "kill " + std::to_string(round + 1) + (aimed ? " aimed, " : " blind, ") +
                                                   std::to_string(delay) + " us: the old or the new whole file (" +
                                                   std::to_string(now.size()) + " bytes)")) {
            return;
        }
        old ? ++keptOld : ++wroteNew;
        const FILETIME temporaryNow = lastWrite(tmp);
        if (exists(tmp) && CompareFileTime(&temporaryNow, &temporaryBefore) != 0) ++temporaryLeft;
        previous = now;
    }
    c.note("figures: " + std::to_string(kKills) + " kills, " + std::to_string(checked) + " files checked: " +
           std::to_string(keptOld) + " old whole files, " + std::to_string(wroteNew) + " new whole files, " +
           std::to_string(temporaryLeft) + " kills inside the save (a fresh dBixSet.tmp left beside the file), " +
           std::to_string(killedAfterEnd) + " kills after the program had ended");
    // The aimed kills wait for the save to begin, so some must have cut into it or come after it.
    c.expect(wroteNew + temporaryLeft > 0, "some kills fell inside the save or after it");

    c.note("a last start from the file the last kill left, and an undisturbed close");
    BixProcess bix(c, f, "");
    if (!startsFrom(c, bix, previous, false)) return;
    bix.closeAndWait();
    c.equal(static_cast<int64_t>(f.readFile("dBixSet.dat").size()), kFileSize, "the settings file is whole");
    c.expect(!exists(tmp), "no temporary file after an undisturbed save");
}

// Four views ending on one tick.
void fourViewsOnOneTick(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.lastViewIndex = 3;
    b.entryMinutes = 0;
    b.entrySeconds = 3;
    std::vector<std::string> texts;
    for (uint32_t v = 0; v < kViewCount; ++v) {
        TimerView& view = b.views[v];
        view.setTimeMs = 3000;
        RecordInHand::put(view.countDown, 1);
        view.autoRestart = kRestartOff;
        view.alarmTextShow = kTextWindow;
        view.alarmAction = kActionSystemSound;
        texts.push_back("View " + std::to_string(v + 1) + " has ended");
        std::snprintf(view.alarmText, sizeof view.alarmText, "%s", texts.back().c_str());
    }
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    DWORD pid = 0;
    GetWindowThreadProcessId(bix.mainWindow(), &pid);

    // One command starts the four 3-second counts together, so the same pass of the timing thread
    // ends them all.
    bix.command(CMD_START_ALL);
    std::vector<std::string> seen;
    int most = 0;
    for (int n = 0; n < static_cast<int>(kViewCount); ++n) {
        HWND notice = nullptr;
        const bool shown = waitFor(c, "notice " + std::to_string(n + 1), [&] {
            const std::vector<HWND> all = promptsOf(pid);
            most = std::max(most, static_cast<int>(all.size()));
            notice = all.empty() ? nullptr : all.front();
            return notice != nullptr;
        }, 30000);
        if (!shown) break;
        // The notice stays alone for a while: the others wait their turn.
        for (int i = 0; i < 10; ++i) {
            most = std::max(most, static_cast<int>(promptsOf(pid).size()));
            Sleep(50);
        }
        // The alarm text is the first line; the views that ended behind it are named below it.
        const std::string message = itemText(notice, IDC_PROMPT_MESSAGE);
        seen.push_back(message.substr(0, message.find('\r')));
        c.note("notice " + std::to_string(n + 1) + ": \"" + seen.back() + "\"");
        PostMessageA(GetDlgItem(notice, IDOK), BM_CLICK, 0, 0);
        waitFor(c, "notice answered", [&] { return !IsWindow(notice); });
    }
    // Time for a lost or doubled alarm to show itself: a fifth notice.
    Sleep(4000);
    const size_t after = promptsOf(pid).size();
    c.equal(static_cast<int64_t>(after), 0, "no fifth notice");
    c.equal(most, 1, "one notice at a time");
    c.equal(static_cast<int64_t>(seen.size()), kViewCount, "four notices");
    std::vector<std::string> sorted = seen;
    std::sort(sorted.begin(), sorted.end());
    c.expect(sorted == texts, "each view's own text once: none lost, none doubled");
    c.expect(bix.responsive(), "main window answers");
    bix.closeAndWait();
}

// A random file from a folder full of folders.

int markerLines(const std::string& path) {
    const std::vector<uint8_t> bytes = [&] {
        std::vector<uint8_t> out;
        HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return out;
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) out.insert(out.end(), buffer, buffer + got);
        CloseHandle(h);
        return out;
    }();
    return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// Two programs among twenty subfolders: when every entry was drawn from, three draws in a row hit a
// folder (and the folder itself was opened) in 77 alarms of 100; now every alarm runs one of the two.
void randomFileAmongFolders(Checks& c, const ProgramFolder& f) {
    const char* helpers = std::getenv("BIX_TEST_HELPERS");
    if (!c.expect(helpers != nullptr && *helpers != '\0', "environment variable BIX_TEST_HELPERS is set")) return;
    std::string marker = windowsPath(helpers);
    if (marker.back() != '\\') marker += '\\';
    marker += "bix_marker.exe";
    const std::string folder = f.file("mixed");
    CreateDirectoryA(folder.c_str(), nullptr);
    for (int i = 1; i <= 20; ++i) CreateDirectoryA((folder + "\\folder" + std::to_string(i)).c_str(), nullptr);
    const std::string programs[] = {folder + "\\one.exe", folder + "\\two.exe"};
    for (const std::string& p : programs) c.expect(CopyFileA(marker.c_str(), p.c_str(), FALSE) != FALSE, "copied " + p);

    SettingsBlock b = normalSettings();
    b.entryMinutes = 0;
    b.entrySeconds = 2;
    b.views[0].setTimeMs = 2000;
    b.views[0].alarmAction = kActionRandomFile;
    b.views[0].alarmTextShow = kTextWindow;
    std::snprintf(b.views[0].alarmFile, sizeof b.views[0].alarmFile, "%s", folder.c_str());
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    DWORD pid = 0;
    GetWindowThreadProcessId(bix.mainWindow(), &pid);
    const std::vector<HWND> before = windowsOfOthers(pid);

    constexpr int kAlarms = 3;
    int runs[2] = {0, 0};
    for (int n = 1; n <= kAlarms; ++n) {
        bix.command(CMD_START_STOP);
        HWND notice = nullptr;
        if (!waitFor(c, "notice of alarm " + std::to_string(n), [&] {
                const std::vector<HWND> all = promptsOf(pid);
                notice = all.empty() ? nullptr : all.front();
                return notice != nullptr;
            }, 30000)) {
            break;
        }
        waitFor(c, "a program of the folder ran for alarm " + std::to_string(n),
                [&] { return markerLines(programs[0] + ".ran") + markerLines(programs[1] + ".ran") >= 1; });
        Sleep(300);
        // The marks go out of the folder, so the next draw is among the two programs and the folders.
        for (int p = 0; p < 2; ++p) {
            const int lines = markerLines(programs[p] + ".ran");
            if (lines == 0) continue;
            runs[p] += lines;
            DeleteFileA((programs[p] + ".ran").c_str());
        }
        PostMessageA(GetDlgItem(notice, IDOK), BM_CLICK, 0, 0);
        waitFor(c, "notice answered", [&] { return !IsWindow(notice); });
        waitFor(c, "stopped", [&] { return bix.text(IDC_START_STOP) == "Start"; });
    }
    Sleep(1000);
    for (int p = 0; p < 2; ++p) runs[p] += markerLines(programs[p] + ".ran");
    c.equal(runs[0] + runs[1], kAlarms, "one program ran per alarm");
    c.note("one.exe ran " + std::to_string(runs[0]) + " times, two.exe " + std::to_string(runs[1]));
    // A folder opened through the shell would show as a new window of Wine's file browser.
    int opened = 0;
    for (HWND w : windowsOfOthers(pid)) {
        if (std::find(before.begin(), before.end(), w) != before.end()) continue;
        ++opened;
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        PostMessageA(w, WM_CLOSE, 0, 0);
        if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, owner)) {
            if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) TerminateProcess(process, 0);
            CloseHandle(process);
        }
    }
    c.equal(opened, 0, "no folder opened in the file browser");
    bix.closeAndWait();
}

}  // namespace

// Another program posts the main thread's wake-up message with addresses in it, and a WM_DPICHANGED
// whose rectangle is nowhere (posted, and sent with an address that is not one of the program's): the
// program keeps running and nothing it shows changes; a count started afterwards still updates the
// captions, which other threads hand to the main thread.
void foreignMessages(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.entryMinutes = 7;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    // sync() resizes the window as its marker, to Large and Medium in turn: the rectangles are compared
    // after an even number of them.
    auto buttonSize = [&] {
        RECT r{};
        GetWindowRect(GetDlgItem(bix.mainWindow(), IDC_START_STOP), &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    if (!bix.sync() || !bix.sync()) return;
    const RECT before = bix.windowRect();
    const SIZE button = buttonSize();
    const std::string title = bix.title();
    const std::string startStop = bix.text(IDC_START_STOP);
    constexpr UINT kWakeUp = WM_APP + 1;
    constexpr UINT kDpiChanged = 0x02E0;
    const WPARAM address = static_cast<WPARAM>(0x4141414141414141ull);
    bix.post(kWakeUp, address, 0);
    bix.post(kWakeUp, 0, 0);
    bix.post(kWakeUp, address, static_cast<LPARAM>(address));
    bix.post(kDpiChanged, MAKEWPARAM(192, 192), static_cast<LPARAM>(address));
    bix.post(kDpiChanged, MAKEWPARAM(192, 192), 0);
    // A rectangle that does lie in the program's memory, posted: only the system's own sent message counts.
    DWORD pid = 0;
    GetWindowThreadProcessId(bix.mainWindow(), &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    void* remote = process != nullptr ? VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT | MEM_RESERVE,
                                                      PAGE_READWRITE)
                                      : nullptr;
    if (!c.expect(remote != nullptr, "room for a rectangle in the program")) return;
    const RECT elsewhere{30, 40, 330, 240};
    WriteProcessMemory(process, remote, &elsewhere, sizeof elsewhere, nullptr);
    bix.post(kDpiChanged, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(remote));
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(bix.mainWindow(), kDpiChanged, MAKEWPARAM(192, 192), static_cast<LPARAM>(address),
                        SMTO_ABORTIFHUNG, 5000, &answer);
    if (!c.expect(bix.sync() && bix.sync() && bix.responsive() && bix.running(),
                  "the program runs on after the messages")) {
        return;
    }
    const RECT after = bix.windowRect();
    c.expect(EqualRect(&before, &after) != FALSE, "the window stayed where it was, at its size");
    const SIZE buttonNow = buttonSize();
    c.expect(buttonNow.cx == button.cx && buttonNow.cy == button.cy, "the controls kept their size (no new dpi)");
    c.equal(bix.title(), title, "the title is unchanged");
    c.equal(bix.text(IDC_START_STOP), startStop, "the Start button is unchanged");
    c.equal(static_cast<int64_t>(bix.boxValue(IDC_MINUTES)), 7, "the minutes box is unchanged");
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);

    bix.command(CMD_START_STOP);
    waitFor(c, "a Start still reaches the captions", [&] { return bix.text(IDC_START_STOP) == "Stop"; });
    bix.post(kWakeUp, address, 0);
    c.expect(bix.sync() && bix.running(), "a wake-up while counting changes nothing either");
    bix.closeAndWait();
}

const Scenario kReliabilityScenarios[] = {
    {"tray_taskbar_created", taskbarCreated},
    {"kill_during_save", killDuringSave},
    {"four_views_one_tick", fourViewsOnOneTick},
    {"random_file_among_folders", randomFileAmongFolders},
    {"foreign_messages", foreignMessages},
};
const ScenarioTable registered{kReliabilityScenarios};

}  // namespace bix::blackbox
