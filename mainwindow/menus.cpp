// The menu model: one table per menu, each row an entry with the condition that offers it.
#include "mainwindow/menus.h"

#include "core/text.h"
#include "core/time_text.h"
#include "resources/ids.h"

namespace bix {
namespace {

using Kind = MenuEntry::Kind;

// The threshold is exclusive: a feature level of 5 drops the rows that ask for this, 6 offers
// them.
bool normalLevel(Core& c) { return readShared(c.settings.featureLevel) > 5; }
bool noSpecialMode(Core& c) { return !isSpecial(readShared(c.rt.specialMode)); }
// Gives a row its check mark: the field must equal the value exactly, so any other number leaves
// the row unchecked. "No Seconds" passes 0 and is therefore checked while showSeconds is off. The
// Core parameter is not used.
bool is(Core&, const uint32_t& field, uint32_t value) { return readShared(field) == value; }

// The braces fill MenuEntry in its declared order, so a member added or moved there must be
// followed here and in the other builders.
MenuEntry item(const char* text, uint32_t command, bool checked = false) {
    return {Kind::Command, text, command, checked, {}};
}
MenuEntry separator() { return {Kind::Separator, "", 0, false, {}}; }
// The command stays 0 because a popup has no id of its own: append() passes the submenu's handle
// in that place.
MenuEntry submenu(const char* text, std::vector<MenuEntry> entries) {
    return {Kind::Submenu, text, 0, false, std::move(entries)};
}

// The view index is read once, so the check marks and the extra rows below agree even if it
// changes meanwhile. It counts from 0: an index of 2 checks "Triple" and adds "MutEx" and
// "Series".
std::vector<MenuEntry> modeMenu(Core& c) {
    const SettingsBlock& s = c.settings;
    const uint32_t last = readShared(s.lastViewIndex);
    std::vector<MenuEntry> m = {
        item("Single", CMD_VIEWS_SINGLE, last == 0),
        item("Double", CMD_VIEWS_DOUBLE, last == 1),
        item("Triple", CMD_VIEWS_TRIPLE, last == 2),
        item("Quad", CMD_VIEWS_QUAD, last == 3),
    };
    if (last > 0) {
        m.push_back(item("MutEx", CMD_TOGGLE_MUTEX, readShared(s.mutEx) == 1));
        m.push_back(item("Series", CMD_TOGGLE_SERIES, readShared(s.series) == 1));
    }
    // Neither carries a check: the Mode submenu is offered only outside the special modes. Inside
    // one, the context menu's Exit rows send these same two commands.
    m.push_back(item("Chess", CMD_CHESS_MODE));
    m.push_back(item("Work-Rest", CMD_WORK_REST_MODE));
    return m;
}

// One read serves all three comparisons, so two rows cannot both be checked; a mode outside the
// three checks none.
std::vector<MenuEntry> dayViewMenu(Core& c) {
    const uint32_t mode = readShared(c.settings.daysMode);
    return {
        item("No Days", CMD_DAY_VIEW_NO_DAYS, mode == kNoDays),
        item("If Big", CMD_DAY_VIEW_IF_BIG, mode == kDaysIfBig),
        item("Always", CMD_DAY_VIEW_ALWAYS, mode == kDaysAlways),
    };
}

// A sound's place in the list travels in its command id: the entry at index 2 gets
// CMD_QUICK_SOUND_FIRST + 2. The order here must therefore stay that of soundList.
std::vector<MenuEntry> soundMenu(Core& c) {
    std::vector<MenuEntry> m;
    const auto& list = c.rt.soundList;
    // Three limits apply together: the list's real size, the count of sounds, and the ids reserved
    // for them. The id range includes its last value, hence the <=; sounds beyond it are left out
    // instead of running into other commands' ids.
    for (uint32_t n = 0; n < list.size() && n < c.rt.soundCount && n <= CMD_QUICK_SOUND_LAST - CMD_QUICK_SOUND_FIRST; ++n) {
        // The length is bounded by the name field's size, and the entry holds its own copy of the
        // characters.
        const std::string name(list[n].name, boundedLength(list[n].name, kSoundNameSize));
        m.push_back({Kind::Command, name, CMD_QUICK_SOUND_FIRST + n, false, {}});
    }
    return m;
}

// Built like soundMenu, with the index in textList added to CMD_QUICK_TEXT_FIRST and the same
// three limits.
std::vector<MenuEntry> textMenu(Core& c) {
    std::vector<MenuEntry> m;
    const auto& list = c.rt.textList;
    for (uint32_t n = 0; n < list.size() && n < c.rt.textCount && n <= CMD_QUICK_TEXT_LAST - CMD_QUICK_TEXT_FIRST; ++n) {
        const std::string text(list[n].text, boundedLength(list[n].text, kListTextSize));
        m.push_back({Kind::Command, text, CMD_QUICK_TEXT_FIRST + n, false, {}});
    }
    return m;
}

// In full screen only the checked "Full Screen" entry remains, which is the toggle for leaving it;
// the fixed sizes are offered otherwise.
std::vector<MenuEntry> windowSizeMenu(Core& c) {
    const bool fullScreen = readShared(c.rt.fullScreen) != 0;
    std::vector<MenuEntry> m;
    if (!fullScreen) {
        m.push_back(item("Small", CMD_SIZE_SMALL));
        m.push_back(item("Medium", CMD_SIZE_MEDIUM));
        m.push_back(item("Large", CMD_SIZE_LARGE));
    }
    m.push_back(item("Full Screen", CMD_TOGGLE_FULL_SCREEN, fullScreen));
    return m;
}

// One row of the context menu: offered when `shown` holds; `make` builds the entry.
struct ContextRow {
    // Plain function pointers, which lambdas without captures convert to, let the table be
    // constexpr. Whatever a row needs must come from the Core argument.
    bool (*shown)(Core&);
    MenuEntry (*make)(Core&);
};

// Stricter than controlSectionShown alone, which the last separator and "Exit" use: in a special
// mode Start, Reset and Reverse go, while "Exit" can still be offered.
bool controls(Core& c) { return controlSectionShown(c) && noSpecialMode(c); }
// Needs more than one view, with both mutEx and series at 0; either of them being on removes
// "Start All" and "Stop All".
bool allRow(Core& c) {
    const SettingsBlock& s = c.settings;
    return controls(c) && readShared(s.lastViewIndex) > 0 && readShared(s.mutEx) == 0 && readShared(s.series) == 0;
}

// The rows' order is the menu's order from top to bottom. "Help" and "About" have no condition, so
// the menu is not empty in any state.
constexpr ContextRow kContextRows[] = {
    {[](Core&) { return true; }, [](Core&) { return item("Help", CMD_HELP); }},
    {[](Core&) { return true; }, [](Core&) { return item("About", CMD_ABOUT); }},
    {[](Core& c) { return readShared(c.settings.menuShowOnTop) != 0 && readShared(c.rt.fullScreen) == 0; },
     [](Core& c) { return item("On Top", CMD_TOGGLE_ON_TOP, is(c, c.settings.onTop, 1)); }},
    {[](Core& c) { return readShared(c.rt.transparencyCapable) != 0 && readShared(c.settings.menuShowTransparent) != 0; },
     [](Core& c) { return item("Transparent", CMD_TOGGLE_TRANSPARENT, is(c, c.settings.transparent, 1)); }},
    {[](Core& c) { return normalLevel(c) && readShared(c.settings.menuShowMute) != 0; },
     [](Core& c) { return item("Mute", CMD_TOGGLE_MUTE, is(c, c.settings.mute, 1)); }},
    {[](Core& c) { return normalLevel(c) && readShared(c.settings.menuShowHideButtons) != 0 && noSpecialMode(c); },
     [](Core& c) { return item("Hide Buttons", CMD_TOGGLE_HIDE_BUTTONS, is(c, c.settings.hideButtons, 1)); }},
    {[](Core& c) { return normalLevel(c) && readShared(c.settings.menuShowSeconds) != 0; },
     [](Core& c) { return item("No Seconds", CMD_TOGGLE_NO_SECONDS, is(c, c.settings.showSeconds, 0)); }},
    {[](Core& c) { return normalLevel(c) && readShared(c.settings.menuShowRandom) != 0 && noSpecialMode(c); },
     [](Core& c) { return item("Random", CMD_TOGGLE_RANDOM, is(c, c.rt.randomOn, 1)); }},
    {[](Core& c) { return normalLevel(c) && readShared(c.settings.menuShowMode) != 0 && noSpecialMode(c); },
     [](Core& c) { return submenu("Mode", modeMenu(c)); }},
    {[](Core& c) { return isChess(readShared(c.rt.specialMode)); },
     [](Core&) { return item("Exit Chess mode", CMD_CHESS_MODE); }},
    {[](Core& c) { return isWorkRest(readShared(c.rt.specialMode)); },
     [](Core&) { return item("Exit Work-Rest mode", CMD_WORK_REST_MODE); }},
    {[](Core& c) { return normalLevel(c) && readShared(c.settings.menuShowDay) != 0; },
     [](Core& c) { return submenu("Day View", dayViewMenu(c)); }},
    {[](Core& c) { return readShared(c.rt.soundLength) != 0; },
     [](Core&) { return item("Terminate Sound", CMD_TERMINATE_SOUND); }},
    {[](Core& c) {
         // Both the count and the list are tested, since soundMenu stops at the smaller of them
         // and would otherwise give an empty submenu.
         return normalLevel(c) && c.rt.soundCount > 0 && !c.rt.soundList.empty() &&
                readShared(c.settings.menuShowSound) != 0 && noSpecialMode(c);
     },
     [](Core& c) { return submenu("Sound", soundMenu(c)); }},
    {[](Core& c) {
         return normalLevel(c) && c.rt.textCount > 0 && !c.rt.textList.empty() &&
                readShared(c.settings.menuShowText) != 0 && noSpecialMode(c);
     },
     [](Core& c) { return submenu("Text", textMenu(c)); }},
    {[](Core& c) { return normalLevel(c) && readShared(c.settings.menuShowSize) != 0; },
     [](Core& c) { return submenu("Window Size", windowSizeMenu(c)); }},
    {noSpecialMode, [](Core&) { return item("Options", CMD_OPTIONS); }},
    {controls, [](Core&) { return separator(); }},
    {allRow, [](Core&) { return item("Start All", CMD_START_ALL); }},
    {allRow, [](Core&) { return item("Stop All", CMD_STOP_ALL); }},
    {controls,
     [](Core& c) { return item(isRunning(c.selectedViewState()) ? "Stop" : "Start", CMD_START_STOP); }},
    {controls, [](Core&) { return item("Reset", CMD_RESET); }},
    {controls, [](Core&) { return item("Reverse", CMD_REVERSE); }},
    {controlSectionShown, [](Core&) { return separator(); }},
    {controlSectionShown, [](Core&) { return item("Exit", CMD_EXIT); }},
};

}  // namespace

// One condition is enough. A tray icon shown only while minimised counts through the window state,
// which onSize sets to kWindowInTray when it hides the window.
bool controlSectionShown(Core& core) {
    return readShared(core.rt.windowState) == kWindowInTray || readShared(core.settings.hideButtons) != 0 ||
           readShared(core.settings.lastViewIndex) > 0 || readShared(core.settings.trayIconMode) == kTrayAlways;
}

// Built anew on each call, so conditions, checks and the Start or Stop caption follow the state at
// that moment. A row's make runs only after its shown has held.
std::vector<MenuEntry> contextMenu(Core& core) {
    std::vector<MenuEntry> menu;
    for (const ContextRow& row : kContextRows) {
        if (row.shown(core)) menu.push_back(row.make(core));
    }
    return menu;
}

// These carry SYS_ ids because they arrive as WM_SYSCOMMAND, where onSystemCommand posts the
// matching command, such as CMD_RESET for SYS_RESET. The caption is copied into the entry and must
// not be null.
std::vector<MenuEntry> systemMenuAdditions(const char* startStopCaption) {
    return {
        separator(),
        item(startStopCaption, SYS_START_STOP),
        item("Reset", SYS_RESET),
        item("Small", SYS_SMALL),
    };
}

}  // namespace bix
