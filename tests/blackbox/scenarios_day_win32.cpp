// Scenarios of a day's use: a settings file that cannot be saved is told of once and stays whole, a
// running count survives a restart of the program (or rings for an end that passed while it was
// closed), and an alarm that waits behind another view's notice shows at once.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "resources/ids.h"
#include "tests/blackbox/options_session_win32.h"
#include "tests/blackbox/scenarios_win32.h"

namespace bix::blackbox {
namespace {

constexpr const char* kDoneText = "The Bix is Done";

std::string readText(const ProgramFolder& f, const char* name) {
    const std::vector<uint8_t> bytes = f.readFile(name);
    return std::string(bytes.begin(), bytes.end());
}

// The program's prompts whose message starts with text.
HWND promptStartingWith(DWORD pid, const std::string& text) {
    for (HWND w : promptsOf(pid)) {
        if (itemText(w, IDC_PROMPT_MESSAGE).rfind(text, 0) == 0) return w;
    }
    return nullptr;
}

HWND waitForPromptStartingWith(Checks& c, DWORD pid, const std::string& text, const std::string& what,
                               DWORD timeoutMs = 30000) {
    HWND found = nullptr;
    waitFor(c, what, [&] { return (found = promptStartingWith(pid, text)) != nullptr; }, timeoutMs);
    return found;
}

FILETIME lastWrite(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

// The Keys page's switch of the running counts set through the sheet, closed with OK (which saves).
bool setResumeSwitch(Checks& c, BixProcess& bix, bool on) {
    bix.command(CMD_OPTIONS);
    HWND sheet = waitForSheet(c, bix);
    if (sheet == nullptr) return false;
    showPage(c, sheet, 3, IDC_KEYS_RESUME_ON);
    c.expect(isChecked(sheet, IDC_KEYS_RESUME_ON) == !on, "the switch of the running counts stood the other way");
    setChecked(sheet, IDC_KEYS_RESUME_ON, on);
    pressSheet(sheet, IDOK);
    return waitGone(c, "the options sheet closed", sheet);
}

// The file held open without sharing by this process, as another program may hold it: the program's
// replace of it then fails, whoever runs it.
class HeldFile {
public:
    explicit HeldFile(const std::string& path)
        : h_(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldFile() { release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return h_ != INVALID_HANDLE_VALUE; }
    // What the file holds now, read through the handle (no other open gets in while it is held).
    std::vector<uint8_t> contents() const {
        std::vector<uint8_t> bytes;
        if (!held() || SetFilePointer(h_, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return bytes;
        uint8_t chunk[4096];
        DWORD got = 0;
        while (ReadFile(h_, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.insert(bytes.end(), chunk, chunk + got);
        return bytes;
    }
    void release() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE h_;
};

// A read-only folder, first: as root under Wine the permission does not stop the write, which the
// scenario says; the file held open without sharing stops it in every case.
void saveFailureToldOnce(Checks& c, const ProgramFolder& f) {
    SettingsBlock block = normalSettings();
    std::strcpy(block.views[0].alarmText, "the old file's text");
    f.writeSettings(block);
    f.writeFile("BixExtra.txt", "hotkey.startStop=off Ctrl+Alt+S\r\n");
    const std::vector<uint8_t> oldSettings = f.readFile("dBixSet.dat");
    const std::string oldExtra = readText(f, "BixExtra.txt");

    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const DWORD pid = processOf(bix.mainWindow());

    SetFileAttributesA(f.path().c_str(), FILE_ATTRIBUTE_READONLY);
    {
        const std::string probe = f.file("probe.tmp");
        HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        c.note(h != INVALID_HANDLE_VALUE ? "a read-only folder does not stop a write here (root under Wine): "
                                           "the files are held open instead"
                                         : "a read-only folder stops a write here");
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        DeleteFileA(probe.c_str());
    }
    SetFileAttributesA(f.path().c_str(), FILE_ATTRIBUTE_NORMAL);

    HeldFile settings(f.file("dBixSet.dat"));
    HeldFile extra(f.file("BixExtra.txt"));
    c.expect(settings.held() && extra.held(), "both files held open without sharing");
    // A change to the extra file, so that its save is due: the switch of the running counts (on by
    // default) turned off.
    if (!setResumeSwitch(c, bix, false)) return;

    const std::string settingsPath = windowsPath(f.path()) + "dBixSet.dat";
    HWND notice = waitForPromptStartingWith(c, pid, "Bix could not save its settings to " + settingsPath + ": ",
                                            "the notice of the settings file");
    if (notice == nullptr) return;
    const std::string message = itemText(notice, IDC_PROMPT_MESSAGE);
    c.note("notice: " + message);
    c.expect(message.size() > ("Bix could not save its settings to " + settingsPath + ": ").size(),
             "the notice gives the system's reason");
    press(notice, IDOK);
    waitGone(c, "the notice answered", notice);
    HWND extraNotice = waitForPromptStartingWith(
        c, pid, "Bix could not save its settings to " + windowsPath(f.path()) + "BixExtra.txt: ", "the notice of BixExtra.txt");
    if (extraNotice == nullptr) return;
    press(extraNotice, IDOK);
    waitGone(c, "the second notice answered", extraNotice);

    // The next save tries again and fails again, without a word.
    if (!setResumeSwitch(c, bix, true)) return;
    bix.sync();
    DWORD quietFrom = GetTickCount();
    bool toldAgain = false;
    while (GetTickCount() - quietFrom < 3000 && !toldAgain) {
        toldAgain = promptStartingWith(pid, "Bix could not save") != nullptr;
        Sleep(50);
    }
    c.expect(!toldAgain, "a second failed save is not told again");
    c.expect(settings.contents() == oldSettings, "the old settings file is whole");
    const std::vector<uint8_t> extraNow = extra.contents();
    c.equal(std::string(extraNow.begin(), extraNow.end()), oldExtra, "the old BixExtra.txt is whole");
    c.expect(f.readFile("dBixSet.tmp").empty() && f.readFile("BixExtra.tmp").empty(), "no temporary file is left");

    // Given back, the next save of the same run writes both files, without a word.
    settings.release();
    extra.release();
    const FILETIME writtenBefore = lastWrite(f.file("dBixSet.dat"));
    if (!setResumeSwitch(c, bix, false)) return;
    bix.sync();
    c.expect(promptStartingWith(pid, "Bix could not save") == nullptr, "no notice when the save works");
    const FILETIME writtenAfter = lastWrite(f.file("dBixSet.dat"));
    c.expect(CompareFileTime(&writtenBefore, &writtenAfter) != 0, "the settings file is written");
    c.equal(static_cast<int64_t>(f.readFile("dBixSet.dat").size()), 8 + 11000, "whole");
    c.expect(readText(f, "BixExtra.txt").find("resume.afterRestart=off\r\n") != std::string::npos,
             "BixExtra.txt is written");

    // Held again at the close: the exit is not held up by a notice nor does it loop.
    HeldFile settingsAgain(f.file("dBixSet.dat"));
    const std::vector<uint8_t> beforeClose = settingsAgain.contents();
    const DWORD closedAt = GetTickCount();
    bix.post(WM_CLOSE);
    c.expect(bix.waitForExit(15000), "the program ends with its settings file held");
    c.note("benchmark: ended " + std::to_string(GetTickCount() - closedAt) + " ms after the close");
    c.expect(settingsAgain.contents() == beforeClose, "the settings file is whole after the exit");
}

// The title while minimised shows the running view's time.
std::string minimisedTime(BixProcess& bix) { return windowTitle(bix.mainWindow()); }

int secondsOf(const std::string& text) {
    int h = 0, m = 0, s = 0;
    if (std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s) == 3) return (h * 60 + m) * 60 + s;
    if (std::sscanf(text.c_str(), "%d:%d", &m, &s) == 2) return m * 60 + s;
    return -1;
}

SettingsBlock fiveMinutes() {
    SettingsBlock b = normalSettings();
    b.entryMinutes = 5;
    b.entrySeconds = 0;
    b.views[0].setTimeMs = 300000;
    RecordInHand::put(b.views[0].targetMs, 300000);
    std::strcpy(b.views[0].alarmText, kDoneText);
    return b;
}

// "HH:MM" of a UTC time in this machine's zone, as the program tells it.
std::string localClock(const SYSTEMTIME& utc) {
    SYSTEMTIME local{};
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    char text[8];
    std::snprintf(text, sizeof text, "%02u:%02u", local.wHour, local.wMinute);
    return text;
}

std::string utcLine(const SYSTEMTIME& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u.%03uZ", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                  t.wSecond, t.wMilliseconds);
    return text;
}

SYSTEMTIME utcFromNow(int64_t ms) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER n{};
    n.LowPart = now.dwLowDateTime;
    n.HighPart = now.dwHighDateTime;
    n.QuadPart = static_cast<ULONGLONG>(static_cast<LONGLONG>(n.QuadPart) + ms * 10000);
    FILETIME then{n.LowPart, n.HighPart};
    SYSTEMTIME t{};
    FileTimeToSystemTime(&then, &t);
    return t;
}

void countSurvivesARestart(Checks& c, const ProgramFolder& f) {
    f.writeSettings(fiveMinutes());
    {
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) return;
        bix.command(CMD_START_STOP);
        waitFor(c, "the count runs", [&] { return bix.text(IDC_START_STOP) == "Stop"; });
        bix.closeAndWait();
    }
    const std::string extra = readText(f, "BixExtra.txt");
    c.note("BixExtra.txt: " + extra);
    c.expect(extra.find("resume.view1=down ") != std::string::npos && extra.find(" 300000\r\n") != std::string::npos,
             "the running view's end is in BixExtra.txt with its set time");

    // As a restart three minutes later finds it: the end two minutes ahead.
    f.writeFile("BixExtra.txt", "resume.view1=down " + utcLine(utcFromNow(120000)) + " 300000\r\n");
    {
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) return;
        c.equal(bix.text(IDC_START_STOP), "Stop", "after the restart the view runs");
        bix.post(WM_SYSCOMMAND, SC_MINIMIZE);
        int left = -1;
        waitFor(c, "the minimised title shows the time left", [&] { return (left = secondsOf(minimisedTime(bix))) > 0; });
        c.note("left after the restart: " + minimisedTime(bix));
        c.expect(left > 90 && left <= 120, "it counts on from what remained (about two minutes, not five)");
        // Stopped, it is not resumed at the next start.
        bix.command(CMD_START_STOP);
        waitFor(c, "stopped", [&] { return bix.text(IDC_START_STOP) == "Start"; });
        bix.closeAndWait();
    }
    c.expect(readText(f, "BixExtra.txt").find("resume.view1=none") != std::string::npos, "stopped: its line is none");
}

void endPassedWhileClosedRings(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = fiveMinutes();
    f.writeSettings(b);
    const SYSTEMTIME ended = utcFromNow(-3 * 60000);
    f.writeFile("BixExtra.txt", "resume.view1=down " + utcLine(ended) + " 300000\r\n");
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow()) return;
    const DWORD pid = processOf(bix.mainWindow());
    HWND notice = waitForPromptStartingWith(c, pid, kDoneText, "the view rings at start-up");
    if (notice == nullptr) return;
    c.equal(itemText(notice, IDC_PROMPT_MESSAGE),
            std::string(kDoneText) + "\r\nEnded at " + localClock(ended) + " while Bix was closed",
            "the notice says when it ended");
    press(notice, IDOK);
    waitGone(c, "answered", notice);
    bix.sync();
    DWORD quietFrom = GetTickCount();
    bool again = false;
    while (GetTickCount() - quietFrom < 3000 && !again) {
        again = promptStartingWith(pid, kDoneText) != nullptr;
        Sleep(50);
    }
    c.expect(!again, "it rings once");
    c.equal(bix.text(IDC_START_STOP), "Start", "and stands stopped");
    bix.closeAndWait();

    // The switch off: the line is not used.
    f.writeFile("BixExtra.txt", "resume.afterRestart=off\r\nresume.view1=down " + utcLine(utcFromNow(60000)) + " 300000\r\n");
    BixProcess off(c, f, "");
    if (!off.waitForStartUp()) return;
    c.equal(off.text(IDC_START_STOP), "Start", "with the switch off nothing is resumed");
    off.closeAndWait();
}

// Two views with the same text, flash on: the first ends and its notice stays; the second ends behind
// it, flashes and is named in it; after the answer its own notice comes, named.
void waitingAlarmShows(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.lastViewIndex = 1;
    for (uint32_t v : {0u, 1u}) {
        b.views[v].setTimeMs = (v + 2) * 1000;
        RecordInHand::put(b.views[v].targetMs, (v + 2) * 1000);
        b.views[v].flashDisplay = 1;
        b.views[v].alarmTextShow = kTextWindow;
        b.views[v].autoRestart = kRestartOff;
        b.views[v].textColour = 0x000000;
        b.views[v].backColour = 0xFFFFFF;
        std::strcpy(b.views[v].alarmText, kDoneText);
    }
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const DWORD pid = processOf(bix.mainWindow());
    largeAtCorner(c, bix);
    bix.command(CMD_START_ALL);
    HWND first = waitForPromptStartingWith(c, pid, "View 1: The Bix is Done", "the first view's notice names its view");
    if (first == nullptr) return;
    waitFor(c, "the notice names the view that ended meanwhile", [&] {
        return itemText(first, IDC_PROMPT_MESSAGE) == "View 1: The Bix is Done\r\nView 2 has also ended";
    });
    // The waiting view's half of the display swaps its colours: seen dark and light in turn.
    RECT area = displayArea(bix.mainWindow());
    RECT right = area;
    right.left = (area.left + area.right) / 2 + 10;
    right.right -= 10;
    right.top += 10;
    right.bottom = right.top + 80;  // above the notice, which is centred on the screen
    bool dark = false, light = false;
    const DWORD from = GetTickCount();
    while (GetTickCount() - from < 8000 && !(dark && light)) {
        const Screenshot shot = captureScreen(right, f.path());
        const RECT whole{0, 0, shot.width, shot.height};
        if (shot.width > 0) {
            dark = dark || shot.share(whole, 0x000000) > 0.6;
            light = light || shot.share(whole, 0xFFFFFF) > 0.6;
        }
        Sleep(150);
    }
    c.expect(dark && light, "the waiting view flashes while the first notice is up");
    c.expect(promptStartingWith(pid, "View 2") == nullptr, "its own notice waits its turn");
    press(first, IDOK);
    HWND second = waitForPromptStartingWith(c, pid, "View 2: The Bix is Done", "the second view's notice follows, named");
    if (second != nullptr) {
        c.equal(itemText(second, IDC_PROMPT_MESSAGE), "View 2: The Bix is Done", "nothing else ended meanwhile");
        press(second, IDOK);
    }
    bix.closeAndWait();
}

}  // namespace

const Scenario kDayScenarios[] = {
    {"save_failure_told_once", saveFailureToldOnce},
    {"count_survives_restart", countSurvivesARestart},
    {"end_passed_while_closed", endPassedWhileClosedRings},
    {"waiting_alarm_shows", waitingAlarmShows},
};
const ScenarioTable registered{kDayScenarios};

}  // namespace bix::blackbox
