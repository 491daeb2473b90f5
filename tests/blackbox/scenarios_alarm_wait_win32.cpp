// Scenarios of alarms that wait their turn: one notice left unanswered while another view repeats "At
// time end", with the program's thread count and memory read from outside (the toolhelp snapshot and the
// process's memory counters); after the answer the repeating view's alarm comes once, and closing with an
// alarm waiting saves and ends at once. The short form runs with the tests, the soak in its own script.
#define PSAPI_VERSION 2  // GetProcessMemoryInfo from kernel32 (K32GetProcessMemoryInfo), no psapi.dll
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"

namespace bix::blackbox {
namespace {

constexpr const char* kHeldText = "First view, left unanswered";
constexpr const char* kRepeatingText = "Second view repeats";
constexpr uint32_t kHeldSeconds = 2;
constexpr uint32_t kRepeatSeconds = 3;  // "At time end" restarts only counts longer than 2 s
constexpr DWORD kSampleMs = 5000;
constexpr DWORD kShortRunMs = 45000;  // fifteen ends; scripts/soak-alarm-wait runs the long form
// Allowance over the first sample: a helper thread Wine starts on its own, a notice coming and going.
constexpr int64_t kThreadAllowance = 2;
constexpr int64_t kMemoryAllowanceKb = 8 * 1024;

struct Usage {
    int64_t threads = -1;
    int64_t workingSetKb = -1;
    // Reserved address space, a figure only: Wine reserves it in 64 MB steps and had it flat even while
    // the threads piled up, so the working set is the memory that is checked.
    int64_t virtualKb = -1;
};

int64_t threadCount(DWORD pid) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    int64_t count = -1;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == pid) {
            count = entry.cntThreads;
            break;
        }
    }
    CloseHandle(snapshot);
    return count;
}

Usage usageOf(DWORD pid, HANDLE process) {
    Usage u;
    u.threads = threadCount(pid);
    if (process == nullptr) return u;
    // Wine fills only some counters for another process: the working set and the virtual size, not the
    // private bytes.
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(process, &counters, sizeof counters)) {
        u.workingSetKb = static_cast<int64_t>(counters.WorkingSetSize / 1024);
    }
    VM_COUNTERS vm{};
    if (NT_SUCCESS(NtQueryInformationProcess(process, static_cast<PROCESSINFOCLASS>(3 /* ProcessVmCounters */), &vm,
                                             sizeof vm, nullptr))) {
        u.virtualKb = static_cast<int64_t>(vm.VirtualSize / 1024);
    }
    return u;
}

std::string describe(const Usage& u) {
    return std::to_string(u.threads) + " threads, " + std::to_string(u.workingSetKb / 1024) + " MB working set, " +
           std::to_string(u.virtualKb / 1024) + " MB virtual";
}

std::string change(const char* what, int64_t from, int64_t to, int64_t most, const char* unit) {
    return std::string(what) + " " + std::to_string(from) + " -> " + std::to_string(to) + unit + " (most " +
           std::to_string(most) + unit + ")";
}

// The program's visible prompt dialogs with a given message.
std::vector<HWND> noticesOf(DWORD pid, const std::string& message) {
    std::vector<HWND> found = promptsOf(pid);
    std::erase_if(found, [&](HWND w) { return itemText(w, IDC_PROMPT_MESSAGE) != message; });
    return found;
}

HWND waitForNotice(Checks& c, DWORD pid, const std::string& message, const std::string& what, DWORD timeoutMs = 30000) {
    HWND found = nullptr;
    waitFor(c, what, [&] {
        const auto all = noticesOf(pid, message);
        found = all.empty() ? nullptr : all.front();
        return found != nullptr;
    }, timeoutMs);
    return found;
}

// View 0 ends first and its notice ("Off", text in a window) is left open; view 1 repeats "At time end".
SettingsBlock heldAndRepeating() {
    SettingsBlock b = normalSettings();
    b.lastViewIndex = 1;
    b.entryMinutes = 0;
    b.entrySeconds = kHeldSeconds;
    b.views[0].setTimeMs = kHeldSeconds * 1000;
    std::strcpy(b.views[0].alarmText, kHeldText);
    b.views[1].setTimeMs = kRepeatSeconds * 1000;
    b.views[1].autoRestart = kRestartAtTimeEnd;
    std::strcpy(b.views[1].alarmText, kRepeatingText);
    return b;
}

