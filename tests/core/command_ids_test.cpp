// The numbered commands as they reach the main window: what each number does, which menu entry sends
// it, and that a number the window does not know changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/count_engine.h"
#include "core/text.h"
#include "mainwindow/commands.h"
#include "mainwindow/menus.h"
#include "tests/core/core_fixture.h"
#include "tests/core/main_thread_queue.h"

namespace bix {
namespace {

using Calls = std::vector<std::string>;

// Tests set the core's state directly, send() a number, then look at the core, at the recorded
// window calls or at host.opened. A number the window does not handle ends up in
// mainThread->unknown instead.
struct CommandIds : test::CoreTest {
    // Built from *core and window, so it has to be rebuilt whenever the core is set up afresh;
    // fresh() does both.
    std::unique_ptr<test::MainThreadQueue> mainThread;

    // Takes the place of CoreTest::SetUp() without calling it, since fresh() runs freshCore()
    // itself. The table tests call fresh() again for each row or mode.
    void SetUp() override { fresh(); }
    // A newly started program at the normal level, its boxes showing five minutes.
    void fresh() {
        // The order matters: the queue was built on the old core, so it goes before freshCore()
        // runs, and the new one is made from the core that call leaves behind.
        mainThread.reset();
        freshCore();
        mainThread = std::make_unique<test::MainThreadQueue>(*core, window);
        core->settings.featureLevel = 6;
        // Ends in a backslash because the Help row expects the file name to follow the folder
        // directly: "C:\\Bix\\" gives "C:\\Bix\\ReadMe.htm".
        copyText(core->rt.programFolder, "C:\\Bix\\");
        // The boxes are days, hours, minutes, seconds, so the third value is the five minutes.
        window.setBoxes(0, 0, 5, 0);
    }
    // The number posted to the main window, and everything it posts in turn handled.
    void send(uint32_t number) {
        // Posting alone is not enough for a check to look at: the effects, and an entry in
        // mainThread->unknown, are there once runAll() has worked through the queue.
        window.postCommand(number);
        mainThread->runAll();
    }
    // Checks compare the whole list, so an extra, absent or reordered window call fails them as
    // well as a wrong one.
    Calls calls() { return mainThread->window.take(); }
    bool running(uint32_t v) { return isRunning(core->viewState(v)); }
    // The Sound and Text lists at their largest: 99 sounds and 199 texts the menus can offer.
    void fillLists() {
        RuntimeState& rt = core->rt;
        // assign() replaces whatever the list held, so filling it again does not make it grow.
        rt.soundList.assign(99, SoundListEntry{});
        for (uint32_t n = 0; n < 99; ++n) {
            // Labels count from one while the list counts from zero: element 0 is "Sound 1", which
            // command 2301 picks, and element 98 is "Sound 99", picked by 2399.
            copyText(rt.soundList[n].name, ("Sound " + std::to_string(n + 1)).c_str());
            copyText(rt.soundList[n].path, ("C:\\Sounds\\s" + std::to_string(n + 1) + ".mp3").c_str());
        }
        // The count is a field of its own beside the vector, so it has to be set to match; the
        // text list below works the same way.
        rt.soundCount = 99;
        rt.textList.assign(199, ListText{});
        for (uint32_t n = 0; n < 199; ++n) copyText(rt.textList[n].text, ("Text " + std::to_string(n + 1)).c_str());
        rt.textCount = 199;
    }
    // The context menu's entry at "Submenu>Entry" (or a top-level "Entry"), or null.
    const MenuEntry* menuEntry(const std::string& path) {
        // Kept in the fixture rather than in a local, because the returned pointer points into it.
        // The menu is built from the core as it stands now, so arrange the state first.
        menu = contextMenu(*core);
        const std::vector<MenuEntry>* level = &menu;
        const MenuEntry* found = nullptr;
        std::istringstream parts(path);
        // One pass for each part of the path, going one level down each time: "Mode>Series" finds
        // "Mode" at the top, then "Series" among its entries. An empty path makes no pass and
        // gives null.
        for (std::string part; std::getline(parts, part, '>');) {
            if (level == nullptr) return nullptr;
            // Cleared for each part, so a part that is not found gives null and not the parent
            // found one level up.
            found = nullptr;
            for (const MenuEntry& e : *level) {
                // The search runs on to the end of the level, so of two entries with the same text
                // the later one is returned.
                if (e.text == part) found = &e;
            }
            if (found == nullptr) return nullptr;
            level = &found->entries;
        }
        return found;
    }
    // Owns the entries that menuEntry() points into. The next call replaces them, so a pointer
    // from an earlier call must not be used after it.
    std::vector<MenuEntry> menu;
};

// One row of the table. The steps are plain function pointers, so the lambdas given for them
// cannot capture; everything they need comes through the fixture argument.
struct CommandCase {
    // Not unique in the table: 2018 and 2019 have two rows each, one for entering the mode and one
    // for leaving it.
    uint32_t number;
    const char* menu;  // the context-menu entry that sends it; null for those the program posts itself
    // Runs on a fresh fixture before the menu is built, because the state decides what is offered:
    // "Exit Chess mode" is looked up with specialMode already set to chess.
    void (*arrange)(CommandIds&);
    void (*check)(CommandIds&);
};

void nothing(CommandIds&) {}
// The setting is the index of the last view, not a count: 1 means two views, as Double sets it,
// and Quad sets 3.
void severalViews(CommandIds& f) { f.core->settings.lastViewIndex = 1; }

// List commands are a base plus the label's number: 2100 + n for texts and 2300 + n for sounds.
// The rows take both ends of each range, 2101 and 2299, 2301 and 2399. To add a command, add a row
// that arranges a state in which its effect can be seen.
const CommandCase kCases[] = {
    {1000, "Start", severalViews,
     [](CommandIds& f) {
         // With two views shown, Start acts on the first alone. The number is then sent again from
         // inside the check to show that it toggles.
         EXPECT_TRUE(f.running(0));
         EXPECT_FALSE(f.running(1));
         f.send(1000);
         EXPECT_FALSE(f.running(0)) << "a second press stops it";
     }},
    {1004, "Reset",
     [](CommandIds& f) {
         severalViews(f);
         // Two minutes instead of the five from fresh(), so the result can only match if Reset
         // reads the boxes anew.
         f.window.setBoxes(0, 0, 2, 0);
     },
     [](CommandIds& f) {
         // 2 minutes is 2 * 60 * 1000 = 120000 ms, and the text leaves out the hours when there
         // are none.
         EXPECT_EQ(f.core->view(0).setTimeMs, 120000u);
         EXPECT_STREQ(f.core->view(0).timeText, "02:00");
     }},
    {1006, "Options", nothing, [](CommandIds& f) { EXPECT_EQ(f.calls(), Calls{"options"}); }},
    {1007, "Help", nothing,
     [](CommandIds& f) {
         // Help goes through the host and not the window, so the list of window calls stays empty.
         EXPECT_TRUE(f.calls().empty());
         EXPECT_EQ(f.host.opened, Calls{"C:\\Bix\\ReadMe.htm"});
     }},
    {1008, "About", nothing, [](CommandIds& f) { EXPECT_EQ(f.calls(), Calls{"about"}); }},
    {1009, "Reverse", severalViews, [](CommandIds& f) { EXPECT_EQ(f.core->view(0).countDown, 0u); }},
    {1020, nullptr, severalViews,
     [](CommandIds& f) {
         // Unlike 1000, this number moves the selection to the second view and starts that one,
         // leaving the first stopped.
         EXPECT_EQ(f.core->rt.selectedView, 1u);
         EXPECT_TRUE(f.running(1));
         EXPECT_FALSE(f.running(0));
     }},
    {1021, nullptr,
     [](CommandIds& f) {
         severalViews(f);
         // Starts from the second view, so that finding view 0 selected afterwards shows the
         // command moved the selection.
         f.core->rt.selectedView = 1;
     },
     [](CommandIds& f) {
         EXPECT_EQ(f.core->rt.selectedView, 0u);
         EXPECT_TRUE(f.running(0));
         EXPECT_FALSE(f.running(1));
     }},
    {1022, nullptr, severalViews,
     [](CommandIds& f) {
         // Selects the second view and reverses it alone: its countDown goes to 0 while the first
         // keeps 1. Compare 1009, which reverses the first.
         EXPECT_EQ(f.core->rt.selectedView, 1u);
         EXPECT_EQ(f.core->view(1).countDown, 0u);
         EXPECT_EQ(f.core->view(0).countDown, 1u);
     }},
    {2003, "Mode>Series",
     [](CommandIds& f) {
         severalViews(f);
         // The other mode is on and a view is running beforehand, so both side effects show:
         // Series clears MutEx and stops the count.
         f.core->settings.mutEx = 1;
         startStop(*f.core, 0);
     },
     [](CommandIds& f) {
         EXPECT_EQ(f.core->settings.series, 1u);
         EXPECT_EQ(f.core->settings.mutEx, 0u);
         EXPECT_FALSE(f.running(0)) << "every view stops";
     }},
    {2004, "Mode>MutEx",
     [](CommandIds& f) {
         severalViews(f);
         // The mirror of the Series row: the two modes exclude each other, so turning on MutEx has
         // to clear Series.
         f.core->settings.series = 1;
         startStop(*f.core, 0);
     },
     [](CommandIds& f) {
         EXPECT_EQ(f.core->settings.mutEx, 1u);
         EXPECT_EQ(f.core->settings.series, 0u);
         EXPECT_FALSE(f.running(0)) << "every view stops";
     }},
    {2005, "Hide Buttons", nothing, [](CommandIds& f) { EXPECT_EQ(f.core->settings.hideButtons, 1u); }},
    {2006, nullptr, nothing, [](CommandIds& f) { EXPECT_EQ(f.calls(), Calls{"play"}); }},
    {2007, "Window Size>Full Screen", nothing,
     [](CommandIds& f) {
         EXPECT_EQ(f.core->rt.fullScreen, 1u);
         // The order is part of the check: the window is restored before it is maximised, and put
         // on top last.
         EXPECT_EQ(f.calls(), (Calls{"restore", "maximise", "onTop 1"}));
     }},
    {2008, "On Top", nothing,
     [](CommandIds& f) {
         EXPECT_EQ(f.core->settings.onTop, 1u);
         EXPECT_EQ(f.calls(), Calls{"onTop 1"});
     }},
    {2009, "Mute", nothing, [](CommandIds& f) { EXPECT_EQ(f.core->settings.mute, 1u); }},
    {2010, "Terminate Sound", [](CommandIds& f) { f.core->rt.soundLength = 4000; },
     [](CommandIds& f) { EXPECT_EQ(f.calls(), Calls{"stop sound"}); }},
    {2011, "Transparent", [](CommandIds& f) { f.core->rt.transparencyCapable = 1; },
     [](CommandIds& f) {
         EXPECT_EQ(f.core->settings.transparent, 1u);
         // The alpha is taken from the settings rather than written out, so the row holds whatever
         // the default is.
         EXPECT_EQ(f.calls(), Calls{"translucent " + std::to_string(f.core->settings.transparencyAlpha)});
     }},
    {2012, "Exit", severalViews, [](CommandIds& f) { EXPECT_EQ(f.calls(), Calls{"destroy"}); }},
    {2013, "No Seconds", nothing, [](CommandIds& f) { EXPECT_EQ(f.core->settings.showSeconds, 0u); }},
    {2014, "Random", nothing,
     [](CommandIds& f) {
         EXPECT_EQ(f.core->rt.randomOn, 1u);
         EXPECT_EQ(f.calls(), Calls{"boxes off"});
     }},
    {2015, "Start All", severalViews,
     [](CommandIds& f) {
         EXPECT_TRUE(f.running(0));
         EXPECT_TRUE(f.running(1));
     }},
    {2016, "Stop All",
     [](CommandIds& f) {
         severalViews(f);
         // Both views are set running first; without this the check would pass even if the command
         // did nothing.
         startAll(*f.core);
     },
     [](CommandIds& f) {
         EXPECT_FALSE(f.running(0));
         EXPECT_FALSE(f.running(1));
     }},
    // The system menu's "Small" comes through the system command, which the window turns into 2017.
    {2017, nullptr, nothing, [](CommandIds& f) { EXPECT_EQ(f.calls(), Calls{"size 155x120"}); }},
    {2018, "Mode>Chess", nothing, [](CommandIds& f) { EXPECT_EQ(f.calls(), Calls{"chess"}); }},
    {2018, "Exit Chess mode", [](CommandIds& f) { f.core->rt.specialMode = kSpecialChess; },
     [](CommandIds& f) {
         // The same number toggles the mode. With chess on, it returns to kSpecialNone and asks
         // nothing of the window, where the row above gets "chess".
         EXPECT_EQ(f.core->rt.specialMode, kSpecialNone);
         EXPECT_TRUE(f.calls().empty());
     }},
    {2019, "Mode>Work-Rest", nothing, [](CommandIds& f) { EXPECT_EQ(f.calls(), Calls{"work-rest"}); }},
    {2019, "Exit Work-Rest mode", [](CommandIds& f) { f.core->rt.specialMode = kSpecialWorking; },
     [](CommandIds& f) {
         EXPECT_EQ(f.core->rt.specialMode, kSpecialNone);
         EXPECT_TRUE(f.calls().empty());
     }},
    {2020, "Day View>No Days", [](CommandIds& f) { f.core->settings.daysMode = kDaysAlways; },
     [](CommandIds& f) { EXPECT_EQ(f.core->settings.daysMode, kNoDays); }},
    {2021, "Day View>If Big", nothing, [](CommandIds& f) { EXPECT_EQ(f.core->settings.daysMode, kDaysIfBig); }},
    {2022, "Day View>Always", nothing, [](CommandIds& f) { EXPECT_EQ(f.core->settings.daysMode, kDaysAlways); }},
    {2030, "Mode>Single", [](CommandIds& f) { f.core->settings.lastViewIndex = 2; },
     [](CommandIds& f) { EXPECT_EQ(f.core->settings.lastViewIndex, 0u); }},
    {2031, "Mode>Double", nothing, [](CommandIds& f) { EXPECT_EQ(f.core->settings.lastViewIndex, 1u); }},
    {2032, "Mode>Triple", nothing, [](CommandIds& f) { EXPECT_EQ(f.core->settings.lastViewIndex, 2u); }},
    {2033, "Mode>Quad", nothing, [](CommandIds& f) { EXPECT_EQ(f.core->settings.lastViewIndex, 3u); }},
    {2040, "Window Size>Small", nothing, [](CommandIds& f) { EXPECT_EQ(f.calls(), Calls{"size 155x120"}); }},
    {2041, "Window Size>Medium", nothing, [](CommandIds& f) { EXPECT_EQ(f.calls(), Calls{"size 480x320"}); }},
    {2042, "Window Size>Large", nothing, [](CommandIds& f) { EXPECT_EQ(f.calls(), Calls{"size 800x600"}); }},
    {2101, "Text>Text 1", [](CommandIds& f) { f.fillLists(); },
     [](CommandIds& f) { EXPECT_STREQ(f.core->view(0).alarmText, "Text 1"); }},
    {2299, "Text>Text 199", [](CommandIds& f) { f.fillLists(); },
     [](CommandIds& f) { EXPECT_STREQ(f.core->view(0).alarmText, "Text 199"); }},
    {2301, "Sound>Sound 1", [](CommandIds& f) { f.fillLists(); },
     [](CommandIds& f) {
         // Picking a sound changes two fields: the file, and the action that makes the alarm play
         // a file.
         EXPECT_STREQ(f.core->view(0).alarmFile, "C:\\Sounds\\s1.mp3");
         EXPECT_EQ(f.core->view(0).alarmAction, kActionAudioFile);
     }},
    {2399, "Sound>Sound 99", [](CommandIds& f) { f.fillLists(); },
     [](CommandIds& f) { EXPECT_STREQ(f.core->view(0).alarmFile, "C:\\Sounds\\s99.mp3"); }},
};

TEST_F(CommandIds, EachNumberDoesItsJobAndIsWhatItsMenuEntrySends) {
    for (const CommandCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.number) + " " + (c.menu != nullptr ? c.menu : "(posted by the program)"));
        // Each row gets its own core and queue, so the order of the rows does not matter.
        fresh();
        c.arrange(*this);
        if (c.menu != nullptr) {
            const MenuEntry* entry = menuEntry(c.menu);
            // An ASSERT because the next line reads through the pointer. It leaves the whole test,
            // so the rows after a failing one are not run.
            ASSERT_NE(entry, nullptr) << "the menu offers the entry";
            EXPECT_EQ(entry->command, c.number) << "choosing the entry sends the number";
        }
        send(c.number);
        EXPECT_TRUE(mainThread->unknown.empty());
        c.check(*this);
    }
}

