// The desktop lock: a lock-dialog thread on the desktop "Bix.exe" shows the notice while the alarm
// thread waits; every desktop handle is closed and the thread's desktop restored on every path.
#include "alarm/desktop_lock_win32.h"

#include "mainwindow/prompt_win32.h"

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
    int result = 1;
};

DWORD WINAPI lockDialogThread(void* parameter) {
    auto& lock = *static_cast<LockDialog*>(parameter);
    // A new thread owns no window yet, so it may still choose its desktop. If the lock desktop cannot
    // be entered, the notice stays on the user's desktop: reachable, only not blanked.
    if (SetThreadDesktop(lock.lockDesktop) && !SwitchDesktop(lock.lockDesktop)) {
        SetThreadDesktop(lock.userDesktop);
    }
    PromptRequest notice = *lock.request;
    notice.owner = PromptOwner::None;  // the main window lives on the other desktop
    lock.result = runPrompt(lock.instance, nullptr, notice);
    return 0;
}

}  // namespace

int lockedDesktopNotice(HINSTANCE instance, HWND fallbackOwner, const PromptRequest& request) {
    HDESK savedThreadDesktop = GetThreadDesktop(GetCurrentThreadId());
    DesktopHandle inputDesktop(OpenInputDesktop(0, FALSE, DESKTOP_SWITCHDESKTOP));
    DesktopHandle lockDesktop(CreateDesktopA("Bix.exe", nullptr, nullptr, 0, GENERIC_ALL, nullptr));
    if (inputDesktop.get() == nullptr || lockDesktop.get() == nullptr) {
        return runPrompt(instance, fallbackOwner, request);
    }

    LockDialog lock{instance, lockDesktop.get(), savedThreadDesktop, &request};
    HANDLE thread = CreateThread(nullptr, 0, lockDialogThread, &lock, 0, nullptr);
    if (thread == nullptr) return runPrompt(instance, fallbackOwner, request);
    // Waiting on the thread itself: the wait can only end after the notice has been answered.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);

    SwitchDesktop(inputDesktop.get());
    SetThreadDesktop(savedThreadDesktop);
    return lock.result;
}

}  // namespace bix
