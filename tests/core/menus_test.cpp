// The menu model against the menu table: what each mode offers, in which order, with which checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core.h"
#include "core/text.h"
#include "mainwindow/menus.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

using Kind = MenuEntry::Kind;

// Flattens a menu to its captions so that one comparison checks wording, order and the place of
// each separator, which shows as "-". A submenu gives only its own title; a test that wants the
// nested entries passes their list in separately.
std::vector<std::string> texts(const std::vector<MenuEntry>& menu) {
    std::vector<std::string> out;
    for (const MenuEntry& e : menu) out.push_back(e.kind == Kind::Separator ? "-" : e.text);
    return out;
}

// Returns the first entry with this caption at this level, or nullptr; submenus are not searched.
// The pointer points into the vector passed in. When that is a temporary, as in
// find(contextMenu(*core), ...), the pointer dies at the end of the full expression, so callers
// read or copy what they need in that same expression.
const MenuEntry* find(const std::vector<MenuEntry>& menu, const std::string& text) {
    for (const MenuEntry& e : menu) {
        if (e.text == text) return &e;
    }
    return nullptr;
}

class Menus : public test::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The tests expect the full menu only above level 5, so 6 is the lowest level that shows
        // it.
        core->settings.featureLevel = 6;
        // Without this the Transparent entry is not offered, and the lists expected below would be
        // one entry short.
        core->rt.transparencyCapable = 1;
    }
    // Gives the menu one text and two sounds. Tests that expect the Sound or Text submenu call
    // this first; the Simple mode test calls it to show that the two stay hidden even when there
    // is something to list.
    void addLists() {
        ListText t{};
        copyText(t.text, "Take the cake out of the oven");
        core->rt.textList.push_back(t);
        // The count is kept apart from the vector, so both have to be set and have to agree; the
        // same goes for soundCount and its two entries.
        core->rt.textCount = 1;
        SoundListEntry s{};
        copyText(s.name, "Bell");
        copyText(s.path, "C:\\Sounds\\bell.wav");
        core->rt.soundList.push_back(s);
        SoundListEntry g{};
        copyText(g.name, "Gong");
        copyText(g.path, "C:\\Sounds\\gong.mp3");
        core->rt.soundList.push_back(g);
        core->rt.soundCount = 2;
    }
};

// The comparison covers the whole list, so ending at Options proves that no separator, Start or
// Exit follows. This is the baseline of 14 entries that the test of the menu options counts from.
TEST_F(Menus, NormalModeOneViewOffersEverySettingAndNoControlSection) {
    addLists();
    const auto menu = contextMenu(*core);
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"Help", "About", "On Top", "Transparent", "Mute", "Hide Buttons",
                                                     "No Seconds", "Random", "Mode", "Day View", "Sound", "Text",
                                                     "Window Size", "Options"}));
    const uint32_t commands[] = {CMD_HELP, CMD_ABOUT, CMD_TOGGLE_ON_TOP, CMD_TOGGLE_TRANSPARENT, CMD_TOGGLE_MUTE,
                                 CMD_TOGGLE_HIDE_BUTTONS, CMD_TOGGLE_NO_SECONDS, CMD_TOGGLE_RANDOM};
    // The first eight entries are plain commands, so one index serves both lists. Mode, the ninth,
    // is a submenu and is checked by its kind instead.
    for (size_t i = 0; i < std::size(commands); ++i) EXPECT_EQ(menu[i].command, commands[i]) << i;
    EXPECT_EQ(menu.back().command, static_cast<uint32_t>(CMD_OPTIONS));
    EXPECT_EQ(find(menu, "Mode")->kind, Kind::Submenu);
}