TEST_F(CommandIds, EveryEntryOfAFullMenuSendsANumberTheWindowKnows) {
    // Every entry shown at once, in each family of modes; each chosen in turn.
    for (uint32_t mode : {kSpecialNone, kSpecialChess, kSpecialWorking}) {
        SCOPED_TRACE(mode);
        fresh();
        fillLists();
        // These fields are set to bring up entries that depend on the state, such as those for
        // several views, transparency and a playing sound.
        core->settings.lastViewIndex = 1;
        core->rt.transparencyCapable = 1;
        core->rt.soundLength = 4000;
        core->rt.specialMode = mode;
        // A copy taken once for the mode. Commands sent below may change the mode or the lists,
        // but the walk goes on over these entries, and the pointers in pending stay valid as long
        // as this vector is not touched.
        const std::vector<MenuEntry> shown = contextMenu(*core);
        std::vector<const MenuEntry*> pending;
        for (const MenuEntry& e : shown) pending.push_back(&e);
        size_t chosen = 0;
        while (!pending.empty()) {
            const MenuEntry* e = pending.back();
            pending.pop_back();
            // Pushed before the kind is tested, so an entry that is itself skipped still has its
            // children visited.
            for (const MenuEntry& sub : e->entries) pending.push_back(&sub);
            if (e->kind != MenuEntry::Kind::Command) continue;
            ++chosen;
            // The core is not renewed between entries, so the commands run one after another on
            // whatever state the earlier ones left.
            send(e->command);
            EXPECT_TRUE(mainThread->unknown.empty()) << e->text;
            mainThread->unknown.clear();
        }
        // Keeps the loop from passing on a nearly empty menu. In the normal mode the lists alone
        // give 99 + 199 = 298 commands, and the fixed entries bring it past 300.
        EXPECT_GT(chosen, mode == kSpecialNone ? 300u : 8u);
    }
}

