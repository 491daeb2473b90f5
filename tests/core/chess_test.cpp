// The chess clock on the manual clock, with a stand-in main thread that handles the posted commands:
// the start of a game, plain switching, the move delay, hourglass timing and a player's expiry.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "alarm/alarm_sequence.h"
#include "alarm/timing.h"
#include "core/count_engine.h"
#include "modes/chess.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"
#include "tests/core/eventually.h"
#include "tests/core/fake_host.h"
#include "tests/core/main_thread_queue.h"

namespace bix {
namespace {

constexpr uint32_t kSecond = 1000, kMinute = 60 * kSecond;

struct ChessTest : test::CoreTest {
    std::unique_ptr<test::MainThreadQueue> mainThread = std::make_unique<test::MainThreadQueue>(*core, window);

    void SetUp() override {
        CoreTest::SetUp();
        host.now = 50000;
    }
    ChessStartValues values() {
        ChessStartValues v;
        v.leftName = "Ann";
        v.rightName = "Bob";
        v.leftMinutes = 5;
        v.rightMinutes = 5;
        return v;
    }
    void startGame(const ChessStartValues& v) {
        startChessGame(*core, v);
        mainThread->runAll();
    }
    bool running(uint32_t v) { return core->viewState(v) >= kStateRunning; }
    // Half a second of the timing thread, then the main thread handles what was posted.
    void pass() {
        timingPass(*core);
        mainThread->runAll();
    }
    void moveAfter(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 500) pass();
        switchTurn(*core);
        mainThread->runAll();
    }
};

TEST_F(ChessTest, StartStoresTheDialogValuesAndSetsUpBothClocks) {
    ChessStartValues v = values();
    v.leftName = "A name far too long";
    v.leftMinutes = 1;
    v.leftSeconds = 90;
    v.rightMinutes = 0;
    v.rightSeconds = 0;
    v.startMode = true;
    v.delaySeconds = 7;
    v.alarmFile = "C:\\gong.wav";
    RecordInHand::put(core->view(1).countDown, 0);
    core->settings.lastViewIndex = 3;
    const int refreshes = window.controlRefreshes;
    startChessGame(*core, v);

    const SettingsBlock& st = core->settings;
    EXPECT_STREQ(st.chessLeftName, "A name far too ");
    EXPECT_STREQ(st.chessRightName, "Bob");
    EXPECT_STREQ(st.chessAlarmFile, "C:\\gong.wav");
    EXPECT_EQ(st.chessLeftMinutes, 1u);
    EXPECT_EQ(st.chessLeftSeconds, 90u);
    EXPECT_EQ(st.chessStartMode, 1u);
    EXPECT_EQ(st.chessDelaySeconds, 7u);
    EXPECT_EQ(st.chessUseDelay, 0u);
    EXPECT_EQ(st.chessHourglass, 0u);
    EXPECT_EQ(core->view(0).targetMs, 150 * kSecond);  // 1 min 90 s
    EXPECT_EQ(core->view(1).targetMs, 3 * kSecond);    // nothing becomes the 3-second minimum
    EXPECT_STREQ(core->view(0).timeText, "02:30");
    EXPECT_STREQ(core->view(1).timeText, "3");
    for (uint32_t k : {0u, 1u}) {
        EXPECT_EQ(core->view(k).countDown, 1u);
        EXPECT_EQ(core->view(k).tickMark, 0u);
        EXPECT_EQ(core->view(k).carryMs, 0u);
        EXPECT_EQ(core->viewState(k), kStateStopped);
    }
    EXPECT_EQ(st.lastViewIndex, 1u);
    EXPECT_EQ(core->rt.specialMode, kSpecialChess);
    EXPECT_EQ(core->rt.chessDelayDeadline, 0u);
    EXPECT_EQ(window.controlRefreshes, refreshes + 1);
    EXPECT_EQ(window.takePosts(), std::vector<uint32_t>{CMD_START_STOP_VIEW_FIRST});
    mainThread->runAll();
    EXPECT_TRUE(running(0));
    EXPECT_FALSE(running(1));
    EXPECT_EQ(core->rt.chessToMove, 0u);
}

TEST_F(ChessTest, WhiteMovesFirstWhicheverSideItSitsOn) {
    for (uint32_t leftColour : {0u, 1u}) {
        SCOPED_TRACE(leftColour);
        stopAllExcept(*core, kNoView);
        ChessStartValues v = values();
        v.leftColour = leftColour;
        startGame(v);
        const uint32_t white = leftColour == 0 ? 0 : 1;
        EXPECT_EQ(core->rt.chessToMove, white);
        EXPECT_TRUE(running(white));
        EXPECT_FALSE(running(1 - white));
    }
}

TEST_F(ChessTest, EachSwitchStopsTheRunningClockAndStartsTheOther) {
    startGame(values());
    uint32_t mover = 0;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const uint32_t waiting = shown(1 - mover);
        for (int p = 0; p < 3; ++p) pass();
        EXPECT_EQ(shown(1 - mover), waiting);  // the waiting clock stands still
        const int headerRepaints = window.windowInvalidations;
        switchTurn(*core);
        EXPECT_GT(window.windowInvalidations, headerRepaints);  // the header band shows the new arrow
        mainThread->runAll();
        mover = 1 - mover;
        EXPECT_EQ(core->rt.chessToMove, mover);
        EXPECT_TRUE(running(mover));
        EXPECT_FALSE(running(1 - mover));
        EXPECT_EQ(core->rt.specialMode, kSpecialChess);
    }
    // Each player has used four moves of 1.5 s.
    EXPECT_EQ(shown(0), 5 * kMinute - 6 * kSecond);
    EXPECT_EQ(shown(1), 5 * kMinute - 6 * kSecond);
}

