// A DLL that a web page could leave beside the program, under the name of a system DLL: when anything
// loads it, it leaves "<its own path>.loaded" and refuses to load, so a test sees the load and the
// program runs on as if the file were not there.
#include <windows.h>

#include <string>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(self, path, sizeof path);
    if (length > 0 && length < sizeof path) {
        const std::string mark = std::string(path) + ".loaded";
        HANDLE file = CreateFileA(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
    return FALSE;
}
