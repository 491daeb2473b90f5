// The control of the planted-DLL test: loads winmm.dll by bare name the plain way, which searches the
// program's own folder first; beside a planted winmm.dll that load leaves its mark.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    HMODULE module = LoadLibraryA("winmm.dll");
    if (module != nullptr) FreeLibrary(module);
    return 0;
}
