// The Host on Win32: kernel, sound, shell, crypto and file calls for the portable code.
#include "platform/host_win32.h"

#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>
#include <shlobj.h>
#include <wincrypt.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/com_win32.h"
#include "platform/debug_log_win32.h"
#include "platform/desktop_lock_win32.h"
#include "platform/dpi_win32.h"
#include "platform/lazy_library_win32.h"
#include "platform/prompt_win32.h"
#include "platform/thread_value_win32.h"

namespace bix {
namespace {

// Compares sizes only: two fields in a different order would still pass.
static_assert(sizeof(WINDOWPLACEMENT) == sizeof(WindowPlacementRecord));

constexpr size_t kPathBuffer = 600;
constexpr DWORD kAlarmPollMs = 500;
// No file the program reads is anywhere near this; a giant one is read only this far.
constexpr size_t kLargestFileRead = size_t{16} << 20;

// Carries the arguments through CreateThread's single pointer. It lives on the heap because
// startThread may return before the new thread reads it.
struct ThreadStart {
    Host::ThreadBody body;
    Core* core;
    uint32_t argument;
};

// The last failed write or replace of this thread, as the system said it.
const ThreadValue<DWORD> lastFileFailure;

bool failed(DWORD error) {
    lastFileFailure.set(error);
    return false;
}

// 100-ns steps from 1601-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochIn100ns = 116444736000000000LL;

int64_t toUtcMs(const FILETIME& t) {
    const auto ticks = static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    return (ticks - kUnixEpochIn100ns) / 10000;
}

FILETIME toFileTime(int64_t utcMs) {
    const auto ticks = static_cast<uint64_t>(utcMs * 10000 + kUnixEpochIn100ns);
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

DWORD WINAPI threadMain(LPVOID parameter) {
    const ThreadStart start = *static_cast<ThreadStart*>(parameter);
    delete static_cast<ThreadStart*>(parameter);
    const ComApartment com;  // the body may open a file through the shell
    dropPostedDpiChanges();  // the body may show a notice
    start.body(*start.core, start.argument);
    return 0;
}

// An open handle that closes itself.
class FileHandle {
public:
    explicit FileHandle(HANDLE h) : h_(h) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (ok()) CloseHandle(h_);
    }
    // CreateFile reports failure as INVALID_HANDLE_VALUE, other calls as null; neither may be
    // passed to CloseHandle.
    bool ok() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

// The key container "BIXY", acquired for each draw and released after it, created on first use. A
// draw that finds no provider at all falls back to the portable generator.
bool acquireRandomProvider(HCRYPTPROV& provider) {
    // The second call runs only if the first fails, since CRYPT_NEWKEYSET is refused for a
    // container that already exists.
    return CryptAcquireContextA(&provider, "BIXY", nullptr, PROV_RSA_FULL, 0) ||
           CryptAcquireContextA(&provider, "BIXY", nullptr, PROV_RSA_FULL, CRYPT_NEWKEYSET);
}

// Compares the spelling without regard to case; a short 8.3 name and the long name of one file
// count as different.
bool sameFile(const char* a, const char* b) { return lstrcmpiA(a, b) == 0; }

}  // namespace

Win32Host::Win32Host(const App& app, const BaseWindow* mainWindow, MediaWindow* media)
    : startSignal_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      activitySignal_(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      app_(app),
      mainWindow_(mainWindow),
      media_(media) {
    for (HANDLE& event : alarmTurn_) event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
}

Win32Host::~Win32Host() {
    for (HANDLE event : alarmTurn_) {
        if (event != nullptr) CloseHandle(event);
    }
    if (startSignal_ != nullptr) CloseHandle(startSignal_);
    if (activitySignal_ != nullptr) CloseHandle(activitySignal_);
}

// Wraps to zero after about 49.7 days. Unsigned subtraction still gives the elapsed time across
// the wrap: from 0xFFFFFF00 to 0x00000100 is 0x200, or 512 ms.
uint32_t Win32Host::tickCount() { return GetTickCount(); }

void Win32Host::sleepMs(uint32_t ms) { Sleep(ms); }

void Win32Host::sleepUntil(uint32_t tick) {
    // Sleep may return a little before the tick counter, which moves in steps, has reached the tick: the
    // end it waits for would not yet be due, so it sleeps on until it is. A tick already passed (half the
    // counter's range behind) returns at once.
    for (;;) {
        const uint32_t left = tick - GetTickCount();
        if (left == 0 || left >= 0x80000000u) return;
        Sleep(left);
    }
}

bool Win32Host::startThread(ThreadBody body, Core& core, uint32_t argument) {
    auto* start = new ThreadStart{body, &core, argument};
    HANDLE thread = CreateThread(nullptr, 0, threadMain, start, 0, nullptr);
    if (thread == nullptr) {
        debugLog("thread", GetLastError());
        delete start;
        return false;
    }
    CloseHandle(thread);
    return true;
}

// The event stays set once released, so a thread that arrives later passes straight through.
void Win32Host::waitForStartSignal() { WaitForSingleObject(startSignal_, INFINITE); }

void Win32Host::releaseStart() { SetEvent(startSignal_); }

void Win32Host::waitForAlarmTurn(uint32_t view) {
    // A view out of range is treated like a missing event and sleeps instead of reading past the
    // array.
    HANDLE event = view < kViewCount ? alarmTurn_[view] : nullptr;
    // Without its event the thread looks again after the half second it always used to poll at.
    if (event == nullptr || WaitForSingleObject(event, INFINITE) == WAIT_FAILED) Sleep(kAlarmPollMs);
}

// Wakes every view, so a woken thread cannot tell whether the change concerned it. Wakes do not
// add up: two before a wait release it once.
void Win32Host::wakeAlarmTurns() {
    for (HANDLE event : alarmTurn_) {
        if (event != nullptr) SetEvent(event);
    }
}

// Returns on a wake or after ms, whichever comes first, without telling the caller which.
void Win32Host::waitForActivity(uint32_t ms) { WaitForSingleObject(activitySignal_, ms); }

void Win32Host::wakeTimingThread() { SetEvent(activitySignal_); }

int64_t Win32Host::wallClockUtcMs() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return toUtcMs(now);
}

int32_t Win32Host::localOffsetMinutes(int64_t utcMs) {
    // The zone's rule for that moment, so a summer-time change while the program was closed is right.
    const FILETIME utc = toFileTime(utcMs);
    SYSTEMTIME utcParts{};
    SYSTEMTIME localParts{};
    FILETIME local{};
    if (!FileTimeToSystemTime(&utc, &utcParts) || !SystemTimeToTzSpecificLocalTime(nullptr, &utcParts, &localParts) ||
        !SystemTimeToFileTime(&localParts, &local)) {
        return 0;
    }
    return static_cast<int32_t>((toUtcMs(local) - utcMs) / 60000);
}

HWND Win32Host::mainWindow() const { return mainWindow_ != nullptr ? mainWindow_->handle() : nullptr; }

int Win32Host::prompt(const PromptRequest& request) {
    HWND owner = request.owner == PromptOwner::MainWindow ? mainWindow() : nullptr;
    return runPrompt(app_.instance, owner, request, promptWatch_);
}

int Win32Host::lockedDesktopPrompt(const PromptRequest& request) {
    return lockedDesktopNotice(app_.instance, mainWindow(), request, promptWatch_);
}

void Win32Host::refreshNotices() { refreshOpenPrompts(); }

static_assert(static_cast<UINT>(Beep::Default) == MB_OK);
// The enumerator's value goes to Windows unchanged, so each Beep must equal the MB_ constant of
// its sound.
void Win32Host::messageBeep(Beep sound) { MessageBeep(static_cast<UINT>(sound)); }

void Win32Host::playWaveAsync(const char* path) { lazyPlaySound(path, nullptr, SND_FILENAME | SND_ASYNC); }

void Win32Host::shellOpen(const char* path) { lazyShellExecute(nullptr, nullptr, path, nullptr, nullptr, SW_SHOWNORMAL); }

// Until useMediaWindow is called, the media counts as not open, at position 0 and not stopped; a
// false from mediaStopped therefore does not prove that something is playing.
bool Win32Host::mediaOpen() { return media_ != nullptr && media_->open(); }
uint32_t Win32Host::mediaPosition() { return media_ != nullptr ? media_->position() : 0; }
bool Win32Host::mediaStopped() { return media_ != nullptr && media_->stopped(); }

// The value may be used only when the result is true.
bool Win32Host::secureRandom(uint32_t& value) {
    HCRYPTPROV provider = 0;
    if (!acquireRandomProvider(provider)) return false;
    const bool drawn = CryptGenRandom(provider, sizeof value, reinterpret_cast<BYTE*>(&value)) != FALSE;
    CryptReleaseContext(provider, 0);
    return drawn;
}

std::string Win32Host::programFilePath() {
    char running[kPathBuffer] = {};
    const DWORD runningLength = GetModuleFileNameA(nullptr, running, sizeof running);
    // A path that does not fit returns the full buffer size, so a length of 600 means a cut-off
    // name and is rejected; 599 characters is the longest accepted.
    const bool haveRunning = runningLength > 0 && runningLength < sizeof running;
    char found[kPathBuffer] = {};
    const DWORD foundLength = SearchPathA(nullptr, "Bix.exe", nullptr, sizeof found, found, nullptr);
    // SearchPath instead returns the size it would have needed, which the same comparison rejects.
    const bool haveFound = foundLength > 0 && foundLength < sizeof found;
    // A renamed program, or some other Bix.exe found first on the search path: the running file counts.
    if (haveFound && (!haveRunning || sameFile(found, running))) return found;
    if (haveRunning) return running;
    return {};
}

bool Win32Host::isRemovableDrive(const std::string& root) { return GetDriveTypeA(root.c_str()) == DRIVE_REMOVABLE; }

std::string Win32Host::appDataFolder() {
    char folder[MAX_PATH] = {};
    // The last argument asks the shell not to create the folder; a failure gives an empty string.
    if (!lazyGetSpecialFolderPath(nullptr, folder, CSIDL_APPDATA, FALSE)) return {};
    return folder;
}

void Win32Host::createDirectory(const std::string& path) { CreateDirectoryA(path.c_str(), nullptr); }

// Without shareRead the open fails while anyone else has the file open; with it, other readers are
// tolerated but a writer is not. The handle is closed on return, so the answer holds only for that
// moment.
bool Win32Host::canOpen(const std::string& path, bool shareRead) {
    FileHandle f(CreateFileA(path.c_str(), GENERIC_READ, shareRead ? FILE_SHARE_READ : 0, nullptr, OPEN_EXISTING, 0, nullptr));
    return f.ok();
}

// True means that the file was opened: an empty file gives true and no data. The share mode of 0
// makes the open fail while another handle to the file is open.
bool Win32Host::readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data) {
    data.clear();
    FileHandle f(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f.ok()) return false;
    const size_t limit = std::min(maxBytes, kLargestFileRead);
    uint8_t chunk[64 * 1024];
    while (data.size() < limit) {
        // Never asks for more than the limit leaves: with maxBytes 100000 the first read wants
        // 65536 bytes and the second 34464.
        const DWORD want = static_cast<DWORD>(std::min(limit - data.size(), sizeof chunk));
        DWORD got = 0;
        if (!::ReadFile(f.get(), chunk, want, &got, nullptr) || got == 0) break;
        data.insert(data.end(), chunk, chunk + got);
    }
    return true;
}

FileRead Win32Host::readWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data) {
    data.clear();
    // Shared for reading, writing and deleting: a file that an editor or a sync tool has open is still
    // read; only a program that holds it without sharing keeps it from being read.
    FileHandle f(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f.ok()) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileRead::Missing : FileRead::Unreadable;
    }
    const size_t limit = std::min(maxBytes, kLargestFileRead);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(f.get(), &size) || size.QuadPart < 0 || static_cast<uint64_t>(size.QuadPart) > limit) {
        return FileRead::Unreadable;
    }
    std::vector<uint8_t> whole;
    whole.reserve(static_cast<size_t>(size.QuadPart));
    uint8_t chunk[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(f.get(), chunk, sizeof chunk, &got, nullptr)) return FileRead::Unreadable;
        if (got == 0) break;
        whole.insert(whole.end(), chunk, chunk + got);
        // A file that grows while it is read is read no further than the limit.
        if (whole.size() > limit) return FileRead::Unreadable;
    }
    data = std::move(whole);
    return FileRead::Whole;
}

