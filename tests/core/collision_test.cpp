// A command of the main thread meeting one tick (or repeat step) of the timing thread on the same view,
// on real threads, many thousands of times; and saves taken while a count runs. Neither side may see
// half of the other: no false alarm, no lost stop, no torn view record in the file.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "alarm/alarm_sequence.h"
#include "alarm/timing.h"
#include "core/count_engine.h"
#include "core/misc_rules.h"
#include "core/settings_file.h"
#include "dialogs/quick_set.h"
#include "modes/work_rest.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"
#include "tests/core/fake_host.h"

namespace bix {
namespace {

constexpr uint32_t kSecond = 1000, kMinute = 60 * kSecond;
// Far from 0, so a stopped view's elapsed time read as a start tick looks like an end long past.
constexpr uint32_t kClock = 1000000000;

// Tries per case: BIX_COLLISIONS overrides (scripts/collisions runs a long form); fewer under TSan,
// which runs the same code about ten times slower.
uint32_t triesPerCase() {
    if (const char* n = std::getenv("BIX_COLLISIONS")) return static_cast<uint32_t>(std::strtoul(n, nullptr, 10));
#if defined(__SANITIZE_THREAD__)
    return 10000;
#else
    return 20000;
#endif
}

// A short busy wait that lines the two sides up at slightly different moments from try to try.
void spin(uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) asm volatile("" ::: "memory");
}

// Waits for a value another thread stores; yields now and then so two threads on one core get on.
template <class Condition>
void waitUntil(Condition condition) {
    for (uint32_t i = 0; !condition(); ++i) {
        if (i % 256 == 255) std::this_thread::yield();
    }
}

struct Counts {
    uint32_t tries = 0, falseAlarms = 0, lostStops = 0, wrong = 0;
    std::string firstWrong;
};

struct CollisionTest : test::CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        window.setBoxes(0, 0, 5, 0);
    }

    size_t alarms() {
        std::lock_guard lock(host.mutex);
        return host.alarmThreadsStarted.size();
    }

    // View v counting down 5:00, started a minute ago (4:00 before the end); the clock stands still.
    void runningFourMinutesBeforeTheEnd(uint32_t v) {
        TimerView& view = core->view(v);
        writeShared(view.setTimeMs, 5 * kMinute);
        RecordInHand::put(view.countDown, 1);
        RecordInHand::put(view.targetMs, 5 * kMinute);
        RecordInHand::put(view.carryMs, 0);
        RecordInHand::put(view.tickMark, kClock - kMinute);
        setState(v, kStateRunning);
        writeShared(core->rt.anyViewActive, 1);
    }
    void stoppedAfterAMinute(uint32_t v) {
        runningFourMinutesBeforeTheEnd(v);
        RecordInHand::put(core->view(v).tickMark, kMinute);
        setState(v, kStateStopped);
    }

    // Runs `command` on this thread and `timing` on a second one, released together, `tries` times;
    // `check` looks at the outcome of each try (the alarms the try started are given) and counts it.
    Counts collide(const std::function<void()>& prepare, const std::function<void()>& command,
                   const std::function<void()>& timing, const std::function<void(size_t, Counts&)>& check) {
        Counts counts;
        const uint32_t tries = triesPerCase();
        std::atomic<uint32_t> go{0}, done{0};
        std::atomic<bool> quit{false};
        std::thread timingThread([&] {
            for (uint32_t seen = 0;;) {
                waitUntil([&] { return go.load(std::memory_order_acquire) != seen || quit.load(); });
                if (quit.load()) return;
                seen = go.load(std::memory_order_acquire);
                spin((seen * 7) % 61);
                timing();
                done.store(seen, std::memory_order_release);
            }
        });
        for (uint32_t i = 1; i <= tries; ++i) {
            host.now = kClock;
            prepare();
            const size_t before = alarms();
            go.store(i, std::memory_order_release);
            spin((i * 13) % 67);
            command();
            waitUntil([&] { return done.load(std::memory_order_acquire) == i; });
            ++counts.tries;
            check(alarms() - before, counts);
        }
        quit = true;
        timingThread.join();
        return counts;
    }

    void report(const char* name, const Counts& c) {
        std::printf("collisions %-44s %7u tries, %u false alarms, %u lost stops, %u wrong results\n", name, c.tries,
                    c.falseAlarms, c.lostStops, c.wrong);
        EXPECT_EQ(c.falseAlarms, 0u) << name;
        EXPECT_EQ(c.lostStops, 0u) << name;
        EXPECT_EQ(c.wrong, 0u) << name << ": " << c.firstWrong;
    }
    void wrong(Counts& c, const std::string& what) {
        if (c.wrong++ == 0) c.firstWrong = what;
    }
    // The common outcome: no alarm, the view in `state` with `tickMark`.
    void expectView(Counts& c, size_t alarmsStarted, uint32_t v, uint32_t state, uint32_t tickMark) {
        const uint32_t s = core->viewState(v);
        if (alarmsStarted != 0 || (s >= kStateEnded && s < kStateRunning)) ++c.falseAlarms;
        if (state == kStateStopped && s != kStateStopped) {
            ++c.lostStops;
        } else if (s != state || readShared(core->view(v).tickMark) != tickMark) {
            wrong(c, "state " + std::to_string(s) + " tick mark " + std::to_string(readShared(core->view(v).tickMark)));
        }
    }
};