TEST_F(CommandIds, ANumberTheWindowDoesNotKnowChangesNothing) {
    fillLists();
    core->settings.lastViewIndex = 1;
    // Leaves a view running, so that a number which wrongly stopped it would be noticed at the
    // end.
    startStop(*core, 0);
    const auto settingsBefore = std::make_unique<SettingsBlock>(core->settings);
    const uint32_t selected = core->rt.selectedView;
    // Several sit right beside known numbers: 2029 and 2034 around Single to Quad, 2100 just
    // before Text 1, 2300 between Text 199 and Sound 1, 2400 just after Sound 99. Others are gaps,
    // such as 1001 to 1003 between Start and Reset.
    for (uint32_t number : {0u, 1u, 1001u, 1002u, 1003u, 1005u, 1010u, 2000u, 2029u, 2034u, 2100u, 2300u, 2400u,
                            9999u}) {
        send(number);
        ASSERT_EQ(mainThread->unknown.size(), 1u) << number << " is passed on";
        EXPECT_EQ(mainThread->unknown[0], number);
        mainThread->unknown.clear();
    }
    // Compares the settings as raw bytes, so no field has to be named. The run-time fields are not
    // part of this block and are checked one by one below.
    EXPECT_EQ(std::memcmp(settingsBefore.get(), &core->settings, sizeof(SettingsBlock)), 0);
    EXPECT_EQ(core->rt.selectedView, selected);
    EXPECT_EQ(core->rt.randomOn, 0u);
    EXPECT_EQ(core->rt.fullScreen, 0u);
    EXPECT_TRUE(running(0));
    EXPECT_TRUE(calls().empty());
}