bool Win32Host::writeFile(const std::string& path, const void* data, size_t size) {
    FileHandle f(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f.ok()) return failed(GetLastError());
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        DWORD written = 0;
        const DWORD want = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 20));
        if (!::WriteFile(f.get(), bytes + done, want, &written, nullptr)) return failed(GetLastError());
        if (written == 0) return failed(ERROR_DISK_FULL);
        done += written;
    }
    return FlushFileBuffers(f.get()) != FALSE || failed(GetLastError());
}

bool Win32Host::replaceFile(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE ||
           failed(GetLastError());
}

std::string Win32Host::lastFileError() {
    char text[512] = {};
    const DWORD failure = lastFileFailure.get();
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        failure, 0, text, sizeof text, nullptr);
    std::string reason(text, length);
    while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
    if (reason.empty()) reason = "error " + std::to_string(failure);
    return reason;
}

void Win32Host::removeFile(const std::string& path) { DeleteFileA(path.c_str()); }

bool Win32Host::copyFile(const std::string& from, const std::string& to) {
    // FALSE lets the copy overwrite an existing target.
    return CopyFileA(from.c_str(), to.c_str(), FALSE) != FALSE;
}

void Win32Host::listFolder(const std::string& pattern,
                           const std::function<bool(const char* name, bool isFolder)>& visit) {
    // The name passed to visit lies in this record, which the next find overwrites, so visit must
    // copy what it wants to keep. Wildcard patterns can also yield "." and "..", reported as
    // folders.
    WIN32_FIND_DATAA entry{};
    HANDLE find = FindFirstFileA(pattern.c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (!visit(entry.cFileName, (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)) break;
    } while (FindNextFileA(find, &entry));
    // Reached also when visit stops the listing early, so the search handle is closed either way.
    FindClose(find);
}

}  // namespace bix