TEST_F(Menus, ChecksFollowTheSettings) {
    // Builds the menu anew on each call, so every check sees the settings as they are at that
    // moment. The result of find is not tested for null, so the caption asked for must be on
    // offer.
    auto checked = [&](const char* text) { return find(contextMenu(*core), text)->checked; };
    EXPECT_FALSE(checked("On Top"));
    core->settings.onTop = 1;
    EXPECT_TRUE(checked("On Top"));
    // Any value but 1 leaves the entry unchecked, so the model must compare with 1 and not merely
    // test for nonzero.
    core->settings.onTop = 2;
    EXPECT_FALSE(checked("On Top")) << "on top means exactly 1";
    core->settings.transparent = 1;
    EXPECT_TRUE(checked("Transparent"));
    core->settings.mute = 1;
    EXPECT_TRUE(checked("Mute"));
    core->settings.hideButtons = 1;
    EXPECT_TRUE(checked("Hide Buttons"));
    EXPECT_FALSE(checked("No Seconds"));
    core->settings.showSeconds = 0;
    EXPECT_TRUE(checked("No Seconds")) << "the inverse of showSeconds";
    // Random is taken from the run state (rt), unlike the checks above, which come from the
    // settings.
    core->rt.randomOn = 1;
    EXPECT_TRUE(checked("Random"));
}

TEST_F(Menus, ModeSubmenuChecksTheViewsAndOffersMutExAndSeriesWithSeveralViews) {
    // The lambda's plain return type makes this a copy of the entries, which therefore outlive the
    // temporary menu they come from.
    auto mode = [&] { return find(contextMenu(*core), "Mode")->entries; };
    EXPECT_EQ(texts(mode()), (std::vector<std::string>{"Single", "Double", "Triple", "Quad", "Chess", "Work-Rest"}));
    EXPECT_TRUE(mode()[0].checked);
    // lastViewIndex is the highest index in use, not the number of views: 2 means three views,
    // which checks Triple.
    core->settings.lastViewIndex = 2;
    core->settings.series = 1;
    const auto m = mode();
    EXPECT_EQ(texts(m), (std::vector<std::string>{"Single", "Double", "Triple", "Quad", "MutEx", "Series", "Chess",
                                                  "Work-Rest"}));
    const uint32_t ids[] = {CMD_VIEWS_SINGLE, CMD_VIEWS_DOUBLE, CMD_VIEWS_TRIPLE, CMD_VIEWS_QUAD,
                            CMD_TOGGLE_MUTEX, CMD_TOGGLE_SERIES, CMD_CHESS_MODE, CMD_WORK_REST_MODE};
    // Two checks at once: index 2 is Triple, from lastViewIndex 2, and index 5 is Series. MutEx at
    // index 4 stays unchecked although it is offered.
    const bool checks[] = {false, false, true, false, false, true, false, false};
    for (size_t i = 0; i < m.size(); ++i) {
        EXPECT_EQ(m[i].command, ids[i]) << i;
        EXPECT_EQ(m[i].checked, checks[i]) << i;
    }
}

// Exactly one entry is checked for each value of daysMode, and the command ids must be consecutive
// in the same order: mode 2 checks Always, whose command is CMD_DAY_VIEW_NO_DAYS + 2.
TEST_F(Menus, DayViewChecksTheMode) {
    for (uint32_t mode = 0; mode < 3; ++mode) {
        core->settings.daysMode = mode;
        const auto days = find(contextMenu(*core), "Day View")->entries;
        ASSERT_EQ(texts(days), (std::vector<std::string>{"No Days", "If Big", "Always"}));
        for (uint32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(days[i].checked, i == mode);
            EXPECT_EQ(days[i].command, CMD_DAY_VIEW_NO_DAYS + i);
        }
    }
}

