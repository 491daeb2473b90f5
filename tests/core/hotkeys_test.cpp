// Which command each hotkey action sends in each mode: a table of cases, the same choice as the menus
// offer in the same state, and the command carried out by the real command table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hotkeys/hotkeys.h"
#include "mainwindow/commands.h"
#include "mainwindow/hotkey_press.h"
#include "mainwindow/menus.h"
#include "mainwindow/tray.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

using A = HotkeyAction;
using E = HotkeyEffect;

struct Mode {
    const char* name;
    void (*set)(Core&);
};

void single(Core&) {}
void quad(Core& c) { c.settings.lastViewIndex = 3; }
void quadMutEx(Core& c) { quad(c), c.settings.mutEx = 1; }
void quadSeries(Core& c) { quad(c), c.settings.series = 1; }
void chess(Core& c) { c.settings.lastViewIndex = 1, c.rt.specialMode = kSpecialChess; }
void chessSwitching(Core& c) { c.settings.lastViewIndex = 1, c.rt.specialMode = kSpecialChessSwitching; }
void working(Core& c) { c.settings.lastViewIndex = 1, c.rt.specialMode = kSpecialWorking; }
void resting(Core& c) { c.settings.lastViewIndex = 1, c.rt.specialMode = kSpecialResting; }
void randomTimes(Core& c) { quad(c), c.rt.randomOn = 1; }
void ringing(Core& c) { quad(c), RecordInHand::put(c.settings.views[0].state, kStateEnded); }
void noticeOpen(Core& c) { quad(c), c.rt.promptOpen = 1; }
void optionsOpen(Core& c) { quad(c), c.rt.optionsOpen = 1; }
void aboutOpen(Core& c) { quad(c), c.rt.aboutOpen = 1; }
// The chess and Work-Rest dialogs hold a promptOpen mark, a notice over them another.
void modeDialogOpen(Core& c) { single(c), c.rt.promptOpen = 1; }
void noticeInGame(Core& c) { chess(c), c.rt.promptOpen = 2, RecordInHand::put(c.settings.views[0].state, kStateEnded); }

const Mode kModes[] = {
    {"one view", single},         {"four views", quad},      {"MutEx", quadMutEx},
    {"Series", quadSeries},       {"chess", chess},          {"chess switching", chessSwitching},
    {"Work-Rest working", working}, {"Work-Rest resting", resting}, {"random times", randomTimes},
    {"alarm ringing", ringing},   {"a notice open", noticeOpen}, {"options sheet open", optionsOpen},
    {"About open", aboutOpen},    {"a mode dialog open", modeDialogOpen}, {"a notice in a game", noticeInGame},
};

constexpr HotkeyDecision kNone{E::Nothing, 0};
constexpr HotkeyDecision kStartStop{E::Command, CMD_START_STOP};
constexpr HotkeyDecision kReset{E::Command, CMD_RESET};
constexpr HotkeyDecision kStartAll{E::Command, CMD_START_ALL};
constexpr HotkeyDecision kStopAll{E::Command, CMD_STOP_ALL};
constexpr HotkeyDecision kShow{E::ShowOrHide, 0};
constexpr HotkeyDecision kModal{E::ShowModal, 0};
constexpr HotkeyDecision kPopup{E::QuickSet, 0};

struct Expected {
    const char* mode;
    HotkeyDecision decisions[kHotkeyCount];  // in the order of HotkeyAction
};

// StartStop, Reset, StartAll, StopAll, ShowHide, QuickSet
const Expected kExpected[] = {
    {"one view", {kStartStop, kReset, kNone, kNone, kShow, kPopup}},
    {"four views", {kStartStop, kReset, kStartAll, kStopAll, kShow, kPopup}},
    {"MutEx", {kStartStop, kReset, kNone, kNone, kShow, kPopup}},
    {"Series", {kStartStop, kReset, kNone, kNone, kShow, kPopup}},
    {"chess", {kNone, kNone, kNone, kNone, kShow, kNone}},
    {"chess switching", {kNone, kNone, kNone, kNone, kShow, kNone}},
    {"Work-Rest working", {kNone, kNone, kNone, kNone, kShow, kNone}},
    {"Work-Rest resting", {kNone, kNone, kNone, kNone, kShow, kNone}},
    {"random times", {kStartStop, kReset, kStartAll, kStopAll, kShow, kNone}},
    {"alarm ringing", {kStartStop, kReset, kStartAll, kStopAll, kShow, kNone}},
    {"a notice open", {kNone, kNone, kNone, kNone, kModal, kNone}},
    {"options sheet open", {kNone, kNone, kNone, kNone, kModal, kNone}},
    {"About open", {kNone, kNone, kNone, kNone, kModal, kNone}},
    {"a mode dialog open", {kNone, kNone, kNone, kNone, kModal, kNone}},
    {"a notice in a game", {kNone, kNone, kNone, kNone, kModal, kNone}},
};
static_assert(sizeof kExpected / sizeof kExpected[0] == sizeof kModes / sizeof kModes[0]);

