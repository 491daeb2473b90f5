// The alarm thread: its notice and the answer's effect row by row, the chess ending, and the hand-over
// between alarms of several views on real threads with the test host.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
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

// Runs the alarm thread function against a fake host and checks what it leaves behind. In the
// first tests the call is made directly on the test thread: a view is put into its ended state,
// host.answer supplies the reply to the notice, and prompts, posted commands and core state are
// compared once the call returns. The later tests call useThreads(), after which timing passes
// start real alarm threads and the test thread alone moves the clock and the repeat cycles. There,
// what the threads share is read under host.mutex, through readShared or as atomics, or plainly
// once they are joined.
constexpr uint32_t kSecond = 1000;

using test::eventually;

struct AlarmTest : test::CoreTest {
    std::vector<std::thread> threads;

    void SetUp() override {
        CoreTest::SetUp();
        for (uint32_t v = 0; v < kViewCount; ++v) {
            std::string text = "view " + std::to_string(v);
            std::strcpy(core->view(v).alarmText, text.c_str());
        }
    }
    void TearDown() override {
        for (std::thread& t : threads) t.join();
    }
    // Alarm threads as real threads; the test thread plays the timing and main threads.
    void useThreads() {
        host.sleepAdvancesClock = false;
        host.sleepYields = true;
        host.onStartAlarmThread = [this](uint32_t v) {
            threads.emplace_back([this, v] { alarmThread(*core, v); });
            return true;
        };
    }
    // A view just ended as the tick leaves it: state 1 and "0", or restarted at 11 with its full time.
    void endedView(uint32_t v, uint32_t state) {
        setTime(v, 10 * kSecond);
        if (state == kStateRestarted) {
            RecordInHand::put(core->view(v).tickMark, host.now);  // its full time counts from now
        } else {
            writeSharedText(RecordInHand::text(core->view(v).timeText), kTimeTextSize, "0");
        }
        setState(v, state);
        updateActive(*core);
    }
    size_t promptCount() {
        std::lock_guard lock(host.mutex);
        return host.prompts.size();
    }
    std::string promptMessage(size_t i) {
        std::lock_guard lock(host.mutex);
        return host.prompts.at(i).message;
    }
    // One timing pass half a second later.
    void tick() {
        host.advance(500);
        timingPass(*core);
    }
};

// One row of the result table: the fields up to answer set the view up and give the reply, those
// from notice on are what must be found afterwards.
struct ResultCase {
    const char* name;
    uint32_t autoRestart;
    uint32_t textShow;
    uint32_t series;
    uint32_t lastViewIndex;
    // 1 is the first button, "OK"; 2 is the second, whose label depends on the restart mode.
    int answer;
    bool notice;
    // Compared only in rows that expect a notice, so the others leave it empty.
    const char* button2;
    uint32_t autoClose;
    uint32_t state;            // of the ended view afterwards
    uint32_t setTimeMs;        // 20 s when the boxes were read, else its own 10 s
    const char* text;
    // Command ids in posting order, compared as a whole, so an extra post fails the row as well.
    std::vector<uint32_t> posts;
};