TEST_F(CollisionTest, StopStartResetAndReverseMeetingATick) {
    auto tick0 = [&] { tickView(*core, 0); };
    auto selectFirst = [&] { writeShared(core->rt.selectedView, 0); };

    report("Stop meets a tick", collide([&] { selectFirst(); runningFourMinutesBeforeTheEnd(0); },
                                        [&] { startStop(*core, 0); }, tick0,
                                        [&](size_t a, Counts& c) { expectView(c, a, 0, kStateStopped, kMinute); }));

    report("Start meets a tick", collide([&] { selectFirst(); stoppedAfterAMinute(0); },
                                         [&] { startStop(*core, 0); }, tick0,
                                         [&](size_t a, Counts& c) { expectView(c, a, 0, kStateRunning, kClock - kMinute); }));

    report("Reset of a running view meets a tick",
           collide([&] { selectFirst(); runningFourMinutesBeforeTheEnd(0); }, [&] { resetView(*core, 0); }, tick0,
                   [&](size_t a, Counts& c) {
                       expectView(c, a, 0, kStateRunning, kClock);
                       if (readShared(core->view(0).targetMs) != 5 * kMinute) wrong(c, "target");
                   }));

    report("Reverse down to up meets a tick",
           collide([&] { selectFirst(); runningFourMinutesBeforeTheEnd(0); }, [&] { reverseView(*core, 0); }, tick0,
                   [&](size_t a, Counts& c) {
                       expectView(c, a, 0, kStateRunning, kClock);
                       if (readShared(core->view(0).countDown) != 0 || readShared(core->view(0).carryMs) != 4 * kMinute)
                           wrong(c, "direction or carry");
                   }));

    report("Reverse up to down meets a tick",
           collide(
               [&] {
                   selectFirst();
                   runningFourMinutesBeforeTheEnd(0);
                   RecordInHand::put(core->view(0).countDown, 0);
                   RecordInHand::put(core->view(0).targetMs, 0);
               },
               [&] { reverseView(*core, 0); }, tick0,
               [&](size_t a, Counts& c) {
                   expectView(c, a, 0, kStateRunning, kClock);
                   if (readShared(core->view(0).countDown) != 1 || readShared(core->view(0).targetMs) != kMinute)
                       wrong(c, "direction or target");
               }));
}

TEST_F(CollisionTest, StopAllStartAllAndMutExMeetingATick) {
    auto tick0 = [&] { tickView(*core, 0); };
    report("Stop All meets a tick", collide([&] { runningFourMinutesBeforeTheEnd(0); },
                                            [&] { stopAllExcept(*core, kNoView); }, tick0,
                                            [&](size_t a, Counts& c) { expectView(c, a, 0, kStateStopped, kMinute); }));

    report("Start All meets a tick", collide([&] { stoppedAfterAMinute(0); }, [&] { startAll(*core); }, tick0,
                                             [&](size_t a, Counts& c) { expectView(c, a, 0, kStateRunning, kClock - kMinute); }));

    core->settings.lastViewIndex = 1;
    core->settings.mutEx = 1;
    report("MutEx: a start of view 1 meets a tick of view 0",
           collide(
               [&] {
                   writeShared(core->rt.selectedView, 1);
                   runningFourMinutesBeforeTheEnd(0);
                   stoppedAfterAMinute(1);
                   setState(0, kStateRunning);
               },
               [&] { startStop(*core, 1); }, tick0,
               [&](size_t a, Counts& c) {
                   expectView(c, a, 0, kStateStopped, kMinute);
                   if (core->viewState(1) != kStateRunning) wrong(c, "view 1 not started");
               }));
}