TEST_F(ChessTest, TheDelayHoldsBothClocksThenTheMoverRuns) {
    ChessStartValues v = values();
    v.useDelay = true;
    v.delaySeconds = 5;
    startGame(v);
    EXPECT_TRUE(window.takePosts().empty());
    EXPECT_EQ(core->rt.anyViewActive, 1u);

    // The ticks at 0 .. 5 s find the delay running; the one at 5.5 s is the first past the deadline.
    for (int p = 0; p < 12; ++p) {
        EXPECT_FALSE(running(0) || running(1)) << "pass " << p;
        pass();
    }
    EXPECT_TRUE(running(0));
    EXPECT_FALSE(running(1));
    EXPECT_EQ(core->rt.chessDelayDeadline, 0u);
    const uint32_t left = shown(0);
    pass();
    EXPECT_EQ(shown(0), left - 500);

    // The switch stops the left clock; after the delay the right one runs.
    switchTurn(*core);
    mainThread->runAll();
    EXPECT_EQ(core->rt.chessToMove, 1u);
    const uint32_t leftAtSwitch = shown(0), right = shown(1);
    for (int p = 0; p < 12; ++p) {
        EXPECT_FALSE(running(0) || running(1)) << "pass " << p;
        pass();
    }
    EXPECT_EQ(shown(0), leftAtSwitch);
    EXPECT_TRUE(running(1));
    EXPECT_FALSE(running(0));
    EXPECT_EQ(shown(1), right);
}

