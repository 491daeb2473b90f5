// Writes of a view's run bookkeeping, one form per BIX_CASE: case 0 holds the lock and must compile;
// every other case writes without it and must not (tests/compile/lock_token_check.cmake).
#include <mutex>

#include "core/count_engine.h"

namespace bix {

void write(Core& core) {
#if BIX_CASE == 0
    {
        BookkeepingLock lock(core);
        locked::reloadSetTime(core, lock.held(), 0);
        core.setViewState(lock.held(), 0, kStateStopped);
    }
#elif BIX_CASE == 1
    // An answer that stops the view without the lock.
    core.setViewState(0, kStateStopped);
#elif BIX_CASE == 2
    // A state written after the lock is released.
    {
        BookkeepingLock lock(core);
        locked::toggleTickMark(core, lock.held(), 0);
    }
    core.setViewState(lock.held(), 0, kStateRunning);
#elif BIX_CASE == 3
    // A proof made up without a lock.
    BookkeepingHeld held;
    core.setViewState(held, 0, kStateRunning);
#elif BIX_CASE == 4
    // A proof kept beyond its lock.
    const BookkeepingLock* lock = new BookkeepingLock(core);
    const BookkeepingHeld copy(lock->held());
    delete lock;
    core.setViewState(copy, 0, kStateRunning);
#elif BIX_CASE == 5
    // A step of the count engine that needs the lock, called without it.
    locked::reloadSetTime(core, 0);
#elif BIX_CASE == 6
    // The lock taken past its guard.
    std::lock_guard<std::mutex> lock(core.bookkeeping);
#endif
}

}  // namespace bix
