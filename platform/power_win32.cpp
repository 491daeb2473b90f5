// Keeping the system up while a count runs, and one waitable timer that wakes it for an alarm.
#include "platform/power_win32.h"

namespace bix {
namespace {

constexpr int64_t kFileTimeUnitsPerMs = 10000;

int64_t utcNow() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return static_cast<int64_t>((uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime);
}

// Sets timer at due (absolute, UTC) to resume the system; false when the system cannot wake for it.
bool setResumeTimer(const PowerCalls& calls, HANDLE timer, int64_t due) {
    LARGE_INTEGER at{};
    at.QuadPart = due;  // positive: an absolute time, which a sleep does not shift
    SetLastError(ERROR_SUCCESS);
    const BOOL ok = calls.setWaitableTimer(timer, &at, 0, nullptr, nullptr, TRUE);
    return !(ok && GetLastError() == ERROR_NOT_SUPPORTED);
}

}  // namespace

const PowerCalls& systemPowerCalls() {
    static const PowerCalls calls{SetThreadExecutionState, CreateWaitableTimerW, SetWaitableTimer,
                                  CancelWaitableTimer, CloseHandle};
    return calls;
}

EXECUTION_STATE executionStateOf(AwakeRequest request) {
    switch (request) {
    case AwakeRequest::System: return ES_CONTINUOUS | ES_SYSTEM_REQUIRED;
    case AwakeRequest::SystemAndDisplay: return ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED;
    default: return ES_CONTINUOUS;
    }
}

void PowerRequests::wantAwake(AwakeRequest request) { wantedAwake_.store(static_cast<uint32_t>(request)); }

void PowerRequests::wantWakeTimer(const WakeTimer& timer) {
    wantedDue_.store(timer.set ? utcNow() + int64_t{timer.dueInMs} * kFileTimeUnitsPerMs : 0);
    wantedTimer_.store(timer.set);
}

void PowerRequests::apply() {
    const auto awake = static_cast<AwakeRequest>(wantedAwake_.load());
    if (awake != shownAwake_) {
        calls_->setThreadExecutionState(executionStateOf(awake));
        shownAwake_ = awake;
    }
    const bool wanted = wantedTimer_.load();
    const int64_t due = wantedDue_.load();
    if (wanted && (!timerSet_ || due != lastDue_)) {
        if (timer_ == nullptr) timer_ = calls_->createWaitableTimer(nullptr, TRUE, nullptr);
        if (timer_ != nullptr) {
            wakeUnsupported_.store(!setResumeTimer(*calls_, timer_, due));
            timerSet_ = true;
            lastDue_ = due;
        }
    } else if (!wanted && timerSet_) {
        calls_->cancelWaitableTimer(timer_);
        timerSet_ = false;
    }
}

void PowerRequests::stop() {
    wantAwake(AwakeRequest::None);
    wantWakeTimer({});
    apply();
    if (timer_ != nullptr) calls_->closeHandle(timer_);
    timer_ = nullptr;
}

void PowerRequests::probeWake() {
    HANDLE probe = calls_->createWaitableTimer(nullptr, TRUE, nullptr);
    if (probe == nullptr) return;
    // A day ahead: it is cancelled long before it could ring.
    wakeUnsupported_.store(!setResumeTimer(*calls_, probe, utcNow() + int64_t{86400000} * kFileTimeUnitsPerMs));
    calls_->cancelWaitableTimer(probe);
    calls_->closeHandle(probe);
}

void PowerRequests::useCallsForTests(const PowerCalls& calls) { calls_ = &calls; }

PowerRequests& powerRequests() {
    static PowerRequests requests;
    return requests;
}

}  // namespace bix
