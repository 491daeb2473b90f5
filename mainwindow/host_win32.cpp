// The Host on Win32: kernel, window, sound, shell, crypto and file calls for the portable code.
#include "mainwindow/host_win32.h"

#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>
#include <shlobj.h>
#include <wincrypt.h>

#include <algorithm>
#include <cstring>

#include "alarm/alarm_sequence.h"
#include "alarm/desktop_lock_win32.h"
#include "mainwindow/com_win32.h"
#include "core/time_text.h"
#include "mainwindow/lazy_library_win32.h"
#include "mainwindow/main_window_win32.h"
#include "mainwindow/media_win32.h"
#include "mainwindow/menus_win32.h"
#include "mainwindow/prompt_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

// Carries out the portable code's requests with Win32 calls on the window, signals and caption
// records kept in shell(). Several threads call in: the timing thread sleeps on the activity
// signal, an alarm thread on its view's own event, and changes to controls or menus are handed to
// the main thread. Before handing over, a caller on another thread compares the recorded captions
// with the wanted ones and returns early if they agree. File and crypto calls report failure
// through their return values.
static_assert(sizeof(WINDOWPLACEMENT) == sizeof(WindowPlacementRecord));

constexpr size_t kPathBuffer = 600;
constexpr DWORD kAlarmPollMs = 500;
// No file the program reads is anywhere near this; a giant one is read only this far.
constexpr size_t kLargestFileRead = size_t{16} << 20;

int boxId(TimeBox box) {
    switch (box) {
    case TimeBox::Days: return IDC_DAYS;
    case TimeBox::Hours: return IDC_HOURS;
    case TimeBox::Minutes: return IDC_MINUTES;
    default: return IDC_SECONDS;
    }
}

// The view number travels inside the pointer parameter, so there is no allocation to hand over or
// free. The apartment is declared first and so outlasts the whole alarm.
DWORD WINAPI alarmThreadMain(LPVOID parameter) {
    const ComApartment com;  // the alarm action may open a file through the shell
    alarmThread(*shell().core, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(parameter)));
    return 0;
}

// An open handle that closes itself.
class FileHandle {
public:
    explicit FileHandle(HANDLE h) : h_(h) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        // CreateFile reports failure as INVALID_HANDLE_VALUE, other calls as null; neither may be
        // closed. Copying is deleted because two owners would close one handle twice.
        if (ok()) CloseHandle(h_);
    }
    bool ok() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

// The key container "BIXY", acquired for each draw and released after it, created on first use. A
// draw that finds no provider at all falls back to the portable generator.
bool acquireRandomProvider(HCRYPTPROV& provider) {
    // The first call fails when the container does not exist yet; only then does the second create
    // it. Whichever succeeds fills provider, which the caller must release.
    return CryptAcquireContextA(&provider, "BIXY", nullptr, PROV_RSA_FULL, 0) ||
           CryptAcquireContextA(&provider, "BIXY", nullptr, PROV_RSA_FULL, CRYPT_NEWKEYSET);
}

bool sameFile(const char* a, const char* b) { return lstrcmpiA(a, b) == 0; }

// Null means no caption has been recorded, which counts as different and so leads to a full
// update.
bool sameText(const char* shown, const char* wanted) { return shown != nullptr && std::strcmp(shown, wanted) == 0; }

}  // namespace

Win32Host::Win32Host() {
    // Auto-reset and initially unset: a signal releases one wait, and one sent while nobody waits
    // is kept for the next. A failed creation leaves null, which the wait, the wake and the
    // destructor each check for.
    for (HANDLE& event : alarmTurn_) event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
}

Win32Host::~Win32Host() {
    for (HANDLE event : alarmTurn_) {
        if (event != nullptr) CloseHandle(event);
    }
}

uint32_t Win32Host::tickCount() { return GetTickCount(); }

void Win32Host::sleepMs(uint32_t ms) { Sleep(ms); }

bool Win32Host::startAlarmThread(uint32_t view) {
    HANDLE thread = CreateThread(nullptr, 0, alarmThreadMain, reinterpret_cast<LPVOID>(static_cast<uintptr_t>(view)),
                                 0, nullptr);
    if (thread == nullptr) return false;
    // Closing the handle does not end the thread; it only gives up a reference nobody here needs.
    CloseHandle(thread);
    return true;
}

void Win32Host::waitForStartSignal() { WaitForSingleObject(shell().startSignal, INFINITE); }

void Win32Host::waitForAlarmTurn(uint32_t view) {
    HANDLE event = view < kViewCount ? alarmTurn_[view] : nullptr;
    // Without its event the thread looks again after the half second it always used to poll at.
    if (event == nullptr || WaitForSingleObject(event, INFINITE) == WAIT_FAILED) Sleep(kAlarmPollMs);
}

void Win32Host::wakeAlarmTurns() {
    // Each view's event is set, whoever's turn it is. A wait can therefore end without the turn
    // having come, so the caller must check its condition again.
    for (HANDLE event : alarmTurn_) {
        if (event != nullptr) SetEvent(event);
    }
}
void Win32Host::waitForActivity(uint32_t ms) { WaitForSingleObject(shell().activitySignal, ms); }

