// The application record: what the dialogs, the modes and the Win32 base need of the running program
// (its core, instance, main window and thread, the tooltip and the class icons), and the way other
// threads get the main thread to act on its windows.
#pragma once

#include <windows.h>

#include <string>

#include "core/core.h"

namespace bix {

constexpr const char* kWindowClass = "ZuvUvav";
constexpr const char* kProgramTitle = "Bix 1.55";
constexpr UINT kRunOnMainThread = WM_APP + 1;  // wParam: a MainThreadJob

struct App {
    Core* core = nullptr;
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    DWORD mainThreadId = 0;
    HWND tooltip = nullptr;
    HICON smallIcon = nullptr;  // the class's and the tray's, at the system's dpi
    HICON largeIcon = nullptr;
    std::string systemDescription;
};

App& app();

using MainThreadJob = void (*)(App&);
// Runs job on the main thread and returns when it is done: at once on the main thread, otherwise by a
// message sent to the main window (the window system serialises it with everything else there).
void runOnMainThread(App& s, MainThreadJob job);

}  // namespace bix
