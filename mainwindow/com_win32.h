// COM on the threads that open files and folders through the shell: ShellExecute may hand the open to
// a shell extension, which is activated through COM, so the calling thread must have initialised it.
#pragma once

#include <windows.h>
#include <objbase.h>

namespace bix {

// COM for the life of the object, on the thread that makes it: a single-threaded apartment without
// OLE1 DDE, as the shell's documentation asks of ShellExecute's callers. Made once at the top of a
// thread's body, it is released when the body returns.
class ComApartment {
public:
    ComApartment() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComApartment() {
        if (initialised_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // False when the thread had already chosen another apartment kind; COM is usable then all the same.
    bool initialised() const { return initialised_; }

private:
    bool initialised_;
};

}  // namespace bix
