// The program's main window stood in for by a plain window of the test's own thread, for the in-process
// tests of the main window's parts: the window is created with its object as the creation parameter, as
// the program's own is, and destroyed with its class once the test is done.
#pragma once

#include <windows.h>

#include "platform/base_window_win32.h"

namespace bix::test {

class StandInMainWindow {
public:
    // procedure answers the window's messages (one that binds object at WM_NCCREATE, or
    // BaseWindow::procedure to run the posted jobs too).
    StandInMainWindow(BaseWindow& object, WNDPROC procedure, DWORD style, RECT place, const char* title) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = procedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kClassName;
        RegisterClassA(&wc);
        window_ = CreateWindowA(kClassName, title, style, place.left, place.top, place.right - place.left,
                                place.bottom - place.top, nullptr, nullptr, wc.hInstance, &object);
    }
    ~StandInMainWindow() {
        DestroyWindow(window_);
        // The next test may answer with another procedure.
        UnregisterClassA(kClassName, GetModuleHandleA(nullptr));
    }
    StandInMainWindow(const StandInMainWindow&) = delete;
    StandInMainWindow& operator=(const StandInMainWindow&) = delete;

    HWND handle() const { return window_; }

private:
    static constexpr const char* kClassName = "BixStandInMainWindow";
    HWND window_ = nullptr;
};

}  // namespace bix::test
