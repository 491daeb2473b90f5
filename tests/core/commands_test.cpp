// The command table run against a recording window: every id, its guards and what it asks of the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core.h"
#include "core/count_engine.h"
#include "core/text.h"
#include "dialogs/quick_set.h"
#include "mainwindow/commands.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

// Sends command ids and clicks through the dispatcher into a Core and checks what comes out:
// changed settings and view records, the window's call log and counters, and the commands posted
// back to it. Posted commands are not dispatched here, so a test reads them with takePosts() and
// does not see their effect. The call log and the posts pile up until they are taken, and the
// counters keep rising, so a test drains the first two and compares the counters with a value read
// just before the command.
class Commands : public test::CoreTest {
protected:
    // Built with the fixture, before SetUp() runs, on the Core the base class has already made.
    // freshCore() would put another Core in its place, so the tests here change this one instead.
    CommandContext context{*core, window};

    void SetUp() override {
        // The base applies the defaults, so it has to come first: a feature level set before it
        // could be overwritten.
        CoreTest::SetUp();
        core->settings.featureLevel = 6;
        copyText(core->rt.programFolder, "C:\\Bix\\");
        window.setBoxes(0, 0, 5, 0);
    }
    bool run(uintptr_t wParam) { return dispatchCommand(context, wParam); }
    // Hands over the log and leaves it empty, so two checks in a row each see just the calls made
    // between them. An assertion that uses it also clears the ground for the next step.
    std::vector<std::string> calls() { return std::exchange(window.calls, {}); }
};

// The return value says whether the id was taken as a command. An edit box's id is refused, so its
// notification can go on to whoever handles it next.
TEST_F(Commands, OnlyTheLowWordNamesTheCommand) {
    EXPECT_TRUE(run((uintptr_t{0x0300} << 16) | CMD_TOGGLE_MUTE));  // a notification code in the high word
    EXPECT_EQ(core->settings.mute, 1u);
    EXPECT_FALSE(run((uintptr_t{1} << 16) | IDC_MINUTES)) << "edit notifications pass on";
}

TEST_F(Commands, StartStopActsOnTheSelectedViewAndRebuildsTheSystemMenu) {
    // View 1 is selected rather than view 0, so a handler that acted on the first view regardless
    // would fail both state checks.
    core->settings.lastViewIndex = 1;
    core->rt.selectedView = 1;
    const int builds = window.systemMenuBuilds.load();
    ASSERT_TRUE(run(CMD_START_STOP));
    EXPECT_EQ(core->viewState(1), kStateRunning);
    EXPECT_EQ(core->viewState(0), kStateStopped);
    EXPECT_GT(window.systemMenuBuilds.load(), builds);
    ASSERT_TRUE(run(CMD_START_STOP));
    EXPECT_EQ(core->viewState(1), kStateStopped);
}

TEST_F(Commands, ResetTakesTheBoxes) {
    window.setBoxes(0, 0, 2, 0);
    ASSERT_TRUE(run(CMD_RESET));
    EXPECT_EQ(core->view(0).setTimeMs, 120000u);
    EXPECT_STREQ(core->view(0).timeText, "02:00");
}

TEST_F(Commands, ReverseFlipsTheDirectionAndTheCaptions) {
    const int captions = window.captionUpdates.load();
    ASSERT_TRUE(run(CMD_REVERSE));
    EXPECT_EQ(core->view(0).countDown, 0u);
    EXPECT_GT(window.captionUpdates.load(), captions);
}

TEST_F(Commands, SecondAndFirstSelectThenPost) {
    struct Case {
        uint32_t id, view, posted;
    };
    // The command that follows carries the view, so a selection changed meanwhile does not move it.
    for (const Case& c : {Case{CMD_START_STOP_SECOND, 1, CMD_START_STOP_VIEW_FIRST + 1},
                          Case{CMD_START_STOP_FIRST, 0, CMD_START_STOP_VIEW_FIRST},
                          Case{CMD_REVERSE_SECOND, 1, CMD_REVERSE_VIEW_FIRST + 1}}) {
        // Starting from view 3 makes the new selection visible in every case, since each command
        // moves to view 0 or 1. Posts left by the case before are thrown away first.
        core->settings.lastViewIndex = 3;
        core->rt.selectedView = 3;
        window.takePosts();
        ASSERT_TRUE(run(c.id));
        EXPECT_EQ(core->rt.selectedView, c.view) << c.id;
        EXPECT_EQ(window.takePosts(), std::vector<uint32_t>{c.posted}) << c.id;
        // Handled after a game left with one view: the second view is not shown, nothing happens.
        if (c.view == 1) {
            // With the last view index at 0 just view 0 is shown. The command for the second view
            // is still accepted as handled, yet it neither selects nor posts anything.
            core->settings.lastViewIndex = 0;
            core->rt.selectedView = 0;
            ASSERT_TRUE(run(c.id));
            EXPECT_EQ(core->rt.selectedView, 0u) << c.id;
            EXPECT_TRUE(window.takePosts().empty()) << c.id;
        }
    }
}