// A sound is listed by its name and not by its path, while a text is its own caption, uncut. The
// command carries the position in the list as an offset from the first id, so Gong, at index 1,
// gets CMD_QUICK_SOUND_FIRST + 1.
TEST_F(Menus, SoundShowsNamesAndTextShowsWholeTexts) {
    addLists();
    const auto menu = contextMenu(*core);
    const auto sounds = find(menu, "Sound")->entries;
    EXPECT_EQ(texts(sounds), (std::vector<std::string>{"Bell", "Gong"}));
    EXPECT_EQ(sounds[0].command, static_cast<uint32_t>(CMD_QUICK_SOUND_FIRST));
    EXPECT_EQ(sounds[1].command, static_cast<uint32_t>(CMD_QUICK_SOUND_FIRST + 1));
    const auto textEntries = find(menu, "Text")->entries;
    EXPECT_EQ(texts(textEntries), (std::vector<std::string>{"Take the cake out of the oven"}));
    EXPECT_EQ(textEntries[0].command, static_cast<uint32_t>(CMD_QUICK_TEXT_FIRST));
}

TEST_F(Menus, SimpleModeHidesTheSettings) {
    addLists();
    core->settings.featureLevel = 0;
    EXPECT_EQ(texts(contextMenu(*core)), (std::vector<std::string>{"Help", "About", "On Top", "Transparent", "Options"}));
    // Two independent additions are checked together: a nonzero soundLength brings Terminate
    // Sound, just before Options, and the tray icon setting brings the control section. With a
    // single view that section has no Start All or Stop All.
    core->rt.soundLength = 5000;
    core->settings.trayIconMode = kTrayAlways;
    EXPECT_EQ(texts(contextMenu(*core)), (std::vector<std::string>{"Help", "About", "On Top", "Transparent",
                                                                  "Terminate Sound", "Options", "-", "Start", "Reset",
                                                                  "Reverse", "-", "Exit"}));
    // The boundary from below: 5 still counts as simple, and 6 from SetUp does not.
    core->settings.featureLevel = 5;
    EXPECT_EQ(find(contextMenu(*core), "Mute"), nullptr) << "normal level is above 5";
}

// Each option must remove its own entry and no other. The table pairs a member pointer with the
// caption it governs, so a new option needs only a new row.
TEST_F(Menus, MenuOptionSettingsSwitchSingleEntriesOff) {
    addLists();
    struct Case {
        uint32_t SettingsBlock::*field;
        const char* text;
    };
    const Case cases[] = {
        {&SettingsBlock::menuShowOnTop, "On Top"},      {&SettingsBlock::menuShowTransparent, "Transparent"},
        {&SettingsBlock::menuShowMute, "Mute"},         {&SettingsBlock::menuShowHideButtons, "Hide Buttons"},
        {&SettingsBlock::menuShowSeconds, "No Seconds"}, {&SettingsBlock::menuShowRandom, "Random"},
        {&SettingsBlock::menuShowMode, "Mode"},         {&SettingsBlock::menuShowDay, "Day View"},
        {&SettingsBlock::menuShowSound, "Sound"},       {&SettingsBlock::menuShowText, "Text"},
        {&SettingsBlock::menuShowSize, "Window Size"},
    };
    for (const Case& c : cases) {
        // The entry has to be there first, or its absence afterwards would prove nothing.
        ASSERT_NE(find(contextMenu(*core), c.text), nullptr) << c.text;
        // Member access binds tighter than the member pointer operator, so this writes the
        // settings field that c.field points to.
        core->settings.*c.field = 0;
        EXPECT_EQ(find(contextMenu(*core), c.text), nullptr) << c.text;
        // 14 entries in the full menu less the one switched off gives 13.
        EXPECT_EQ(contextMenu(*core).size(), 13u) << c.text << ": only that entry goes";
        // Switched on again so that the next row also starts from the full 14.
        core->settings.*c.field = 1;
    }
    // The menu option for Transparent is on again here, so the missing capability alone must hide
    // the entry.
    core->rt.transparencyCapable = 0;
    EXPECT_EQ(find(contextMenu(*core), "Transparent"), nullptr) << "not offered where it cannot work";
}