void Win32Host::wakeTimingThread() { SetEvent(shell().activitySignal); }

// Posted, not sent: the call returns before the command is handled, so an alarm or timing thread
// does not wait for the main window.
void Win32Host::postCommand(uint32_t id) { PostMessageA(shell().mainWindow, WM_COMMAND, id, 0); }

uint32_t Win32Host::readTimeBox(TimeBox box) {
    BOOL ok = FALSE;
    // An empty box, text that is not a number or a value too large leaves ok FALSE and reads as 0.
    // The last argument asks for an unsigned number.
    const UINT value = GetDlgItemInt(shell().mainWindow, boxId(box), &ok, FALSE);
    return ok ? value : 0;
}

void Win32Host::writeTimeBox(TimeBox box, uint32_t value) { SetDlgItemInt(shell().mainWindow, boxId(box), value, FALSE); }

void Win32Host::setWindowTitle(const char* text) { SetWindowTextA(shell().mainWindow, text); }

void Win32Host::invalidateDisplay() {
    Shell& s = shell();
    RECT area{};
    GetClientRect(s.mainWindow, &area);
    // Only the part below the control strip is repainted: with a top of 60 in a client area 200
    // high, rows 60 to 199. The background is not erased first.
    area.top = s.sharedDisplayTop;
    InvalidateRect(s.mainWindow, &area, FALSE);
}

void Win32Host::invalidateWindow(bool erase) { InvalidateRect(shell().mainWindow, nullptr, erase ? TRUE : FALSE); }

// The timing thread asks for both at every tick of every view. From another thread, a request that would
// leave the buttons or the menu as they are is answered here: a message to the main thread costs a
// round trip through the window system each time.
void Win32Host::updateButtonCaptions() {
    Shell& s = shell();
    // While an update is under way the recorded captions may be about to change, so they are not
    // relied on and the request goes to the main thread.
    if (GetCurrentThreadId() != s.mainThreadId && s.captionsUpdating.load() == 0) {
        Core& core = *s.core;
        if (isSpecial(readShared(core.rt.specialMode))) return;  // the captions are left alone then
        const uint32_t v = core.selectedView();
        if (sameText(s.shownStartStop.load(), startStopCaption(core, v)) &&
            sameText(s.shownDirection.load(), directionCaption(core, v))) {
            return;
        }
    }
    runOnMainThread(s, bix::updateButtonCaptions);
}

void Win32Host::refreshControls() { runOnMainThread(shell(), bix::refreshControls); }

void Win32Host::rebuildSystemMenu() {
    Shell& s = shell();
    if (GetCurrentThreadId() != s.mainThreadId && s.systemMenuUpdating.load() == 0 &&
        sameText(s.shownSystemMenuCaption.load(), systemMenuStartStopCaption(*s.core))) {
        return;
    }
    runOnMainThread(s, bix::rebuildSystemMenu);
}

void Win32Host::minimiseMainWindow() {
    Shell& s = shell();
    // From another thread ShowWindow would wait for the main thread to handle the window's
    // messages; the async form only queues the request.
    if (GetCurrentThreadId() == s.mainThreadId) ShowWindow(s.mainWindow, SW_MINIMIZE);
    else ShowWindowAsync(s.mainWindow, SW_MINIMIZE);
}

bool Win32Host::readWindowPlacement(WindowPlacementRecord& placement) {
    HWND window = shell().mainWindow;
    if (window == nullptr) return false;
    WINDOWPLACEMENT wp{};
    // GetWindowPlacement fails unless the length is filled in beforehand.
    wp.length = sizeof wp;
    if (!GetWindowPlacement(window, &wp)) return false;
    // A plain byte copy, which is why the two structures are asserted to be of equal size at the
    // top.
    std::memcpy(&placement, &wp, sizeof placement);
    return true;
}

int Win32Host::prompt(const PromptRequest& request) {
    Shell& s = shell();
    HWND owner = request.owner == PromptOwner::MainWindow ? s.mainWindow : nullptr;
    return runPrompt(s.instance, owner, request);
}

int Win32Host::lockedDesktopPrompt(const PromptRequest& request) {
    Shell& s = shell();
    return lockedDesktopNotice(s.instance, s.mainWindow, request);
}

void Win32Host::messageBeep(uint32_t type) { MessageBeep(type); }

void Win32Host::playWaveAsync(const char* path) { lazyPlaySound(path, nullptr, SND_FILENAME | SND_ASYNC); }

void Win32Host::shellOpen(const char* path) { lazyShellExecute(nullptr, nullptr, path, nullptr, nullptr, SW_SHOWNORMAL); }

bool Win32Host::mediaOpen() { return shell().mediaWindow != nullptr; }
uint32_t Win32Host::mediaPosition() { return bix::mediaPosition(shell()); }
bool Win32Host::mediaStopped() { return bix::mediaStopped(shell()); }

