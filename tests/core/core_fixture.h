// The fixture most core tests start from: a fake host with its manual clock, a fake main window, and a
// Core on them holding the default settings.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/core.h"
#include "core/count_engine.h"
#include "core/settings_block.h"
#include "core/view_state.h"
#include "tests/core/fake_host.h"
#include "tests/core/fake_window.h"

namespace bix::test {

struct CoreTest : ::testing::Test {
    FakeHost host;
    FakeWindow window;
    std::unique_ptr<Core> core = std::make_unique<Core>(host, window);

    void SetUp() override { applyDefaults(core->settings); }
    // A new Core on the same host with the defaults, for tests that go through several cases.
    void freshCore() {
        core = std::make_unique<Core>(host, window);
        applyDefaults(core->settings);
    }
    // Another start of the program on the same host and window, beside the fixture's own Core: nothing
    // applied yet, as start-up finds it before the settings file or the defaults are in.
    std::unique_ptr<Core> anotherStart() { return std::make_unique<Core>(host, window); }
    // Gives a view its own set time, stopped with nothing elapsed.
    void setTime(uint32_t v, uint32_t ms) {
        core->view(v).setTimeMs = ms;
        stopAtSetTime(*core, v);
    }
    // A view's state word set as a command would, under the bookkeeping lock.
    void setState(uint32_t v, uint32_t state) {
        BookkeepingLock lock(*core);
        core->setViewState(lock.held(), v, state);
    }
    // The time view v shows now: remaining while counting down, counted while counting up. The elapsed
    // time is worked out as the display does: tickMark holds the start tick while the view runs and the
    // time counted while it stands. An ended view shows its end instead, so it is no case for this.
    uint32_t shown(uint32_t v) {
        const TimerView& view = core->view(v);
        EXPECT_FALSE(isEnded(core->viewState(v))) << "view " << v << " has ended: it shows its end, not a time";
        const uint32_t elapsed =
            (isRunning(core->viewState(v)) ? host.now - view.tickMark : view.tickMark) + view.carryMs;
        return view.countDown ? view.targetMs - elapsed : elapsed;
    }
    // The view selected and its Start pressed.
    void start(uint32_t v) {
        core->rt.selectedView = v;
        startStop(*core, v);
    }
};

// For the rules that read the views as they stand at one moment (the alarm watch, the taskbar button):
// the clock well past its start, and a view put straight into a run or a stop.
struct StandingViewsTest : CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        host.now = 100000;
    }
    // View v running for `elapsed` of `target` (down or up).
    void counting(uint32_t v, uint32_t target, uint32_t elapsed, bool down = true) {
        TimerView& view = core->view(v);
        view.setTimeMs = target;
        RecordInHand::put(view.targetMs, target);
        RecordInHand::put(view.countDown, down ? 1 : 0);
        RecordInHand::put(view.carryMs, 0);
        RecordInHand::put(view.tickMark, host.now - elapsed);
        RecordInHand::put(view.state, kStateRunning);
    }
    // The same view stopped there.
    void stoppedAt(uint32_t v, uint32_t target, uint32_t elapsed, bool down = true) {
        counting(v, target, elapsed, down);
        RecordInHand::put(core->view(v).tickMark, elapsed);
        RecordInHand::put(core->view(v).state, kStateStopped);
    }
};

}  // namespace bix::test
