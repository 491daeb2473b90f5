// A word of each thread's own in a system TLS slot. The compiler's thread_local is emulated on this
// target through a threads library, which Bix.exe does without; these few words need no more than this.
#pragma once

#include <windows.h>

#include <cstdint>
#include <type_traits>

namespace bix {

// T is a pointer or an integer of at most a pointer's size; every thread starts with zero. Made at
// namespace scope, so the slot exists before any thread of the program does.
template <typename T>
class ThreadValue {
    static_assert((std::is_pointer_v<T> || std::is_integral_v<T>) && sizeof(T) <= sizeof(void*));

public:
    // The slot is never freed: threads that outlive the static destructors at exit still read it.
    ThreadValue() : slot_(TlsAlloc()) {}
    ThreadValue(const ThreadValue&) = delete;
    ThreadValue& operator=(const ThreadValue&) = delete;

    // TlsGetValue clears the thread's last error; a read leaves it as it was, as a variable's would.
    T get() const {
        if (slot_ == TLS_OUT_OF_INDEXES) return T{};
        const DWORD lastError = GetLastError();
        void* raw = TlsGetValue(slot_);
        SetLastError(lastError);
        if constexpr (std::is_pointer_v<T>) {
            return static_cast<T>(raw);
        } else {
            return static_cast<T>(reinterpret_cast<uintptr_t>(raw));
        }
    }
    void set(T value) const {
        if (slot_ == TLS_OUT_OF_INDEXES) return;
        if constexpr (std::is_pointer_v<T>) {
            TlsSetValue(slot_, static_cast<void*>(value));
        } else {
            TlsSetValue(slot_, reinterpret_cast<void*>(static_cast<uintptr_t>(value)));
        }
    }

private:
    DWORD slot_;
};

}  // namespace bix