TEST_F(AlarmTest, TheNoticeAndWhatEachAnswerDoes) {
    const std::vector<uint32_t> none;
    const ResultCase cases[] = {
        {"when pressed, OK restarts", kRestartWhenPressed, kTextNone, 0, 0, 1, true, "Stop Repeat", 0, kStateRunning,
         20 * kSecond, "20", none},
        {"when pressed, Stop Repeat stops and resets", kRestartWhenPressed, kTextWindow, 0, 0, 2, true, "Stop Repeat",
         0, kStateStopped, 10 * kSecond, "10", none},
        {"off, Repeat Time restarts", kRestartOff, kTextWindow, 0, 0, 2, true, "Repeat Time", 0, kStateRunning,
         20 * kSecond, "20", none},
        {"off, OK stops and reloads from the boxes", kRestartOff, kTextWindow, 0, 0, 1, true, "Repeat Time", 0,
         kStateStopped, 20 * kSecond, "20", none},
        {"off, OK among several reloads the own time", kRestartOff, kTextWindow, 0, 1, 1, true, "Repeat Time", 0,
         kStateStopped, 10 * kSecond, "10", none},
        {"off without text: no notice, the alarm stays up", kRestartOff, kTextNone, 0, 0, 1, false, "", 0, kStateEnded,
         10 * kSecond, "0", none},
        {"off, text on the screen: no notice", kRestartOff, kTextScreen, 0, 1, 1, false, "", 0, kStateEnded,
         10 * kSecond, "0", none},
        {"series, single view restarts itself", kRestartOff, kTextNone, 1, 0, 1, false, "", 0, kStateRunning,
         20 * kSecond, "20", none},
        {"presentation, OK stops and keeps the display", kRestartPresentation, kTextWindow, 0, 0, 1, true,
         "Stop Repeat", 0, kStateStopped, 10 * kSecond, "0", none},
        {"presentation without text stops at once", kRestartPresentation, kTextNone, 0, 1, 1, false, "", 0,
         kStateStopped, 10 * kSecond, "0", none},
        {"at time end, Stop Repeat stops the count", kRestartAtTimeEnd, kTextWindow, 0, 0, 2, true, "Stop Repeat", 3,
         kStateRestarted, 10 * kSecond, "10", {CMD_START_STOP_VIEW_FIRST}},
        {"at time end, OK or the auto-close: it counts on", kRestartAtTimeEnd, kTextWindow, 0, 1, 1, true,
         "Stop Repeat", 3, kStateRestarted, 10 * kSecond, "10", none},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshCore();
        window.takePosts();
        host.prompts.clear();
        window.setBoxes(0, 0, 0, 20);
        SettingsBlock& st = core->settings;
        st.lastViewIndex = c.lastViewIndex;
        st.series = c.series;
        const uint32_t v = c.lastViewIndex;  // the last shown view ends
        TimerView& view = core->view(v);
        view.autoRestart = c.autoRestart;
        view.alarmTextShow = c.textShow;
        view.repeatIntervalMs = 700;
        std::strcpy(view.alarmText, "Tea");
        endedView(v, c.autoRestart == kRestartAtTimeEnd ? kStateRestarted : kStateEnded);
        host.answer = [&](const PromptRequest&) { return c.answer; };

        alarmThread(*core, v);

        ASSERT_EQ(host.prompts.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            const PromptRequest& p = host.prompts[0];
            EXPECT_EQ(p.message, "Tea");
            EXPECT_EQ(p.button1, "OK");
            EXPECT_EQ(p.button2, c.button2);
            EXPECT_EQ(p.autoCloseSeconds, c.autoClose);
            EXPECT_EQ(p.type, PromptType::Plain);
            EXPECT_TRUE(p.topMost);
            EXPECT_EQ(p.owner, PromptOwner::MainWindow);
        }
        EXPECT_EQ(core->viewState(v), c.state);
        EXPECT_EQ(view.setTimeMs, c.setTimeMs);
        EXPECT_STREQ(view.timeText, c.text);
        if (c.state == kStateRunning) {
            EXPECT_EQ(view.tickMark, host.now.load());
        }
        if (c.state == kStateStopped) {
            EXPECT_EQ(core->rt.anyViewActive, 0u);
        }
        EXPECT_EQ(window.takePosts(), c.posts);
        if (!c.posts.empty()) {
            EXPECT_EQ(core->rt.selectedView, v);
        }
        EXPECT_EQ(st.activeRepeatMs, 700u);
        EXPECT_EQ(core->rt.alarmBusy, 0u);
        EXPECT_EQ(core->rt.pendingAlarms, 0u);
        // Only "OK" under "Off" with a window gives the repeat cycle up; otherwise the view keeps it and
        // its next repeat step lets it go once the view has left its alarm phases.
        const bool released = c.autoRestart == kRestartOff && c.textShow == kTextWindow && c.answer == 1;
        EXPECT_EQ(core->rt.alarmView, released ? kNoView : v);
        repeatStep(*core, v);
        const uint32_t s = core->viewState(v);
        const bool alarmUp = (s >= 1 && s < kStateRunning) || (s > kStateRunning && s < kStateWarning);
        EXPECT_EQ(core->rt.alarmView, alarmUp ? v : kNoView);
    }
}

