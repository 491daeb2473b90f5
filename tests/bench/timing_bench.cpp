// Timing figures of the real timing passes, printed rather than asserted: how late the alarm comes
// after the nominal end (the whole set time run) of short counts (on the manual clock, and on the real clock with the timing
// pass on its own thread), and the drift of a single view restarting "At time end" for 100 periods.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <string_view>
#include <vector>

#include "alarm/timing.h"
#include "core/count_engine.h"
#include "core/settings_file.h"
#include "tests/core/fake_host.h"
#include "tests/core/fake_window.h"

namespace {

using bix::Core;
using bix::test::FakeHost;
using bix::test::FakeWindow;

constexpr int kShortCounts = 20;
constexpr int kRestartPeriods = 100;

// The fake host on the machine's own clock: real sleeps, and a real wake for the idle wait.
class RealClockHost : public FakeHost {
public:
    uint32_t tickCount() override {
        using namespace std::chrono;
        return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void sleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void sleepUntil(uint32_t tick) override {
        for (;;) {
            const uint32_t left = tick - tickCount();
            if (left == 0 || left >= 0x80000000u) return;
            sleepMs(left);
        }
    }
    void waitForActivity(uint32_t ms) override {
        std::unique_lock lock(wakeMutex_);
        wakeSignal_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return woken_; });
        woken_ = false;
    }
    void wakeTimingThread() override {
        {
            std::lock_guard lock(wakeMutex_);
            woken_ = true;
        }
        wakeSignal_.notify_one();
    }

private:
    std::mutex wakeMutex_;
    std::condition_variable wakeSignal_;
    bool woken_ = false;
};

std::unique_ptr<Core> freshCore(FakeHost& host, FakeWindow& window) {
    auto core = std::make_unique<Core>(host, window);
    bix::applyDefaults(core->settings);
    bix::findFolders(*core);
    return core;
}

void setViewTime(Core& core, uint32_t ms) {
    core.view(0).setTimeMs = ms;
    bix::stopAtSetTime(core, 0);
}

struct Lateness {
    std::vector<int> ms;
    int withinTwentyMs = 0;
};

void printLateness(const char* clock, Lateness& l) {
    std::sort(l.ms.begin(), l.ms.end());
    std::printf("alarm_lateness_%s_ms median %d max %d min %d; within 20 ms of the end: %d of %zu\n", clock,
                l.ms[l.ms.size() / 2], l.ms.back(), l.ms.front(), l.withinTwentyMs, l.ms.size());
}

// Short counts of 1.5 to 2 s, started at different phases of the passes; the alarm thread is recorded at
// the moment it is asked for. Nominal end: the moment the whole set time has run.
void latenessOnTheManualClock() {
    Lateness l;
    for (int k = 0; k < kShortCounts; ++k) {
        FakeHost host;
        FakeWindow window;
        auto core = freshCore(host, window);
        uint32_t alarmAt = 0;
        host.onStartAlarmThread = [&](uint32_t) {
            alarmAt = host.now.load();
            return true;
        };
        bix::timingPass(*core);  // idle
        host.advance(37u * static_cast<uint32_t>(k) % 500);
        const uint32_t target = 1500 + 23 * static_cast<uint32_t>(k);
        setViewTime(*core, target);
        const uint32_t started = host.now.load();
        bix::startStop(*core, 0);
        while (alarmAt == 0) bix::timingPass(*core);
        const int late = static_cast<int>(alarmAt - (started + target));
        l.ms.push_back(late);
        if (late >= 0 && late <= 20) ++l.withinTwentyMs;
    }
    printLateness("manual_clock", l);
}

void latenessOnTheRealClock() {
    RealClockHost host;
    FakeWindow window;
    auto core = freshCore(host, window);
    std::atomic<uint32_t> alarmAt{0};
    host.onStartAlarmThread = [&](uint32_t) {
        alarmAt.store(host.tickCount());
        return true;
    };
    std::atomic<bool> stop{false};
    std::thread timing([&] {
        while (!stop.load()) bix::timingPass(*core);
    });
    Lateness l;
    for (int k = 0; k < kShortCounts; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(37 * k % 500));
        const uint32_t target = 1500 + 23 * static_cast<uint32_t>(k);
        setViewTime(*core, target);
        alarmAt.store(0);
        const uint32_t started = host.tickCount();
        bix::startStop(*core, 0);
        while (alarmAt.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const int late = static_cast<int>(alarmAt.load() - (started + target));
        l.ms.push_back(late);
        // The thread wakes at the end; what comes after it is the scheduler's lateness in waking it.
        if (late >= 0 && late <= 20) ++l.withinTwentyMs;
        bix::startStop(*core, 0);  // acknowledge: stopped, time reloaded
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    stop.store(true);
    timing.join();
    printLateness("real_clock", l);
}

// One view, "At time end", 7 s from the boxes: after 100 periods the next period must start exactly
// 100 set times after the first start.
void driftOnTheManualClock() {
    FakeHost host;
    FakeWindow window;
    auto core = freshCore(host, window);
    window.setBoxes(0, 0, 0, 7);
    core->view(0).autoRestart = bix::kRestartAtTimeEnd;
    bix::readEntry(*core, 0);
    int ends = 0;
    uint32_t worstLate = 0;
    uint32_t lastEnd = 0;
    host.onStartAlarmThread = [&](uint32_t) {
        ++ends;
        lastEnd = host.now.load();
        return true;
    };
    bix::timingPass(*core);
    host.advance(123);
    const uint32_t started = host.now.load();
    const uint32_t period = core->view(0).setTimeMs;
    bix::startStop(*core, 0);
    while (ends < kRestartPeriods) {
        const int before = ends;
        bix::timingPass(*core);
        if (ends != before) {
            const uint32_t nominal = started + period * static_cast<uint32_t>(ends);
            worstLate = std::max(worstLate, lastEnd - nominal);
        }
    }
    const int64_t drift = int64_t{core->view(0).tickMark} - (int64_t{started} + int64_t{period} * kRestartPeriods);
    std::printf("drift_after_%d_periods_ms %lld (each end at most %u ms after its nominal moment)\n", kRestartPeriods,
                static_cast<long long>(drift), worstLate);
}

}  // namespace

int main(int argc, char** argv) {
    const bool manualOnly = argc > 1 && std::string_view(argv[1]) == "--manual-clock-only";
    latenessOnTheManualClock();
    driftOnTheManualClock();
    if (!manualOnly) latenessOnTheRealClock();
    return 0;
}
