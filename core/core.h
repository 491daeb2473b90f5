// The timer's whole state: the settings block and the runtime values, with the system services (host) and
// the main window (window) they reach out through.
#pragma once

#include <mutex>

#include "core/extra_settings.h"
#include "core/host.h"
#include "core/lock.h"
#include "core/main_window.h"
#include "core/runtime_state.h"
#include "core/settings_block.h"
#include "core/shared.h"
#include "core/shown_captions.h"

namespace bix {

// Proof that Core::bookkeeping is held: only a BookkeepingLock makes one, and hands it out while it
// holds the lock. Every write of a view's run bookkeeping (its KeptWord and KeptText fields,
// setViewState, the count engine's locked:: steps, the time text, the tick) takes it, so a write
// without the lock does not compile. It cannot be copied, moved or have its address taken, and a
// lock that is only a temporary hands none out, so it is not kept beyond its lock by those roads.
class BookkeepingHeld {
    friend class BookkeepingLock;
    BookkeepingHeld() = default;

public:
    BookkeepingHeld(const BookkeepingHeld&) = delete;
    BookkeepingHeld(BookkeepingHeld&&) = delete;
    BookkeepingHeld& operator=(const BookkeepingHeld&) = delete;
    BookkeepingHeld& operator=(BookkeepingHeld&&) = delete;
    const BookkeepingHeld* operator&() const = delete;
};

struct Core {
    Core(Host& h, MainWindow& w) : host(h), window(w) {}
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    Host& host;
    MainWindow& window;
    SettingsBlock settings{};
    ExtraSettings extra;  // BixExtra.txt as read at start-up and changed since (main thread only)
    RuntimeState rt{};
    ShownCaptions captions;
    // Any index outside 0..3 is clamped so a stray value never reads outside the records.
    TimerView& view(uint32_t i) { return settings.views[i < kViewCount ? i : kViewCount - 1]; }
    uint32_t viewState(uint32_t i) { return readShared(view(i).state); }
    void setViewState(const BookkeepingHeld& held, uint32_t i, uint32_t value) {
        if (i < kViewCount) settings.views[i].state.set(held, value);
    }
    uint32_t selectedView() { return readShared(rt.selectedView) % kViewCount; }
    uint32_t selectedViewState() { return viewState(selectedView()); }
    uint32_t lastViewIndex() { return readShared(settings.lastViewIndex) % kViewCount; }

private:
    friend class BookkeepingLock;
    // A view's run bookkeeping (setTimeMs, carryMs, targetMs, tickMark, state, countDown and the time
    // text made from them) changes under this lock, and a tick of a view reads and writes it under the
    // same lock, so neither sees half of the other; the save copies the block under it. It is held for
    // those few words only, never across a window call, a sleep or a prompt, and never taken twice.
    // Only a BookkeepingLock takes it.
    Lock bookkeeping;
};

// Holds Core::bookkeeping from construction to destruction.
class BookkeepingLock {
public:
    explicit BookkeepingLock(Core& core) : lock_(core.bookkeeping) {}
    BookkeepingLock(const BookkeepingLock&) = delete;
    BookkeepingLock& operator=(const BookkeepingLock&) = delete;
    // The lock lives in its scope, never on the heap where it could outlive the code that took it.
    static void* operator new(size_t) = delete;
    static void* operator new[](size_t) = delete;
    const BookkeepingHeld& held() const& { return held_; }
    const BookkeepingHeld& held() const&& = delete;

private:
    std::lock_guard<Lock> lock_;
    BookkeepingHeld held_;
};

}  // namespace bix