TEST_F(Commands, DialogCommandsRespectTheirGuards) {
    ASSERT_TRUE(run(CMD_OPTIONS));
    EXPECT_EQ(calls(), std::vector<std::string>{"options"});
    core->rt.optionsOpen = 1;
    run(CMD_OPTIONS);
    EXPECT_TRUE(calls().empty()) << "already open";
    // The first guard is lifted before the second is set, so the special mode alone accounts for
    // the dialog staying shut.
    core->rt.optionsOpen = 0;
    core->rt.specialMode = kSpecialChess;
    run(CMD_OPTIONS);
    EXPECT_TRUE(calls().empty()) << "not in a special mode";
    core->rt.specialMode = 0;

    run(CMD_ABOUT);
    EXPECT_EQ(calls(), std::vector<std::string>{"about"});
    core->rt.aboutOpen = 1;
    run(CMD_ABOUT);
    EXPECT_TRUE(calls().empty());

    run(CMD_HELP);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(host.opened, std::vector<std::string>{"C:\\Bix\\ReadMe.htm"}) << "the help page, through the shell";
}

TEST_F(Commands, OptionsRefreshesTheWindowAfterTheSheetCloses) {
    const int refreshes = window.controlRefreshes.load();
    const int captions = window.captionUpdates.load();
    run(CMD_OPTIONS);
    EXPECT_GT(window.controlRefreshes.load(), refreshes);
    EXPECT_GT(window.captionUpdates.load(), captions);
}

TEST_F(Commands, SpecialModesOpenTheirDialogOrLeaveTheMode) {
    // Both exclusive settings are put on at once, a pair the toggles do not produce, to show that
    // entering chess mode clears each of them.
    core->settings.mutEx = 1;
    core->settings.series = 1;
    run(CMD_CHESS_MODE);
    EXPECT_EQ(calls(), std::vector<std::string>{"chess"});
    EXPECT_EQ(core->settings.mutEx, 0u);
    EXPECT_EQ(core->settings.series, 0u);

    run(CMD_WORK_REST_MODE);
    EXPECT_EQ(calls(), std::vector<std::string>{"work-rest"});

    core->rt.specialMode = kSpecialChess;
    // Writes the state straight into the record, past the engine, so no timer is really started.
    // Leaving the mode must not touch it.
    RecordInHand::put(core->view(1).state, kStateRunning);
    const int refreshes = window.controlRefreshes.load();
    run(CMD_CHESS_MODE);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(core->rt.specialMode, kSpecialNone);
    EXPECT_EQ(core->view(1).state, kStateRunning) << "views keep their states";
    EXPECT_GT(window.controlRefreshes.load(), refreshes);

    core->rt.specialMode = kSpecialWorking;
    run(CMD_WORK_REST_MODE);
    EXPECT_EQ(core->rt.specialMode, kSpecialNone);

    // The mode is back to none here, so without the open prompt both commands would open their
    // dialogs, as they did at the top of the test.
    core->rt.promptOpen = 1;
    run(CMD_CHESS_MODE);
    run(CMD_WORK_REST_MODE);
    EXPECT_TRUE(calls().empty()) << "dropped while a prompt is open";
}

