// The core's lock on Windows when it is taken: the waiting thread sleeps on a condition variable of the
// system's slim lock until the holder lets go. It is part of the core library in the Windows build
// (CMakeLists.txt).
#include <windows.h>

#include "core/lock.h"

namespace bix {
namespace {

PSRWLOCK slimLock(void*& word) { return reinterpret_cast<PSRWLOCK>(&word); }
PCONDITION_VARIABLE condition(void*& word) { return reinterpret_cast<PCONDITION_VARIABLE>(&word); }

}  // namespace

static_assert(sizeof(SRWLOCK) == sizeof(void*) && sizeof(CONDITION_VARIABLE) == sizeof(void*));

// The state goes to contended under the slim lock, and the sleep gives that lock up in the same step,
// so the holder's unlock, which passes through the slim lock before it wakes anyone, cannot fall between
// them and be missed.
void Lock::lockContended() noexcept {
    AcquireSRWLockExclusive(slimLock(waitLock_.ptr));
    while (state_.exchange(kContended, std::memory_order_acquire) != kFree) {
        SleepConditionVariableSRW(condition(released_.ptr), slimLock(waitLock_.ptr), INFINITE, 0);
    }
    ReleaseSRWLockExclusive(slimLock(waitLock_.ptr));
}

void Lock::wakeOne() noexcept {
    AcquireSRWLockExclusive(slimLock(waitLock_.ptr));
    ReleaseSRWLockExclusive(slimLock(waitLock_.ptr));
    WakeConditionVariable(condition(released_.ptr));
}

}  // namespace bix
