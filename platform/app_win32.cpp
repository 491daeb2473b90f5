// The application record and the hand-over of window work to the main thread.
#include "platform/app_win32.h"

#include <algorithm>

namespace bix {

App& app() {
    static App instance;
    return instance;
}

namespace {

// The few distinct jobs the program hands over, each queued at most once.
constexpr size_t kQueueCapacity = 16;

class JobQueue {
public:
    // False when the job was already waiting (or, never in practice, the queue is full).
    bool add(MainThreadJob job) {
        AcquireSRWLockExclusive(&lock_);
        const bool waiting = std::find(jobs_, jobs_ + count_, job) != jobs_ + count_;
        const bool added = !waiting && count_ < kQueueCapacity;
        if (added) jobs_[count_++] = job;
        ReleaseSRWLockExclusive(&lock_);
        return added;
    }
    size_t take(MainThreadJob (&out)[kQueueCapacity]) {
        AcquireSRWLockExclusive(&lock_);
        const size_t n = count_;
        std::copy(jobs_, jobs_ + n, out);
        count_ = 0;
        ReleaseSRWLockExclusive(&lock_);
        return n;
    }

private:
    SRWLOCK lock_ = SRWLOCK_INIT;
    MainThreadJob jobs_[kQueueCapacity]{};
    size_t count_ = 0;
};

JobQueue& queue() {
    static JobQueue instance;
    return instance;
}

bool onMainThread(const App& s) { return s.mainWindow == nullptr || GetCurrentThreadId() == s.mainThreadId; }

}  // namespace

void runOnMainThread(App& s, MainThreadJob job) {
    if (onMainThread(s)) {
        job(s);
        return;
    }
    // A job already waiting runs on this wake-up as well.
    queue().add(job);
    SendMessageA(s.mainWindow, kRunOnMainThread, 0, 0);
}

void postToMainThread(App& s, MainThreadJob job) {
    if (queue().add(job)) PostMessageA(s.mainWindow, kRunOnMainThread, 0, 0);
}

void runQueuedJobs(App& s) {
    MainThreadJob jobs[kQueueCapacity];
    const size_t n = queue().take(jobs);
    for (size_t i = 0; i < n; ++i) jobs[i](s);
}

}  // namespace bix
