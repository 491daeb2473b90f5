// The core's lock on Windows: an exclusive slim reader/writer lock, which the system provides without a
// threads library. It is part of the core library in the Windows build (CMakeLists.txt).
#include <windows.h>

#include "core/lock.h"

namespace bix {

static_assert(sizeof(Lock) == sizeof(SRWLOCK) && alignof(Lock) == alignof(SRWLOCK));

void Lock::lock() noexcept { AcquireSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&word_)); }

void Lock::unlock() noexcept { ReleaseSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&word_)); }

}  // namespace bix