// The process handle for the memory counters; the toolhelp snapshot needs only the id.
class ProcessHandle {
public:
    explicit ProcessHandle(DWORD pid)
        : h_(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ, FALSE, pid)) {}
    ~ProcessHandle() {
        if (h_ != nullptr) CloseHandle(h_);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

// The notice's alarm thread and, once the repeating view has ended, its alarm thread waiting behind it.
void waitForWaitingAlarm(Checks& c, DWORD pid, int64_t idleThreads) {
    waitFor(c, "the repeating view's alarm waits behind the notice (two threads more than idle)",
            [&] { return threadCount(pid) >= idleThreads + 2; }, (kRepeatSeconds + 10) * 1000);
}

// The whole scenario; runMs is how long the notice is left open while the other view repeats.
void heldNoticeWhileAnotherViewRepeats(Checks& c, const ProgramFolder& f, DWORD runMs) {
    f.writeSettings(heldAndRepeating());
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const DWORD pid = processOf(bix.mainWindow());
    ProcessHandle process(pid);
    const Usage idle = usageOf(pid, process.get());
    c.note("idle before any count: " + describe(idle));
    c.expect(idle.threads > 0 && idle.workingSetKb > 0 && idle.virtualKb > 0,
             "thread count and memory can be read from outside");

    bix.command(CMD_START_ALL);
    const HWND held = waitForNotice(c, pid, kHeldText, "the first view's notice");
    if (held == nullptr) return;
    waitForWaitingAlarm(c, pid, idle.threads);
    const Usage first = usageOf(pid, process.get());
    c.note("sample 0 s (notice up, the other view's first alarm waiting): " + describe(first));

    Usage most = first;
    Usage last = first;
    const DWORD start = GetTickCount();
    for (DWORD elapsed = 0; elapsed < runMs;) {
        Sleep(kSampleMs);
        elapsed = GetTickCount() - start;
        last = usageOf(pid, process.get());
        most.threads = std::max(most.threads, last.threads);
        most.workingSetKb = std::max(most.workingSetKb, last.workingSetKb);
        most.virtualKb = std::max(most.virtualKb, last.virtualKb);
        c.note("sample " + std::to_string(elapsed / 1000) + " s: " + describe(last));
        if (!IsWindow(held)) break;
    }
    const DWORD heldFor = GetTickCount() - start;
    c.expect(IsWindow(held), "the first view's notice is still waiting for its answer");
    const int64_t periods = heldFor / (kRepeatSeconds * 1000);
    c.note("benchmark: over " + std::to_string(heldFor / 1000) + " s (about " + std::to_string(periods) +
           " ends of the repeating view): " + change("threads", first.threads, last.threads, most.threads, "") +
           ", " + change("working set", first.workingSetKb / 1024, last.workingSetKb / 1024, most.workingSetKb / 1024,
                         " MB") +
           ", " + change("virtual", first.virtualKb / 1024, last.virtualKb / 1024, most.virtualKb / 1024, " MB"));
    c.expect(most.threads <= first.threads + kThreadAllowance,
             "the thread count stays flat while the notice waits (most " + std::to_string(most.threads) +
                 ", first " + std::to_string(first.threads) + ")");
    c.expect(most.workingSetKb <= first.workingSetKb + kMemoryAllowanceKb,
             "the working set stays flat while the notice waits (grew by " +
                 std::to_string((most.workingSetKb - first.workingSetKb) / 1024) + " MB)");

    PostMessageA(GetDlgItem(held, IDOK), BM_CLICK, 0, 0);
    waitFor(c, "the first view's notice answered", [&] { return !IsWindow(held); });
    const HWND next = waitForNotice(c, pid, kRepeatingText, "the repeating view's alarm comes after the answer");
    if (next == nullptr) return;
    // Stopped now, the repeating view must not ring again: nothing of it is left waiting.
    bix.command(CMD_STOP_ALL);
    bix.sync();
    waitFor(c, "its notice closes by itself", [&] { return !IsWindow(next); });
    const DWORD quietFrom = GetTickCount();
    bool rangAgain = false;
    while (GetTickCount() - quietFrom < 3 * kRepeatSeconds * 1000 && !rangAgain) {
        rangAgain = !noticesOf(pid, kRepeatingText).empty();
        Sleep(50);
    }
    c.expect(!rangAgain, "no backlog: once stopped, the repeating view shows no further notice");
    const Usage after = usageOf(pid, process.get());
    c.note("after the answer, everything stopped: " + describe(after));
    c.expect(after.threads <= idle.threads + kThreadAllowance,
             "the thread count is back to the idle one (" + std::to_string(after.threads) + ", idle " +
                 std::to_string(idle.threads) + ")");

    bix.closeAndWait();
}

// Closing while a notice is up and an alarm waits behind it: the save comes at once, the program ends.
void closeWithAnAlarmWaiting(Checks& c, const ProgramFolder& f) {
    f.writeSettings(heldAndRepeating());
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const DWORD pid = processOf(bix.mainWindow());
    const int64_t idleThreads = threadCount(pid);
    bix.command(CMD_START_ALL);
    if (waitForNotice(c, pid, kHeldText, "the first view's notice") == nullptr) return;
    waitForWaitingAlarm(c, pid, idleThreads);
    DeleteFileA(f.file("dBixSet.dat").c_str());
    const DWORD closedAt = GetTickCount();
    bix.post(WM_CLOSE);
    c.expect(bix.waitForExit(10000), "closed with an alarm waiting, the program ends");
    c.note("benchmark: the program ended " + std::to_string(GetTickCount() - closedAt) + " ms after the close");
    const auto saved = f.readFile("dBixSet.dat");
    c.equal(static_cast<int64_t>(saved.size()), 8 + 11000, "the settings file was saved on the close");
}

void alarmWaitShort(Checks& c, const ProgramFolder& f) {
    heldNoticeWhileAnotherViewRepeats(c, f, kShortRunMs);
    closeWithAnAlarmWaiting(c, f);
}

// The soak: as long as BIX_SOAK_SECONDS says (default ten minutes).
void alarmWaitSoak(Checks& c, const ProgramFolder& f) {
    const char* value = std::getenv("BIX_SOAK_SECONDS");
    const long seconds = value != nullptr ? std::strtol(value, nullptr, 10) : 600;
    c.note("soak of " + std::to_string(seconds) + " s");
    heldNoticeWhileAnotherViewRepeats(c, f, static_cast<DWORD>(std::max(10L, seconds)) * 1000);
}

}  // namespace

const Scenario kAlarmWaitScenarios[] = {
    {"alarm_wait_held_notice", alarmWaitShort},
    {"alarm_wait_soak", alarmWaitSoak, Runs::ByScript},
};
const ScenarioTable registered{kAlarmWaitScenarios};

}  // namespace bix::blackbox