// Turning one setting on clears the other, and turning on the series stops both running views.
// Switching a setting off again leaves the other one off too.
TEST_F(Commands, SeriesAndMutExExcludeEachOtherAndStopEveryView) {
    core->settings.lastViewIndex = 1;
    RecordInHand::put(core->view(0).state, kStateRunning);
    RecordInHand::put(core->view(1).state, kStateRunning);
    run(CMD_TOGGLE_SERIES);
    EXPECT_EQ(core->settings.series, 1u);
    EXPECT_EQ(core->view(0).state, kStateStopped);
    EXPECT_EQ(core->view(1).state, kStateStopped);
    run(CMD_TOGGLE_MUTEX);
    EXPECT_EQ(core->settings.mutEx, 1u);
    EXPECT_EQ(core->settings.series, 0u);
    run(CMD_TOGGLE_MUTEX);
    EXPECT_EQ(core->settings.mutEx, 0u);
    run(CMD_TOGGLE_SERIES);
    run(CMD_TOGGLE_SERIES);
    EXPECT_EQ(core->settings.series, 0u);
}

// The setting flips every time, but the controls are refreshed only if a view is active or view 0
// restarts as a presentation. The count therefore goes from +0 to +1 to +2 over the three toggles,
// the last two each having one of these reasons alone.
TEST_F(Commands, HideButtonsRefreshesOnlyWhenItMatters) {
    int refreshes = window.controlRefreshes.load();
    run(CMD_TOGGLE_HIDE_BUTTONS);
    EXPECT_EQ(core->settings.hideButtons, 1u);
    EXPECT_EQ(window.controlRefreshes.load(), refreshes) << "nothing active";
    core->rt.anyViewActive = 1;
    run(CMD_TOGGLE_HIDE_BUTTONS);
    EXPECT_EQ(core->settings.hideButtons, 0u);
    EXPECT_EQ(window.controlRefreshes.load(), refreshes + 1);
    core->rt.anyViewActive = 0;
    core->view(0).autoRestart = kRestartPresentation;
    run(CMD_TOGGLE_HIDE_BUTTONS);
    EXPECT_EQ(window.controlRefreshes.load(), refreshes + 2);
}

TEST_F(Commands, SimpleTogglesInvertTheirSetting) {
    struct Case {
        uint32_t id;
        // A pointer to member lets one loop read and check a different setting for each id.
        uint32_t SettingsBlock::*field;
    };
    for (const Case& c : {Case{CMD_TOGGLE_MUTE, &SettingsBlock::mute}, Case{CMD_TOGGLE_NO_SECONDS, &SettingsBlock::showSeconds}}) {
        // The second toggle has to bring back the exact starting value, so a default must be 0 or
        // 1: from 2 the two toggles would give 0 and then 1, and the last check would fail.
        const uint32_t before = core->settings.*c.field;
        run(c.id);
        EXPECT_EQ(core->settings.*c.field, before ? 0u : 1u) << c.id;
        run(c.id);
        EXPECT_EQ(core->settings.*c.field, before) << c.id;
    }
}

TEST_F(Commands, OnTopIsAppliedWithItsNewValue) {
    run(CMD_TOGGLE_ON_TOP);
    EXPECT_EQ(core->settings.onTop, 1u);
    run(CMD_TOGGLE_ON_TOP);
    EXPECT_EQ(core->settings.onTop, 0u);
    core->settings.onTop = 2;  // from a garbled file: not on top, so the toggle turns it on
    run(CMD_TOGGLE_ON_TOP);
    EXPECT_EQ(core->settings.onTop, 1u);
    // The log is not drained between the toggles, so this one comparison checks the values passed
    // and their order. The stray 2 reaches the window as a plain 1.
    EXPECT_EQ(calls(), (std::vector<std::string>{"onTop 1", "onTop 0", "onTop 1"}));
}

TEST_F(Commands, TransparentUsesTheAlphaAndClearsTheStyleWhenTurnedOff) {
    core->settings.transparencyAlpha = 65;
    run(CMD_TOGGLE_TRANSPARENT);
    EXPECT_EQ(core->settings.transparent, 1u);
    run(CMD_TOGGLE_TRANSPARENT);
    EXPECT_EQ(core->settings.transparent, 0u);
    EXPECT_EQ(calls(), (std::vector<std::string>{"translucent 65", "opaque"}));
}

TEST_F(Commands, FullScreenGoesOnTopAndBackToTheSetting) {
    core->settings.onTop = 0;
    run(CMD_TOGGLE_FULL_SCREEN);
    EXPECT_EQ(core->rt.fullScreen, 1u);
    // The order counts: the window is restored before it is maximised, and put on top last. On the
    // way back it gets the user's own setting, 0 here, not simply the opposite of what full screen
    // used.
    EXPECT_EQ(calls(), (std::vector<std::string>{"restore", "maximise", "onTop 1"}));
    run(CMD_TOGGLE_FULL_SCREEN);
    EXPECT_EQ(core->rt.fullScreen, 0u);
    EXPECT_EQ(calls(), (std::vector<std::string>{"restore", "onTop 0"}));
}

