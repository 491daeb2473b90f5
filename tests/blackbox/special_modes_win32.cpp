// Dialogs by title, the settings block of the running process, clock texts and the header's pixels.
#include "tests/blackbox/special_modes_win32.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <commctrl.h>

#include "resources/ids.h"

namespace bix::blackbox {
namespace {

// Distance from the start of the block to the alarm text of view 3. markedSettings puts a marker
// text there, and LiveSettings finds that text in the running program's memory and steps back by
// this distance to reach the start of the block.
constexpr size_t kMarkerOffset = offsetof(SettingsBlock, views) + 3 * sizeof(TimerView) + offsetof(TimerView, alarmText);

// Compares red, green and blue separately, and a difference equal to the tolerance still passes:
// with 60, 0xC30000 matches 0xFF0000 (255 - 195 = 60) and 0xC20000 does not.
bool similar(uint32_t p, uint32_t rgb, int tolerance = 60) {
    for (int shift : {16, 8, 0}) {
        const int d = static_cast<int>((p >> shift) & 255) - static_cast<int>((rgb >> shift) & 255);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

}  // namespace

// Class "#32770" is the system's dialog class. The process check keeps out another program's
// dialog with the same title, and a hidden dialog counts as absent.
HWND findDialog(HWND window, const char* title) {
    const DWORD pid = processOf(window);
    const auto found = topLevelWindows([&](HWND w) {
        return processOf(w) == pid && className(w) == "#32770" && windowTitle(w) == title && IsWindowVisible(w);
    });
    return found.empty() ? nullptr : found.front();
}

// Each poll overwrites found, so after a timeout it holds the last poll's null and the caller must
// check the result.
HWND waitForDialog(Checks& c, HWND window, const char* title, DWORD timeoutMs) {
    HWND found = nullptr;
    waitFor(c, std::string("dialog \"") + title + "\" shown", [&] { return (found = findDialog(window, title)) != nullptr; },
            timeoutMs);
    return found;
}

bool waitForNoDialog(Checks& c, HWND window, const char* title, DWORD timeoutMs) {
    return waitFor(c, std::string("dialog \"") + title + "\" closed", [&] { return findDialog(window, title) == nullptr; },
                   timeoutMs);
}

void setItemText(HWND dialog, int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }

// CB_SETCURSEL does not make the combo box notify its parent, so CBN_SELCHANGE is sent by hand;
// without it the dialog would not learn of the choice. Both messages are sent, not posted, so the
// dialog has handled them on return.
void chooseInList(HWND dialog, int id, int index) {
    HWND list = GetDlgItem(dialog, id);
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// As with the list, BM_SETCHECK changes only the box, and the BN_CLICKED that a real click would
// cause has to follow it.
void setCheck(HWND dialog, int id, bool on) {
    HWND box = GetDlgItem(dialog, id);
    SendMessageA(box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(box));
}

// Posted, because a handler that opens another modal dialog would keep a sent message from
// returning. The press may still be unhandled on return, so follow it with waitForDialog or
// waitForNoDialog.
void pressButton(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The system does not copy the structure behind TTM_GETTEXTW between processes, so the request and
// its text buffer are placed in the program's own memory. The tooltip windows of the process are
// asked in turn until one gives a text.
std::string tooltipText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    const DWORD pid = processOf(dialog);
    const auto tips = topLevelWindows([&](HWND w) { return processOf(w) == pid && className(w) == "tooltips_class32"; });
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process == nullptr || control == nullptr) return {};
    // The wide message: Wine's ANSI one returns at most 80 characters, whatever the buffer.
    constexpr size_t kTextAt = 512, kTextChars = 512;
    // One block of 512 + 512 * 2 = 1536 bytes: the request at the start, the text from byte 512.
    auto* remote = static_cast<char*>(VirtualAllocEx(process, nullptr, kTextAt + kTextChars * sizeof(wchar_t), MEM_COMMIT,
                                                     PAGE_READWRITE));
    std::string found;
    for (HWND tip : tips) {
        if (remote == nullptr) break;
        TOOLINFOW info{};
        info.cbSize = TTTOOLINFOW_V1_SIZE;
        info.hwnd = control;
        info.uId = reinterpret_cast<UINT_PTR>(control);
        // This must be an address in the other process, since the tooltip writes the text there.
        info.lpszText = reinterpret_cast<wchar_t*>(remote + kTextAt);
        wchar_t text[kTextChars] = {};
        SIZE_T done = 0;
        WriteProcessMemory(process, remote, &info, sizeof info, &done);
        // Clears the text left by the previous tooltip, so one that does not know this control
        // reads back as empty.
        WriteProcessMemory(process, remote + kTextAt, text, sizeof text, &done);
        DWORD_PTR result = 0;
        SendMessageTimeoutW(tip, TTM_GETTEXTW, kTextChars, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 5000, &result);
        // Leaves out the last character, which stays zero from the initialisation and ends the
        // loop below even when the buffer is full.
        ReadProcessMemory(process, remote + kTextAt, text, sizeof text - sizeof(wchar_t), &done);
        for (const wchar_t* p = text; *p != 0; ++p) found += static_cast<char>(*p);
        if (!found.empty()) break;
    }
    if (remote != nullptr) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return found;
}

SettingsBlock markedSettings(const std::string& marker) {
    SettingsBlock b = normalSettings();
    // A marker must fit in alarmText with its terminator: the search compares the whole marker, so
    // one cut short here would not be found.
    std::strncpy(b.views[3].alarmText, marker.c_str(), sizeof b.views[3].alarmText - 1);
    return b;
}

LiveSettings::LiveSettings(HWND mainWindow, const std::string& marker) {
    DWORD pid = 0;
    GetWindowThreadProcessId(mainWindow, &pid);
    process_ = OpenProcess(PROCESS_VM_READ | PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (process_ == nullptr) return;
    // The block lives in the program's static data: only the writable pages of the program's own image
    // (its window's instance is the image's base) are searched, so copies of the file on the heap, the
    // stack or in a system library's data are never taken for it, and the whole block must lie there.
    const auto image = static_cast<uintptr_t>(GetWindowLongPtrA(mainWindow, GWLP_HINSTANCE));
    uintptr_t at = 0;
    MEMORY_BASIC_INFORMATION info{};
    std::vector<char> bytes;
    // Walks the address space region by region; the query fails past the last user address, which
    // ends the walk with address_ still 0 when nothing matched.
    while (address_ == 0 && VirtualQueryEx(process_, reinterpret_cast<LPCVOID>(at), &info, sizeof info) == sizeof info) {
        const uintptr_t base = reinterpret_cast<uintptr_t>(info.BaseAddress);
        // Data pages of an image that have not been written yet are still write-copy, so both
        // protections count.
        const DWORD writable = PAGE_READWRITE | PAGE_WRITECOPY;
        if (info.State == MEM_COMMIT && info.Type == MEM_IMAGE && (info.Protect & writable) != 0 &&
            reinterpret_cast<uintptr_t>(info.AllocationBase) == image) {
            bytes.resize(info.RegionSize);
            SIZE_T got = 0;
            if (ReadProcessMemory(process_, info.BaseAddress, bytes.data(), bytes.size(), &got)) {
                // Here i is the marker's place in the region. Starting at kMarkerOffset keeps the
                // step back to the block's start inside the region.
                for (size_t i = kMarkerOffset; i + marker.size() + 1 <= got && i - kMarkerOffset + sizeof(SettingsBlock) <= got;
                     ++i) {
                    if (std::memcmp(bytes.data() + i, marker.c_str(), marker.size() + 1) == 0) {
                        address_ = base + i - kMarkerOffset;
                        break;
                    }
                }
            }
        }
        const uintptr_t next = base + info.RegionSize;
        if (next <= at) break;
        at = next;
    }
}

LiveSettings::~LiveSettings() {
    if (process_ != nullptr) CloseHandle(process_);
}

// Emptying the source keeps its destructor from closing the handle that now belongs to this
// object.
LiveSettings::LiveSettings(LiveSettings&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)), address_(std::exchange(other.address_, 0)) {}

// The program may write the block during a copy, so two copies in a row must agree before one is
// accepted. After 20 unequal pairs the latest first copy is returned as it is.
bool LiveSettings::read(SettingsBlock& block) const {
    if (address_ == 0) return false;
    static SettingsBlock again;
    for (int attempt = 0; attempt < 20; ++attempt) {
        SIZE_T got = 0;
        if (!ReadProcessMemory(process_, reinterpret_cast<LPCVOID>(address_), &block, sizeof block, &got)) return false;
        if (!ReadProcessMemory(process_, reinterpret_cast<LPCVOID>(address_), &again, sizeof again, &got)) return false;
        if (std::memcmp(&block, &again, sizeof block) == 0) return true;
        Sleep(5);
    }
    return true;
}

std::string LiveSettings::timeText(uint32_t v) const {
    static SettingsBlock b;
    if (v > 3 || !read(b)) return {};
    return std::string(b.views[v].timeText, strnlen(b.views[v].timeText, sizeof b.views[v].timeText));
}

int64_t LiveSettings::seconds(uint32_t v) const { return clockSeconds(timeText(v)); }

// 0xFFFFFFFF means the state could not be read; callers comparing with >= must exclude it, as
// running does.
uint32_t LiveSettings::state(uint32_t v) const {
    static SettingsBlock b;
    if (v > 3 || !read(b)) return 0xFFFFFFFF;
    return b.views[v].state;
}

// The program must have been started with settings holding this marker. If start-up or resizing
// fails, the result is an empty LiveSettings, whose reads fail.
LiveSettings largeWithLiveSettings(Checks& c, BixProcess& bix, const std::string& marker) {
    if (!bix.waitForStartUp() || !largeAtCorner(c, bix)) return {};
    LiveSettings live(bix.mainWindow(), marker);
    c.expect(live.found(), "the settings block found in the running program");
    return live;
}

bool running(const LiveSettings& live, uint32_t v) { return live.state(v) >= 10 && live.state(v) != 0xFFFFFFFF; }

// Groups count from the right as seconds, minutes, hours and days: "1:02:03" gives 3 + 2 * 60 + 1
// * 3600 = 3723. Groups are not limited to 59, so "1:75" gives 135. Empty text, other characters
// or more than four groups give -1.
int64_t clockSeconds(const std::string& text) {
    if (text.empty()) return -1;
    std::vector<int64_t> groups{0};
    for (char ch : text) {
        if (ch == ':') {
            groups.push_back(0);
        } else if (ch >= '0' && ch <= '9') {
            groups.back() = groups.back() * 10 + (ch - '0');
        } else {
            return -1;
        }
    }
    const int64_t units[] = {1, 60, 3600, 86400};
    if (groups.size() > 4) return -1;
    int64_t total = 0;
    for (size_t i = 0; i < groups.size(); ++i) total += groups[groups.size() - 1 - i] * units[i];
    return total;
}

void saveWindowPicture(Checks& c, const ProgramFolder& f, HWND window, const std::string& name) {
    RECT r{};
    GetWindowRect(window, &r);
    captureScreen(r, f.path()).saveBmp(f.file(name));
    c.note("screenshot " + f.file(name));
}

RECT headerArea(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {origin.x, origin.y, origin.x + client.right, origin.y + 60};
}

// Returns -1 for "<", 1 for ">" and 0 when undecided. It compares the mean x of the glyph's middle
// rows with that of its top and bottom rows.
int arrowDirection(const Screenshot& header, uint32_t textRgb, uint32_t backRgb) {
    const int x0 = header.width / 3, x1 = 2 * (header.width / 3);
    // The text cell (back colour) of the middle third, then the glyphs (text colour) inside it.
    int bx0 = x1, bx1 = -1, by0 = header.height, by1 = -1;
    for (int y = 0; y < header.height; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!similar(header.at(x, y), backRgb)) continue;
            bx0 = std::min(bx0, x), bx1 = std::max(bx1, x), by0 = std::min(by0, y), by1 = std::max(by1, y);
        }
    }
    if (bx1 < 0) return 0;
    int gy0 = by1, gy1 = by0;
    for (int y = by0; y <= by1; ++y) {
        for (int x = bx0; x <= bx1; ++x) {
            if (similar(header.at(x, y), textRgb)) gy0 = std::min(gy0, y), gy1 = std::max(gy1, y);
        }
    }
    // Also catches a cell without any text pixels, where gy0 and gy1 keep their swapped starting
    // values.
    if (gy1 <= gy0 + 4) return 0;
    // "<" has its point (the middle rows) on the left of its ends (the top and bottom rows).
    const int h = gy1 - gy0 + 1, centre = (gy0 + gy1) / 2;
    double middleSum = 0, outerSum = 0;
    long middleCount = 0, outerCount = 0;
    for (int y = gy0; y <= gy1; ++y) {
        // For glyph rows 20 to 39, h is 20 and centre 29: rows 27 to 31 are the middle, 20 to 24
        // and 35 to 39 the ends.
        const bool middle = std::abs(y - centre) <= h / 10;
        const bool outer = y <= gy0 + h / 5 || y >= gy1 - h / 5;
        for (int x = bx0; x <= bx1; ++x) {
            if (!similar(header.at(x, y), textRgb)) continue;
            if (middle) middleSum += x, ++middleCount;
            if (outer) outerSum += x, ++outerCount;
        }
    }
    if (middleCount == 0 || outerCount == 0) return 0;
    const double shift = middleSum / middleCount - outerSum / outerCount;
    if (shift < -1.0) return -1;
    if (shift > 1.0) return 1;
    return 0;
}

// Measures the back colour in one third, numbered 0 to 2. The last third takes the division's
// remainder: at width 800 it spans 532 to 800.
double textShare(const Screenshot& header, int third, uint32_t backRgb) {
    const int w = header.width / 3;
    return header.share(RECT{third * w, 0, third == 2 ? header.width : (third + 1) * w, header.height}, backRgb, 60);
}

}  // namespace bix::blackbox