TEST_F(CollisionTest, StopMeetingTheRepeatStepAndTheEndOfARepeatingCount) {
    TimerView& view = core->view(0);
    view.flashDisplay = 1;
    view.autoRestart = kRestartAtTimeEnd;
    report("Stop meets the repeat step of a restarted view",
           collide(
               [&] {
                   writeShared(core->rt.selectedView, 0);
                   runningFourMinutesBeforeTheEnd(0);
                   setState(0, kStateRestarted);
                   writeShared(core->rt.alarmView, 0);
               },
               [&] { startStop(*core, 0); }, [&] { repeatStep(*core, 0); },
               [&](size_t a, Counts& c) { expectView(c, a, 0, kStateStopped, kMinute); }));

    // The count is due to end at this very tick: the alarm may come (the end came first), but the
    // Stop is never undone by the restart.
    report("Stop meets the end of an At time end count",
           collide(
               [&] {
                   writeShared(core->rt.selectedView, 0);
                   runningFourMinutesBeforeTheEnd(0);
                   RecordInHand::put(view.tickMark, kClock - 5 * kMinute + 600);
               },
               [&] { startStop(*core, 0); }, [&] { tickView(*core, 0); },
               [&](size_t a, Counts& c) {
                   const uint32_t s = core->viewState(0);
                   if (s != kStateStopped) ++c.lostStops;
                   if (a > 1) wrong(c, "more than one alarm");
               }));
}

// The answer to a view's notice meeting the repeat step or a tick of that view: whatever the answer
// does is its last word, so a stopped view never goes on flashing and a restarted one never ends at
// once. The timing side waits until the alarm thread has reached the notice (or, without one, has taken
// the repeat slot), so the two meet around the answer itself; both sides then wait a little, over spans
// of a few dozen to a few hundred turns, as no one span lines them up in every build.
TEST_F(CollisionTest, AnAlarmAnswerMeetingTheRepeatStepOrATick) {
    struct AnswerCase {
        const char* name;
        uint32_t autoRestart;
        uint32_t textShow;
        int answer;
        bool tick;  // the timing side ticks the view; otherwise it makes the repeat step
        uint32_t state;
    };
    const AnswerCase cases[] = {
        {"Presentation: OK meets the repeat step", kRestartPresentation, kTextWindow, 1, false, kStateStopped},
        {"Presentation, no notice, meets the repeat step", kRestartPresentation, kTextNone, 1, false, kStateStopped},
        {"When pressed: Stop Repeat meets the repeat step", kRestartWhenPressed, kTextWindow, 2, false, kStateStopped},
        {"Off: OK meets the repeat step", kRestartOff, kTextWindow, 1, false, kStateStopped},
        {"When pressed: OK meets the repeat step", kRestartWhenPressed, kTextWindow, 1, false, kStateRunning},
        {"When pressed: OK meets a tick", kRestartWhenPressed, kTextWindow, 1, true, kStateRunning},
        {"Off: Repeat Time meets a tick", kRestartOff, kTextWindow, 2, true, kStateRunning},
    };
    TimerView& view = core->view(0);
    for (const AnswerCase& c : cases) {
        view.autoRestart = c.autoRestart;
        view.alarmTextShow = c.textShow;
        view.flashDisplay = 1;
        const bool notice = c.textShow == kTextWindow;
        std::atomic<uint32_t> answering{0};
        uint32_t tryNumber = 0;
        host.answer = [&](const PromptRequest&) {
            answering.store(tryNumber, std::memory_order_release);
            spin((tryNumber * 13) % (16u << (tryNumber % 6)));
            return c.answer;
        };
        auto reached = [&] {
            return notice ? answering.load(std::memory_order_acquire) == tryNumber
                          : readShared(core->rt.alarmView) == 0;
        };
        report(c.name, collide(
                           [&] {
                               ++tryNumber;
                               {
                                   std::lock_guard lock(host.mutex);
                                   host.prompts.clear();
                                   host.beeps.clear();
                               }
                               // The count ended just now; its alarm thread has not yet begun.
                               runningFourMinutesBeforeTheEnd(0);
                               RecordInHand::put(view.tickMark, kClock - 5 * kMinute);
                               writeSharedText(RecordInHand::text(view.timeText), kTimeTextSize, "0");
                               setState(0, kStateEnded);
                               writeShared(core->rt.alarmView, kNoView);
                           },
                           [&] { alarmThread(*core, 0); },
                           [&] {
                               waitUntil(reached);
                               spin((tryNumber * 7) % (16u << (tryNumber / 6 % 6)));
                               if (c.tick) {
                                   tickView(*core, 0);
                               } else {
                                   repeatStep(*core, 0);
                               }
                           },
                           [&](size_t a, Counts& counts) {
                               if (a != 0) ++counts.falseAlarms;
                               const uint32_t s = core->viewState(0);
                               if (c.state == kStateStopped) {
                                   if (s != kStateStopped) ++counts.lostStops;
                               } else if (s != c.state || readShared(view.tickMark) != kClock) {
                                   wrong(counts, "state " + std::to_string(s) + " tick mark " +
                                                     std::to_string(readShared(view.tickMark)));
                               }
                           }));
    }
    host.answer = nullptr;
}

