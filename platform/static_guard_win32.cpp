// The guard around the first initialisation of a function-local static, which the compiler calls, on
// the system's slim lock and condition variable. It stands in for libstdc++'s, which is built on the
// posix threads library that Bix.exe does without. Statics are reached from the timing and alarm
// threads too: the first thread to arrive makes the object and any other waits until it is made.
#include <windows.h>

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>

namespace {

SRWLOCK guardLock = SRWLOCK_INIT;
CONDITION_VARIABLE guardSettled = CONDITION_VARIABLE_INIT;

// The guard is 64 bits: its first byte says the object is made (the compiler's own code reads it with
// acquire order and skips the call once it is set), the second that a thread is making it, and the
// last four which thread that is. They are reached as bytes, as the compiler reaches the first.
static_assert(sizeof(__cxxabiv1::__guard) == 8);
constexpr size_t kMade = 0;
constexpr size_t kMaking = 1;
constexpr size_t kMaker = 4;

unsigned char* bytesOf(__cxxabiv1::__guard* guard) { return reinterpret_cast<unsigned char*>(guard); }

DWORD makerOf(const unsigned char* g) {
    DWORD thread = 0;
    std::memcpy(&thread, g + kMaker, sizeof thread);
    return thread;
}

void setMaker(unsigned char* g, DWORD thread) { std::memcpy(g + kMaker, &thread, sizeof thread); }

}  // namespace

namespace __cxxabiv1 {
extern "C" {

// 1: the caller makes the object and then calls release (or abort when it could not); 0: it is made.
int __cxa_guard_acquire(__guard* guard) {
    unsigned char* g = bytesOf(guard);
    if (__atomic_load_n(&g[kMade], __ATOMIC_ACQUIRE) != 0) return 0;
    AcquireSRWLockExclusive(&guardLock);
    for (;;) {
        if (__atomic_load_n(&g[kMade], __ATOMIC_ACQUIRE) != 0) {
            ReleaseSRWLockExclusive(&guardLock);
            return 0;
        }
        if (g[kMaking] == 0) {
            g[kMaking] = 1;
            setMaker(g, GetCurrentThreadId());
            ReleaseSRWLockExclusive(&guardLock);
            return 1;
        }
        // The object's own initialiser reaching it again would wait for itself; libstdc++ ends the
        // program there too.
        if (makerOf(g) == GetCurrentThreadId()) std::abort();
        SleepConditionVariableSRW(&guardSettled, &guardLock, INFINITE, 0);
    }
}

void __cxa_guard_release(__guard* guard) noexcept {
    unsigned char* g = bytesOf(guard);
    AcquireSRWLockExclusive(&guardLock);
    g[kMaking] = 0;
    setMaker(g, 0);
    __atomic_store_n(&g[kMade], static_cast<unsigned char>(1), __ATOMIC_RELEASE);
    ReleaseSRWLockExclusive(&guardLock);
    WakeAllConditionVariable(&guardSettled);
}

void __cxa_guard_abort(__guard* guard) noexcept {
    unsigned char* g = bytesOf(guard);
    AcquireSRWLockExclusive(&guardLock);
    g[kMaking] = 0;
    setMaker(g, 0);
    ReleaseSRWLockExclusive(&guardLock);
    WakeAllConditionVariable(&guardSettled);
}

}  // extern "C"
}  // namespace __cxxabiv1
