// The count on the taskbar button, through ITaskbarList3 once the shell says the button exists.
#pragma once

#include <windows.h>

#include <atomic>

#include "core/main_window.h"
#include "platform/base_window_win32.h"

struct ITaskbarList3;

namespace bix {

class TaskbarButton {
public:
    TaskbarButton() = default;
    TaskbarButton(const TaskbarButton&) = delete;
    TaskbarButton& operator=(const TaskbarButton&) = delete;

    // The registered message "TaskbarButtonCreated".
    static UINT createdMessage();

    // Any thread: keeps what the button is to show and has window's thread show it.
    void show(BaseWindow& window, const TaskbarProgress& progress);
    // Main thread: the shell made (or made again) the button of window; the interface is created the
    // first time.
    void created(HWND window, HINSTANCE instance);
    // Main thread: the interface goes before COM does.
    void release();
    // Main thread, before the first created(): this object instead of the system's (a test's recorder).
    void useListForTests(ITaskbarList3* list);

private:
    void apply();

    std::atomic<uint32_t> wantedState_{0};
    std::atomic<uint32_t> wantedDone_{0};
    HWND window_ = nullptr;          // main thread only
    ITaskbarList3* list_ = nullptr;  // main thread only
    bool tried_ = false;
    TaskbarProgress shown_{};
    bool overlay_ = false;
    HICON alarmIcon_ = nullptr;
};

}  // namespace bix