struct HotkeyRule : test::CoreTest {
    void enter(const Mode& mode) {
        freshCore();
        // The control section of the context menu shown, so that it offers what the mode allows.
        core->settings.trayIconMode = kTrayAlways;
        core->settings.featureLevel = 6;
        mode.set(*core);
    }

    // Every command the context menu offers now. The system menu's Start and Reset are there in every
    // mode; the mode's own menu is what decides (a game's clocks are not the boxes' to start or reset).
    std::vector<uint32_t> menuCommands() {
        std::vector<uint32_t> ids;
        for (const MenuEntry& e : contextMenu(*core)) ids.push_back(e.command);
        return ids;
    }
};

TEST_F(HotkeyRule, EachActionInEachMode) {
    for (size_t m = 0; m < std::size(kModes); ++m) {
        enter(kModes[m]);
        ASSERT_STREQ(kExpected[m].mode, kModes[m].name);
        for (uint32_t a = 0; a < kHotkeyCount; ++a) {
            SCOPED_TRACE(std::string(kModes[m].name) + ", " + hotkeyTable()[a].label);
            const HotkeyDecision d = decideHotkey(static_cast<A>(a), hotkeyContext(*core));
            EXPECT_EQ(d.effect, kExpected[m].decisions[a].effect);
            EXPECT_EQ(d.command, kExpected[m].decisions[a].command);
        }
    }
}

// A command a hotkey sends is one the context menu offers in that state, and a command the menu offers
// is sent by its hotkey (modal windows aside: the menu cannot be opened under one, and keys wait).
TEST_F(HotkeyRule, SendsWhatTheMenusOfferAndNothingElse) {
    for (const Mode& mode : kModes) {
        enter(mode);
        if (modalWindowOpen(core->rt)) continue;
        const std::vector<uint32_t> offered = menuCommands();
        for (A a : {A::StartStop, A::Reset, A::StartAll, A::StopAll}) {
            SCOPED_TRACE(std::string(mode.name) + ", " + hotkeyTable()[static_cast<uint32_t>(a)].label);
            const HotkeyDecision d = decideHotkey(a, hotkeyContext(*core));
            const uint32_t command = a == A::StartStop ? CMD_START_STOP
                                     : a == A::Reset   ? CMD_RESET
                                     : a == A::StartAll ? CMD_START_ALL
                                                        : CMD_STOP_ALL;
            const bool inMenu = std::find(offered.begin(), offered.end(), command) != offered.end();
            EXPECT_EQ(d.effect == E::Command, inMenu);
            if (d.effect == E::Command) {
                EXPECT_EQ(d.command, command);
            }
        }
    }
}

TEST_F(HotkeyRule, TheCommandDoesWhatTheMenuEntryDoes) {
    enter(kModes[1]);  // four views
    for (uint32_t v = 0; v < kViewCount; ++v) setTime(v, 60000);
    CommandContext context{*core, window};
    const HotkeyDecision all = decideHotkey(A::StartAll, hotkeyContext(*core));
    ASSERT_EQ(all.effect, E::Command);
    ASSERT_TRUE(dispatchCommand(context, all.command));
    for (uint32_t v = 0; v < kViewCount; ++v) EXPECT_TRUE(isRunning(core->viewState(v))) << "view " << v;
    const HotkeyDecision stop = decideHotkey(A::StopAll, hotkeyContext(*core));
    ASSERT_TRUE(dispatchCommand(context, stop.command));
    for (uint32_t v = 0; v < kViewCount; ++v) EXPECT_TRUE(isStopped(core->viewState(v))) << "view " << v;
    core->rt.selectedView = 2;
    ASSERT_TRUE(dispatchCommand(context, decideHotkey(A::StartStop, hotkeyContext(*core)).command));
    EXPECT_TRUE(isRunning(core->viewState(2))) << "the selected view";
    EXPECT_TRUE(isStopped(core->viewState(0)));
}

}  // namespace
}  // namespace bix
