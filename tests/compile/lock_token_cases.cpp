// Writes of a view's run bookkeeping, one form per BIX_CASE: case 0 holds the lock and must compile;
// every other case writes without it, or keeps its proof beyond it, and must not
// (tests/compile/lock_token_check.cmake).
#include <mutex>

#include "core/count_engine.h"
#include "core/view_bookkeeping.h"

namespace bix {

void write(Core& core) {
#if BIX_CASE == 0
    {
        BookkeepingLock lock(core);
        locked::standAtSetTime(core, lock.held(), 0);
        core.setViewState(lock.held(), 0, kStateStopped);
        core.view(0).targetMs.set(lock.held(), 5000);
        core.view(0).timeText.write(lock.held(), "0");
        locked::standAtSetTime(core, lock.held(), 1);
    }
    // Reading needs no lock.
    const uint32_t target = core.view(0).targetMs;
    (void)readShared(core.view(0).tickMark);
    (void)sharedText(core.view(0).timeText);
    (void)target;
#elif BIX_CASE == 1
    // An answer that stops the view without the lock.
    core.setViewState(0, kStateStopped);
#elif BIX_CASE == 2
    // A proof kept by reference beyond its lock: the lock is a temporary, gone at the semicolon.
    const BookkeepingHeld& kept = BookkeepingLock(core).held();
    core.setViewState(kept, 0, kStateRunning);
#elif BIX_CASE == 3
    // A proof made up without a lock.
    BookkeepingHeld held;
    core.setViewState(held, 0, kStateRunning);
#elif BIX_CASE == 4
    // A proof copied to be kept beyond its lock.
    BookkeepingLock lock(core);
    const BookkeepingHeld copy(lock.held());
    core.setViewState(copy, 0, kStateRunning);
#elif BIX_CASE == 5
    // A step of the count engine that needs the lock, called without it.
    locked::standAtSetTime(core, 0);
#elif BIX_CASE == 6
    // The lock taken past its guard.
    std::lock_guard<Lock> lock(core.bookkeeping);
#elif BIX_CASE == 7
    // A shared write of a view's state word straight into the record, without the lock.
    writeShared(core.view(0).state, kStateRunning);
#elif BIX_CASE == 8
    // A plain store into a view's target, without the lock.
    core.view(0).targetMs = 0;
#elif BIX_CASE == 9
    // A proof kept by pointer beyond its lock.
    const BookkeepingHeld* kept = nullptr;
    {
        BookkeepingLock lock(core);
        kept = &lock.held();
    }
    core.setViewState(*kept, 0, kStateRunning);
#elif BIX_CASE == 10
    // A view's time text written without the lock.
    writeSharedText(core.view(0).timeText, kTimeTextSize, "0");
#elif BIX_CASE == 11
    // A lock put on the heap, to outlive the code that took it.
    const BookkeepingLock* lock = new BookkeepingLock(core);
    core.setViewState(lock->held(), 0, kStateRunning);
#endif
}

}  // namespace bix