TEST_F(ChessTest, ASecondSwitchWithinTheDelayGivesTheMoveBackAndRestartsTheDelay) {
    for (bool hourglass : {false, true}) {
        SCOPED_TRACE(hourglass);
        stopAllExcept(*core, kNoView);
        ChessStartValues v = values();
        v.useDelay = true;
        v.delaySeconds = 5;
        v.hourglass = hourglass;
        startGame(v);
        for (int p = 0; p < 12; ++p) pass();
        ASSERT_TRUE(running(0));
        for (int p = 0; p < 4; ++p) pass();

        switchTurn(*core);  // to the right player
        mainThread->runAll();
        for (int p = 0; p < 4; ++p) pass();
        switchTurn(*core);  // back, 2 s later
        mainThread->runAll();
        EXPECT_EQ(core->rt.chessToMove, 0u);
        EXPECT_EQ(core->rt.chessDelayDeadline, host.now + 5 * kSecond);
        for (int p = 0; p < 11; ++p) {
            EXPECT_FALSE(running(0) || running(1)) << "pass " << p;
            pass();
        }
        pass();
        EXPECT_TRUE(running(0));
        EXPECT_EQ(running(1), hourglass);
        EXPECT_EQ(core->view(0).countDown, 1u);  // the left player is to move and counts down
        if (hourglass) {
            EXPECT_EQ(core->view(1).countDown, 0u);
        }
    }
}

TEST_F(ChessTest, HourglassWithoutDelayKeepsTheSumOfBothClocks) {
    ChessStartValues v = values();
    v.hourglass = true;
    v.rightMinutes = 3;
    startChessGame(*core, v);
    EXPECT_EQ(window.takePosts(), (std::vector<uint32_t>{CMD_START_STOP_VIEW_FIRST, CMD_START_STOP_SECOND,
                                                         CMD_REVERSE_VIEW_FIRST + 1}));
    mainThread->runAll();
    ASSERT_TRUE(running(0) && running(1));
    EXPECT_EQ(core->view(0).countDown, 1u);
    EXPECT_EQ(core->view(1).countDown, 0u);
    EXPECT_EQ(shown(1), 3 * kMinute);  // the waiting clock counts up from its full time

    const uint32_t sum = 8 * kMinute;
    uint32_t step = 700;
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        const uint32_t mover = core->rt.chessToMove;
        const uint32_t before = shown(mover);
        step = step * 7 % 2900 + 300;  // moves of different lengths
        host.advance(step);
        EXPECT_EQ(shown(mover), before - step);
        EXPECT_EQ(shown(0) + shown(1), sum);
        switchTurn(*core);
        mainThread->runAll();
        EXPECT_EQ(core->rt.chessToMove, 1 - mover);
        EXPECT_EQ(core->view(1 - mover).countDown, 1u);  // the new mover counts down
        EXPECT_EQ(core->view(mover).countDown, 0u);
        EXPECT_EQ(shown(0) + shown(1), sum);
        EXPECT_TRUE(running(0) && running(1));
    }
}

// "1:02:03" -> 3723.
uint32_t textSeconds(const std::string& text) {
    uint32_t total = 0;
    std::stringstream in(text);
    for (std::string group; std::getline(in, group, ':');) total = total * 60 + static_cast<uint32_t>(std::stoul(group));
    return total;
}

// The clock counting down shows its time left rounded up and the one counting up the whole seconds it
// counted, so the two shown times add up to the whole game at every tick, and to the end.
TEST_F(ChessTest, AnHourglassGameOfTwentyAndFifteenSecondsShowsThirtyFiveAtEveryTick) {
    ChessStartValues v = values();
    v.hourglass = true;
    v.leftMinutes = 0;
    v.leftSeconds = 20;
    v.rightMinutes = 0;
    v.rightSeconds = 15;
    std::string loserAtNotice, otherAtNotice;
    host.onStartAlarmThread = [&](uint32_t loser) {
        host.answer = [&, loser](const PromptRequest&) {
            mainThread->runAll();  // the other clock stopped
            loserAtNotice = core->view(loser).timeText;
            otherAtNotice = core->view(1 - loser).timeText;
            return 2;
        };
        alarmThread(*core, loser);
        return true;
    };
    startGame(v);
    EXPECT_EQ(textSeconds(sharedText(core->view(0).timeText)) + textSeconds(sharedText(core->view(1).timeText)), 35u);
    uint32_t step = 130;
    for (int p = 0; p < 200 && host.prompts.empty(); ++p) {
        SCOPED_TRACE(p);
        host.advance(step % 500);  // passes at every phase against the whole seconds
        step += 173;
        pass();
        if (!host.prompts.empty()) break;
        EXPECT_EQ(textSeconds(sharedText(core->view(0).timeText)) + textSeconds(sharedText(core->view(1).timeText)), 35u)
            << core->view(0).timeText << " + " << core->view(1).timeText;
        if (p < 30 && p % 7 == 6) {  // four moves, then the mover runs out
            switchTurn(*core);
            mainThread->runAll();
        }
    }
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(loserAtNotice, "0");
    EXPECT_EQ(otherAtNotice, "35") << "the other clock counted up the whole game";
}

