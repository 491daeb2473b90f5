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
// Only wakes the main thread to run the jobs waiting in its queue: the message carries nothing that
// is followed, so the same message posted by another program runs nothing it chose.
constexpr UINT kRunOnMainThread = WM_APP + 1;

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
// Runs job on the main thread and returns when it is done: at once on the main thread, otherwise it is
// queued and the main window woken by a sent message (the window system serialises it with everything
// else there).
void runOnMainThread(App& s, MainThreadJob job);
// Queues job for the main thread and returns at once (the main window is woken by a posted message).
// The jobs bring the window up to date with the shared state, so a job already waiting is not queued
// twice.
void postToMainThread(App& s, MainThreadJob job);
// The main window's answer to kRunOnMainThread: runs and empties the queue, whoever sent the message.
void runQueuedJobs(App& s);

}  // namespace bix
