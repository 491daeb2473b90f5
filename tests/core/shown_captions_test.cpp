// The captions the window is told of: a change once, a repeat never, and a change the window showed on
// its own told again.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "alarm/timing.h"
#include "core/shown_captions.h"
#include "core/time_text.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

constexpr uint32_t kMinute = 60000;

struct ShownCaptionsTest : test::CoreTest {
    int captions() { return window.captionUpdates.load(); }
    int menus() { return window.systemMenuBuilds.load(); }
};

// The timing thread ticks a running view twice a second: none of its ticks that change no caption
// reaches the window, and the one change in between (a stop from another thread) reaches it once.
TEST_F(ShownCaptionsTest, TicksAnnounceNoRepeatsAndAChangeOnce) {
    setTime(0, 5 * kMinute);
    start(0);
    const int captionsBefore = captions(), menusBefore = menus();
    for (int k = 0; k < 20; ++k) {
        host.advance(500);
        tickView(*core, 0);
    }
    EXPECT_EQ(captions(), captionsBefore) << "twenty ticks, no caption changed";
    EXPECT_EQ(menus(), menusBefore) << "twenty ticks, the system menu's caption as it was";

    stopAllExcept(*core, kNoView);
    EXPECT_EQ(captions(), captionsBefore + 1) << "the stop: Start again";
    updateActive(*core);
    EXPECT_EQ(captions(), captionsBefore + 1) << "asked again, nothing new";
}

TEST_F(ShownCaptionsTest, AChangeOfTheSelectedViewOrItsDirectionIsAChange) {
    core->settings.lastViewIndex = 1;
    ShownCaptions& shown = core->captions;
    EXPECT_TRUE(shown.buttonsChanged(*core)) << "nothing told yet";
    EXPECT_FALSE(shown.buttonsChanged(*core));
    core->rt.selectedView = 1;
    EXPECT_TRUE(shown.buttonsChanged(*core)) << "another view, though its captions read the same";
    RecordInHand::put(core->view(1).countDown, 0);
    EXPECT_TRUE(shown.buttonsChanged(*core)) << "the direction";
    EXPECT_FALSE(shown.buttonsChanged(*core));
}

// What the window showed counts, not only what it was told: a state that came and went while the main
// thread showed it must be told again when the view is back as it was told.
TEST_F(ShownCaptionsTest, WhatTheWindowShowedOnItsOwnIsCorrectedByTheNextAnnouncement) {
    ShownCaptions& shown = core->captions;
    ASSERT_TRUE(shown.buttonsChanged(*core));  // told: Start
    setState(0, kStateRunning);
    ButtonCaptions onScreen;
    ASSERT_TRUE(shown.showButtons(*core, onScreen));  // the main thread, late, shows the running view
    EXPECT_EQ(std::string(onScreen.startStop), "Stop");
    setState(0, kStateStopped);
    EXPECT_TRUE(shown.buttonsChanged(*core)) << "the window shows Stop: Start must be told";

    ASSERT_TRUE(shown.systemMenuChanged(*core));  // told: Start
    setState(0, kStateRunning);
    EXPECT_EQ(std::string(shown.showSystemMenu(*core)), "Stop");
    setState(0, kStateStopped);
    EXPECT_TRUE(shown.systemMenuChanged(*core));
    shown.systemMenuNotShown();
    EXPECT_TRUE(shown.systemMenuChanged(*core)) << "a menu that could not be built is told again";
}

TEST_F(ShownCaptionsTest, ASpecialModeLeavesTheButtonsAloneAndTheirNextChangeIsTold) {
    ShownCaptions& shown = core->captions;
    ASSERT_TRUE(shown.buttonsChanged(*core));
    core->rt.specialMode = kSpecialChess;
    setState(0, kStateRunning);
    EXPECT_FALSE(shown.buttonsChanged(*core)) << "the strip keeps its captions in a game";
    ButtonCaptions onScreen;
    EXPECT_FALSE(shown.showButtons(*core, onScreen));
    core->rt.specialMode = kSpecialNone;
    setState(0, kStateStopped);
    EXPECT_TRUE(shown.buttonsChanged(*core)) << "after the game the window is told, whatever it shows";
}

// Two threads start and stop the selected view and announce what changed, while the main thread shows
// the captions at every announcement, late as it may be: once all is done the window shows the view as
// it is.
TEST_F(ShownCaptionsTest, ThreadsThatChangeAndAMainThreadThatShowsEndWithTheRightCaptions) {
    for (int round = 0; round < 20; ++round) {
        freshCore();
        std::atomic<int> pending{0};
        std::atomic<int> workersLeft{2};
        ButtonCaptions onScreen;
        auto worker = [&](int seed) {
            for (int k = 0; k < 300; ++k) {
                setState(0, (k + seed) % 3 == 0 ? kStateRunning : kStateStopped);
                if (core->captions.buttonsChanged(*core)) pending.fetch_add(1);
            }
            workersLeft.fetch_sub(1);
        };
        std::vector<std::thread> workers;
        workers.emplace_back(worker, 0);
        workers.emplace_back(worker, round);
        while (workersLeft.load() > 0 || pending.load() > 0) {
            if (pending.load() > 0) {
                pending.fetch_sub(1);
                ASSERT_TRUE(core->captions.showButtons(*core, onScreen));
            }
        }
        for (std::thread& t : workers) t.join();
        ASSERT_NE(onScreen.startStop, nullptr);
        EXPECT_EQ(std::string(onScreen.startStop), startStopCaption(*core, 0)) << "round " << round;
    }
}

}  // namespace
}  // namespace bix
