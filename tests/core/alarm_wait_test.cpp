// Alarms waiting their turn behind a notice that nobody answers, on real threads with the test host: at
// most one waiting alarm per view, the live alarm threads bounded, one ring per view after the answer,
// the same in the special modes, Series, MutEx and the desktop lock, and every thread ending at close.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "alarm/alarm_sequence.h"
#include "alarm/timing.h"
#include "core/count_engine.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"
#include "tests/core/eventually.h"
#include "tests/core/fake_host.h"

namespace bix {
namespace {

constexpr uint32_t kSecond = 1000;

using test::eventually;

struct AlarmWaitTest : test::CoreTest {
    std::mutex threadsMutex;
    std::vector<std::thread> threads;
    std::atomic<int> live{0}, mostLive{0};

    // The first notice of a test stays open until the gate opens; every later one is answered at once.
    std::mutex gateMutex;
    std::condition_variable gateOpened;
    bool gateOpen = false;
    std::atomic<int> noticesOpen{0}, mostNoticesOpen{0};

    void SetUp() override { prepare(); }
    void TearDown() override { finish(); }

    void prepare() {
        applyDefaults(core->settings);
        for (uint32_t v = 0; v < kViewCount; ++v) {
            std::string text = "view " + std::to_string(v);
            std::strcpy(core->view(v).alarmText, text.c_str());
        }
        host.sleepAdvancesClock = false;
        host.sleepYields = true;
        host.onStartAlarmThread = [this](uint32_t v) {
            spawn(v);
            return true;
        };
        host.answer = [this](const PromptRequest&) { return holdFirstNotice(); };
    }
    void finish() {
        openGate();
        // Waiting threads end at close. A build without that has them drained: every view stopped, so no
        // repeat cycle holds the way, and passes of the timing thread let them through one by one.
        closeAlarms(*core);
        stopAllExcept(*core, kNoView);
        for (int i = 0; i < 100000 && live.load() != 0; ++i) {
            host.advance(500);
            timingPass(*core);
        }
        std::lock_guard lock(threadsMutex);
        for (std::thread& t : threads) t.join();
        threads.clear();
    }
    // A fresh core and record for the next case of a table.
    void restart() {
        finish();
        {
            std::lock_guard lock(host.mutex);
            host.prompts.clear();
            host.lockedPrompts.clear();
            host.beeps.clear();
        }
        mostLive = 0;
        mostNoticesOpen = 0;
        gateOpen = false;
        core = std::make_unique<Core>(host, window);
        prepare();
    }

    void spawn(uint32_t v) {
        const int now = ++live;
        int seen = mostLive.load();
        while (now > seen && !mostLive.compare_exchange_weak(seen, now)) {
        }
        std::lock_guard lock(threadsMutex);
        threads.emplace_back([this, v] {
            alarmThread(*core, v);
            --live;
        });
    }
    int holdFirstNotice() {
        const int open = ++noticesOpen;
        int seen = mostNoticesOpen.load();
        while (open > seen && !mostNoticesOpen.compare_exchange_weak(seen, open)) {
        }
        if (shownNotices() == 1) {
            std::unique_lock lock(gateMutex);
            gateOpened.wait(lock, [this] { return gateOpen; });
        }
        --noticesOpen;
        return 1;
    }
    void openGate() {
        {
            std::lock_guard lock(gateMutex);
            gateOpen = true;
        }
        gateOpened.notify_all();
    }

    size_t shownNotices() {
        std::lock_guard lock(host.mutex);
        return host.prompts.size() + host.lockedPrompts.size();
    }
    size_t noticesOf(uint32_t v) {
        std::lock_guard lock(host.mutex);
        const std::string text = "view " + std::to_string(v);
        return static_cast<size_t>(std::count_if(host.prompts.begin(), host.prompts.end(),
                                                 [&](const PromptRequest& p) {
                                                     // The first line: the views that ended meanwhile follow.
                                                     return p.message.substr(0, p.message.find('\r')) == text;
                                                 }));
    }
    size_t rings() {
        std::lock_guard lock(host.mutex);
        return host.beeps.size();
    }
    uint32_t pending() { return readShared(core->rt.pendingAlarms); }