TEST_F(AlarmTest, SeriesAmongSeveralViewsStartsTheNextOneWithEveryViewAtItsOwnTime) {
    SettingsBlock& st = core->settings;
    st.lastViewIndex = 2;
    st.series = 1;
    // 4 s and 5 s, against the 10 s of view 2, make the three times distinct, so "4" can only be
    // view 0's own.
    for (uint32_t v : {0u, 1u}) setTime(v, (v + 4) * kSecond);
    core->view(2).alarmTextShow = kTextNone;
    endedView(2, kStateEnded);
    alarmThread(*core, 2);
    EXPECT_EQ(core->viewState(0), kStateRunning);
    EXPECT_EQ(core->view(0).tickMark, host.now.load());
    EXPECT_STREQ(core->view(0).timeText, "4");
    EXPECT_STREQ(core->view(2).timeText, "10");
    EXPECT_TRUE(host.prompts.empty());
}

TEST_F(AlarmTest, TheOnTopSettingReachesTheNotice) {
    for (uint32_t onTop : {0u, 1u}) {
        SCOPED_TRACE(onTop);
        host.prompts.clear();
        core->settings.alarmOnTop = onTop;
        // Both rounds share one core, so the view is put back into its ended state before the
        // second alarm.
        endedView(0, kStateEnded);
        alarmThread(*core, 0);
        ASSERT_EQ(host.prompts.size(), 1u);
        EXPECT_EQ(host.prompts[0].topMost, onTop == 1);
    }
}

TEST_F(AlarmTest, BlankScreenShowsTheNoticeOnTheLockDesktop) {
    TimerView& view = core->view(0);
    view.blankScreen = 1;
    endedView(0, kStateEnded);
    // The second button, because under "Off" it restarts the view while "OK" would stop it: a
    // running view proves that this answer was used.
    host.answer = [](const PromptRequest&) { return 2; };
    alarmThread(*core, 0);
    EXPECT_TRUE(host.prompts.empty());
    ASSERT_EQ(host.lockedPrompts.size(), 1u);
    EXPECT_EQ(host.lockedPrompts[0].message, "view 0");
    EXPECT_EQ(host.lockedPrompts[0].owner, PromptOwner::None);
    EXPECT_EQ(core->viewState(0), kStateRunning);  // "Repeat Time" answered on the lock desktop

    // Without a notice there is no lock either.
    host.lockedPrompts.clear();
    view.alarmTextShow = kTextNone;
    endedView(0, kStateEnded);
    alarmThread(*core, 0);
    EXPECT_TRUE(host.lockedPrompts.empty());
    EXPECT_TRUE(host.prompts.empty());
}

TEST_F(AlarmTest, TheFirstSoundComesBeforeTheNoticeAndAMediaSoundEndsWithIt) {
    core->view(0).alarmAction = kActionAudioFile;
    std::strcpy(core->view(0).alarmFile, "C:\\tune.mp3");
    core->rt.soundLength = 4000;
    endedView(0, kStateEnded);
    std::vector<uint32_t> postsAtNotice;
    host.answer = [&](const PromptRequest&) {
        // A copy taken while the notice is up. The posts are not removed, so the check after the
        // alarm still sees the full list, with the terminate command added behind the play
        // command.
        postsAtNotice = window.posts;
        return 1;
    };
    alarmThread(*core, 0);
    EXPECT_EQ(postsAtNotice, std::vector<uint32_t>{CMD_PLAY_AUDIO_FILE});
    EXPECT_EQ(window.takePosts(), (std::vector<uint32_t>{CMD_PLAY_AUDIO_FILE, CMD_TERMINATE_SOUND}));
    EXPECT_STREQ(core->rt.currentAlarmFile, "C:\\tune.mp3");
}

