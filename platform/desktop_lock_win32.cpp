// The desktop lock: a lock-dialog thread on the desktop "Bix.exe" shows the notice while the alarm
// thread waits; every desktop handle is closed and the thread's desktop restored on every path.
#include "platform/desktop_lock_win32.h"

#include "platform/prompt_win32.h"

namespace bix {
namespace {

// Closes a desktop handle when it goes out of scope.
class DesktopHandle {
public:
    explicit DesktopHandle(HDESK desk) : desk_(desk) {}
    ~DesktopHandle() {
        if (desk_ != nullptr) CloseDesktop(desk_);
    }
    DesktopHandle(const DesktopHandle&) = delete;
    DesktopHandle& operator=(const DesktopHandle&) = delete;
    HDESK get() const { return desk_; }

private:
    HDESK desk_;
};

struct LockDialog {
    HINSTANCE instance;
    HDESK lockDesktop;
    HDESK userDesktop;
    const PromptRequest* request;
    Core* core;
    bool switched = false;
    bool shown = false;
    int result = 1;
};

DWORD WINAPI lockDialogThread(void* parameter) {
    auto& lock = *static_cast<LockDialog*>(parameter);
    // A new thread owns no window yet, so it may still choose its desktop. If the lock desktop cannot
    // be entered, the notice stays on the user's desktop: reachable, only not blanked.
    if (SetThreadDesktop(lock.lockDesktop)) {
        lock.switched = SwitchDesktop(lock.lockDesktop) != FALSE;
        if (!lock.switched) SetThreadDesktop(lock.userDesktop);
    }
    PromptRequest notice = *lock.request;
    notice.owner = PromptOwner::None;  // the main window lives on the other desktop
    lock.shown = tryPrompt(lock.instance, nullptr, notice, lock.result, lock.core);
    return 0;
}

int onUserDesktop(HINSTANCE instance, HWND owner, const PromptRequest& request, LockReport* report,
                  LockOutcome why, Core* core) {
    if (report != nullptr) report->outcome = why;
    return runPrompt(instance, owner, request, core);
}

}  // namespace

int lockedDesktopNotice(HINSTANCE instance, HWND fallbackOwner, const PromptRequest& request, Core* core) {
    return lockedDesktopNotice(instance, fallbackOwner, request, "Bix.exe", nullptr, core);
}

int lockedDesktopNotice(HINSTANCE instance, HWND fallbackOwner, const PromptRequest& request,
                        const char* desktopName, LockReport* report, Core* core) {
    // A handle from GetThreadDesktop is the system's and is never closed.
    HDESK savedThreadDesktop = GetThreadDesktop(GetCurrentThreadId());
    DesktopHandle inputDesktop(OpenInputDesktop(0, FALSE, DESKTOP_SWITCHDESKTOP));
    DesktopHandle lockDesktop(CreateDesktopA(desktopName, nullptr, nullptr, 0, GENERIC_ALL, nullptr));
    if (report != nullptr) {
        report->inputDesktop = inputDesktop.get();
        report->lockDesktop = lockDesktop.get();
    }
    if (inputDesktop.get() == nullptr || lockDesktop.get() == nullptr) {
        return onUserDesktop(instance, fallbackOwner, request, report, LockOutcome::NoDesktop, core);
    }

    LockDialog lock{instance, lockDesktop.get(), savedThreadDesktop, &request, core};
    HANDLE thread = CreateThread(nullptr, 0, lockDialogThread, &lock, 0, nullptr);
    if (thread == nullptr) return onUserDesktop(instance, fallbackOwner, request, report, LockOutcome::NoThread, core);
    // Waiting on the thread itself: the wait can only end after the notice has been answered, and the
    // lock record on this stack outlives every use of it.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);

    SwitchDesktop(inputDesktop.get());
    SetThreadDesktop(savedThreadDesktop);
    // Wine has already closed the lock desktop's handle with the thread that used it; closing it again
    // below then fails harmlessly (a handle value reused meanwhile is no desktop and is refused).
    if (!lock.shown) {
        // Seen back on the user's desktop, so the alarm can still be answered and finish.
        return onUserDesktop(instance, fallbackOwner, request, report, LockOutcome::DialogFailed, core);
    }
    if (report != nullptr) report->outcome = lock.switched ? LockOutcome::Locked : LockOutcome::NotSwitched;
    return lock.result;
}

}  // namespace bix
