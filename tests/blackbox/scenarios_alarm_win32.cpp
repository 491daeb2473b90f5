// Scenarios of the alarm: the notice and its answers, the keys of the prompt, files opened by an alarm,
// two alarms in turn, the desktop lock, and the parts of the sound and bell checks that drive Bix.exe
// (the recording and the bell watching are done outside Wine by alarm_sound.sh and alarm_bells.sh).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

constexpr DWORD kNoticeTimeoutMs = 30000;

// Unix time in milliseconds: the clock the bell watcher outside Wine stamps its lines with.
int64_t unixMs() {
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    const int64_t t = (static_cast<int64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return (t - 116444736000000000LL) / 10000;
}

// A folder named by an environment variable that the ctest entry or the outer script sets.
std::string folderFromEnvironment(Checks& c, const char* name) {
    const char* value = std::getenv(name);
    if (!c.expect(value != nullptr && *value != '\0', std::string("environment variable ") + name + " is set")) return {};
    std::string folder = windowsPath(value);
    if (folder.back() != '\\') folder += '\\';
    return folder;
}

bool fileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

int lineCount(const std::string& path) {
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line != "\r") ++n;
    }
    return n;
}

std::vector<std::string> filesMatching(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry{};
    HANDLE find = FindFirstFileA((folder + pattern).c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.emplace_back(entry.cFileName);
    } while (FindNextFileA(find, &entry));
    FindClose(find);
    return names;
}

// A count-down of the given seconds in every view, from the boxes and from each view's own time.
SettingsBlock countOf(uint32_t seconds) {
    SettingsBlock b = normalSettings();
    b.entryMinutes = 0;
    b.entrySeconds = seconds;
    for (TimerView& v : b.views) v.setTimeMs = seconds * 1000;
    return b;
}

// The notice shown on the lock desktop "Bix.exe", if that desktop exists and holds one.
std::vector<HWND> promptsOnLockDesktop(DWORD pid) {
    HDESK desk = OpenDesktopA("Bix.exe", 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE);
    if (desk == nullptr) return {};
    std::vector<HWND> found = promptsOf(pid, desk);
    CloseDesktop(desk);
    return found;
}

// Closes the windows that other programs opened since the snapshot (a folder the alarm opened in Wine's
// file browser) and waits for their processes, which would otherwise outlive the test.
void closeWindowsOpenedSince(Checks& c, DWORD pid, const std::vector<HWND>& before) {
    for (HWND w : windowsOfOthers(pid)) {
        if (std::find(before.begin(), before.end(), w) != before.end()) continue;
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        c.note("a window the alarm opened: class " + className(w) + ", title \"" + windowTitle(w) + "\"; closing it");
        HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, owner);
        PostMessageA(w, WM_CLOSE, 0, 0);
        if (process != nullptr) {
            if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) TerminateProcess(process, 0);
            CloseHandle(process);
        }
    }
}

struct Notice {
    HWND window = nullptr;
    int64_t seenAt = 0;  // Unix ms
    std::string caption, message, upper, lower;
};

Notice readNotice(HWND window) {
    Notice n;
    n.window = window;
    n.seenAt = unixMs();
    n.caption = windowTitle(window);
    n.message = itemText(window, IDC_PROMPT_MESSAGE);
    n.upper = itemText(window, IDOK);
    n.lower = itemText(window, IDCANCEL);
    return n;
}

Notice waitForNotice(Checks& c, DWORD pid, const std::string& what, DWORD timeoutMs = kNoticeTimeoutMs) {
    HWND found = nullptr;
    waitFor(c, what, [&] {
        const auto all = promptsOf(pid);
        found = all.empty() ? nullptr : all.front();
        return found != nullptr;
    }, timeoutMs);
    return found != nullptr ? readNotice(found) : Notice{};
}

// Answers a notice and waits until the alarm thread has acted on the answer: the Start/Stop caption
// changes with the view's state, before the view's time is reloaded, so a start posted as soon as the
// caption reads "Start" would race with the rest of the answer.
bool answer(Checks& c, BixProcess& bix, const Notice& n, int button) {
    if (n.window == nullptr) return false;
    PostMessageA(GetDlgItem(n.window, button), BM_CLICK, 0, 0);
    const bool gone = waitFor(c, std::string("notice answered with ") + (button == IDOK ? "the upper button" : "the lower button"),
                              [&] { return !IsWindow(n.window); });
    // What the answer does is not visible from outside until it is done (the caption changes first,
    // the reloaded time last), so the alarm thread gets a moment, then the main thread catches up.
    Sleep(300);
    return gone && bix.sync();
}

bool captionIs(Checks& c, BixProcess& bix, const char* caption, const std::string& what) {
    return waitFor(c, what + " (Start/Stop caption " + caption + ")", [&] { return bix.text(IDC_START_STOP) == caption; });
}

// Posts StartStop and returns when it was posted.
int64_t startCount(BixProcess& bix) {
    const int64_t at = unixMs();
    bix.command(CMD_START_STOP);
    return at;
}

