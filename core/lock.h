// The lock that guards the few words threads share (a view's bookkeeping, the shown captions, the open
// prompts). Natively it is std::mutex, which the sanitizers know; in the Windows build it is an atomic
// word with the system's slim lock to wait on (platform/lock_win32.cpp), so Bix.exe links no threads
// library for it.
#pragma once

#if defined(_WIN32)

#include <atomic>
#include <cstdint>

namespace bix {

// Free and held cost one atomic exchange each, as an uncontended std::mutex does; only a thread that
// finds the lock taken waits, on the system's slim lock and condition variable.
class Lock {
public:
    constexpr Lock() noexcept = default;
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    void lock() noexcept {
        uint32_t expected = kFree;
        if (!state_.compare_exchange_strong(expected, kHeld, std::memory_order_acquire, std::memory_order_relaxed)) {
            lockContended();
        }
    }
    void unlock() noexcept {
        if (state_.exchange(kFree, std::memory_order_release) == kContended) wakeOne();
    }

private:
    static constexpr uint32_t kFree = 0;
    static constexpr uint32_t kHeld = 1;
    static constexpr uint32_t kContended = 2;  // held, and a thread may be waiting for it
    void lockContended() noexcept;
    void wakeOne() noexcept;

    std::atomic<uint32_t> state_{kFree};
    // An SRWLOCK and a CONDITION_VARIABLE, each one word that starts all zero (SRWLOCK_INIT,
    // CONDITION_VARIABLE_INIT), so a lock at namespace scope is ready before any code runs.
    struct Word {
        void* ptr = nullptr;
    };
    Word waitLock_;
    Word released_;
};

}  // namespace bix

#else

#include <mutex>

namespace bix {

class Lock {
public:
    constexpr Lock() noexcept = default;
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }

private:
    std::mutex mutex_;
};

}  // namespace bix

#endif
