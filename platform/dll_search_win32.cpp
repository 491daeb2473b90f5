// The DLL search of the process: the default directories cut to the system folder at start-up, and the
// libraries loaded on first use taken from there.
#include "platform/dll_search_win32.h"

#include <cstring>

namespace bix {
namespace {

using SetDefaultDllDirectoriesFunction = BOOL WINAPI(DWORD);

}  // namespace

void restrictDllSearch() {
    // Looked up rather than imported: Windows 7 without its 2011 loader update lacks the function.
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (kernel == nullptr) return;
    auto* f = reinterpret_cast<SetDefaultDllDirectoriesFunction*>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
    if (f != nullptr) f(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE loadSystemLibrary(const char* name) {
    HMODULE module = LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module != nullptr || GetLastError() != ERROR_INVALID_PARAMETER) return module;
    // A system without the flag: the full path, so that the program's folder is not searched for it.
    char path[MAX_PATH];
    const UINT length = GetSystemDirectoryA(path, MAX_PATH);
    const size_t nameLength = std::strlen(name);
    if (length == 0 || length + 1 + nameLength >= MAX_PATH) return nullptr;
    path[length] = '\\';
    std::memcpy(path + length + 1, name, nameLength + 1);
    return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace bix
