// The display's spoken texts as a table of modes and phases, and which changes are announced.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "alarm/timing.h"
#include "core/spoken_text.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

// Checks the English sentences built for a view, for the whole display and for its announcements.
// The fixture writes a time text, a state and a direction straight into a view's record, so most
// tests need no running clock. A table then compares the sentence for one view in ordinary, chess
// and Work-Rest modes. Two further tests drive announceDisplayChanges, by hand-made record changes
// and through real timing passes, and read what reached window.announcements. Changes accumulate
// in the core, so the table and the real count call freshCore before each round.
struct SpokenTest : test::CoreTest {
    // Sets the three fields by hand and leaves the target and elapsed time alone. The text need
    // not agree with any real count, which lets a case pair any text with any state.
    void show(uint32_t v, const char* text, uint32_t state, bool down = true) {
        TimerView& view = core->view(v);
        writeSharedText(RecordInHand::text(view.timeText), kTimeTextSize, text);
        RecordInHand::put(view.state, state);
        RecordInHand::put(view.countDown, down ? 1 : 0);
    }
};

// One row: setUp prepares a fresh core, view is the zero-based view to read, and expected is its
// full sentence. View 0 is spoken as "View 1".
struct Case {
    const char* what;
    std::function<void(SpokenTest&)> setUp;
    uint32_t view;
    const char* expected;
};

// Offsets such as kStateWarning + 1 or kStateRestarted + 2 stand for later steps within a phase.
// They must read like the phase itself, so the rows use them in place of some base values.
const Case kCases[] = {
    {"a count-down", [](SpokenTest& t) { t.show(0, "04:59", kStateRunning); }, 0, "View 1: 04:59 remaining, counting down"},
    {"a stopped one", [](SpokenTest& t) { t.show(0, "05:00", kStateStopped); }, 0, "View 1: 05:00 remaining, stopped"},
    {"in its warning seconds", [](SpokenTest& t) { t.show(0, "3", kStateWarning + 1); }, 0,
     "View 1: 3 remaining, counting down"},
    {"restarted at its end while the alarm rings", [](SpokenTest& t) { t.show(0, "04:59", kStateRestarted + 2); }, 0,
     "View 1: 04:59 remaining, counting down, alarm ringing"},
    {"a count-up", [](SpokenTest& t) { t.show(0, "00:12", kStateRunning, false); }, 0, "View 1: 00:12 elapsed, counting up"},
    {"its end, with the alarm text shown on the display",
     [](SpokenTest& t) {
         t.show(0, "0", kStateEnded + 1);
         // With kTextScreen the alarm text leads the sentence, before the time and "time is up".
         t.core->view(0).alarmTextShow = kTextScreen;
         writeSharedText(t.core->view(0).alarmText, kPathSize, "Tea is ready");
     },
     0, "View 1: Tea is ready, 0 remaining, time is up"},
    {"its end, the text in a notice window",
     [](SpokenTest& t) {
         // The same end and the same alarm text, but alarmTextShow keeps the value a fresh core
         // has. The text must then stay out of the sentence.
         t.show(0, "0", kStateEnded);
         writeSharedText(t.core->view(0).alarmText, kPathSize, "Tea is ready");
     },
     0, "View 1: 0 remaining, time is up"},
    {"the selected one of two views",
     [](SpokenTest& t) {
         // lastViewIndex is the index of the last shown view, so 1 means two views. "selected" is
         // spoken only with several views shown; the single-view rows above never contain it.
         t.core->settings.lastViewIndex = 1;
         t.core->rt.selectedView = 1;
         t.show(1, "01:00", kStateStopped);
     },
     1, "View 2: 01:00 remaining, stopped, selected"},
    {"the other one",
     [](SpokenTest& t) {
         t.core->settings.lastViewIndex = 1;
         t.core->rt.selectedView = 1;
         t.show(0, "10", kStateRunning, false);
     },
     0, "View 1: 10 elapsed, counting up"},
    {"chess: the player to move",
     [](SpokenTest& t) {
         // A game is read by player name instead of view number, and "remaining" and the direction
         // are dropped. With the names untouched, view 0 is White and view 1 is Black.
         t.core->settings.lastViewIndex = 1;
         t.core->rt.specialMode = kSpecialChess;
         t.core->rt.chessToMove = 0;
         t.show(0, "59:57", kStateRunning);
     },
     0, "White 59:57, to move"},
    {"chess: the other player",
     [](SpokenTest& t) {
         t.core->settings.lastViewIndex = 1;
         t.core->rt.specialMode = kSpecialChess;
         t.core->rt.chessToMove = 0;
         // The view is stopped, yet "stopped" is not spoken: for the player who is not to move,
         // the name and the time are the whole sentence.
         t.show(1, "1:00:00", kStateStopped);
     },
     1, "Black 1:00:00"},
    {"chess: names of one's own, and a fallen flag",
     [](SpokenTest& t) {
         t.core->settings.lastViewIndex = 1;
         t.core->rt.specialMode = kSpecialChess;
         // Black is to move and has also run out of time. "time is up" takes the place of "to
         // move", so the two never appear together here.
         t.core->rt.chessToMove = 1;
         writeSharedText(t.core->settings.chessRightName, kNameSize, "Bob");
         t.show(1, "0", kStateEnded);
     },
     1, "Bob 0, time is up"},
    {"chess: an empty name",
     [](SpokenTest& t) {
         t.core->settings.lastViewIndex = 1;
         // The second chess mode value must be read as a game too. The view is stopped, and "to
         // move" is still spoken because it follows chessToMove and not the state.
         t.core->rt.specialMode = kSpecialChessSwitching;
         t.core->rt.chessToMove = 0;
         writeSharedText(t.core->settings.chessLeftName, kNameSize, "");
         t.show(0, "04:00", kStateStopped);
     },
     0, "Left player 04:00, to move"},
    {"Work-Rest: working",
     [](SpokenTest& t) {
         // The mode's word replaces the view number. A working count-up drops "elapsed", while the
         // resting count-down in the next row keeps "remaining".
         t.core->rt.specialMode = kSpecialWorking;
         t.show(0, "00:12", kStateRunning, false);
     },
     0, "Working 00:12, counting up"},
    {"Work-Rest: resting",
     [](SpokenTest& t) {
         t.core->rt.specialMode = kSpecialResting;
         t.show(0, "01:59", kStateRunning);
     },
     0, "Resting 01:59 remaining, counting down"},
};