TEST_F(Menus, ChessModeReplacesModeAndDropsOptions) {
    core->rt.specialMode = kSpecialChess;
    EXPECT_EQ(texts(contextMenu(*core)), (std::vector<std::string>{"Help", "About", "On Top", "Transparent", "Mute",
                                                                  "No Seconds", "Exit Chess mode", "Day View",
                                                                  "Window Size"}));
    // Leaving uses the same command id that the Chess entry of the Mode submenu carries, so that
    // command serves for both entering and leaving.
    EXPECT_EQ(find(contextMenu(*core), "Exit Chess mode")->command, static_cast<uint32_t>(CMD_CHESS_MODE));
    core->settings.lastViewIndex = 1;  // the control section applies: only its separator and Exit remain
    const auto menu = contextMenu(*core);
    ASSERT_GE(menu.size(), 2u);
    // The braces build a short vector from the last three entries. Start, Stop and Reset would
    // stand between the two, so their absence shows here.
    EXPECT_EQ(texts({menu.end() - 3, menu.end()}), (std::vector<std::string>{"Window Size", "-", "Exit"}));
    // The switching value must count as chess mode too, so that the way out is offered in that
    // state as well.
    core->rt.specialMode = kSpecialChessSwitching;
    EXPECT_NE(find(contextMenu(*core), "Exit Chess mode"), nullptr);
}

// All three work-rest values, the switching one included, must offer the exit and must not be
// taken for chess.
TEST_F(Menus, WorkRestModeOffersItsExit) {
    for (uint32_t mode : {kSpecialWorkRestSwitching, kSpecialWorking, kSpecialResting}) {
        core->rt.specialMode = mode;
        const auto menu = contextMenu(*core);
        ASSERT_NE(find(menu, "Exit Work-Rest mode"), nullptr) << mode;
        EXPECT_EQ(find(menu, "Exit Work-Rest mode")->command, static_cast<uint32_t>(CMD_WORK_REST_MODE));
        EXPECT_EQ(find(menu, "Exit Chess mode"), nullptr);
        EXPECT_EQ(find(menu, "Options"), nullptr);
    }
}

// The exit entries stand where Mode otherwise would, so hiding Mode must not bring one up when no
// special mode is on.
TEST_F(Menus, NoExitEntryWithoutASpecialModeEvenWithoutTheModeMenu) {
    core->settings.menuShowMode = 0;
    const auto menu = contextMenu(*core);
    EXPECT_EQ(find(menu, "Exit Chess mode"), nullptr);
    EXPECT_EQ(find(menu, "Exit Work-Rest mode"), nullptr);
}

TEST_F(Menus, ControlSectionAppearsForEachOfItsReasons) {
    EXPECT_FALSE(controlSectionShown(*core));
    EXPECT_EQ(find(contextMenu(*core), "Exit"), nullptr);
    for (int reason = 0; reason < 4; ++reason) {
        // Runs the fixture's set-up again so that each pass has just one reason in force;
        // otherwise a later pass could succeed on an earlier reason.
        SetUp();
        if (reason == 0) core->rt.windowState = kWindowInTray;
        if (reason == 1) core->settings.hideButtons = 1;
        if (reason == 2) core->settings.lastViewIndex = 1;
        if (reason == 3) core->settings.trayIconMode = kTrayAlways;
        EXPECT_TRUE(controlSectionShown(*core)) << reason;
        EXPECT_NE(find(contextMenu(*core), "Exit"), nullptr) << reason;
    }
    // Near misses: a minimised window is not one in the tray, and the "if minimised" icon setting
    // is not "always". Neither may bring up the control section, even together.
    core->rt.windowState = kWindowMinimised;
    core->settings.trayIconMode = kTrayIfMinimised;
    core->settings.lastViewIndex = 0;
    EXPECT_FALSE(controlSectionShown(*core));
}