TEST_F(AlarmTest, AViewWhoseAlarmIsStillCyclingQueuesNoSecondOne) {
    endedView(1, kStateEnded);
    core->settings.lastViewIndex = 1;
    // Makes view 1 the owner of a repeat cycle before its alarm starts. The alarm must return by
    // itself: it runs on the test thread, so waiting for a turn here would hang the test.
    setAlarmView(*core, 1);
    alarmThread(*core, 1);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_TRUE(host.beeps.empty());
    EXPECT_EQ(core->rt.pendingAlarms, 0u);
    EXPECT_EQ(core->rt.alarmBusy, 0u);
    EXPECT_EQ(core->viewState(1), kStateEnded);
}

struct ChessEndCase {
    uint32_t v;
    uint32_t specialMode;
    bool hourglass;
    int answer;
    const char* message;
    // In hourglass mode the clock is handed to the other player before the notice appears: a
    // start/stop command is already posted and the selection has moved, from 0 to 1 or from 1 to
    // 0.
    std::vector<uint32_t> postsAtNotice;
    uint32_t selected;
    // The mode when the alarm thread returns, with CMD_CHESS_MODE posted after either answer. "OK"
    // has cleared the mode by then, while the second button leaves it as it was, and this is what
    // tells the two answers apart.
    uint32_t modeAfter;
};

TEST_F(AlarmTest, TheChessEndingNamesThePlayerAndLeavesOrRestartsTheGame) {
    const ChessEndCase cases[] = {
        {0, kSpecialChess, false, 1, "Time has expired for White", {}, 0, kSpecialChess},
        {1, kSpecialChess, false, 2, "Time has expired for Black", {}, 1, kSpecialChess},
        // The other clock's stop carries that clock; the selection stays.
        {0, kSpecialChess, true, 1, "Time has expired for White", {CMD_START_STOP_VIEW_FIRST + 1}, 0, kSpecialChess},
        {1, kSpecialChess, true, 2, "Time has expired for Black", {CMD_START_STOP_VIEW_FIRST}, 1, kSpecialChess},
        // Caught in the middle of a switch, it is still the chess clock's alarm.
        {1, kSpecialChessSwitching, false, 2, "Time has expired for Black", {}, 1, kSpecialChessSwitching},
    };
    for (const ChessEndCase& c : cases) {
        SCOPED_TRACE(c.message);
        freshCore();
        window.takePosts();
        host.prompts.clear();
        SettingsBlock& st = core->settings;
        st.lastViewIndex = 1;
        st.chessHourglass = c.hourglass;
        st.views[0].repeatIntervalMs = 600;
        st.views[1].repeatIntervalMs = 900;
        st.views[0].blankScreen = st.views[1].blankScreen = 1;  // never a lock in chess mode
        st.views[0].alarmTextShow = st.views[1].alarmTextShow = kTextNone;
        core->rt.specialMode = c.specialMode;
        core->rt.selectedView = c.v;
        endedView(c.v, kStateEnded);
        std::vector<uint32_t> postsAtNotice;
        uint32_t selectedAtNotice = 99;
        host.answer = [&](const PromptRequest&) {
            postsAtNotice = window.posts;
            selectedAtNotice = core->rt.selectedView;
            return c.answer;
        };

        alarmThread(*core, c.v);

        ASSERT_EQ(host.prompts.size(), 1u);
        EXPECT_EQ(host.prompts[0].message, c.message);
        EXPECT_EQ(host.prompts[0].button1, "OK");
        EXPECT_EQ(host.prompts[0].button2, "Exit Chess mode");
        EXPECT_EQ(host.prompts[0].autoCloseSeconds, 0u);
        EXPECT_TRUE(host.lockedPrompts.empty());
        EXPECT_EQ(postsAtNotice, c.postsAtNotice);
        EXPECT_EQ(selectedAtNotice, c.selected);
        std::vector<uint32_t> all = c.postsAtNotice;
        // The way out is one command that acts only while the game is still on: OK a new game, the
        // lower button back to normal mode.
        all.push_back(c.answer == 1 ? CMD_NEW_CHESS_GAME : CMD_LEAVE_CHESS);
        EXPECT_EQ(window.takePosts(), all);
        EXPECT_EQ(core->rt.specialMode, c.modeAfter);
        // The settings of view 0 apply to both players; the result table of normal mode does not.
        EXPECT_EQ(st.activeRepeatMs, 600u);
        EXPECT_EQ(core->viewState(c.v), kStateEnded);
        EXPECT_EQ(core->rt.alarmBusy, 0u);
    }
}