TEST_F(SpokenTest, EachViewReadsAsItIsShown) {
    for (const Case& c : kCases) {
        // Without a fresh core, a special mode, a player name or a second view set by one row
        // would change the sentences of the rows after it.
        freshCore();
        c.setUp(*this);
        EXPECT_EQ(viewSpokenName(*core, c.view), c.expected) << c.what;
    }
}

TEST_F(SpokenTest, TheDisplayReadsEveryShownViewInOrder) {
    show(0, "05:00", kStateStopped);
    EXPECT_EQ(shownViewCount(*core), 1u);
    EXPECT_EQ(displaySpokenName(*core), "View 1: 05:00 remaining, stopped");
    // Showing three views changes the first view's sentence as well: it gains "selected", though
    // its own record was not touched. The sentences are joined by "; " in view order.
    core->settings.lastViewIndex = 2;
    show(1, "00:03", kStateRunning, false);
    show(2, "2:00:00", kStateRunning);
    EXPECT_EQ(shownViewCount(*core), 3u);
    EXPECT_EQ(displaySpokenName(*core),
              "View 1: 05:00 remaining, stopped, selected; View 2: 00:03 elapsed, counting up; "
              "View 3: 2:00:00 remaining, counting down");
    EXPECT_EQ(viewSpokenTime(*core, 2), "2:00:00");
}

