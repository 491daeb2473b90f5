// COM on the threads that open files and folders through the shell: ShellExecute may hand the open to
// a shell extension, which is activated through COM, so the calling thread must have initialised it.
#pragma once

#include <windows.h>

namespace bix {

// COM for the life of the object, on the thread that makes it, made at the top of a thread's body. It
// initialises nothing until the thread first opens something through the shell (ensureComOnThisThread,
// which the shell openings call), so a thread that never does so never loads OLE32; then a
// single-threaded apartment without OLE1 DDE, as the shell's documentation asks of ShellExecute's
// callers, kept until the object goes, which releases it.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // Initialises COM on the first call; later calls answer the same. False when the thread had already
    // chosen another apartment kind (COM is usable then all the same) or COM could not be had.
    bool ensure();
    // Whether this object initialised COM (and so releases it).
    bool initialised() const { return state_ == State::Initialised; }

private:
    enum class State { NotYet, Initialised, Declined };
    State state_ = State::NotYet;
    ComApartment* outer_;  // the thread's apartment object before this one, restored when this one goes
};

// Through the calling thread's ComApartment, if it made one; a thread without one is left as it is.
void ensureComOnThisThread();

}  // namespace bix