TEST_F(AlarmTest, TwoViewsEndingTogetherShowTheirNoticesOneAfterTheOther) {
    useThreads();
    SettingsBlock& st = core->settings;
    st.lastViewIndex = 1;
    for (uint32_t v : {0u, 1u}) setTime(v, 5 * kSecond);  // flash on, "Off", text in a window
    std::mutex gate;
    std::condition_variable opened;
    int released = 0;
    host.answer = [&](const PromptRequest&) {
        const int index = static_cast<int>(promptCount());  // this notice is already recorded
        std::unique_lock lock(gate);
        opened.wait(lock, [&] { return released >= index; });
        return 1;
    };
    startAll(*core);
    while (threads.size() < 2) tick();
    ASSERT_TRUE(eventually([&] { return promptCount() == 1 && readShared(core->rt.pendingAlarms) == 1; }));
    // The first line is the alarm text; the second names the view that ended meanwhile.
    const uint32_t first = promptMessage(0).starts_with("view 0") ? 0 : 1;
    const uint32_t second = 1 - first;
    {
        // As the notice shows it now: opened with the line, or given it when the other alarm began to wait
        // (which that alarm's thread does just after it counts as pending).
        const std::string expected = "view " + std::to_string(first) + "\r\nView " + std::to_string(second + 1) + " has also ended";
        std::string shown;
        EXPECT_TRUE(eventually([&] {
            std::lock_guard lock(host.mutex);
            shown = host.refreshedMessages.empty() ? host.prompts[0].message : host.refreshedMessages.back();
            return shown == expected;
        })) << shown;
    }

    // While the second alarm waits, the first view's cycle stops at its next 4, back at its own time.
    for (int i = 0; i < 20; ++i) tick();
    EXPECT_EQ(core->viewState(first), kStateStopped);
    EXPECT_STREQ(core->view(first).timeText, "5");
    EXPECT_EQ(readShared(core->rt.alarmView), kNoView);
    // Flashing while it waits (its flash is on): its ended phases 1 and 2, no further.
    EXPECT_TRUE(core->viewState(second) == kStateEnded || core->viewState(second) == kStateEnded + 1)
        << core->viewState(second);
    EXPECT_EQ(promptCount(), 1u);

    {
        std::lock_guard lock(gate);
        released = 1;
    }
    opened.notify_all();
    ASSERT_TRUE(eventually([&] { return promptCount() == 2; }));
    EXPECT_EQ(promptMessage(1), "view " + std::to_string(second));
    {
        std::lock_guard lock(gate);
        released = 2;
    }
    opened.notify_all();
    for (std::thread& t : threads) t.join();
    threads.clear();
    EXPECT_EQ(core->rt.pendingAlarms, 0u);
    EXPECT_EQ(core->rt.alarmBusy, 0u);
    EXPECT_EQ(core->viewState(second), kStateStopped);
}