TEST_F(SpokenTest, StartsStopsResetsModesAndAlarmsAreAnnouncedButNotTheSeconds) {
    show(0, "05:00", kStateStopped);
    // The first call takes in the state of the display as the starting point, and whatever it
    // announces is thrown away. The second call then has nothing to compare as different and must
    // stay silent.
    announceDisplayChanges(*core);
    window.announcements.clear();
    announceDisplayChanges(*core);
    EXPECT_TRUE(window.announcements.empty()) << "nothing changed";

    // A step changes the core as the steps before it left it, so their order matters. The value in
    // views is 1 for a change of view 0, 2 when view 1 appears, and 0 when the selection, the mode
    // or the player to move changes.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool announced;
        uint32_t views;
    };
    const Step steps[] = {
        {"a start", [&] { show(0, "05:00", kStateRunning); }, true, 1},
        {"the seconds of a running count", [&] { show(0, "04:58", kStateRunning); }, false, 0},
        {"its warning seconds", [&] { show(0, "00:04", kStateWarning); }, false, 0},
        {"its end", [&] { show(0, "0", kStateEnded); }, true, 1},
        {"the repeat step of the alarm", [&] { show(0, "0", kStateEnded + 1); }, false, 0},
        {"the answer stops it", [&] { show(0, "0", kStateStopped); }, true, 1},
        {"a count restarted at its end rings", [&] { show(0, "05:00", kStateRestarted); }, true, 1},
        {"its alarm steps", [&] { show(0, "04:58", kStateRestarted + 1); }, false, 0},
        {"its alarm is over", [&] { show(0, "04:57", kStateRunning); }, true, 1},
        {"it is stopped", [&] { show(0, "0", kStateStopped); }, true, 1},
        {"a reset of the stopped view", [&] { show(0, "05:00", kStateStopped); }, true, 1},
        {"a reverse", [&] { show(0, "05:00", kStateStopped, false); }, true, 1},
        {"a second view shown", [&] { core->settings.lastViewIndex = 1; }, true, 2},
        {"another view selected", [&] { core->rt.selectedView = 1; }, true, 0},
        {"chess begins", [&] { core->rt.specialMode = kSpecialChess; }, true, 0},
        {"the move passes", [&] { core->rt.chessToMove = 1; }, true, 0},
    };
    for (const Step& s : steps) {
        window.announcements.clear();
        s.change();
        announceDisplayChanges(*core);
        // Fatal on purpose: the next line reads announcements[0], and later steps build on this
        // one.
        ASSERT_EQ(window.announcements.size(), s.announced ? 1u : 0u) << s.what;
        if (s.announced) {
            EXPECT_EQ(window.announcements[0], s.views) << s.what;
        }
    }
}

// The real count: a Reset while it runs is announced once, whichever way it counts, and the seconds
// before and after it are not.
TEST_F(SpokenTest, AResetOfARunningCountIsAnnouncedButNotItsSeconds) {
    for (const bool down : {true, false}) {
        SCOPED_TRACE(down ? "counting down" : "counting up");
        freshCore();
        host.now = 70000;
        // Ten minutes is longer than the 660 half-second passes below, which make 330 s. The
        // count-down therefore cannot reach its end and announce that instead.
        window.setBoxes(0, 0, 10, 0);
        // The direction is set before resetView, so that the reset prepares the view for the
        // direction being tested.
        RecordInHand::put(core->view(0).countDown, down ? 1 : 0);
        resetView(*core, 0);
        start(0);
        timingPass(*core);  // the start
        window.announcements.clear();
        for (int p = 0; p < 660; ++p) timingPass(*core);  // five and a half minutes
        EXPECT_TRUE(window.announcements.empty()) << "only the seconds went by";
        const std::string before = viewSpokenTime(*core, 0);

        resetView(*core, 0);
        timingPass(*core);
        // Proves that the reset took effect before its announcement is counted. The count-down
        // jumps back up to its set time, the count-up back to its beginning.
        EXPECT_NE(viewSpokenTime(*core, 0), before) << "the count jumped back";
        ASSERT_EQ(window.announcements.size(), 1u) << "the reset";
        EXPECT_EQ(window.announcements[0], 1u);
        EXPECT_TRUE(isRunning(core->viewState(0)));
        for (int p = 0; p < 10; ++p) timingPass(*core);
        EXPECT_EQ(window.announcements.size(), 1u) << "and then only the seconds again";
    }
}

}  // namespace
}  // namespace bix