TEST_F(Commands, WindowSizes) {
    run(CMD_SIZE_SMALL);
    run(CMD_SIZE_MEDIUM);
    run(CMD_SIZE_LARGE);
    run(CMD_SYSTEM_SMALL);
    // The small size from the menu and the one from the system menu must give the same window.
    EXPECT_EQ(calls(), (std::vector<std::string>{"size 155x120", "size 480x320", "size 800x600", "size 155x120"}));
}

TEST_F(Commands, SoundAndExitGoToTheWindow) {
    run(CMD_PLAY_AUDIO_FILE);
    run(CMD_TERMINATE_SOUND);
    run(CMD_EXIT);
    EXPECT_EQ(calls(), (std::vector<std::string>{"play", "stop sound", "destroy"}));
}

TEST_F(Commands, RandomDisablesTheTimeBoxes) {
    run(CMD_TOGGLE_RANDOM);
    EXPECT_EQ(core->rt.randomOn, 1u);
    run(CMD_TOGGLE_RANDOM);
    EXPECT_EQ(core->rt.randomOn, 0u);
    EXPECT_EQ(calls(), (std::vector<std::string>{"boxes off", "boxes on"}));
}

TEST_F(Commands, StartAllAndStopAll) {
    core->settings.lastViewIndex = 2;
    RecordInHand::put(core->view(1).state, 3);  // ended: left as it is
    run(CMD_START_ALL);
    EXPECT_EQ(core->view(0).state, kStateRunning);
    EXPECT_EQ(core->view(1).state, 3u);
    EXPECT_EQ(core->view(2).state, kStateRunning);
    EXPECT_EQ(core->view(3).state, kStateStopped) << "not shown";
    run(CMD_STOP_ALL);
    // Covers all four views, not just the three shown. View 1, which the start skipped because it
    // had ended, is stopped as well.
    for (uint32_t v = 0; v < 4; ++v) EXPECT_EQ(core->view(v).state, kStateStopped) << v;
    EXPECT_EQ(core->rt.anyViewActive, 0u);
}

TEST_F(Commands, DayViewSetsTheModeAndRepaintsWhenIdle) {
    struct Case {
        uint32_t id, mode;
    };
    for (const Case& c : {Case{CMD_DAY_VIEW_NO_DAYS, kNoDays}, Case{CMD_DAY_VIEW_IF_BIG, kDaysIfBig},
                          Case{CMD_DAY_VIEW_ALWAYS, kDaysAlways}}) {
        const int before = window.windowInvalidations.load();
        run(c.id);
        EXPECT_EQ(core->settings.daysMode, c.mode);
        EXPECT_EQ(window.windowInvalidations.load(), before + 1);
    }
    // An active view must not hold the repaint back, so the same single invalidation is expected
    // as in the idle passes above.
    core->rt.anyViewActive = 1;
    const int before = window.windowInvalidations.load();
    run(CMD_DAY_VIEW_NO_DAYS);
    EXPECT_EQ(window.windowInvalidations.load(), before + 1) << "the texts are written again at once, running or not";
}

// The id is the single-view id plus the last index, so the four view ids must stay consecutive.
// View 2 runs throughout but counts as active only while shown: with last = 1 views 0 and 1 are on
// screen and the flag is 0, with last = 2 it becomes 1.
TEST_F(Commands, ViewsSelectTheLastViewAndRefresh) {
    RecordInHand::put(core->view(2).state, kStateRunning);
    for (uint32_t last = 0; last < 4; ++last) {
        const int erasing = window.erasingInvalidations.load();
        const int refreshes = window.controlRefreshes.load();
        run(CMD_VIEWS_SINGLE + last);
        EXPECT_EQ(core->settings.lastViewIndex, last);
        EXPECT_EQ(core->rt.selectedView, last);
        EXPECT_EQ(core->rt.anyViewActive, last >= 2 ? 1u : 0u) << last;
        EXPECT_EQ(window.erasingInvalidations.load(), erasing + 1);
        EXPECT_GT(window.controlRefreshes.load(), refreshes);
    }
    run(CMD_VIEWS_SINGLE);
    EXPECT_EQ(core->view(2).state, kStateRunning) << "a hidden view keeps its state";
}