void checkSavedView(Checks& c, const ProgramFolder& f, uint32_t v, uint32_t state, uint32_t targetMs) {
    const auto file = f.readFile("dBixSet.dat");
    const std::string n = "saved view " + std::to_string(v) + " ";
    c.equal(fileWord(file, viewOffset(v) + 16), state, n + "state");
    c.equal(fileWord(file, viewOffset(v) + 8), targetMs, n + "targetMs (its own time reloaded)");
    c.equal(fileWord(file, viewOffset(v) + 12), 0, n + "tickMark");
}

// Milliseconds of the performance counter, for figures finer than the 20 ms polls of waitFor.
double preciseMs() {
    LARGE_INTEGER now{}, frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// A count of 10 s rings when its 10 s have run, measured from outside: from the posted Start to the
// view's end (its state word, read from the program every millisecond) and to the notice. The figures
// are printed; the assert only says that it ended neither early nor a tick or more late.
void alarmWholeTime(Checks& c, const ProgramFolder& f) {
    const std::string marker = "alarm-whole-time-marker";
    SettingsBlock b = countOf(10);
    std::strncpy(b.views[3].alarmText, marker.c_str(), sizeof b.views[3].alarmText - 1);
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const LiveSettings live(bix.mainWindow(), marker);
    if (!c.expect(live.found(), "the settings block found in the program")) return;
    const DWORD pid = processOf(bix.mainWindow());
    c.equal(live.timeText(0), "10", "10 s before the start");

    const double start = preciseMs();
    bix.command(CMD_START_STOP);
    double endedAt = 0, noticeAt = 0;
    std::string lastText = live.timeText(0);
    std::string timeline;
    while (preciseMs() - start < 30000 && noticeAt == 0) {
        const uint32_t state = live.state(0);
        const double now = preciseMs();
        if (endedAt == 0 && state >= 1 && state <= 9) endedAt = now;
        if (const std::string text = live.timeText(0); text != lastText) {
            timeline += " " + text + "@" + std::to_string(static_cast<int>(now - start));
            lastText = text;
        }
        if (endedAt != 0 && !promptsOf(pid).empty()) noticeAt = preciseMs();
        Sleep(1);
    }
    c.note("the texts shown and when (ms after Start):" + timeline);
    if (!c.expect(endedAt != 0 && noticeAt != 0, "the count ended and its notice appeared")) return;
    const double late = endedAt - start - 10000;
    char figures[200];
    std::snprintf(figures, sizeof figures,
                  "benchmark: a 10 s count ended %.1f ms after the whole 10 s from the posted Start; its notice was "
                  "seen %.1f ms after them",
                  late, noticeAt - start - 10000);
    c.note(figures);
    // The start comes after its post, so the figure can only overstate the time counted; a count that
    // ended with a second (or half of one) left would be 500 ms or more early.
    c.expect(late > -50 && late < 1000, "the count ended when its 10 s had run, not early nor a tick late");
    Notice n = waitForNotice(c, pid, "the notice");
    answer(c, bix, n, IDOK);
    bix.closeAndWait();
}

void alarmNoticeOff(Checks& c, const ProgramFolder& f) {
    f.writeSettings(countOf(3));
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const DWORD pid = processOf(bix.mainWindow());

    const int64_t start = startCount(bix);
    captionIs(c, bix, "Stop", "counting");
    Notice n = waitForNotice(c, pid, "the notice of the ended count");
    if (n.window == nullptr) return;
    const int64_t elapsed = n.seenAt - start;
    c.note("benchmark: the notice of a 3 s count appeared " + std::to_string(elapsed) +
           " ms after the start (the end comes when the whole 3 s have run, then the time to show the notice)");
    // The start was posted before it happened, so this can only overstate the time the count ran.
    c.expect(elapsed > 2900, "the count did not end before its 3 s had run");
    c.equal(n.caption, "Bix 1.55", "caption");
    c.equal(n.message, "The Bix is Done", "message: the view's alarm text");
    c.equal(n.upper, "OK", "upper button");
    c.equal(n.lower, "Repeat Time", "lower button under Off");
    const LONG style = GetWindowLongA(n.window, GWL_STYLE);
    c.expect((style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU) == 0, "a caption but no system menu, so no close box");
    c.expect((GetWindowLongA(n.window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, "top-most (Alarm on top is on)");
    RECT r{};
    GetWindowRect(n.window, &r);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const LONG dx = (r.left + r.right) / 2 - (work.left + work.right) / 2;
    const LONG dy = (r.top + r.bottom) / 2 - (work.top + work.bottom) / 2;
    c.expect(std::abs(dx) <= 2 && std::abs(dy) <= 2,
             "centred on the screen (centre off by " + std::to_string(dx) + ", " + std::to_string(dy) + ")");
    c.expect(promptsOf(pid).size() == 1, "one notice");

    answer(c, bix, n, IDOK);
    captionIs(c, bix, "Start", "\"OK\": the view is stopped");

    c.note("\"Repeat Time\" starts the same time again");
    startCount(bix);
    n = waitForNotice(c, pid, "the notice of the second count");
    const int64_t repeatedAt = unixMs();
    answer(c, bix, n, IDCANCEL);
    captionIs(c, bix, "Stop", "\"Repeat Time\": counting again");
    n = waitForNotice(c, pid, "the repeated count ends with a notice again");
    if (n.window == nullptr) return;
    c.note("benchmark: the repeated count ended " + std::to_string(n.seenAt - repeatedAt) + " ms after the answer");
    c.expect(n.seenAt - repeatedAt > 2000, "the repeated count ran its whole time");
    answer(c, bix, n, IDOK);
    captionIs(c, bix, "Start", "\"OK\": stopped");
    bix.closeAndWait();
    checkSavedView(c, f, 0, 0, 3000);
}

void alarmAtTimeEnd(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = countOf(5);
    b.views[0].autoRestart = kRestartAtTimeEnd;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const DWORD pid = processOf(bix.mainWindow());
    startCount(bix);
    Notice n = waitForNotice(c, pid, "the notice of the ended count");
    if (n.window == nullptr) return;
    c.equal(n.upper, "OK", "upper button");
    c.equal(n.lower, "Stop Repeat", "lower button under At time end");
    c.expect(bix.text(IDC_START_STOP) == "Stop", "the count was restarted at its end");
    Sleep(1500);
    c.expect(IsWindow(n.window) && IsWindowVisible(n.window), "the notice is still up 1.5 s after it appeared");
    waitFor(c, "the notice closes by itself", [&] { return !IsWindow(n.window) || !IsWindowVisible(n.window); });
    c.note("benchmark: the notice was up " + std::to_string(unixMs() - n.seenAt) + " ms (it closes itself after 3 s)");
    c.expect(bix.text(IDC_START_STOP) == "Stop", "closed by itself: the count keeps running");

    Notice next = waitForNotice(c, pid, "the next period ends with a notice");
    if (next.window == nullptr) return;
    c.note("benchmark: " + std::to_string(next.seenAt - n.seenAt) + " ms from one notice to the next (a 5 s period)");
    c.equal(next.lower, "Stop Repeat", "its lower button");
    answer(c, bix, next, IDCANCEL);
    captionIs(c, bix, "Start", "\"Stop Repeat\": the count is stopped");
    bix.closeAndWait();
}

void alarmWhenPressed(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = countOf(3);
    b.views[0].autoRestart = kRestartWhenPressed;
    b.views[0].alarmTextShow = kTextNone;  // the notice comes all the same
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const DWORD pid = processOf(bix.mainWindow());
    startCount(bix);
    Notice n = waitForNotice(c, pid, "a notice although the text is shown nowhere");
    if (n.window == nullptr) return;
    c.equal(n.lower, "Stop Repeat", "lower button under When button pressed");
    const int64_t answeredAt = unixMs();
    answer(c, bix, n, IDOK);
    captionIs(c, bix, "Stop", "\"OK\" restarts the count");
    n = waitForNotice(c, pid, "the restarted count ends with a notice");
    if (n.window == nullptr) return;
    c.expect(n.seenAt - answeredAt > 2000, "the restarted count ran its whole time");
    answer(c, bix, n, IDCANCEL);
    captionIs(c, bix, "Start", "\"Stop Repeat\" stops the count");
    bix.closeAndWait();
    checkSavedView(c, f, 0, 0, 3000);
}

// The line height of the prompt's message: the large font's lines are taller than the small one's.
int messageLineHeight(HWND prompt) {
    HWND edit = GetDlgItem(prompt, IDC_PROMPT_MESSAGE);
    const LRESULT second = SendMessageA(edit, EM_LINEINDEX, 1, 0);
    if (second <= 0) return 0;
    const LRESULT first = SendMessageA(edit, EM_POSFROMCHAR, 0, 0);
    const LRESULT next = SendMessageA(edit, EM_POSFROMCHAR, static_cast<WPARAM>(second), 0);
    return static_cast<int>(HIWORD(next)) - static_cast<int>(HIWORD(first));
}

void alarmNoticeLook(Checks& c, const ProgramFolder& f) {
    const std::string longText = "Time to take the bread out of the oven and to switch the oven off";
    struct Case {
        uint32_t alarmOnTop;
        bool topMost;
    };
    const Case cases[] = {{1, true}, {0, false}};
    int largeLine = 0;
    for (const Case& k : cases) {
        c.note("case Alarm on top " + std::to_string(k.alarmOnTop));
        SettingsBlock b = countOf(2);
        b.alarmOnTop = k.alarmOnTop;
        std::strcpy(b.views[0].alarmText, longText.c_str());
        f.writeSettings(b);
        BixProcess bix(c, f, "g");
        if (!bix.waitForMainWindow()) return;
        const Notice n = waitForNotice(c, processOf(bix.mainWindow()), "the notice");
        if (n.window == nullptr) return;
        c.equal(n.message, longText, "the long alarm text whole");
        c.equal((GetWindowLongA(n.window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, k.topMost, "top-most");
        largeLine = messageLineHeight(n.window);
        answer(c, bix, n, IDOK);
        bix.closeAndWait();
    }
    // The first-start question is the one of type 11: its message is in the small font.
    DeleteFileA(f.file("dBixSet.dat").c_str());
    BixProcess bix(c, f, "");
    HWND question = bix.waitForPrompt();
    if (question == nullptr) return;
    const int smallLine = messageLineHeight(question);
    c.note("message line heights: alarm notice " + std::to_string(largeLine) + " px, first-start question " +
           std::to_string(smallLine) + " px");
    c.expect(smallLine > 0 && largeLine > smallLine, "the notice's message in the large font, the question's in the small one");
    c.expect((GetWindowLongA(question, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, "the question is top-most");
    PostMessageA(GetDlgItem(question, IDCANCEL), BM_CLICK, 0, 0);
    if (bix.waitForMainWindow()) bix.closeAndWait();
}

void postKey(HWND window, UINT key) {
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key, 0)) << 16;
    PostMessageA(window, WM_KEYDOWN, key, scan | 1);
    PostMessageA(window, WM_KEYUP, key, scan | 1 | (LPARAM{3} << 30));
}

struct KeyCase {
    const char* name;
    std::vector<UINT> keys;
    int result;
};

const KeyCase kKeyCases[] = {
    {"Enter right after opening", {VK_RETURN}, 1},
    {"Escape", {VK_ESCAPE}, 2},
    {"Tab, then Enter: the focused lower button", {VK_TAB, VK_RETURN}, 2},
};

void promptKeys(Checks& c, const ProgramFolder& f) {
    // The first-start question, on the main thread before the main window exists.
    for (const KeyCase& k : kKeyCases) {
        c.note(std::string("first-start question: ") + k.name);
        DeleteFileA(f.file("dBixSet.dat").c_str());
        BixProcess bix(c, f, "");
        HWND question = bix.waitForPrompt();
        if (question == nullptr) return;
        for (UINT key : k.keys) postKey(question, key);
        if (!bix.waitForMainWindow()) return;
        bix.closeAndWait();
        const auto file = f.readFile("dBixSet.dat");
        c.equal(fileWord(file, 8 + 132), k.result == 1 ? 0 : 6, "featureLevel (0: Simple mode taken, 6: declined)");
    }
    // The alarm notice, on an alarm thread: result 1 ("OK") stops the view, 2 ("Repeat Time") restarts it.
    f.writeSettings(countOf(2));
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const DWORD pid = processOf(bix.mainWindow());
    for (const KeyCase& k : kKeyCases) {
        c.note(std::string("alarm notice: ") + k.name);
        if (bix.text(IDC_START_STOP) != "Start") bix.command(CMD_START_STOP);
        captionIs(c, bix, "Start", "stopped");
        startCount(bix);
        const Notice n = waitForNotice(c, pid, "the notice");
        if (n.window == nullptr) return;
        for (UINT key : k.keys) postKey(n.window, key);
        waitFor(c, "answered by the keys", [&] { return !IsWindow(n.window); });
        Sleep(300);
        bix.sync();
        captionIs(c, bix, k.result == 1 ? "Start" : "Stop", k.result == 1 ? "result 1: stopped" : "result 2: counting again");
    }
    bix.closeAndWait();
}

void twoViewsInTurn(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = countOf(3);
    b.lastViewIndex = 1;
    std::strcpy(b.views[0].alarmText, "First view done");
    std::strcpy(b.views[1].alarmText, "Second view done");
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const DWORD pid = processOf(bix.mainWindow());
    bix.command(CMD_START_ALL);
    const Notice first = waitForNotice(c, pid, "the first notice");
    if (first.window == nullptr) return;
    // The other view ended on the same tick; its alarm waits for this notice to be answered.
    size_t most = 0;
    for (int i = 0; i < 40; ++i) {
        most = std::max(most, promptsOf(pid).size());
        Sleep(50);
    }
    c.equal(static_cast<int64_t>(most), 1, "only one notice at a time for 2 s");
    // As it reads now: the view that ended behind it may have been added since it was first seen.
    const std::string firstMessage = itemText(first.window, IDC_PROMPT_MESSAGE);
    answer(c, bix, first, IDOK);
    const Notice second = waitForNotice(c, pid, "the second notice after the first was answered");
    if (second.window == nullptr) return;
    c.note("benchmark: the second notice came " + std::to_string(second.seenAt - first.seenAt) + " ms after the first");
    // The first notice names, below its text, the view that ended behind it.
    const bool inEitherOrder =
        (firstMessage == "First view done\r\nView 2 has also ended" && second.message == "Second view done") ||
        (firstMessage == "Second view done\r\nView 1 has also ended" && second.message == "First view done");
    c.expect(inEitherOrder, "each view's own text once: \"" + firstMessage + "\", then \"" + second.message + "\"");
    answer(c, bix, second, IDOK);
    waitFor(c, "no notice left", [&] { return promptsOf(pid).empty(); });
    bix.closeAndWait();
    checkSavedView(c, f, 0, 0, 3000);
    checkSavedView(c, f, 1, 0, 3000);
}

std::string markerProgram(Checks& c) {
    const std::string helpers = folderFromEnvironment(c, "BIX_TEST_HELPERS");
    if (helpers.empty()) return {};
    const std::string exe = helpers + "bix_marker.exe";
    c.expect(fileExists(exe), "the marker program " + exe);
    return exe;
}

void alarmRunFile(Checks& c, const ProgramFolder& f) {
    const std::string marker = markerProgram(c);
    if (marker.empty()) return;
    const std::string program = f.file("tea.exe");
    CopyFileA(marker.c_str(), program.c_str(), FALSE);
    const std::string ran = program + ".ran";
    SettingsBlock b = countOf(2);
    b.views[0].alarmAction = kActionRunFile;
    std::strcpy(b.views[0].alarmFile, program.c_str());
    b.mute = 1;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const DWORD pid = processOf(bix.mainWindow());

    c.note("muted: the notice comes, the program is not opened");
    startCount(bix);
    Notice n = waitForNotice(c, pid, "the notice");
    Sleep(3000);
    c.expect(!fileExists(ran), "no marker while muted");
    answer(c, bix, n, IDOK);

    c.note("mute off: the program is opened once");
    bix.command(CMD_TOGGLE_MUTE);
    startCount(bix);
    n = waitForNotice(c, pid, "the notice");
    waitFor(c, "the marker of the opened program", [&] { return fileExists(ran); });
    answer(c, bix, n, IDOK);
    Sleep(1000);
    c.equal(lineCount(ran), 1, "the program ran once");
    bix.closeAndWait();
}

// The folder kinds list the folder's files (never "." and "..") and draw three times at most; with 40
// programs that can all be opened, the first draw succeeds.
void alarmRandomFile(Checks& c, const ProgramFolder& f) {
    const std::string marker = markerProgram(c);
    if (marker.empty()) return;
    const std::string programs = f.file("programs");
    const std::string empty = f.file("empty");
    CreateDirectoryA(programs.c_str(), nullptr);
    CreateDirectoryA(empty.c_str(), nullptr);
    for (int i = 1; i <= 40; ++i) {
        const std::string name = programs + "\\p" + std::to_string(i) + ".exe";
        CopyFileA(marker.c_str(), name.c_str(), FALSE);
    }
    SettingsBlock b = countOf(2);
    b.views[0].alarmAction = kActionRandomFile;
    std::strcpy(b.views[0].alarmFile, programs.c_str());
    f.writeSettings(b);
    // Wine's provider keeps its key containers here; the draw must create "BIXY" afresh.
    const char* container = "Software\\Wine\\Crypto\\RSA\\BIXY";
    RegDeleteKeyA(HKEY_CURRENT_USER, container);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const DWORD pid = processOf(bix.mainWindow());

    c.note("a folder of 40 programs: one of them runs");
    startCount(bix);
    Notice n = waitForNotice(c, pid, "the notice");
    waitFor(c, "a marker in the folder", [&] { return !filesMatching(programs + "\\", "*.ran").empty(); });
    answer(c, bix, n, IDOK);
    Sleep(2000);
    HKEY key = nullptr;
    c.expect(RegOpenKeyExA(HKEY_CURRENT_USER, container, 0, KEY_READ, &key) == ERROR_SUCCESS,
             "the draw came from the cryptographic provider's key container BIXY");
    if (key != nullptr) RegCloseKey(key);
    const auto ran = filesMatching(programs + "\\", "*.ran");
    c.equal(static_cast<int64_t>(ran.size()), 1, "exactly one program ran");
    if (ran.size() == 1) {
        c.note("it was " + ran.front());
        c.equal(lineCount(programs + "\\" + ran.front()), 1, "and it ran once");
    }

    bix.closeAndWait();

    c.note("an empty folder: nothing runs and nothing hangs");
    std::strcpy(b.views[0].alarmFile, empty.c_str());
    f.writeSettings(b);
    BixProcess again(c, f, "");
    if (!again.waitForStartUp()) return;
    const DWORD againPid = processOf(again.mainWindow());
    const std::vector<HWND> windowsBefore = windowsOfOthers(againPid);
    const int64_t before = startCount(again);
    n = waitForNotice(c, againPid, "the notice of the empty folder's alarm");
    c.note("benchmark: " + std::to_string(n.seenAt - before) + " ms to the notice");
    c.expect(filesMatching(empty + "\\", "*").empty(), "the empty folder stays empty");
    c.expect(again.responsive(), "the main window answers");
    answer(c, again, n, IDOK);
    captionIs(c, again, "Start", "\"OK\": stopped");
    c.equal(static_cast<int64_t>(filesMatching(programs + "\\", "*.ran").size()), 1, "no other program ran");
    // After three failed draws the folder itself is opened through the shell: Wine's file browser.
    waitFor(c, "the folder opened through the shell", [&] {
        for (HWND w : windowsOfOthers(againPid)) {
            if (std::find(windowsBefore.begin(), windowsBefore.end(), w) == windowsBefore.end() && windowTitle(w) == "empty") return true;
        }
        return false;
    });
    closeWindowsOpenedSince(c, againPid, windowsBefore);
    again.closeAndWait();
}

void alarmBlankScreen(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = countOf(3);
    b.views[0].blankScreen = 1;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const DWORD pid = processOf(bix.mainWindow());
    // Out of the centre, where the notice comes, so the screenshot shows whether it is still drawn.
    SetWindowPos(bix.mainWindow(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    waitFor(c, "the main window in the screen's corner", [&] { return bix.windowRect().left == 0 && bix.windowRect().top == 0; });
    startCount(bix);
    // Round 1 answers "Repeat Time"; the repeated count's alarm is round 2, answered "OK".
    for (int round = 1; round <= 2; ++round) {
        c.note("alarm " + std::to_string(round));
        HWND notice = nullptr;
        bool onLockDesktop = false;
        waitFor(c, "the notice, on the lock desktop or the user's", [&] {
            const auto locked = promptsOnLockDesktop(pid);
            const auto user = promptsOf(pid);
            onLockDesktop = !locked.empty();
            notice = onLockDesktop ? locked.front() : (user.empty() ? nullptr : user.front());
            return notice != nullptr;
        }, kNoticeTimeoutMs);
        if (notice == nullptr) return;
        c.note(onLockDesktop ? "Wine showed it on the desktop Bix.exe" : "Wine showed it on the user's desktop");
        const Notice n = readNotice(notice);
        c.equal(n.message, "The Bix is Done", "message");
        c.equal(n.lower, "Repeat Time", "lower button");
        c.equal(static_cast<int64_t>(promptsOnLockDesktop(pid).size() + promptsOf(pid).size()), 1, "one notice in all");
        c.expect(bix.responsive(), "the main window answers while the notice is up");
        if (round == 1) {
            c.expect(IsWindowVisible(bix.mainWindow()) != FALSE, "the main window is still shown (to Wine's own windows)");
            const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            const Screenshot shot = captureScreen(screen, f.path());
            shot.saveBmp(f.file("blank_screen.bmp"));
            c.note("screenshot of the screen while the lock notice is up: " + f.file("blank_screen.bmp"));
            // What the lock looks like here is reported, not judged: Windows shows an empty desktop.
            const RECT strip{bix.windowRect().left + 8, bix.windowRect().top + 30, bix.windowRect().right - 8, bix.windowRect().top + 60};
            c.note("share of the screen that is black: " + std::to_string(static_cast<int>(shot.share(screen, 0x000000, 8) * 100)) +
                   "%; of the main window's control strip: " + std::to_string(static_cast<int>(shot.share(strip, 0x000000, 8) * 100)) + "%");
            answer(c, bix, n, IDCANCEL);
            captionIs(c, bix, "Stop", "\"Repeat Time\": counting again");
        } else {
            answer(c, bix, n, IDOK);
            captionIs(c, bix, "Start", "\"OK\": stopped");
        }
    }
    c.expect(bix.responsive(), "the main window answers afterwards");
    bix.closeAndWait();
    checkSavedView(c, f, 0, 0, 3000);
}

// A count that plays the test sound file; the recording outside Wine tells whether it was heard.
SettingsBlock soundAlarm(Checks& c, const char* file) {
    SettingsBlock b = countOf(2);
    const std::string sounds = folderFromEnvironment(c, "BIX_SOUNDS");
    for (TimerView& v : b.views) {
        v.alarmAction = kActionAudioFile;
        v.flashDisplay = 0;
        v.repeatSound = 0;
        std::strcpy(v.alarmFile, (sounds + file).c_str());
    }
    c.expect(fileExists(b.views[0].alarmFile), std::string("the test sound ") + b.views[0].alarmFile);
    return b;
}

void soundWav(Checks& c, const ProgramFolder& f) {
    f.writeSettings(soundAlarm(c, "tone.wav"));
    BixProcess bix(c, f, "g");
    if (!bix.waitForMainWindow()) return;
    const Notice n = waitForNotice(c, processOf(bix.mainWindow()), "the notice: the sound has started");
    Sleep(2500);  // the tone lasts 1.5 s
    c.expect(mediaWindowOf(bix.mainWindow()) == nullptr, "a .wav plays without the media window");
    answer(c, bix, n, IDOK);
    bix.closeAndWait();
}

void soundMp3(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = soundAlarm(c, "tone.mp3");
    b.views[0].alarmTextShow = kTextNone;  // a notice's answer would stop the sound; here it plays out
    f.writeSettings(b);
    BixProcess bix(c, f, "g");
    if (!bix.waitForMainWindow()) return;
    HWND media = nullptr;
    if (!waitFor(c, "the media window plays the .mp3", [&] { return (media = mediaWindowOf(bix.mainWindow())) != nullptr; })) {
        return;
    }
    const int64_t opened = unixMs();
    // Under Wine an mp3's position goes back to 0 at its end; the stopped device must be seen as the end.
    waitFor(c, "the end of the sound closes the media window", [&] { return !IsWindow(media); });
    c.note("benchmark: the media window was open " + std::to_string(unixMs() - opened) + " ms for a 1.5 s sound");
    c.expect(unixMs() - opened > 1000, "it stayed open while the sound played");
    bix.closeAndWait();
}

// Random Audio File From Folder over a folder of 40 copies of a short tone (a pick fails only once in
// about 9,000 runs, for "." and ".." are drawn too).
void soundRandom(Checks& c, const ProgramFolder& f) {
    const std::string sounds = folderFromEnvironment(c, "BIX_SOUNDS");
    const std::string folder = f.file("tones");
    CreateDirectoryA(folder.c_str(), nullptr);
    for (int i = 1; i <= 40; ++i) CopyFileA((sounds + "short.wav").c_str(), (folder + "\\t" + std::to_string(i) + ".wav").c_str(), FALSE);
    c.expect(fileExists(folder + "\\t40.wav"), "a folder of 40 tones");
    SettingsBlock b = soundAlarm(c, "short.wav");
    b.views[0].alarmAction = kActionRandomAudio;
    std::strcpy(b.views[0].alarmFile, folder.c_str());
    f.writeSettings(b);
    BixProcess bix(c, f, "g");
    if (!bix.waitForMainWindow()) return;
    const Notice n = waitForNotice(c, processOf(bix.mainWindow()), "the notice: the sound has started");
    Sleep(2000);  // the tone lasts 0.8 s
    c.expect(mediaWindowOf(bix.mainWindow()) == nullptr, "the .wav picked plays without the media window");
    answer(c, bix, n, IDOK);
    bix.closeAndWait();
}

// Two .mp3 alarms, the second while the first still plays: one media window at a time, the first closed
// before the second opens.
void soundTwoMp3(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = soundAlarm(c, "long.mp3");
    b.lastViewIndex = 1;
    for (TimerView& v : b.views) v.alarmTextShow = kTextNone;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    std::vector<HWND> seen;
    size_t most = 0;
    bix.command(CMD_START_ALL);
    waitFor(c, "a second media window after the first", [&] {
        const size_t now =
            childWindows(bix.mainWindow(), [](HWND w) { return className(w).rfind("MCIWnd", 0) == 0; }).size();
        most = std::max(most, now);
        HWND media = mediaWindowOf(bix.mainWindow());
        if (media != nullptr && std::find(seen.begin(), seen.end(), media) == seen.end()) seen.push_back(media);
        return seen.size() >= 2;
    });
    c.equal(static_cast<int64_t>(most), 1, "never more than one media window");
    if (seen.size() >= 2) c.expect(!IsWindow(seen[0]), "the first media window was closed");
    HWND last = seen.empty() ? nullptr : seen.back();
    waitFor(c, "the second sound plays to its end", [&] { return last == nullptr || !IsWindow(last); });
    bix.closeAndWait();
}

void soundMuted(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = soundAlarm(c, "tone.wav");
    b.mute = 1;
    b.lastViewIndex = 1;
    std::strcpy(b.views[1].alarmFile, soundAlarm(c, "tone.mp3").views[1].alarmFile);
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const DWORD pid = processOf(bix.mainWindow());
    bix.command(CMD_START_ALL);
    bool mediaSeen = false;
    for (int k = 1; k <= 2; ++k) {
        const Notice n = waitForNotice(c, pid, "notice " + std::to_string(k));
        for (int i = 0; i < 40; ++i) {
            mediaSeen = mediaSeen || mediaWindowOf(bix.mainWindow()) != nullptr;
            Sleep(50);
        }
        answer(c, bix, n, IDOK);
    }
    c.expect(!mediaSeen, "muted: no media window for the .mp3");
    bix.closeAndWait();
}

// The bell watcher's log: one "bell <Unix ms>" line per X bell.
std::vector<int64_t> bellsSince(const std::string& log, int64_t since) {
    std::vector<int64_t> bells;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("bell ", 0) != 0) continue;
        const int64_t at = std::atoll(line.c_str() + 5);
        if (at >= since) bells.push_back(at);
    }
    return bells;
}

// " 2010 ms 3012 ms ...", appended piece by piece (GCC 12 warns falsely about a chain of + here).
std::string timesAfter(const std::vector<int64_t>& times, int64_t start) {
    std::string out;
    for (int64_t t : times) {
        out += ' ';
        out += std::to_string(t - start);
        out += " ms";
    }
    return out;
}

bool within(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

void bellsWarningAndEnd(Checks& c, const ProgramFolder& f, const std::string& log, bool muted) {
    SettingsBlock b = countOf(6);
    b.views[0].warningBeeps = 1;
    b.views[0].flashDisplay = 0;
    b.views[0].alarmAction = kActionSystemSound;
    b.mute = muted ? 1 : 0;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    Sleep(300);  // start-up's own work is over: any bell from here on is the count's
    const int64_t start = startCount(bix);
    captionIs(c, bix, "Stop", "counting");
    const int64_t seen = unixMs();
    const Notice n = waitForNotice(c, processOf(bix.mainWindow()), "the notice");
    const size_t expected = muted ? 3 : 4;
    waitFor(c, std::to_string(expected) + " bells", [&] { return bellsSince(log, start).size() >= expected; }, 10000);
    Sleep(2000);
    const std::vector<int64_t> bells = bellsSince(log, start);
    answer(c, bix, n, IDOK);
    bix.closeAndWait();

    const std::string figures = "benchmark: bells at" + timesAfter(bells, start);
    c.note(figures + " after the start of a 6 s count (start seen after " + std::to_string(seen - start) + " ms)");
    if (!c.equal(static_cast<int64_t>(bells.size()), static_cast<int64_t>(expected),
                 muted ? "bells: the three warnings only (the System Sound is muted)" : "bells: three warnings and the System Sound")) {
        return;
    }
    // Ticks come every 500 ms: the first tick with less than 4.6 s left turns the warning on without a
    // beep, the beeps follow on the next tick and two and four ticks after it (about 4, 3 and 2 s before
    // the end), and the count ends when its whole 6 s have run, about two seconds after the last beep.
    // The start was posted before it happened, so times from it can only be too long, never too short.
    c.expect(bells[0] - start > 1880, "the first warning beep not before a tick after 1.4 s had passed");
    c.expect(bells[0] - seen < 2400 + 1000, "the first warning beep by the tick after the warning began");
    c.expect(within(bells[1] - bells[0], 750, 1500), "the second beep two ticks after the first");
    c.expect(within(bells[2] - bells[1], 750, 1500), "the third beep two ticks after the second");
    if (!muted) {
        c.expect(bells[3] - start > 5950, "the end not before the 6 s had run");
        c.expect(within(bells[3] - bells[2], 1250, 2500), "the end about two seconds after the last warning");
        c.expect(bells[3] <= n.seenAt + 50, "the System Sound before the notice");
    }
}

void bellsRepeated(Checks& c, const ProgramFolder& f, const std::string& log) {
    SettingsBlock b = countOf(2);
    b.views[0].alarmAction = kActionSystemSound;
    b.views[0].alarmTextShow = kTextNone;
    b.views[0].flashDisplay = 0;
    b.views[0].repeatSound = 1;
    b.views[0].repeatIntervalMs = 1000;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    Sleep(300);
    const int64_t start = startCount(bix);
    waitFor(c, "the System Sound and two repeats", [&] { return bellsSince(log, start).size() >= 3; }, 15000);
    bix.command(CMD_START_STOP);  // acknowledges the alarm
    captionIs(c, bix, "Start", "acknowledged");
    const int64_t acknowledged = unixMs();
    Sleep(2500);
    const std::vector<int64_t> bells = bellsSince(log, start);
    const std::string figures = "benchmark: bells at" + timesAfter(bells, start);
    c.note(figures + " after the start of a 2 s count repeating every 1 s");
    c.expect(bells.size() >= 3, "the sound repeats while the alarm is up");
    c.expect(!bells.empty() && bells.back() < acknowledged + 100, "no bell after the alarm was acknowledged");
    bix.closeAndWait();
}

void alarmBells(Checks& c, const ProgramFolder& f) {
    const char* log = std::getenv("BIX_BELL_LOG");
    if (!c.expect(log != nullptr, "BIX_BELL_LOG names the bell watcher's log (run through alarm_bells.sh)")) return;
    const std::string path = windowsPath(log);
    c.expect(bellsSince(path, 0).empty(), "no bells before the program runs");
    c.note("case warning beeps and the System Sound");
    bellsWarningAndEnd(c, f, path, false);
    c.note("case the same, muted");
    bellsWarningAndEnd(c, f, path, true);
    c.note("case the System Sound repeated");
    bellsRepeated(c, f, path);
}

}  // namespace

const Scenario kAlarmScenarios[] = {
    {"alarm_notice_off", alarmNoticeOff},
    {"alarm_whole_time", alarmWholeTime},
    {"alarm_at_time_end", alarmAtTimeEnd},
    {"alarm_when_pressed", alarmWhenPressed},
    {"alarm_notice_look", alarmNoticeLook},
    {"alarm_prompt_keys", promptKeys},
    {"alarm_two_views", twoViewsInTurn},
    {"alarm_run_file", alarmRunFile},
    {"alarm_random_file", alarmRandomFile},
    {"alarm_blank_screen", alarmBlankScreen},
    {"alarm_sound_wav", soundWav, Runs::ByScript},
    {"alarm_sound_mp3", soundMp3, Runs::ByScript},
    {"alarm_sound_random", soundRandom, Runs::ByScript},
    {"alarm_sound_two_mp3", soundTwoMp3, Runs::ByScript},
    {"alarm_sound_muted", soundMuted, Runs::ByScript},
    {"alarm_bells", alarmBells, Runs::ByScript},
};
const ScenarioTable registered{kAlarmScenarios};

}  // namespace bix::blackbox