TEST_F(Menus, ControlSectionWithSeveralViews) {
    core->settings.lastViewIndex = 1;
    // Start or Stop is worded for the selected view. Only view 1 is put in the running state, so
    // "Stop" shows that the model looked at the selection and not at view 0.
    core->rt.selectedView = 1;
    RecordInHand::put(core->view(1).state, kStateRunning);
    auto menu = contextMenu(*core);
    EXPECT_EQ(texts({menu.end() - 9, menu.end()}), (std::vector<std::string>{"Options", "-", "Start All", "Stop All",
                                                                             "Stop", "Reset", "Reverse", "-", "Exit"}));
    // Separators carry command 0, which keeps the ids in step with the nine captions above.
    const uint32_t ids[] = {CMD_OPTIONS, 0, CMD_START_ALL, CMD_STOP_ALL, CMD_START_STOP, CMD_RESET, CMD_REVERSE, 0, CMD_EXIT};
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ((menu.end() - 9 + static_cast<std::ptrdiff_t>(i))->command, ids[i]) << i;

    RecordInHand::put(core->view(1).state, 3);  // ended: "Start", as the button would say "Stop"
    EXPECT_NE(find(contextMenu(*core), "Start"), nullptr);
    // MutEx takes away the two commands for all views but leaves Reset and Reverse, which stay
    // useful for one view.
    core->settings.mutEx = 1;
    menu = contextMenu(*core);
    EXPECT_EQ(find(menu, "Start All"), nullptr);
    EXPECT_EQ(find(menu, "Stop All"), nullptr);
    EXPECT_NE(find(menu, "Reset"), nullptr);
    EXPECT_NE(find(menu, "Reverse"), nullptr);
    // Cleared first, so that Series alone must account for the missing Start All.
    core->settings.mutEx = 0;
    core->settings.series = 1;
    EXPECT_EQ(find(contextMenu(*core), "Start All"), nullptr);
}

// The full-screen flag narrows Window Size to the single entry that leads back, shown checked;
// clearing it brings back the three sizes, with Full Screen last and unchecked.
TEST_F(Menus, FullScreenOffersOnlyItsOwnEntryAndNoOnTop) {
    core->rt.fullScreen = 1;
    const auto menu = contextMenu(*core);
    EXPECT_EQ(find(menu, "On Top"), nullptr);
    const auto size = find(menu, "Window Size")->entries;
    ASSERT_EQ(texts(size), std::vector<std::string>{"Full Screen"});
    EXPECT_TRUE(size[0].checked);
    EXPECT_EQ(size[0].command, static_cast<uint32_t>(CMD_TOGGLE_FULL_SCREEN));
    core->rt.fullScreen = 0;
    const auto normal = find(contextMenu(*core), "Window Size")->entries;
    EXPECT_EQ(texts(normal), (std::vector<std::string>{"Small", "Medium", "Large", "Full Screen"}));
    EXPECT_FALSE(normal[3].checked);
}

TEST_F(Menus, SystemMenuAdditionsFollowTheSelectedViewsState) {
    // As the window builds its system menu: with the caption it shows now.
    const auto systemMenu = [this] { return systemMenuAdditions(core->captions.showSystemMenu(*core)); };
    auto additions = systemMenu();
    EXPECT_EQ(texts(additions), (std::vector<std::string>{"-", "Start", "Reset", "Small"}));
    // These entries use SYS_ ids of their own rather than the CMD_ ids that the context menu has
    // for the same actions.
    EXPECT_EQ(additions[1].command, static_cast<uint32_t>(SYS_START_STOP));
    EXPECT_EQ(additions[2].command, static_cast<uint32_t>(SYS_RESET));
    EXPECT_EQ(additions[3].command, static_cast<uint32_t>(SYS_SMALL));
    RecordInHand::put(core->view(0).state, kStateRunning);
    EXPECT_EQ(systemMenu()[1].text, "Stop");
    RecordInHand::put(core->view(0).state, 2);
    EXPECT_EQ(systemMenu()[1].text, "Start") << "an ended view reads Start";
}

}  // namespace
}  // namespace bix
