// A window bound to its object, and the hand-over of work to the window's thread.
#include "platform/base_window_win32.h"

#include <algorithm>

namespace bix {

bool BaseWindow::onOwnThread() const { return window_ == nullptr || GetCurrentThreadId() == thread_; }

void BaseWindow::bind(HWND window, const CREATESTRUCTA& creation) {
    auto* self = static_cast<BaseWindow*>(creation.lpCreateParams);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    if (self == nullptr) return;
    self->window_ = window;
    self->thread_ = GetCurrentThreadId();
}

LRESULT CALLBACK BaseWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) bind(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    auto* self = reinterpret_cast<BaseWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // The few messages before WM_NCCREATE get the defaults.
    if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    if (message == kRunOnMainThread) {
        self->runQueuedJobs();
        return 0;
    }
    return self->handleMessage(message, wParam, lParam);
}

LRESULT BaseWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window_, message, wParam, lParam);
}

// False when the job was already waiting (or, never in practice, the queue is full).
bool BaseWindow::addJob(MainThreadJob job) {
    AcquireSRWLockExclusive(&lock_);
    const bool waiting = std::find(jobs_, jobs_ + jobCount_, job) != jobs_ + jobCount_;
    const bool added = !waiting && jobCount_ < kQueueCapacity;
    if (added) jobs_[jobCount_++] = job;
    ReleaseSRWLockExclusive(&lock_);
    return added;
}

void BaseWindow::runOnMainThread(MainThreadJob job) {
    if (onOwnThread()) {
        job.run(job.target);
        return;
    }
    // A job already waiting runs on this wake-up as well.
    addJob(job);
    SendMessageA(window_, kRunOnMainThread, 0, 0);
}

void BaseWindow::postToMainThread(MainThreadJob job) {
    if (addJob(job)) PostMessageA(window_, kRunOnMainThread, 0, 0);
}

void BaseWindow::runQueuedJobs() {
    MainThreadJob jobs[kQueueCapacity];
    AcquireSRWLockExclusive(&lock_);
    const size_t n = jobCount_;
    std::copy(jobs_, jobs_ + n, jobs);
    jobCount_ = 0;
    ReleaseSRWLockExclusive(&lock_);
    for (size_t i = 0; i < n; ++i) jobs[i].run(jobs[i].target);
}

}  // namespace bix
