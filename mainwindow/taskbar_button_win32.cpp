// The taskbar button's progress and overlay. Without the interface (older systems, Wine without a
// taskbar of its own) the button simply shows nothing and everything else goes on.
#include "mainwindow/taskbar_button_win32.h"

#include <shobjidl.h>

#include "platform/com_win32.h"
#include "platform/lazy_library_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

TBPFLAG flagOf(TaskbarState state) {
    switch (state) {
    case TaskbarState::Normal: return TBPF_NORMAL;
    case TaskbarState::Paused: return TBPF_PAUSED;
    case TaskbarState::Alarm: return TBPF_ERROR;
    default: return TBPF_NOPROGRESS;
    }
}

}  // namespace

UINT TaskbarButton::createdMessage() {
    // Registered on the first call only; later calls return the same number.
    static const UINT message = RegisterWindowMessageA("TaskbarButtonCreated");
    return message;
}

void TaskbarButton::show(BaseWindow& window, const TaskbarProgress& progress) {
    // Only the latest values are kept, so several calls before the main thread gets to its jobs
    // end as one update: the first job shows the newest values and the others find nothing
    // changed.
    wantedState_.store(static_cast<uint32_t>(progress.state));
    wantedDone_.store(progress.done);
    // Posted, not sent: the timing thread never waits for the main thread here.
    window.postToMainThread(mainThreadJob<&TaskbarButton::apply>(*this));
}

void TaskbarButton::created(HWND window, HINSTANCE instance) {
    window_ = window;
    if (!tried_) {
        // Set before the attempt, so a failure is not repeated for each new button.
        tried_ = true;
        ensureComOnThisThread();
        void* list = nullptr;
        if (SUCCEEDED(lazyCoCreateInstance(__uuidof(TaskbarList), nullptr, CLSCTX_INPROC_SERVER, __uuidof(ITaskbarList3), &list))) {
            list_ = static_cast<ITaskbarList3*>(list);
            // Back to a null list, which makes apply() do nothing.
            if (FAILED(list_->HrInit())) release();
        }
    }
    if (alarmIcon_ == nullptr) {
        // LR_SHARED leaves the icon to the system, so it is not destroyed here.
        alarmIcon_ = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_BIX_SECOND), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    }
    // A new button shows nothing yet.
    shown_ = {};
    // With both records cleared, apply() sends the wanted state again; an alarm gets its overlay
    // back on a new button.
    overlay_ = false;
    apply();
}

void TaskbarButton::release() {
    if (list_ != nullptr) list_->Release();
    list_ = nullptr;
}

void TaskbarButton::useListForTests(ITaskbarList3* list) {
    release();
    list_ = list;
    // Balances the Release in release(); the caller keeps its own reference.
    list_->AddRef();
    // Keeps created() from replacing this list with the real one.
    tried_ = true;
}

void TaskbarButton::apply() {
    if (list_ == nullptr) return;
    HWND window = window_;
    const TaskbarProgress wanted{static_cast<TaskbarState>(wantedState_.load()), wantedDone_.load()};
    if (wanted == shown_) return;
    if (wanted.state != shown_.state) list_->SetProgressState(window, flagOf(wanted.state));
    // Skipped for None, as setting a value would bring the bar back. From Normal at 40 to Normal
    // at 41, this is the only call made.
    if (wanted.state != TaskbarState::None) list_->SetProgressValue(window, wanted.done, kTaskbarProgressTotal);
    const bool overlay = wanted.state == TaskbarState::Alarm;
    if (overlay != overlay_) {
        list_->SetOverlayIcon(window, overlay ? alarmIcon_ : nullptr, overlay ? L"Alarm" : nullptr);
        overlay_ = overlay;
    }
    shown_ = wanted;
}

}  // namespace bix