TEST_F(Commands, QuickTextAndQuickSoundCopyTheirEntryIntoTheSelectedView) {
    ListText text{};
    copyText(text.text, "Tea is ready");
    core->rt.textList.push_back(text);
    // The count is kept beside the list and has to be raised with it by hand. With one entry, the
    // first id is valid and the next one is already beyond the list.
    core->rt.textCount = 1;
    SoundListEntry sound{};
    copyText(sound.name, "Bell");
    copyText(sound.path, "C:\\Sounds\\bell.mp3");
    core->rt.soundList.push_back(sound);
    core->rt.soundCount = 1;
    core->settings.lastViewIndex = 1;
    core->rt.selectedView = 1;

    ASSERT_TRUE(run(CMD_QUICK_TEXT_FIRST));
    EXPECT_STREQ(core->view(1).alarmText, "Tea is ready");
    // View 0 still has its default text, which shows that the entry went to the selected view
    // alone.
    EXPECT_STREQ(core->view(0).alarmText, "The Bix is Done");
    ASSERT_TRUE(run(CMD_QUICK_SOUND_FIRST));
    EXPECT_STREQ(core->view(1).alarmFile, "C:\\Sounds\\bell.mp3");
    EXPECT_EQ(core->view(1).alarmAction, kActionAudioFile);
    EXPECT_EQ(core->settings.currentAlarmAction, kActionAudioFile);

    // Entries beyond the lists are accepted and do nothing.
    ASSERT_TRUE(run(CMD_QUICK_TEXT_FIRST + 1));
    ASSERT_TRUE(run(CMD_QUICK_SOUND_LAST));
    EXPECT_STREQ(core->view(1).alarmText, "Tea is ready");
    EXPECT_STREQ(core->view(1).alarmFile, "C:\\Sounds\\bell.mp3");
}

TEST_F(Commands, AChosenTextIsKeptEvenWhileTheCommandLinesTextIsShown) {
    ListText text{};
    copyText(text.text, "Check the oven");
    core->rt.textList.push_back(text);
    core->rt.textCount = 1;
    copyText(core->rt.savedAlarmText, "The Bix is Done");
    copyText(core->view(0).alarmText, "Tea is ready");
    // With this flag set, the view shows a text that came from the command line while the saved
    // copy holds the one for the file. A deliberate choice must replace both; with the flag clear,
    // the saved copy is left alone.
    core->rt.alarmTextFromCommandLine = 1;
    run(CMD_QUICK_TEXT_FIRST);
    EXPECT_STREQ(core->view(0).alarmText, "Check the oven");
    EXPECT_STREQ(core->rt.savedAlarmText, "Check the oven") << "the file will keep the chosen text";

    core->rt.alarmTextFromCommandLine = 0;
    copyText(core->rt.savedAlarmText, "untouched");
    run(CMD_QUICK_TEXT_FIRST);
    EXPECT_STREQ(core->rt.savedAlarmText, "untouched");
}

TEST_F(Commands, AClickSelectsTheViewUnderIt) {
    core->settings.lastViewIndex = 3;
    const int captions = window.captionUpdates.load();
    // This point lies in the last of the four views. The second click at the same spot finds the
    // view already selected and must change nothing.
    selectViewAt(context, 300, 250);
    EXPECT_EQ(core->rt.selectedView, 3u);
    EXPECT_EQ(core->rt.repaintNeeded, 1u);
    EXPECT_EQ(window.displayInvalidations.load(), 1);
    EXPECT_GT(window.captionUpdates.load(), captions);
    selectViewAt(context, 300, 250);
    EXPECT_EQ(window.displayInvalidations.load(), 1) << "no change, no repaint";

    // The flag covers one click: selectViewAt() clears it even though it ignores the position, so
    // the next mouse click selects as usual.
    core->rt.keyboardClick = 1;
    selectViewAt(context, 10, 70);
    EXPECT_EQ(core->rt.selectedView, 3u) << "a keyboard click keeps the selection";
    EXPECT_EQ(core->rt.keyboardClick, 0u);

    core->rt.specialMode = kSpecialChess;
    selectViewAt(context, 10, 70);
    EXPECT_EQ(core->rt.selectedView, 3u) << "special modes keep the selection";
}