// Start in the Work-Rest dialog while view 0 is still in its alarm phases: the step of its cycle never
// lands on top of the start, so work counts from the first tick. The start's last step follows its
// refresh of the controls; the two sides meet there, as the answer and the step do above.
TEST_F(CollisionTest, AWorkRestStartMeetingTheRepeatStep) {
    TimerView& view = core->view(0);
    view.flashDisplay = 1;
    const WorkRestStartValues values{2, false, "Working", "Resting", ""};
    uint32_t tryNumber = 0;
    std::atomic<uint32_t> refreshed{0};
    window.onRefreshControls = [&] {
        refreshed.store(tryNumber, std::memory_order_release);
        spin((tryNumber * 13) % (16u << (tryNumber % 8)));
    };
    report("Work-Rest start meets the repeat step",
           collide(
               [&] {
                   ++tryNumber;
                   writeShared(core->rt.specialMode, kSpecialNone);
                   runningFourMinutesBeforeTheEnd(0);
                   setState(0, kStateEnded + 1);
                   writeShared(core->rt.alarmView, 0);
               },
               [&] { startWorkRest(*core, values); },
               [&] {
                   waitUntil([&] { return refreshed.load(std::memory_order_acquire) == tryNumber; });
                   spin((tryNumber * 7) % (16u << (tryNumber / 8 % 4)));
                   repeatStep(*core, 0);
               },
               [&](size_t a, Counts& c) {
                   if (a != 0) ++c.falseAlarms;
                   const uint32_t s = core->viewState(0);
                   if (s != kStateRunning || readShared(view.tickMark) != kClock || readShared(view.countDown) != 0)
                       wrong(c, "state " + std::to_string(s) + " tick mark " + std::to_string(readShared(view.tickMark)));
               }));
    window.onRefreshControls = nullptr;
}

TEST_F(CollisionTest, AWorkRestSwitchMeetingATick) {
    SettingsBlock& st = core->settings;
    st.workRestDownMinutes = 2;
    report("Work-Rest switch to the rest meets a tick",
           collide(
               [&] {
                   writeShared(core->rt.specialMode, kSpecialWorking);
                   runningFourMinutesBeforeTheEnd(0);
                   RecordInHand::put(core->view(0).countDown, 0);
                   RecordInHand::put(core->view(0).targetMs, 0);
               },
               [&] { switchWorkRest(*core); }, [&] { tickView(*core, 0); },
               [&](size_t a, Counts& c) {
                   expectView(c, a, 0, kStateRunning, kClock);
                   if (readShared(core->view(0).targetMs) != 2 * kMinute || readShared(core->view(1).tickMark) != kMinute)
                       wrong(c, "rest or parked work");
               }));
}

// Quick Set makes a count-up view count down and posts the Reset that loads its new time; a tick that
// comes before the Reset is handled must not end the count for want of a target.
TEST_F(CollisionTest, ATickBetweenAQuickSetChoiceAndItsResetDoesNotEndARunningCountUp) {
    host.now = kClock;
    runningFourMinutesBeforeTheEnd(0);
    RecordInHand::put(core->view(0).countDown, 0);
    RecordInHand::put(core->view(0).targetMs, 0);
    applyQuickSetChoice(*core, kQuickSetFirstButton + 3);  // 5 minutes
    EXPECT_EQ(window.takePosts(), std::vector<uint32_t>{CMD_RESET});
    EXPECT_EQ(core->view(0).countDown, 1u);
    host.advance(500);
    tickView(*core, 0);
    EXPECT_EQ(alarms(), 0u);
    EXPECT_EQ(core->viewState(0), kStateRunning);
    EXPECT_STREQ(core->view(0).timeText, "01:00") << "the minute counted so far, now counting down";

    resetView(*core, 0);  // the posted Reset
    host.advance(500);
    tickView(*core, 0);
    EXPECT_STREQ(core->view(0).timeText, "05:00") << "in the first second of the new time";
    EXPECT_EQ(alarms(), 0u);
}

