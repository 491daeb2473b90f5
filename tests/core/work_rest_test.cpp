// Work-Rest on the manual clock: the start, the cumulative work count across rests, and the end of a
// rest with and without auto resume.
#include <gtest/gtest.h>

#include <vector>

#include "alarm/alarm_sequence.h"
#include "alarm/timing.h"
#include "core/count_engine.h"
#include "modes/chess.h"
#include "modes/work_rest.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"
#include "tests/core/fake_host.h"

namespace bix {
namespace {

constexpr uint32_t kSecond = 1000, kMinute = 60 * kSecond;

struct WorkRestTest : test::CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        host.now = 0xFFFFFFFFu - 30 * kMinute;  // the cycle crosses the wrap of the tick counter
        host.onStartAlarmThread = [this](uint32_t v) {
            alarmThread(*core, v);
            return true;
        };
    }
    WorkRestStartValues values() {
        WorkRestStartValues v;
        v.downMinutes = 2;
        v.upName = "Working";
        v.downName = "Resting";
        return v;
    }
    // Passes of the timing thread for ms milliseconds; the text is that of the last tick.
    void run(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 500) timingPass(*core);
    }
    std::string text() { return sharedText(core->view(0).timeText); }
};

TEST_F(WorkRestTest, StartStoresTheValuesAndCountsWorkUpFromZero) {
    WorkRestStartValues v = values();
    v.autoResume = true;
    v.upName = "Working very hard indeed";
    v.downMinutes = 7;
    v.alarmFile = "C:\\bell.wav";
    core->settings.lastViewIndex = 2;
    RecordInHand::put(core->view(0).carryMs, 5000);
    startWorkRest(*core, v);

    const SettingsBlock& st = core->settings;
    EXPECT_EQ(st.workRestDownMinutes, 7u);
    EXPECT_EQ(st.workRestAutoResume, 1u);
    EXPECT_STREQ(st.workRestUpName, "Working very ha");
    EXPECT_STREQ(st.workRestDownName, "Resting");
    EXPECT_STREQ(st.workRestAlarmFile, "C:\\bell.wav");
    EXPECT_EQ(st.lastViewIndex, 0u);
    EXPECT_EQ(core->rt.specialMode, kSpecialWorking);
    EXPECT_EQ(core->viewState(0), kStateRunning);
    EXPECT_EQ(core->rt.anyViewActive, 1u);
    EXPECT_EQ(core->view(0).countDown, 0u);
    EXPECT_EQ(core->view(0).carryMs, 0u);
    run(1500);
    EXPECT_EQ(text(), "1");
}

TEST_F(WorkRestTest, WorkCountsOnFromItsTotalAfterEachRest) {
    startWorkRest(*core, values());
    run(10 * kMinute + 500);
    EXPECT_EQ(text(), "10:00");

    switchTurn(*core);  // a click: rest
    EXPECT_EQ(core->rt.specialMode, kSpecialResting);
    EXPECT_EQ(core->view(0).countDown, 1u);
    EXPECT_EQ(core->view(0).targetMs, 2 * kMinute);
    EXPECT_EQ(core->view(1).tickMark, 10 * kMinute + 500);  // the paused work count
    run(500);
    EXPECT_EQ(text(), "02:00");
    run(kMinute);
    EXPECT_EQ(text(), "01:00");

    switchTurn(*core);  // back to work after a minute of rest
    EXPECT_EQ(core->rt.specialMode, kSpecialWorking);
    EXPECT_EQ(core->view(0).countDown, 0u);
    EXPECT_EQ(text(), "10:00") << "the work total at once, before the next tick";
    run(500);
    EXPECT_EQ(text(), "10:00");
    run(5 * kMinute);
    EXPECT_EQ(text(), "15:00");

    switchTurn(*core);
    run(30 * kSecond);
    switchTurn(*core);
    run(500);
    EXPECT_EQ(text(), "15:01");
}

TEST_F(WorkRestTest, ARestOfNoMinutesLastsThreeSeconds) {
    WorkRestStartValues v = values();
    v.downMinutes = 0;
    startWorkRest(*core, v);
    switchTurn(*core);
    EXPECT_EQ(core->view(0).targetMs, 3 * kSecond);
}

struct RestEndCase {
    const char* name;
    bool autoResume;
    int answer;
    bool notice;
    uint32_t modeAfter;
    std::vector<uint32_t> posts;
};

TEST_F(WorkRestTest, TheEndOfARest) {
    const RestEndCase cases[] = {
        {"auto resume: no notice, work goes on", true, 1, false, kSpecialWorking, {}},
        {"OK resumes work", false, 1, true, kSpecialWorking, {}},
        {"Exit Work-Rest mode", false, 2, true, kSpecialResting, {CMD_LEAVE_WORK_REST}},
    };
    for (const RestEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshCore();
        host.prompts.clear();
        host.beeps.clear();
        window.takePosts();
        host.answer = [&](const PromptRequest&) { return c.answer; };
        core->settings.workRestAlarmAction = kActionSystemSound;
        core->view(0).alarmTextShow = kTextWindow;
        WorkRestStartValues v = values();
        v.autoResume = c.autoResume;
        v.downMinutes = 1;
        startWorkRest(*core, v);
        run(20 * kMinute);
        switchTurn(*core);
        run(kMinute + 500);  // the rest ends on this run's last tick

        EXPECT_EQ(host.beeps, std::vector<uint32_t>{0});  // the Work-Rest alarm action
        ASSERT_EQ(host.prompts.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(host.prompts[0].message, "Maximum rest time");
            EXPECT_EQ(host.prompts[0].button1, "OK");
            EXPECT_EQ(host.prompts[0].button2, "Exit Work-Rest mode");
        }
        EXPECT_EQ(core->rt.specialMode, c.modeAfter);
        EXPECT_EQ(window.takePosts(), c.posts);
        if (c.modeAfter == kSpecialWorking) {
            EXPECT_EQ(text(), "20:00") << "the work total at once, not the rest's end";
            // Work resumed on the tick that ended the rest, the run's last; a second later it shows it.
            run(kSecond);
            EXPECT_EQ(text(), "20:01");
            EXPECT_EQ(core->viewState(0), kStateRunning);
        } else {
            EXPECT_EQ(core->viewState(0), kStateEnded);
        }
    }
}

TEST_F(WorkRestTest, AnAnswerAfterTheUserHasResumedWorkDoesNotStartAnotherRest) {
    startWorkRest(*core, values());
    run(5 * kMinute);
    switchTurn(*core);
    host.answer = [this](const PromptRequest&) {
        switchTurn(*core);  // the click came first
        return 1;
    };
    run(2 * kMinute + 500);
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(core->rt.specialMode, kSpecialWorking);
    EXPECT_EQ(core->view(0).countDown, 0u);
}

// The label "Working" / "Resting" is in the header band above the display area: each switch, either
// way, asks for the header to be repainted.
TEST_F(WorkRestTest, EachSwitchRepaintsTheHeaderBand) {
    startWorkRest(*core, values());
    for (const uint32_t after : {kSpecialResting, kSpecialWorking, kSpecialResting}) {
        const int headerRepaints = window.windowInvalidations;
        switchTurn(*core);
        EXPECT_EQ(core->rt.specialMode, after);
        EXPECT_GT(window.windowInvalidations, headerRepaints);
    }
}

}  // namespace
}  // namespace bix
