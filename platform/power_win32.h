// The system's power requests on Win32: the thread execution state that keeps the system (and the
// screen) up, and one waitable timer that wakes the system from sleep. The calls go through a small
// table that a test can replace with a recorder.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "core/main_window.h"

namespace bix {

// The system calls the power requests make.
struct PowerCalls {
    EXECUTION_STATE(WINAPI* setThreadExecutionState)(EXECUTION_STATE flags);
    HANDLE(WINAPI* createWaitableTimer)(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, LPCWSTR name);
    BOOL(WINAPI* setWaitableTimer)(HANDLE timer, const LARGE_INTEGER* due, LONG period, PTIMERAPCROUTINE routine,
                                   LPVOID argument, BOOL resume);
    BOOL(WINAPI* cancelWaitableTimer)(HANDLE timer);
    BOOL(WINAPI* closeHandle)(HANDLE handle);
};
const PowerCalls& systemPowerCalls();

// The execution-state flags of a request: ES_CONTINUOUS alone clears what was asked before.
EXECUTION_STATE executionStateOf(AwakeRequest request);

class PowerRequests {
public:
    PowerRequests() = default;
    PowerRequests(const PowerRequests&) = delete;
    PowerRequests& operator=(const PowerRequests&) = delete;

    // Any thread: what is wanted; the wake timer's due time is fixed here, in UTC, from dueInMs.
    void wantAwake(AwakeRequest request);
    void wantWakeTimer(const WakeTimer& timer);
    // The main thread: the wanted state carried out (the execution state belongs to the calling thread,
    // so it is always the main thread's).
    void apply();
    // At exit: the request cleared and the timer cancelled and closed.
    void stop();

    // Whether the system said it cannot wake for a timer (SetWaitableTimer succeeded with
    // ERROR_NOT_SUPPORTED), from the last time the timer was set or probed.
    bool wakeUnsupported() const { return wakeUnsupported_.load(); }
    // Sets a timer of its own far ahead and cancels it at once, to learn whether waking works here.
    void probeWake();

    // The main thread, before any other call: a recorder in place of the system.
    void useCallsForTests(const PowerCalls& calls);
    // The due time last given to SetWaitableTimer (FILETIME units, UTC), for the tests.
    int64_t lastDue() const { return lastDue_; }

private:
    const PowerCalls* calls_ = &systemPowerCalls();
    std::atomic<uint32_t> wantedAwake_{0};
    std::atomic<bool> wantedTimer_{false};
    std::atomic<int64_t> wantedDue_{0};
    // What is in force (main thread only).
    AwakeRequest shownAwake_ = AwakeRequest::None;
    bool timerSet_ = false;
    int64_t lastDue_ = 0;
    HANDLE timer_ = nullptr;
    std::atomic<bool> wakeUnsupported_{false};
};

// The program's one set of power requests.
PowerRequests& powerRequests();

}  // namespace bix
