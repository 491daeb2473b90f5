// Loads SHELL32, MSVFW32, WINMM, COMDLG32, OLE32, OLEACC and OLEAUT32 on first use. Under Wine each library mapped at
// start-up costs resident memory and start time (SHELL32 brings SHLWAPI, MSVFW32 brings WINMM and
// MSACM32, OLE32 brings COMBASE and RPCRT4), though a plain count never opens a file, plays a sound,
// shows a tray icon or a chooser. The openings through the shell first make sure the calling thread has
// COM, as the shell's documentation asks. Each library comes from the system folder only, never from
// beside the program.
#include "platform/lazy_library_win32.h"

#include <mmsystem.h>
#include <objbase.h>
#include <shlobj.h>
#include <vfw.h>

#include <atomic>

#include "platform/com_win32.h"
#include "platform/dll_search_win32.h"

namespace bix {
namespace {

// One function of one library, found once; a race only loads the library twice, which is harmless.
template <class Function>
Function* lazyFunction(std::atomic<Function*>& slot, const char* library, const char* name) {
    Function* f = slot.load(std::memory_order_acquire);
    if (f != nullptr) return f;
    HMODULE module = GetModuleHandleA(library);
    // From the system folder only, and stays loaded for the life of the process.
    if (module == nullptr) module = loadSystemLibrary(library);
    if (module == nullptr) return nullptr;
    f = reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    slot.store(f, std::memory_order_release);
    return f;
}

std::atomic<decltype(ShellExecuteA)*> shellExecute{nullptr};
std::atomic<decltype(Shell_NotifyIconA)*> shellNotifyIcon{nullptr};
std::atomic<decltype(Shell_NotifyIconW)*> shellNotifyIconW{nullptr};
std::atomic<decltype(SHGetSpecialFolderPathA)*> specialFolderPath{nullptr};
std::atomic<decltype(MCIWndCreateA)*> mciWndCreate{nullptr};
std::atomic<decltype(PlaySoundA)*> playSound{nullptr};
std::atomic<decltype(ChooseFontA)*> chooseFont{nullptr};
std::atomic<decltype(ChooseColorA)*> chooseColor{nullptr};
std::atomic<decltype(GetOpenFileNameA)*> getOpenFileName{nullptr};
std::atomic<decltype(CommDlgExtendedError)*> commDlgExtendedError{nullptr};
std::atomic<decltype(SHBrowseForFolderA)*> browseForFolder{nullptr};
std::atomic<decltype(SHGetPathFromIDListA)*> getPathFromIDList{nullptr};
std::atomic<decltype(CoInitializeEx)*> coInitializeEx{nullptr};
std::atomic<decltype(CoUninitialize)*> coUninitialize{nullptr};
std::atomic<decltype(CoTaskMemFree)*> coTaskMemFree{nullptr};
std::atomic<decltype(CoCreateInstance)*> coCreateInstance{nullptr};
std::atomic<decltype(CreateStdAccessibleObject)*> createStdAccessibleObject{nullptr};
std::atomic<decltype(LresultFromObject)*> lresultFromObject{nullptr};
std::atomic<decltype(SysAllocString)*> sysAllocString{nullptr};
std::atomic<ShellExecuteFunction*> shellExecuteForTests{nullptr};

}  // namespace

HINSTANCE lazyShellExecute(HWND window, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show) {
    // The open may be handed to a shell extension, which is activated through COM.
    ensureComOnThisThread();
    ShellExecuteFunction* replaced = shellExecuteForTests.load(std::memory_order_acquire);
    if (replaced != nullptr) return replaced(window, verb, file, parameters, folder, show);
    auto f = lazyFunction(shellExecute, "shell32.dll", "ShellExecuteA");
    // ShellExecute reports failure as a value of 32 or less; 31 is "no association".
    return f != nullptr ? f(window, verb, file, parameters, folder, show) : reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
}

BOOL lazyShellNotifyIcon(DWORD message, PNOTIFYICONDATAA data) {
    auto f = lazyFunction(shellNotifyIcon, "shell32.dll", "Shell_NotifyIconA");
    return f != nullptr ? f(message, data) : FALSE;
}

BOOL lazyShellNotifyIconW(DWORD message, PNOTIFYICONDATAW data) {
    auto f = lazyFunction(shellNotifyIconW, "shell32.dll", "Shell_NotifyIconW");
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

BOOL lazyChooseFont(LPCHOOSEFONTA chooser) {
    auto f = lazyFunction(chooseFont, "comdlg32.dll", "ChooseFontA");
    return f != nullptr ? f(chooser) : FALSE;
}

BOOL lazyChooseColor(LPCHOOSECOLORA chooser) {
    auto f = lazyFunction(chooseColor, "comdlg32.dll", "ChooseColorA");
    return f != nullptr ? f(chooser) : FALSE;
}

BOOL lazyGetOpenFileName(LPOPENFILENAMEA chooser) {
    // The Explorer-style chooser shows the shell's namespace, through COM.
    ensureComOnThisThread();
    auto f = lazyFunction(getOpenFileName, "comdlg32.dll", "GetOpenFileNameA");
    return f != nullptr ? f(chooser) : FALSE;
}

DWORD lazyCommDlgExtendedError() {
    auto f = lazyFunction(commDlgExtendedError, "comdlg32.dll", "CommDlgExtendedError");
    return f != nullptr ? f() : 0;
}

LPITEMIDLIST lazyBrowseForFolder(LPBROWSEINFOA browse) {
    ensureComOnThisThread();
    auto f = lazyFunction(browseForFolder, "shell32.dll", "SHBrowseForFolderA");
    return f != nullptr ? f(browse) : nullptr;
}

BOOL lazyGetPathFromIDList(LPCITEMIDLIST item, LPSTR path) {
    auto f = lazyFunction(getPathFromIDList, "shell32.dll", "SHGetPathFromIDListA");
    return f != nullptr ? f(item, path) : FALSE;
}

HRESULT lazyCoInitializeEx(LPVOID reserved, DWORD flags) {
    auto f = lazyFunction(coInitializeEx, "ole32.dll", "CoInitializeEx");
    return f != nullptr ? f(reserved, flags) : E_FAIL;
}

void lazyCoUninitialize() {
    if (auto f = lazyFunction(coUninitialize, "ole32.dll", "CoUninitialize")) f();
}

void lazyCoTaskMemFree(LPVOID memory) {
    if (auto f = lazyFunction(coTaskMemFree, "ole32.dll", "CoTaskMemFree")) f(memory);
}

HRESULT lazyCoCreateInstance(REFCLSID cls, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object) {
    *object = nullptr;
    auto f = lazyFunction(coCreateInstance, "ole32.dll", "CoCreateInstance");
    return f != nullptr ? f(cls, outer, context, iid, object) : E_FAIL;
}

HRESULT lazyCreateStdAccessibleObject(HWND window, LONG objectId, REFIID iid, void** object) {
    *object = nullptr;
    auto f = lazyFunction(createStdAccessibleObject, "oleacc.dll", "CreateStdAccessibleObject");
    return f != nullptr ? f(window, objectId, iid, object) : E_FAIL;
}

LRESULT lazyLresultFromObject(REFIID iid, WPARAM wParam, LPUNKNOWN object) {
    auto f = lazyFunction(lresultFromObject, "oleacc.dll", "LresultFromObject");
    return f != nullptr ? f(iid, wParam, object) : 0;
}

BSTR lazySysAllocString(const OLECHAR* text) {
    auto f = lazyFunction(sysAllocString, "oleaut32.dll", "SysAllocString");
    return f != nullptr ? f(text) : nullptr;
}

void replaceShellExecuteForTests(ShellExecuteFunction* f) { shellExecuteForTests.store(f, std::memory_order_release); }

}  // namespace bix