TEST_F(AlarmTest, TheNextNoticeWaitsForTheEndOfTheFirstRepeatCycle) {
    useThreads();
    SettingsBlock& st = core->settings;
    st.lastViewIndex = 1;
    for (uint32_t v : {0u, 1u}) {
        core->view(v).autoRestart = kRestartAtTimeEnd;
        setTime(v, 30 * kSecond);
    }
    std::atomic<uint32_t> firstStateAtSecondNotice{0};
    std::atomic<uint32_t> first{kNoView};
    std::atomic<int> sleepsBehindFirstNotice{-1};  // the other alarm's sleeps while the first notice is up
    host.answer = [&](const PromptRequest& request) {
        const uint32_t v = request.message.starts_with("view 0") ? 0 : 1;  // other views may follow in its lines
        uint32_t expected = kNoView;
        if (first.compare_exchange_strong(expected, v)) {
            const uint32_t other = 1 - v;
            EXPECT_TRUE(eventually([&] { return host.asleepForAlarmTurn(other); }, std::chrono::seconds(10)))
                << "the other alarm waits behind this notice";
            sleepsBehindFirstNotice = host.alarmTurnSleeps(other);
        } else {
            firstStateAtSecondNotice = core->viewState(expected);
        }
        return 1;  // as the auto-close answers
    };
    startAll(*core);
    while (threads.size() < 2) tick();
    ASSERT_TRUE(eventually([&] { return promptCount() == 1 && readShared(core->rt.alarmBusy) == 0; }));
    // The first notice is gone, but its view still cycles 11, 12, 13, 14.
    const uint32_t owner = first;
    const uint32_t other = 1 - owner;
    EXPECT_EQ(readShared(core->rt.alarmView), owner);
    // Its close woke the other alarm, which looked at the way, found the cycle running and went back to
    // sleep without a notice (no pass has run meanwhile).
    ASSERT_TRUE(eventually([&] {
        return host.alarmTurnSleeps(other) > sleepsBehindFirstNotice && host.asleepForAlarmTurn(other);
    }, std::chrono::seconds(10)));
    EXPECT_EQ(promptCount(), 1u);

    int passes = 0;
    while (readShared(core->rt.alarmView) == owner && passes < 100) {
        ASSERT_EQ(promptCount(), 1u) << "pass " << passes;
        tick();
        ++passes;
    }
    // Four steps, 11 to 12, 13, 14 and 10, three passes apart after the pass that takes up the tick
    // (which is the pass that ended the counts when the first alarm thread was quick enough).
    EXPECT_GE(passes, 13);
    EXPECT_LE(passes, 14);
    ASSERT_TRUE(eventually([&] { return firstStateAtSecondNotice != 0; }));
    EXPECT_EQ(firstStateAtSecondNotice, kStateRunning);
    EXPECT_EQ(promptCount(), 2u);
}

TEST_F(AlarmTest, FourViewsEndingOnTheSameTickGiveFourNoticesOneAtATime) {
    useThreads();
    SettingsBlock& st = core->settings;
    st.lastViewIndex = 3;
    for (uint32_t v = 0; v < 4; ++v) setTime(v, 5 * kSecond);
    std::atomic<int> open{0}, mostOpen{0};
    host.answer = [&](const PromptRequest&) {
        const int now = ++open;
        int seen = mostOpen;
        while (now > seen && !mostOpen.compare_exchange_weak(seen, now)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        --open;
        return 1;
    };
    startAll(*core);
    while (threads.size() < 4) tick();
    EXPECT_EQ(host.alarmThreadsStarted, (std::vector<uint32_t>{0, 1, 2, 3}));
    // The timing thread keeps going while the alarms take their turns.
    ASSERT_TRUE(eventually([&] {
        tick();
        return promptCount() == 4 && readShared(core->rt.alarmBusy) == 0;
    }));
    for (std::thread& t : threads) t.join();
    threads.clear();

    std::multiset<std::string> messages;
    // The alarm text is the first line; the lines below name the views that ended meanwhile.
    for (const PromptRequest& p : host.prompts) messages.insert(p.message.substr(0, p.message.find('\r')));
    EXPECT_EQ(messages, (std::multiset<std::string>{"view 0", "view 1", "view 2", "view 3"}));
    EXPECT_EQ(mostOpen, 1);
    EXPECT_EQ(core->rt.pendingAlarms, 0u);
    for (uint32_t v = 0; v < 4; ++v) {
        EXPECT_EQ(core->viewState(v), kStateStopped);
        EXPECT_STREQ(core->view(v).timeText, "5");
    }
}

}  // namespace
}  // namespace bix