bool Win32Host::secureRandom(uint32_t& value) {
    HCRYPTPROV provider = 0;
    if (!acquireRandomProvider(provider)) return false;
    // value is meaningful only when true is returned. The provider is released whether or not the
    // draw succeeded.
    const bool drawn = CryptGenRandom(provider, sizeof value, reinterpret_cast<BYTE*>(&value)) != FALSE;
    CryptReleaseContext(provider, 0);
    return drawn;
}

std::string Win32Host::programFilePath() {
    char running[kPathBuffer] = {};
    const DWORD runningLength = GetModuleFileNameA(nullptr, running, sizeof running);
    const bool haveRunning = runningLength > 0 && runningLength < sizeof running;
    char found[kPathBuffer] = {};
    const DWORD foundLength = SearchPathA(nullptr, "Bix.exe", nullptr, sizeof found, found, nullptr);
    // Both calls signal a path that does not fit by a length not below the buffer size: for 700
    // characters GetModuleFileName returns 600 and SearchPath 701. Either is then treated as not
    // found, so a cut-off path is not returned.
    const bool haveFound = foundLength > 0 && foundLength < sizeof found;
    // A renamed program, or some other Bix.exe found first on the search path: the running file counts.
    if (haveFound && (!haveRunning || sameFile(found, running))) return found;
    if (haveRunning) return running;
    return {};
}

bool Win32Host::isRemovableDrive(const std::string& root) { return GetDriveTypeA(root.c_str()) == DRIVE_REMOVABLE; }

std::string Win32Host::appDataFolder() {
    char folder[MAX_PATH] = {};
    if (!lazyGetSpecialFolderPath(nullptr, folder, CSIDL_APPDATA, FALSE)) return {};
    return folder;
}

void Win32Host::createDirectory(const std::string& path) { CreateDirectoryA(path.c_str(), nullptr); }

bool Win32Host::canOpen(const std::string& path, bool shareRead) {
    // Without shareRead the open fails while anyone else has the file open for reading or writing;
    // with it, other readers are tolerated but a writer still makes it fail. The handle is closed
    // on return.
    FileHandle f(CreateFileA(path.c_str(), GENERIC_READ, shareRead ? FILE_SHARE_READ : 0, nullptr, OPEN_EXISTING, 0, nullptr));
    return f.ok();
}

// True means that the file could be opened; data then holds what was read up to the limit,
// possibly nothing. The old contents of data are dropped even on failure.
bool Win32Host::readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data) {
    data.clear();
    FileHandle f(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f.ok()) return false;
    const size_t limit = std::min(maxBytes, kLargestFileRead);
    uint8_t chunk[64 * 1024];
    while (data.size() < limit) {
        // The last request is cut to what the limit leaves: for 100000 bytes, 65536 and then
        // 34464. A read of 0 bytes is the end of the file.
        const DWORD want = static_cast<DWORD>(std::min(limit - data.size(), sizeof chunk));
        DWORD got = 0;
        if (!::ReadFile(f.get(), chunk, want, &got, nullptr) || got == 0) break;
        data.insert(data.end(), chunk, chunk + got);
    }
    return true;
}

bool Win32Host::writeFile(const std::string& path, const void* data, size_t size) {
    // CREATE_ALWAYS empties an existing file at once, so a later failure leaves it short. A size
    // of 0 skips the loop and leaves an empty file.
    FileHandle f(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f.ok()) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        DWORD written = 0;
        // Pieces of at most 1 MiB keep the count within a DWORD; 2.5 MiB takes three full writes.
        // A partial write moves done on by what was really written.
        const DWORD want = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 20));
        if (!::WriteFile(f.get(), bytes + done, want, &written, nullptr) || written == 0) return false;
        done += written;
    }
    // Success is reported only after the system has flushed its buffers for the file.
    return FlushFileBuffers(f.get()) != FALSE;
}

bool Win32Host::replaceFile(const std::string& from, const std::string& to) {
    // Write-through delays the return until the move is on disk. Copying is not allowed for, so
    // both paths must be on the same volume.
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

void Win32Host::removeFile(const std::string& path) { DeleteFileA(path.c_str()); }

bool Win32Host::copyFile(const std::string& from, const std::string& to) {
    // FALSE lets an existing target be overwritten.
    return CopyFileA(from.c_str(), to.c_str(), FALSE) != FALSE;
}

void Win32Host::listFolder(const std::string& pattern,
                           const std::function<bool(const char* name, bool isFolder)>& visit) {
    WIN32_FIND_DATAA entry{};
    HANDLE find = FindFirstFileA(pattern.c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        // The name lies in entry, which the next find overwrites, so visit must copy what it
        // keeps. Returning false ends the listing early; "." and ".." are passed on too when the
        // pattern matches them.
        if (!visit(entry.cFileName, (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)) break;
    } while (FindNextFileA(find, &entry));
    FindClose(find);
}

}  // namespace bix
