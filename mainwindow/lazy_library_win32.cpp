// Loads SHELL32, MSVFW32 and WINMM on first use. Under Wine each library mapped at start-up costs
// resident memory and start time (SHELL32 brings SHLWAPI, MSVFW32 brings WINMM and MSACM32), though a
// plain count never opens a file, plays a sound or shows a tray icon.
#include "mainwindow/lazy_library_win32.h"

#include <mmsystem.h>
#include <shlobj.h>
#include <vfw.h>

#include <atomic>

namespace bix {
namespace {

// One function of one library, found once; a race only loads the library twice, which is harmless.
template <class Function>
Function* lazyFunction(std::atomic<Function*>& slot, const char* library, const char* name) {
    Function* f = slot.load(std::memory_order_acquire);
    if (f != nullptr) return f;
    HMODULE module = GetModuleHandleA(library);
    if (module == nullptr) module = LoadLibraryA(library);  // stays loaded for the life of the process
    if (module == nullptr) return nullptr;
    f = reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    slot.store(f, std::memory_order_release);
    return f;
}

std::atomic<decltype(ShellExecuteA)*> shellExecute{nullptr};
std::atomic<decltype(Shell_NotifyIconA)*> shellNotifyIcon{nullptr};
std::atomic<decltype(SHGetSpecialFolderPathA)*> specialFolderPath{nullptr};
std::atomic<decltype(MCIWndCreateA)*> mciWndCreate{nullptr};
std::atomic<decltype(PlaySoundA)*> playSound{nullptr};

}  // namespace

HINSTANCE lazyShellExecute(HWND window, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show) {
    auto f = lazyFunction(shellExecute, "shell32.dll", "ShellExecuteA");
    // ShellExecute reports failure as a value of 32 or less; 31 is "no association".
    return f != nullptr ? f(window, verb, file, parameters, folder, show) : reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
}

BOOL lazyShellNotifyIcon(DWORD message, PNOTIFYICONDATAA data) {
    auto f = lazyFunction(shellNotifyIcon, "shell32.dll", "Shell_NotifyIconA");
    return f != nullptr ? f(message, data) : FALSE;
}

BOOL lazyGetSpecialFolderPath(HWND window, LPSTR path, int folder, BOOL create) {
    auto f = lazyFunction(specialFolderPath, "shell32.dll", "SHGetSpecialFolderPathA");
    return f != nullptr ? f(window, path, folder, create) : FALSE;
}

HWND lazyMciWndCreate(HWND parent, HINSTANCE instance, DWORD style, LPCSTR file) {
    auto f = lazyFunction(mciWndCreate, "msvfw32.dll", "MCIWndCreateA");
    return f != nullptr ? f(parent, instance, style, file) : nullptr;
}

BOOL lazyPlaySound(LPCSTR sound, HMODULE module, DWORD flags) {
    auto f = lazyFunction(playSound, "winmm.dll", "PlaySoundA");
    return f != nullptr ? f(sound, module, flags) : FALSE;
}

}  // namespace bix
