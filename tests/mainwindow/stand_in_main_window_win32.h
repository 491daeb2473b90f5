// The program's main window stood in for by a plain window of the test's own thread, for the in-process
// tests of the main window's parts: the window goes into the application record, which is given back as
// it was once the test is done.
#pragma once

#include <windows.h>

#include "platform/app_win32.h"

namespace bix::test {

class StandInMainWindow {
public:
    // procedure answers the window's messages (DefWindowProcA, or one that runs the posted jobs).
    StandInMainWindow(App& record, WNDPROC procedure, DWORD style, RECT place, const char* title)
        : record_(record), saved_(record) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = procedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kClassName;
        RegisterClassA(&wc);
        record_.instance = wc.hInstance;
        record_.mainWindow = CreateWindowA(kClassName, title, style, place.left, place.top, place.right - place.left,
                                           place.bottom - place.top, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~StandInMainWindow() {
        DestroyWindow(record_.mainWindow);
        // The next test may answer with another procedure.
        UnregisterClassA(kClassName, GetModuleHandleA(nullptr));
        record_ = saved_;
    }
    StandInMainWindow(const StandInMainWindow&) = delete;
    StandInMainWindow& operator=(const StandInMainWindow&) = delete;

    HWND handle() const { return record_.mainWindow; }

private:
    static constexpr const char* kClassName = "BixStandInMainWindow";
    App& record_;
    App saved_;
};

}  // namespace bix::test
