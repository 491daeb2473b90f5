// Each thread's ComApartment, found by the shell openings, and COM initialised on first need.
#include "platform/com_win32.h"

#include <objbase.h>

#include "platform/lazy_library_win32.h"
#include "platform/thread_value_win32.h"

namespace bix {
namespace {

// Links the ComApartment objects of each thread into a stack through outer_, so that
// ensureComOnThisThread reaches the innermost one. Objects on one thread must therefore go in the
// reverse order of their making.
const ThreadValue<ComApartment*> threadApartment;

}  // namespace

ComApartment::ComApartment() : outer_(threadApartment.get()) { threadApartment.set(this); }

ComApartment::~ComApartment() {
    if (state_ == State::Initialised) lazyCoUninitialize();
    threadApartment.set(outer_);
}

bool ComApartment::ensure() {
    if (state_ == State::NotYet) {
        const HRESULT hr = lazyCoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        // S_FALSE, COM already initialised in this mode, also counts as success and needs its own
        // CoUninitialize; a failure must not be balanced by one.
        state_ = SUCCEEDED(hr) ? State::Initialised : State::Declined;
    }
    return state_ == State::Initialised;
}

void ensureComOnThisThread() {
    if (ComApartment* apartment = threadApartment.get(); apartment != nullptr) apartment->ensure();
}

}  // namespace bix
