// The tray notification of an alarm on Win32: what is wanted (any thread), carried out on the main
// thread with the tray icon, which comes for the notification when it is not there and goes with it;
// and whether the main window can be seen.
#pragma once

#include <windows.h>

#include <mutex>
#include <optional>

#include "core/lock.h"
#include "core/main_window.h"
#include "platform/app_win32.h"

namespace bix {

class AlarmNotice {
public:
    // Any thread: the notification to show, or none.
    void want(const std::optional<AlarmNotification>& notification);
    // The main thread: shows or withdraws it at window's tray icon.
    void apply(const App& app, HWND window);
    bool shown() const { return shown_; }

private:
    Lock mutex_;
    std::optional<AlarmNotification> wanted_;
    // Main thread only.
    std::optional<AlarmNotification> shownNotification_;
    bool shown_ = false;
    bool addedIcon_ = false;
};

// Whether the main window can be seen: hidden in the tray, minimised, under another program's
// full-screen window, or in sight.
WindowSight sightOf(const Core& core, HWND window);

}  // namespace bix
