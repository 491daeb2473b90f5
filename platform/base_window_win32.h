// One window and its object: the object gets its handle at WM_NCCREATE and handles the window's
// messages; other threads hand it work through a small queue that its own thread runs.
#pragma once

#include <windows.h>

#include <cstddef>

namespace bix {

// Only wakes the window's thread to run the jobs waiting in its queue: the message carries nothing that
// is followed, so the same message posted by another program runs nothing it chose.
constexpr UINT kRunOnMainThread = WM_APP + 1;

// A member function without arguments of one object, to run on the window's thread.
struct MainThreadJob {
    void (*run)(void* target) = nullptr;
    void* target = nullptr;
    bool operator==(const MainThreadJob&) const = default;
};

template <auto work, class T>
MainThreadJob mainThreadJob(T& target) {
    return {[](void* t) { (static_cast<T*>(t)->*work)(); }, &target};
}

class BaseWindow {
public:
    BaseWindow() = default;
    BaseWindow(const BaseWindow&) = delete;
    BaseWindow& operator=(const BaseWindow&) = delete;

    // The window, once WM_NCCREATE has bound it (null before).
    HWND handle() const { return window_; }
    // The calling thread is the one that made the window (or there is no window yet).
    bool onOwnThread() const;

    // The window procedure of a class whose windows are created with their object as the creation
    // parameter: binds at WM_NCCREATE, answers kRunOnMainThread and hands the rest to handleMessage.
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Binds the object given as window's creation parameter (a window procedure of its own calls this at
    // WM_NCCREATE).
    static void bind(HWND window, const CREATESTRUCTA& creation);

    // Runs job on the window's thread and returns when it is done: at once on that thread, otherwise it is
    // queued and the window woken by a sent message (the window system serialises it with everything
    // else there).
    void runOnMainThread(MainThreadJob job);
    // Queues job for the window's thread and returns at once (the window is woken by a posted message).
    // The jobs bring the window up to date with the shared state, so a job already waiting is not
    // queued twice.
    void postToMainThread(MainThreadJob job);
    // The answer to kRunOnMainThread: runs and empties the queue, whoever sent the message.
    void runQueuedJobs();

protected:
    ~BaseWindow() = default;
    // From now on the window's messages get the defaults, not this object (a window whose creation is
    // given up must not run the object's handlers on its way out).
    void unbind() const { SetWindowLongPtrA(window_, GWLP_USERDATA, 0); }
    // Every message after WM_NCCREATE; the default is DefWindowProc's.
    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // The few distinct jobs the program hands over, each queued at most once.
    static constexpr size_t kQueueCapacity = 16;
    bool addJob(MainThreadJob job);

    HWND window_ = nullptr;
    DWORD thread_ = 0;
    SRWLOCK lock_ = SRWLOCK_INIT;
    MainThreadJob jobs_[kQueueCapacity]{};
    size_t jobCount_ = 0;
};

}  // namespace bix
