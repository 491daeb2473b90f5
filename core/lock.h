// The lock that guards the few words threads share (a view's bookkeeping, the shown captions, the open
// prompts). Natively it is std::mutex, which the sanitizers know; in the Windows build it is the system's
// slim lock (platform/lock_win32.cpp), so Bix.exe links no threads library for it.
#pragma once

#if defined(_WIN32)

namespace bix {

class Lock {
public:
    constexpr Lock() noexcept = default;
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    void lock() noexcept;
    void unlock() noexcept;

private:
    // The slim lock's one word, laid out as SRWLOCK; all zero is its unlocked start (SRWLOCK_INIT), so a
    // lock at namespace scope is ready before any code runs.
    struct Word {
        void* ptr = nullptr;
    };
    Word word_;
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