TEST_F(Commands, LeftClickAcknowledgesSwitchesOrOpensQuickSet) {
    RecordInHand::put(core->view(0).state, 2);
    // On an ended view the click posts the start/stop command rather than running it, and quick
    // set stays closed.
    leftClick(context, 10, 70);
    EXPECT_EQ(window.takePosts(), std::vector<uint32_t>{CMD_START_STOP});
    EXPECT_TRUE(calls().empty());

    RecordInHand::put(core->view(0).state, kStateStopped);
    core->settings.quickSetEnabled = 1;
    leftClick(context, 10, 70);
    EXPECT_EQ(calls(), std::vector<std::string>{"quick set"});

    core->rt.randomOn = 1;
    leftClick(context, 10, 70);
    EXPECT_TRUE(calls().empty()) << "Random on: nothing opens";
    core->rt.randomOn = 0;
    core->settings.quickSetEnabled = 0;
    leftClick(context, 10, 70);
    EXPECT_TRUE(calls().empty());

    // In chess mode a click passes the turn. View 0 was running, so its own start/stop command
    // comes first to stop it, then the command that selects and starts the second view.
    core->rt.specialMode = kSpecialChess;
    RecordInHand::put(core->view(0).state, kStateRunning);
    leftClick(context, 10, 70);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(core->rt.chessToMove, 1u) << "the turn switched";
    EXPECT_EQ(window.takePosts(), (std::vector<uint32_t>{CMD_START_STOP_VIEW_FIRST, CMD_START_STOP_SECOND}))
        << "the switch's stop and start, no acknowledgement";
}

TEST_F(Commands, TheQuickSetPopupsChoiceIsAppliedByTheClick) {
    core->settings.quickSetEnabled = 1;
    // The popup is faked: the window returns this button id as if it had been pressed. Buttons
    // count from the first id, so + 2 is the third.
    window.quickSetChoice = kQuickSetFirstButton + 2;  // the third preset
    leftClick(context, 10, 70);
    EXPECT_EQ(calls(), std::vector<std::string>{"quick set"});
    // The preset goes into the seconds box as a plain 90, not split into 1 minute 30. The reset is
    // posted first so that the view takes up the new boxes.
    EXPECT_EQ(window.boxes[3].load(), 90u) << "the 90 s preset in the boxes";
    const std::vector<uint32_t> posts = window.takePosts();
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.front(), CMD_RESET);
}

// Each command tells the window once that the buttons' captions changed, and once that the strip did:
// from the timing or an alarm thread every announcement is a trip to the main thread.
TEST_F(Commands, EachCommandAnnouncesItsChangeToTheWindowOnce) {
    struct Case {
        const char* what;
        uint32_t stateBefore;  // of view 0, the selected one
        uint32_t mutEx;
        uint32_t command;
    };
    const Case cases[] = {
        {"start", kStateStopped, 0, CMD_START_STOP},
        {"start with MutEx", kStateStopped, 1, CMD_START_STOP},
        {"stop", kStateRunning, 0, CMD_START_STOP},
        {"acknowledge", kStateEnded, 0, CMD_START_STOP},
        {"start all", kStateStopped, 0, CMD_START_ALL},
        {"stop all", kStateRunning, 0, CMD_STOP_ALL},
        {"two views", kStateStopped, 0, CMD_VIEWS_DOUBLE},
    };
    for (const Case& c : cases) {
        RecordInHand::put(core->view(0).state, c.stateBefore);
        core->settings.mutEx = c.mutEx;
        // The state was written directly into the record, so the active flag still describes the
        // case before. It is recomputed ahead of the two snapshots, which keeps this preparation
        // out of the counts.
        updateActive(*core);
        const int captions = window.captionUpdates.load();
        const int refreshes = window.controlRefreshes.load();
        run(c.command);
        // An exact difference of 1 catches a missing announcement as well as a doubled one, for
        // example when MutEx stops other views during a start.
        EXPECT_EQ(window.captionUpdates.load() - captions, 1) << c.what;
        EXPECT_EQ(window.controlRefreshes.load() - refreshes, 1) << c.what;
        // No view is exempt, so each case begins with all four stopped. The last index goes back
        // to 0 because the two-view command raises it.
        stopAllExcept(*core, kNoView);
        core->settings.lastViewIndex = 0;
    }
}

}  // namespace
}  // namespace bix