// Simple mode makes every view count down; a running count-up must not end at its next tick for want of
// a target, nor may the Misc page's Reset end a count it stops.
TEST_F(CollisionTest, SimpleModeAndTheMiscPagesResetMeetingATick) {
    auto tick0 = [&] { tickView(*core, 0); };
    report("Simple mode meets a tick of a running count-up",
           collide(
               [&] {
                   runningFourMinutesBeforeTheEnd(0);
                   RecordInHand::put(core->view(0).countDown, 0);
                   RecordInHand::put(core->view(0).targetMs, 0);
               },
               [&] { applySimpleMode(*core); }, tick0,
               [&](size_t a, Counts& c) {
                   expectView(c, a, 0, kStateRunning, kClock);
                   if (readShared(core->view(0).countDown) != 1 || readShared(core->view(0).targetMs) != kMinute)
                       wrong(c, "direction or target");
               }));

    SettingsBlock defaults;
    applyDefaults(defaults);
    report("The Misc page's Reset meets a tick", collide([&] { runningFourMinutesBeforeTheEnd(0); },
                                                         [&] { resetToDefaults(*core); }, tick0,
                                                         [&](size_t a, Counts& c) {
                                                             expectView(c, a, 0, kStateStopped, defaults.views[0].tickMark);
                                                         }));
}

// Saves taken on this thread while a second thread ticks two repeating counts: every view record in a
// saved file is one the ticks leave behind, never half of one.
TEST_F(CollisionTest, ASaveDuringARunningCountWritesConsistentViewRecords) {
    using Record = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, std::string>;
    auto recordOf = [](const TimerView& v) {
        char text[kTimeTextSize];
        std::memcpy(text, v.timeText, kTimeTextSize);
        text[kTimeTextSize - 1] = '\0';
        return Record{v.setTimeMs, v.carryMs, v.targetMs, v.tickMark, v.state, v.countDown, v.timeTextWidth, text};
    };
    SettingsBlock& st = core->settings;
    st.lastViewIndex = 1;
    const uint32_t periods[] = {10 * kSecond, 12 * kSecond};
    const uint32_t ticks = triesPerCase() / 2;
    auto startCounts = [&] {
        host.now = kClock;
        for (uint32_t v = 0; v < 2; ++v) {
            core->view(v).autoRestart = kRestartAtTimeEnd;
            core->view(v).warningBeeps = v;
            core->view(v).setTimeMs = periods[v];
            setState(v, kStateStopped);
            stopAtSetTime(*core, v);
        }
        startAll(*core);
    };
    auto tickBoth = [&] {
        host.advance(500);
        tickView(*core, 0);
        tickView(*core, 1);
    };

    // Every record the ticks leave behind, on one thread.
    std::set<Record> valid[2];
    startCounts();
    for (uint32_t v = 0; v < 2; ++v) valid[v].insert(recordOf(core->view(v)));
    for (uint32_t i = 0; i < ticks; ++i) {
        tickBoth();
        for (uint32_t v = 0; v < 2; ++v) valid[v].insert(recordOf(core->view(v)));
    }

    startCounts();
    findFolders(*core);
    const std::string file = std::string(core->rt.dataFolder) + "dBixSet.dat";
    std::atomic<bool> finished{false};
    std::thread timing([&] {
        for (uint32_t i = 0; i < ticks; ++i) tickBoth();
        finished = true;
    });
    uint32_t saves = 0, torn = 0;
    std::string firstTorn;
    while (!finished.load()) {
        (void)saveSettings(*core);
        ++saves;
        const std::vector<uint8_t>& bytes = host.files[file];
        ASSERT_EQ(bytes.size(), 8 + sizeof(SettingsBlock));
        for (uint32_t v = 0; v < 2; ++v) {
            TimerView saved;
            std::memcpy(static_cast<void*>(&saved), bytes.data() + 8 + offsetof(SettingsBlock, views) + v * sizeof(TimerView), sizeof saved);
            if (valid[v].count(recordOf(saved)) == 0 && torn++ == 0) {
                firstTorn = "view " + std::to_string(v) + " state " + std::to_string(saved.state) + " tick mark " +
                            std::to_string(saved.tickMark) + " target " + std::to_string(saved.targetMs) + " carry " +
                            std::to_string(saved.carryMs) + " width " + std::to_string(saved.timeTextWidth) + " text " +
                            std::string(saved.timeText, strnlen(saved.timeText, kTimeTextSize));
            }
        }
    }
    timing.join();
    std::printf("saves during a running count: %u saves over %u ticks, %u torn view records\n", saves, ticks, torn);
    EXPECT_GT(saves, 0u);
    EXPECT_EQ(torn, 0u) << firstTorn;
}

}  // namespace
}  // namespace bix