    // A view just ended as the tick leaves it.
    void endedView(uint32_t v) {
        setTime(v, 10 * kSecond);
        writeSharedText(RecordInHand::text(core->view(v).timeText), kTimeTextSize, "0");
        setState(v, kStateEnded);
        updateActive(*core);
    }
    // The alarm of view v shows its notice and holds it; the test thread is then free to go on.
    ::testing::AssertionResult holdNoticeOf(uint32_t v) {
        spawn(v);
        if (!eventually([&] { return noticesOpen.load() == 1; }, std::chrono::seconds(10))) {
            return ::testing::AssertionFailure() << "the notice of view " << v << " did not open";
        }
        return ::testing::AssertionSuccess();
    }
    // Waits until the alarm threads still alive are only those expected to stay.
    ::testing::AssertionResult settlesTo(int staying, const char* what) {
        if (eventually([&] { return live.load() <= staying; }, std::chrono::seconds(5))) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << what << ": " << live.load() << " alarm threads alive, " << staying
                                             << " expected to stay";
    }
};

TEST_F(AlarmWaitTest, AViewEndingAThousandTimesBehindAHeldNoticeKeepsOneAlarmWaiting) {
    SettingsBlock& st = core->settings;
    st.lastViewIndex = 1;
    const uint32_t views = 2;
    setTime(0, 2 * kSecond);  // "Off", text in a window: the notice waits for its answer
    TimerView& repeating = core->view(1);
    repeating.autoRestart = kRestartAtTimeEnd;
    setTime(1, 3 * kSecond);
    startAll(*core);
    // View 0 ends at 2 s and its notice opens before view 1's first end at 3 s.
    for (int i = 0; i < 4; ++i) {
        host.advance(500);
        timingPass(*core);
    }
    ASSERT_TRUE(eventually([&] { return noticesOpen.load() == 1; }, std::chrono::seconds(10)));
    ASSERT_EQ(noticesOf(0), 1u);
    const size_t ringsBefore = rings();
    const int sleepsBefore = host.alarmTurnWaits.load();

    for (int end = 1; end <= 1000; ++end) {
        // One end of the repeating view per pass: its period follows on from the previous end.
        host.advance(end == 1 ? 1000 : 3000);
        timingPass(*core);
        ASSERT_EQ(host.alarmThreadsStarted.size(), static_cast<size_t>(end) + 1) << "end " << end;
        ASSERT_TRUE(settlesTo(2, "the notice's thread and one waiting alarm")) << "end " << end;
        ASSERT_LE(pending(), 1u) << "end " << end;
    }
    EXPECT_LE(mostLive.load(), static_cast<int>(views) + 1);
    EXPECT_EQ(pending(), 1u);
    EXPECT_EQ(readShared(core->rt.alarmWaiting[1]), 1u);
    EXPECT_EQ(readShared(core->rt.alarmWaiting[0]), 0u);
    // The waiting thread was not polled: it went to sleep once, and once more at most when a wake given
    // around the first alarm's own start was still kept for it.
    EXPECT_LE(host.alarmTurnWaits.load() - sleepsBefore, 2);
    EXPECT_EQ(noticesOf(1), 0u);
    EXPECT_EQ(rings(), ringsBefore);

    openGate();
    ASSERT_TRUE(settlesTo(0, "after the answer"));
    EXPECT_EQ(noticesOf(1), 1u);
    EXPECT_EQ(rings(), ringsBefore + 1);  // one system sound, not a thousand
    EXPECT_EQ(pending(), 0u);
    EXPECT_EQ(readShared(core->rt.alarmWaiting[1]), 0u);
    EXPECT_EQ(core->viewState(0), kStateStopped);

    // The view keeps counting; its flashing cycle (1.5 s steps) begins again at every 3 s end, so its
    // later ends find their own alarm still cycling and end at once, as they always did.
    EXPECT_EQ(readShared(core->rt.alarmView), 1u);
    for (int i = 0; i < 40; ++i) {
        host.advance(500);
        timingPass(*core);
        ASSERT_TRUE(settlesTo(0, "a later end of the repeating view")) << "pass " << i;
    }
    EXPECT_GT(host.alarmThreadsStarted.size(), 1005u);
    EXPECT_EQ(noticesOf(1), 1u);
    EXPECT_GE(core->viewState(1), kStateRunning);
    EXPECT_LE(mostLive.load(), static_cast<int>(views) + 1);
    EXPECT_EQ(mostNoticesOpen.load(), 1);
}

TEST_F(AlarmWaitTest, TwoViewsEndingTogetherBehindAHeldNoticeRingOnceEachInTurn) {
    core->settings.lastViewIndex = 2;
    const int views = 3;
    for (uint32_t v = 0; v < 3; ++v) endedView(v);
    ASSERT_TRUE(holdNoticeOf(0));
    for (int end = 1; end <= 300; ++end) {
        for (uint32_t v : {1u, 2u}) {
            spawn(v);
            ASSERT_TRUE(settlesTo(end == 1 && v == 1 ? 2 : 3, "the notice's thread and one waiting alarm per view"))
                << "end " << end << " of view " << v;
        }
        ASSERT_LE(pending(), 2u) << "end " << end;
    }
    EXPECT_LE(mostLive.load(), views + 1);
    EXPECT_EQ(noticesOf(1) + noticesOf(2), 0u);

    openGate();
    ASSERT_TRUE(settlesTo(0, "after the answer"));
    EXPECT_EQ(noticesOf(1), 1u);
    EXPECT_EQ(noticesOf(2), 1u);
    EXPECT_EQ(mostNoticesOpen.load(), 1);
    EXPECT_EQ(rings(), 3u);
    for (uint32_t v = 0; v < 3; ++v) EXPECT_EQ(core->viewState(v), kStateStopped) << "view " << v;
    EXPECT_EQ(readShared(core->rt.alarmBusy), 0u);
    EXPECT_EQ(pending(), 0u);
}

struct ModeCase {
    const char* name;
    std::function<void(Core&)> setUp;
    uint32_t lastViewIndex;
    uint32_t holder;  // the view (player) whose notice is held
    uint32_t other;   // the one ending again and again meanwhile
    uint32_t noticesAfterAnswer = 2;  // the held one, and one for all the ends behind it
};

TEST_F(AlarmWaitTest, TheSameBoundHoldsInEveryModeAndBehindTheDesktopLock) {
    const ModeCase cases[] = {
        {"MutEx", [](Core& c) { c.settings.mutEx = 1; }, 1, 0, 1},
        {"Series", [](Core& c) { c.settings.series = 1; }, 2, 0, 2},
        {"desktop lock", [](Core& c) { c.settings.views[0].blankScreen = 1; }, 1, 0, 1},
        {"chess clock", [](Core& c) { c.rt.specialMode = kSpecialChess; }, 1, 0, 1},
        {"Work-Rest resting",
         [](Core& c) {
             c.rt.specialMode = kSpecialResting;
             c.settings.workRestAutoResume = 0;
         },
         0, 0, 0,
         // "OK" resumes work: the rest's ends waiting behind it have nothing left to raise.
         1},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        core->settings.lastViewIndex = c.lastViewIndex;
        c.setUp(*core);
        endedView(c.holder);
        endedView(c.other);
        ASSERT_TRUE(holdNoticeOf(c.holder));
        // As when the held view's repeat cycle is over: only the waiting slot keeps the others back.
        setAlarmView(*core, kNoView);
        for (int end = 1; end <= 200; ++end) {
            spawn(c.other);
            ASSERT_TRUE(settlesTo(2, "the notice's thread and one waiting alarm")) << "end " << end;
            ASSERT_LE(pending(), 1u) << "end " << end;
        }
        // The notice's thread, the one waiting and the one just started (in Work-Rest all of view 0).
        EXPECT_LE(mostLive.load(), 3);
        EXPECT_EQ(shownNotices(), 1u);

        openGate();
        ASSERT_TRUE(settlesTo(0, "after the answer"));
        EXPECT_EQ(shownNotices(), c.noticesAfterAnswer);
        EXPECT_EQ(mostNoticesOpen.load(), 1);
        EXPECT_EQ(readShared(core->rt.alarmBusy), 0u);
        EXPECT_EQ(pending(), 0u);
    }
}

TEST_F(AlarmWaitTest, ClosingEndsTheWaitingAlarmsAtOnceAndTheHeldNoticeChangesNothing) {
    core->settings.lastViewIndex = 3;
    for (uint32_t v = 0; v < 4; ++v) endedView(v);
    ASSERT_TRUE(holdNoticeOf(0));
    for (uint32_t v = 1; v < 4; ++v) spawn(v);
    ASSERT_TRUE(eventually([&] { return pending() == 3; }, std::chrono::seconds(5)));
    const size_t ringsBefore = rings();
    window.takePosts();

    closeAlarms(*core);
    ASSERT_TRUE(settlesTo(1, "closed: only the notice's thread is left"));
    EXPECT_EQ(pending(), 0u);
    for (uint32_t v = 0; v < 4; ++v) EXPECT_EQ(readShared(core->rt.alarmWaiting[v]), 0u) << "view " << v;
    spawn(2);  // an end during the close
    ASSERT_TRUE(settlesTo(1, "an alarm started after the close"));

    openGate();  // the notice closes with the program (or is answered just then)
    ASSERT_TRUE(settlesTo(0, "the notice's thread"));
    EXPECT_EQ(shownNotices(), 1u);
    EXPECT_EQ(rings(), ringsBefore);
    EXPECT_TRUE(window.takePosts().empty());
    EXPECT_EQ(core->viewState(0), kStateEnded);  // "OK" under "Off" would have stopped and reloaded it
    EXPECT_EQ(readShared(core->rt.alarmBusy), 0u);
}

}  // namespace
}  // namespace bix
