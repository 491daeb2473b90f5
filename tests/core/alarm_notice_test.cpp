// What a notice names: its view when several are shown and the texts alike would not tell, and the
// views that ended while it was up (read again when one begins to wait); and the waiting view's flash.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "alarm/alarm_notice.h"
#include "alarm/alarm_sequence.h"
#include "alarm/timing.h"
#include "tests/core/core_fixture.h"
#include "tests/core/eventually.h"

namespace bix {
namespace {

struct AlarmNoticeTest : test::CoreTest {
    void texts(std::initializer_list<const char*> all) {
        uint32_t v = 0;
        for (const char* t : all) std::strcpy(core->view(v++).alarmText, t);
    }
    void waiting(std::initializer_list<uint32_t> views) {
        for (uint32_t& w : core->rt.alarmWaiting) w = 0;
        for (uint32_t v : views) core->rt.alarmWaiting[v] = 1;
    }
};

TEST_F(AlarmNoticeTest, TheNoticeNamesItsViewWhenTheTextsAlikeWouldNotTell) {
    struct Case {
        const char* what;
        uint32_t lastViewIndex;
        std::initializer_list<const char*> texts;
        uint32_t v;
        const char* shown;
    };
    const Case cases[] = {
        {"one view", 0, {"The Bix is Done", "The Bix is Done"}, 0, "The Bix is Done"},
        {"two alike", 1, {"The Bix is Done", "The Bix is Done"}, 1, "View 2: The Bix is Done"},
        {"two different", 1, {"Tea", "Eggs"}, 1, "Eggs"},
        {"alike only with a view not shown", 1, {"Tea", "Eggs", "Eggs"}, 1, "Eggs"},
        {"four, two alike", 3, {"Tea", "Eggs", "Tea", "Rice"}, 2, "View 3: Tea"},
        {"four, this one unlike the rest", 3, {"Tea", "Eggs", "Tea", "Rice"}, 3, "Rice"},
        {"empty texts alike", 1, {"", ""}, 0, "View 1: "},
    };
    for (const Case& c : cases) {
        core->settings.lastViewIndex = c.lastViewIndex;
        texts(c.texts);
        EXPECT_EQ(namedAlarmText(*core, c.v), c.shown) << c.what;
    }
}

TEST_F(AlarmNoticeTest, TheNoticeNamesTheViewsThatEndedMeanwhile) {
    struct Case {
        uint32_t lastViewIndex;
        std::initializer_list<uint32_t> waiting;
        uint32_t v;
        const char* text;
    };
    const Case cases[] = {
        {1, {}, 0, ""},
        {1, {1}, 0, "View 2 has also ended"},
        {1, {0}, 0, ""},  // its own wait is not another view's end
        {3, {1, 3}, 0, "Views 2 and 4 have also ended"},
        {3, {0, 1, 3}, 2, "Views 1, 2 and 4 have also ended"},
        {1, {1, 3}, 0, "View 2 has also ended"},  // view 4 is not shown
    };
    for (const Case& c : cases) {
        core->settings.lastViewIndex = c.lastViewIndex;
        waiting(c.waiting);
        EXPECT_EQ(alsoEndedText(*core, c.v), c.text);
    }
    EXPECT_EQ(noticeMessage("Tea", "", ""), "Tea");
    EXPECT_EQ(noticeMessage("Tea", "Ended at 14:02 while Bix was closed", "View 2 has also ended"),
              "Tea\r\nEnded at 14:02 while Bix was closed\r\nView 2 has also ended");
}

TEST_F(AlarmNoticeTest, AViewEndingWhileANoticeIsUpIsNamedInItAtOnce) {
    core->settings.lastViewIndex = 1;
    texts({"The Bix is Done", "The Bix is Done"});
    for (uint32_t v : {0u, 1u}) setState(v, kStateEnded);
    std::atomic<bool> open{false}, answer{false};
    host.answer = [&](const PromptRequest&) {
        open = true;
        while (!answer) std::this_thread::yield();
        return 1;
    };
    host.sleepYields = true;
    std::thread first([&] { alarmThread(*core, 0); });
    // EXPECT rather than ASSERT from here: the threads are always let go and joined.
    EXPECT_TRUE(test::eventually([&] { return open.load(); }));
    {
        std::lock_guard lock(host.mutex);
        EXPECT_EQ(host.prompts.at(0).message, "View 1: The Bix is Done");
    }
    host.answer = nullptr;  // the second notice is answered at once
    std::thread second([&] { alarmThread(*core, 1); });
    EXPECT_TRUE(test::eventually([&] {
        std::lock_guard lock(host.mutex);
        return !host.refreshedMessages.empty();
    }));
    {
        std::lock_guard lock(host.mutex);
        const std::string shown = host.refreshedMessages.empty() ? "" : host.refreshedMessages.back();
        EXPECT_EQ(shown, "View 1: The Bix is Done\r\nView 2 has also ended");
        EXPECT_EQ(host.prompts.size(), 1u) << "the second notice waits its turn";
    }
    answer = true;
    first.join();
    // The slot of the first view's cycle is let go as a repeat step would.
    setAlarmView(*core, kNoView);
    offerAlarmTurn(*core);
    second.join();
    ASSERT_EQ(host.prompts.size(), 2u);
    EXPECT_EQ(host.prompts[1].message, "View 2: The Bix is Done");
}

TEST_F(AlarmNoticeTest, AWaitingViewFlashesWhenItsSettingsSaySo) {
    core->settings.lastViewIndex = 2;
    struct Case {
        uint32_t flash;
        uint32_t state;
        std::vector<uint32_t> states;  // after each of four passes
    };
    const Case cases[] = {
        {1, kStateEnded, {2, 1, 2, 1}},
        {1, kStateRestarted, {12, 11, 12, 11}},
        {0, kStateEnded, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // View 0's notice is up; view 1 ended behind it and waits; view 2 runs and keeps the passes going.
        core->rt.alarmView = 0;
        setState(0, kStateEnded);
        core->view(1).flashDisplay = c.flash;
        core->view(1).setTimeMs = 600000;
        RecordInHand::put(core->view(1).targetMs, 600000);
        setState(1, c.state);
        core->rt.alarmWaiting[1] = 1;
        setTime(2, 600000);
        start(2);
        std::vector<uint32_t> seen;
        for (int i = 0; i < 4; ++i) {
            timingPass(*core);
            seen.push_back(core->viewState(1));
        }
        EXPECT_EQ(seen, c.states) << "flash " << c.flash << ", state " << c.state;
        core->rt.alarmWaiting[1] = 0;
    }
}

}  // namespace
}  // namespace bix
