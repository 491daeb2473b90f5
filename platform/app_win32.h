// The application record: what the Win32 base, the dialogs and the main window need of the running
// program (its core, instance, the one tooltip window every dialog shares, the class icons and the
// system's description). WinMain owns the one record and hands it on by reference.
#pragma once

#include <windows.h>

#include <string>

#include "core/core.h"

namespace bix {

constexpr const char* kWindowClass = "ZuvUvav";
constexpr const char* kProgramTitle = "Bix 1.55";

struct App {
    Core* core = nullptr;
    HINSTANCE instance = nullptr;
    HWND tooltip = nullptr;     // made with the main window, shared by every dialog
    HICON smallIcon = nullptr;  // the class's and the tray's, at the system's dpi
    HICON largeIcon = nullptr;
    std::string systemDescription;
};

}  // namespace bix