// The expired clock's repeat steps go on while the notice is up; they leave it at its end, showing 0.
TEST_F(ChessTest, AnExpiredClockShowsZeroUntilTheNoticeIsAnswered) {
    for (int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        freshCore();
        mainThread = std::make_unique<test::MainThreadQueue>(*core, window);
        host.prompts.clear();
        core->view(1).setTimeMs = 6 * kSecond;  // the right view's own time, which it must not show
        std::atomic<bool> noticeUp{false}, answered{false};
        std::thread alarm;
        host.onStartAlarmThread = [&](uint32_t loser) {
            alarm = std::thread([&, loser] { alarmThread(*core, loser); });
            return true;
        };
        host.answer = [&](const PromptRequest&) {
            noticeUp = true;
            while (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return answer;
        };
        ChessStartValues v = values();
        v.rightMinutes = 0;  // 3 s for Bob, who moves first
        v.leftColour = 1;
        startGame(v);
        for (int p = 0; p < 10 && !alarm.joinable(); ++p) pass();
        ASSERT_TRUE(alarm.joinable());
        ASSERT_TRUE(test::eventually([&] { return noticeUp.load(); }, std::chrono::seconds(10)));
        EXPECT_EQ(host.prompts[0].message, "Time has expired for Bob");
        for (int p = 0; p < 20; ++p) {  // ten seconds: several repeat steps of 1.5 s
            SCOPED_TRACE(p);
            pass();
            EXPECT_STREQ(core->view(1).timeText, "0");
            EXPECT_TRUE(isEnded(core->viewState(1)));
        }
        answered = true;
        alarm.join();
        mainThread->runAll();
    }
}

TEST_F(ChessTest, HourglassWithDelayHoldsBothClocksThenExchangesTheirDirections) {
    ChessStartValues v = values();
    v.hourglass = true;
    v.useDelay = true;
    v.delaySeconds = 3;
    startGame(v);
    for (int p = 0; p < 8; ++p) pass();
    EXPECT_EQ(window.takePosts(),
              (std::vector<uint32_t>{CMD_START_STOP_VIEW_FIRST, CMD_START_STOP_SECOND, CMD_REVERSE_SECOND,
                                     CMD_START_STOP_VIEW_FIRST + 1, CMD_REVERSE_VIEW_FIRST + 1}));
    ASSERT_TRUE(running(0) && running(1));
    EXPECT_EQ(core->view(0).countDown, 1u);
    EXPECT_EQ(core->view(1).countDown, 0u);
    const uint32_t sum = 10 * kMinute;
    for (int p = 0; p < 6; ++p) pass();
    EXPECT_EQ(shown(0) + shown(1), sum);

    switchTurn(*core);
    mainThread->runAll();
    const uint32_t left = shown(0), right = shown(1);
    for (int p = 0; p < 7; ++p) {
        EXPECT_FALSE(running(0) || running(1)) << "pass " << p;
        pass();
    }
    EXPECT_EQ(shown(0), left);
    EXPECT_EQ(shown(1), right);
    pass();
    ASSERT_TRUE(running(0) && running(1));
    EXPECT_EQ(core->view(0).countDown, 0u);
    EXPECT_EQ(core->view(1).countDown, 1u);
    pass();
    EXPECT_EQ(shown(1), right - 500);
    EXPECT_EQ(shown(0) + shown(1), sum);
}

TEST_F(ChessTest, TheDelayCountsAcrossTheWrapOfTheTickCounter) {
    host.now = 0xFFFFFFFFu - 2000;
    ChessStartValues v = values();
    v.useDelay = true;
    v.delaySeconds = 5;
    startGame(v);
    for (int p = 0; p < 11; ++p) {
        pass();
        EXPECT_FALSE(running(0)) << "pass " << p;
    }
    pass();
    EXPECT_TRUE(running(0));
}

TEST_F(ChessTest, TheDelayCheckWaitsForTheEndOfASwitchAndNeedsTheDelaySetting) {
    startGame(values());
    stopAllExcept(*core, kNoView);
    window.takePosts();
    core->rt.chessDelayDeadline = host.now - 1;
    core->rt.specialMode = kSpecialChessSwitching;
    core->settings.chessUseDelay = 1;
    chessDelayCheck(*core);
    core->rt.specialMode = kSpecialChess;
    core->settings.chessUseDelay = 0;
    chessDelayCheck(*core);
    EXPECT_TRUE(window.takePosts().empty());
    core->settings.chessUseDelay = 1;
    chessDelayCheck(*core);
    EXPECT_EQ(window.takePosts(), std::vector<uint32_t>{CMD_START_STOP_VIEW_FIRST + core->selectedView()});
}

struct ExpiryCase {
    bool hourglass;
    uint32_t loser;
    const char* message;
};

TEST_F(ChessTest, ExpiryNamesThePlayerAndStopsTheOtherClockInHourglassMode) {
    const ExpiryCase cases[] = {
        {true, 0, "Time has expired for Ann"},
        {false, 0, "Time has expired for Ann"},
        {true, 1, "Time has expired for Bob"},
    };
    for (const ExpiryCase& c : cases) {
        SCOPED_TRACE(c.message);
        freshCore();
        mainThread = std::make_unique<test::MainThreadQueue>(*core, window);
        host.prompts.clear();
        uint32_t modeAfterAlarm = kSpecialNone;
        host.onStartAlarmThread = [&](uint32_t v) {
            alarmThread(*core, v);
            modeAfterAlarm = core->rt.specialMode;  // before the main thread handles what it posted
            return true;
        };
        bool otherRunningAtNotice = true;
        host.answer = [&](const PromptRequest&) {
            mainThread->runAll();  // the main thread handles the StartStop while the notice opens
            otherRunningAtNotice = running(1 - c.loser);
            return 2;
        };
        ChessStartValues v = values();
        v.hourglass = c.hourglass;
        v.leftSeconds = 0;
        v.leftMinutes = c.loser == 0 ? 0 : 5;  // 3 s
        v.rightMinutes = c.loser == 1 ? 0 : 5;
        v.leftColour = c.loser == 0 ? 0 : 1;  // the loser moves first
        startGame(v);
        for (int p = 0; p < 8 && host.prompts.empty(); ++p) pass();

        ASSERT_EQ(host.prompts.size(), 1u);
        EXPECT_EQ(host.prompts[0].message, c.message);
        EXPECT_EQ(host.prompts[0].button2, "Exit Chess mode");
        EXPECT_FALSE(otherRunningAtNotice);
        EXPECT_EQ(core->viewState(c.loser), kStateEnded);
        EXPECT_EQ(modeAfterAlarm, kSpecialChess);  // the posted way out then leaves the mode
        EXPECT_EQ(window.takePosts().back(), static_cast<uint32_t>(CMD_LEAVE_CHESS));
        EXPECT_EQ(core->rt.specialMode, kSpecialNone);  // the command table's ChessMode, on the main thread
    }
}

TEST_F(ChessTest, SwitchTurnDoesNothingOutsideTheSpecialModes) {
    startGame(values());
    core->rt.specialMode = kSpecialNone;
    window.takePosts();
    const int repaints = window.displayInvalidations;
    const int headerRepaints = window.windowInvalidations;
    switchTurn(*core);
    EXPECT_TRUE(window.takePosts().empty());
    EXPECT_EQ(core->rt.chessToMove, 0u);
    EXPECT_EQ(window.displayInvalidations, repaints);
    EXPECT_EQ(window.windowInvalidations, headerRepaints);
    EXPECT_EQ(core->rt.specialMode, kSpecialNone);
}

// The header band (names and arrow) lies above the display area: every kind of switch must ask for it
// to be repainted by itself, not rely on a posted StartStop doing it by the way.
TEST_F(ChessTest, EveryKindOfSwitchRepaintsTheHeaderBand) {
    struct Case {
        const char* what;
        bool hourglass;
        bool delay;
        int switchesBefore;  // switches already made within the current delay
    };
    const Case cases[] = {
        {"plain", false, false, 0},          {"hourglass", true, false, 0},
        {"delay, first switch", false, true, 0}, {"delay, take-back", false, true, 1},
        {"hourglass and delay", true, true, 0},  {"hourglass and delay, take-back", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChessStartValues v = values();
        v.hourglass = c.hourglass;
        v.useDelay = c.delay;
        v.delaySeconds = 3;
        startGame(v);
        for (int t = 0; t < 10; ++t) pass();  // any delay of the start is over: a clock runs
        for (int i = 0; i < c.switchesBefore; ++i) {
            switchTurn(*core);
            mainThread->runAll();
        }
        const uint32_t before = core->rt.chessToMove;
        const int headerRepaints = window.windowInvalidations;
        switchTurn(*core);
        EXPECT_NE(core->rt.chessToMove, before);
        EXPECT_GT(window.windowInvalidations, headerRepaints);
        mainThread->runAll();
    }
}

// An alarm that waited for its turn while the dialog stopped every view finds the game on when its turn
// comes: it is not the game's, so it gives no notice and leaves the clocks alone. A player's own
// expiry still gives its notice.
TEST_F(ChessTest, AnAlarmLeftWaitingByTheDialogIsNotTakenForAPlayers) {
    startGame(values());
    window.takePosts();
    for (uint32_t stale : {1u, 2u, 3u}) {
        SCOPED_TRACE(stale);
        alarmThread(*core, stale);
        EXPECT_TRUE(host.prompts.empty());
        EXPECT_TRUE(window.takePosts().empty());
        EXPECT_EQ(core->rt.alarmBusy, 0u);
        EXPECT_EQ(core->rt.specialMode, kSpecialChess);
        EXPECT_TRUE(running(0));
    }
    host.answer = [](const PromptRequest&) { return 2; };
    setState(0, kStateEnded);
    alarmThread(*core, 0);
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].message, "Time has expired for Ann");
}

// The shortest and the longest delay the dialog's box takes: 0 starts the first clock at the next tick,
// 99 seconds keeps both clocks standing until they are over.
TEST_F(ChessTest, DelaysOfNoSecondsAndOfNinetyNine) {
    for (const uint32_t seconds : {0u, 99u}) {
        SCOPED_TRACE(seconds);
        freshCore();
        mainThread = std::make_unique<test::MainThreadQueue>(*core, window);
        ChessStartValues v = values();
        v.useDelay = true;
        v.delaySeconds = seconds;
        startGame(v);
        EXPECT_FALSE(running(0));
        uint32_t passes = 0;
        while (!running(0) && passes < 400) {
            pass();
            ++passes;
        }
        EXPECT_TRUE(running(0));
        EXPECT_FALSE(running(1));
        // Half-second passes: the clock starts within a second after the delay.
        EXPECT_GE(passes * 500u, seconds * 1000u);
        EXPECT_LE(passes * 500u, seconds * 1000u + 1000u);
    }
}

}  // namespace
}  // namespace bix
