// One copy per data folder: a named mutex that ends with its process, and WM_COPYDATA from a second
// start to the main window of the first.
#include "mainwindow/single_instance_win32.h"

#include <shellapi.h>

#include <cstring>
#include <string>

#include "core/text.h"
#include "mainwindow/single_instance.h"
#include "platform/tray_icon_win32.h"

namespace bix {
namespace {

// A copy that holds the mutex but has no window yet (reading its settings, or asking its first-start
// question) is asked again in these steps, up to the limit; a copy that is ending lets the mutex go.
constexpr DWORD kRetryMs = 100;
constexpr DWORD kGiveUpMs = 30000;
constexpr UINT kSendTimeoutMs = 5000;

HANDLE folderMutex = nullptr;  // never closed: it goes with the process, even one that crashes
uint64_t ownKey = 0;
bool accepting = false;  // main thread only

struct Offer {
    const std::string* data;
    bool taken;
};

BOOL CALLBACK offerTo(HWND window, LPARAM param) {
    Offer& offer = *reinterpret_cast<Offer*>(param);
    char name[16] = {};
    if (GetClassNameA(window, name, sizeof name) == 0 || std::strcmp(name, kWindowClass) != 0) return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == GetCurrentProcessId()) return TRUE;
    // The user started this process, so it may come to the front; the running copy may then too.
    AllowSetForegroundWindow(pid);
    COPYDATASTRUCT data{};
    data.dwData = kHandOverTag;
    data.cbData = static_cast<DWORD>(offer.data->size());
    data.lpData = const_cast<char*>(offer.data->data());
    DWORD_PTR answer = FALSE;
    // Copies of other folders answer FALSE; a hung one is passed over.
    if (SendMessageTimeoutA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                            kSendTimeoutMs, &answer) != 0 &&
        answer == TRUE) {
        offer.taken = true;
        return FALSE;
    }
    return TRUE;
}

// From the tray or minimised back to the screen, in front, or the dialog it waits on in front.
void bringToFront(App& app, HWND window) {
    Core& core = *app.core;
    if (readShared(core.rt.windowState) == kWindowInTray) {
        writeShared(core.rt.windowState, kWindowNormal);
        if (readShared(core.settings.trayIconMode) != kTrayAlways) setTrayIcon(app, window, NIM_DELETE, nullptr);
        ShowWindow(window, SW_RESTORE);
    } else if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
    }
    SetForegroundWindow(GetLastActivePopup(window));
}

}  // namespace

bool claimDataFolder(Core& core) {
    const char* folder = core.rt.dataFolder;
    const std::string_view path(folder, boundedLength(folder, sizeof core.rt.dataFolder));
    ownKey = dataFolderKey(path);
    HANDLE mutex = CreateMutexA(nullptr, TRUE, instanceMutexName(path).c_str());
    // Without a mutex the program runs as it would alone.
    if (mutex == nullptr) return true;
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        folderMutex = mutex;
        return true;
    }
    const std::string data = packHandOver(ownKey, GetCommandLineA());
    const DWORD start = GetTickCount();
    for (;;) {
        Offer offer{&data, false};
        EnumWindows(offerTo, reinterpret_cast<LPARAM>(&offer));
        if (offer.taken) break;
        const DWORD wait = WaitForSingleObject(mutex, kRetryMs);
        if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) {
            folderMutex = mutex;
            return true;
        }
        if (wait != WAIT_TIMEOUT || GetTickCount() - start >= kGiveUpMs) break;
    }
    CloseHandle(mutex);
    return false;
}

void acceptHandOvers() { accepting = folderMutex != nullptr; }

void refuseHandOvers() { accepting = false; }

LRESULT onCopyData(App& app, HWND window, const COPYDATASTRUCT* data) {
    if (!accepting || data == nullptr) return FALSE;
    const std::optional<std::string> line = unpackHandOver(ownKey, data->dwData, data->lpData, data->cbData);
    if (!line) return FALSE;
    applyHandedCommandLine(*app.core, line->c_str());
    bringToFront(app, window);
    return TRUE;
}

}  // namespace bix