// A button of the strip and the system menu's Small send their own id as the command: the number is the
// command's, and the table names it once.
TEST(CommandTable, TheButtonsAndSmallSendTheirCommandsNumber) {
    struct Sender {
        int id;
        uint32_t number;
        const char* command;
    };
    const Sender senders[] = {
        {IDC_START_STOP, 1000, "StartStop"}, {IDC_RESET, 1004, "Reset"},  {IDC_OPTIONS, 1006, "Options"},
        {IDC_ABOUT, 1008, "About"},          {IDC_DIRECTION, 1009, "Reverse"}, {SYS_SMALL, 2017, "SystemSmall"},
    };
    for (const Sender& s : senders) {
        SCOPED_TRACE(s.command);
        // The ids are signed and the commands unsigned, hence the cast.
        EXPECT_EQ(static_cast<uint32_t>(s.id), s.number);
        const CommandEntry* entry = findCommand(s.number);
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->name, s.command);
    }
    // Held as std::string so that count() compares the text; comparing the table's char pointers
    // would only compare addresses. Each name is looked up among the earlier ones before it is
    // added.
    std::vector<std::string> names;
    for (const CommandEntry& e : commandTable()) {
        EXPECT_EQ(std::count(names.begin(), names.end(), e.name), 0) << e.name << " is named twice";
        names.emplace_back(e.name);
    }
}

}  // namespace
}  // namespace bix
