// The fill and store rules of the Timer, Quick Set and Misc pages, and the tray rule.
#include "dialogs/option_pages.h"

#include "core/misc_rules.h"
#include "core/text.h"
#include "resources/ids.h"

namespace bix {

// Moves values between the settings and the controls of the option pages, with every control
// reached through PageControls. Tables pair a control id with a pointer to a field, and the fill
// and store functions walk the same tables, so a value returns to the field it came from. Single
// controls that need a conversion or a lower limit are handled outside the loops. A list's
// position is itself the stored value, so reordering the names of a stored list changes the
// meaning of settings already saved. The enabling rules look at stored settings, not at the
// controls.
const char* const kViewNames[4] = {"One", "Two", "Three", "Four"};
const char* const kTextSizeNames[3] = {"Auto Scale", "No Big Seconds", "Use Font Size"};
const char* const kTextShowNames[3] = {"None", "Window", "Screen"};
const char* const kAutoRestartNames[4] = {"Off", "At time end", "When button pressed", "Off (Presentation)"};
const char* const kQuickSetUnitNames[4] = {"Seconds", "Minutes", "Hours", "Days"};
const char* const kTrayNames[3] = {"No Icon", "If Minimised", "Always"};
const char* const kStartStopKeyNames[2] = {"S", "S and Space"};

namespace {

// Serves lists as well as check boxes. The loop that walks the table decides whether the field is
// treated as a flag of 0 or 1 or as a list index.
struct ViewCheck {
    int id;
    uint32_t TimerView::*field;
};

// The same pairing for the core's one settings block instead of a single view.
struct BlockCheck {
    int id;
    uint32_t SettingsBlock::*field;
};

// Each row is both filled and stored, so a check box added here needs no further code for its
// value. One that other controls depend on also needs a rule in applyTimerEnabling.
constexpr ViewCheck kTimerChecks[] = {
    {IDC_TIMER_FLASH, &TimerView::flashDisplay},     {IDC_TIMER_REPEAT, &TimerView::repeatSound},
    {IDC_TIMER_AUTO_START, &TimerView::autoStart},   {IDC_TIMER_BLANK_SCREEN, &TimerView::blankScreen},
    {IDC_TIMER_WARNING, &TimerView::warningBeeps},
};

constexpr ViewCheck kTimerLists[] = {
    {IDC_TIMER_TEXT_SIZE, &TimerView::textSizeMode},
    {IDC_TIMER_AUTO_RESTART, &TimerView::autoRestart},
    {IDC_TIMER_ACTION, &TimerView::alarmAction},
    {IDC_TIMER_TEXT_SHOW, &TimerView::alarmTextShow},
};

// One row is enough for fillMiscPage to show a setting and storeMiscPage to keep it. The tooltip
// text is separate, in the page's own table of tips.
constexpr BlockCheck kMiscChecks[] = {
    {IDC_MISC_MENU_MODE, &SettingsBlock::menuShowMode},
    {IDC_MISC_MENU_DAY, &SettingsBlock::menuShowDay},
    {IDC_MISC_MENU_ON_TOP, &SettingsBlock::menuShowOnTop},
    {IDC_MISC_MENU_TRANSPARENT, &SettingsBlock::menuShowTransparent},
    {IDC_MISC_MENU_HIDE_BUTTONS, &SettingsBlock::menuShowHideButtons},
    {IDC_MISC_MENU_SECONDS, &SettingsBlock::menuShowSeconds},
    {IDC_MISC_MENU_MUTE, &SettingsBlock::menuShowMute},
    {IDC_MISC_MENU_RANDOM, &SettingsBlock::menuShowRandom},
    {IDC_MISC_MENU_TEXT, &SettingsBlock::menuShowText},
    {IDC_MISC_MENU_SOUND, &SettingsBlock::menuShowSound},
    {IDC_MISC_MENU_SIZE, &SettingsBlock::menuShowSize},
    {IDC_MISC_AUTO_MINIMISE, &SettingsBlock::autoMinimise},
    {IDC_MISC_REMEMBER_POSITION, &SettingsBlock::rememberPosition},
    {IDC_MISC_ALARM_ON_TOP, &SettingsBlock::alarmOnTop},
    {IDC_MISC_ON_TOP, &SettingsBlock::onTop},
    {IDC_MISC_AUTO_RESET, &SettingsBlock::autoReset},
    {IDC_MISC_REMEMBER_TIMES, &SettingsBlock::rememberTimes},
    {IDC_MISC_HIDE_BUTTONS, &SettingsBlock::hideButtons},
    {IDC_MISC_LESS_BUTTONS, &SettingsBlock::lessButtons},
    {IDC_MISC_REVERSE_REVERSE, &SettingsBlock::upDownLabels},
};

constexpr BlockCheck kMiscLists[] = {
    {IDC_MISC_TRAY, &SettingsBlock::trayIconMode},
    {IDC_MISC_START_STOP_KEY, &SettingsBlock::startStopKey},
};

// The field must be an array of kPathSize characters, because the pointer carries no size to
// check. One character less is read, to leave room for the terminator.
void storeText(PageControls& page, int id, char* field) {
    const std::string text = page.text(id, kPathSize - 1);
    writeSharedText(field, kPathSize, text.c_str());
}

// The ids of one kind lie three apart, one step per preset: k = 2 gives IDC_QS_VALUE_FIRST + 6.
// The unit and label ids follow the same step, so the resource ids must keep this spacing.
int quickSetValueId(uint32_t k) { return IDC_QS_VALUE_FIRST + 3 * static_cast<int>(k); }
int quickSetUnitId(uint32_t k) { return IDC_QS_UNIT_FIRST + 3 * static_cast<int>(k); }
int quickSetLabelId(uint32_t k) { return IDC_QS_LABEL_FIRST + 3 * static_cast<int>(k); }

}  // namespace

void fillTimerPage(Core& core, PageControls& page, uint32_t v) {
    TimerView& view = core.view(v);
    page.setNumber(IDC_TIMER_INTERVAL, readShared(view.repeatIntervalMs));
    page.setText(IDC_TIMER_TEXT, sharedText(view.alarmText).c_str());
    page.setText(IDC_TIMER_FONT_NAME, sharedText(view.fontFace).c_str());
    page.setText(IDC_TIMER_FILE, sharedText(view.alarmFile).c_str());
    // Only selects. Unlike fillQuickSetPage, this function does not put the items into the lists,
    // so they must be there before it is called.
    for (const ViewCheck& list : kTimerLists) page.select(list.id, readShared(view.*list.field));
    for (const ViewCheck& check : kTimerChecks) page.setChecked(check.id, readShared(view.*check.field) != 0);
    applyTimerEnabling(core, page, v);
}

// The font name that fillTimerPage shows is not written back here.
void storeTimerPage(Core& core, PageControls& page, uint32_t v) {
    TimerView& view = core.view(v);
    for (const ViewCheck& list : kTimerLists) writeShared(view.*list.field, page.selection(list.id));
    for (const ViewCheck& check : kTimerChecks) writeShared(view.*check.field, page.checked(check.id) ? 1 : 0);
    storeText(page, IDC_TIMER_TEXT, view.alarmText);
    storeText(page, IDC_TIMER_FILE, view.alarmFile);
    const uint32_t interval = page.number(IDC_TIMER_INTERVAL);
    // Raises short intervals to the minimum of 100 ms: an empty box reads 0 and is stored as 100,
    // 99 also becomes 100, and 250 stays 250.
    writeShared(view.repeatIntervalMs, interval < kMinRepeatIntervalMs ? kMinRepeatIntervalMs : interval);
}

// Judges by the stored settings, so a handler that reacts to a changed action or repeat box has to
// store the new value before calling this. Otherwise the controls would be enabled for the
// previous choice.
void applyTimerEnabling(Core& core, PageControls& page, uint32_t v) {
    TimerView& view = core.view(v);
    const bool needsFile = readShared(view.alarmAction) != kActionSystemSound;
    page.enable(IDC_TIMER_FILE, needsFile);
    page.enable(IDC_TIMER_FILE_CHANGE, needsFile);
    // The up-down goes with its box: its arrows would change (and store) a greyed value.
    const bool repeats = readShared(view.repeatSound) == 1;
    page.enable(IDC_TIMER_INTERVAL, repeats);
    page.enable(IDC_TIMER_INTERVAL_SPIN, repeats);
    page.enable(IDC_TIMER_TEXT, readShared(core.rt.alarmTextFromCommandLine) != 1);
}

void fillQuickSetPage(Core& core, PageControls& page) {
    SettingsBlock& s = core.settings;
    page.setChecked(IDC_QS_ENABLED, readShared(s.quickSetEnabled) != 0);
    page.setChecked(IDC_QS_AUTO_START, readShared(s.quickSetAutoStart) != 0);
    for (uint32_t k = 0; k < kQuickSetCount; ++k) {
        page.setNumber(quickSetValueId(k), s.quickSetValues[k]);
        // Has to come before the select below, because filling empties the list first and the
        // selection would be lost with the old items.
        page.fillList(quickSetUnitId(k), kQuickSetUnitNames, 4);
        page.select(quickSetUnitId(k), s.quickSetUnits[k]);
        char label[kLabelSize];
        copyText(label, s.quickSetLabels[k]);
        page.setText(quickSetLabelId(k), label);
    }
    applyQuickSetEnabling(core, page);
}

// The quickSetEnabled flag is shown by fillQuickSetPage but not written here.
// applyQuickSetEnabling reads the stored flag, so a click on its box has to reach the setting
// before that rule is asked.
void storeQuickSetPage(Core& core, PageControls& page) {
    SettingsBlock& s = core.settings;
    writeShared(s.quickSetAutoStart, page.checked(IDC_QS_AUTO_START) ? 1 : 0);
    for (uint32_t k = 0; k < kQuickSetCount; ++k) {
        const uint32_t value = page.number(quickSetValueId(k));
        // A preset is never stored as zero: an empty or unreadable box gives 0 and becomes 1 of
        // the chosen unit.
        s.quickSetValues[k] = value == 0 ? 1 : value;
        s.quickSetUnits[k] = page.selection(quickSetUnitId(k));
        copyText(s.quickSetLabels[k], page.text(quickSetLabelId(k), kQuickSetLabelChars).c_str());
    }
}

void applyQuickSetEnabling(Core& core, PageControls& page) {
    page.enable(IDC_QS_AUTO_START, readShared(core.settings.quickSetEnabled) == 1);
}

void fillMiscPage(Core& core, PageControls& page) {
    SettingsBlock& s = core.settings;
    // The setting holds an alpha value while the page shows a percentage, so it is converted here
    // and converted back in storeMiscPage.
    page.setNumber(IDC_MISC_TRANSPARENCY, percentFromAlpha(readShared(s.transparencyAlpha)));
    for (const BlockCheck& check : kMiscChecks) page.setChecked(check.id, readShared(s.*check.field) != 0);
    for (const BlockCheck& list : kMiscLists) page.select(list.id, readShared(s.*list.field));
    page.setNumber(IDC_MISC_RANDOM_BASE, readShared(s.randomBaseMinutes));
    page.setNumber(IDC_MISC_RANDOM_SPREAD, readShared(s.randomSpreadMinutes));
}

void storeMiscPage(Core& core, PageControls& page) {
    SettingsBlock& s = core.settings;
    writeShared(s.transparencyAlpha, alphaFromPercent(page.number(IDC_MISC_TRANSPARENCY)));
    for (const BlockCheck& check : kMiscChecks) writeShared(s.*check.field, page.checked(check.id) ? 1 : 0);
    for (const BlockCheck& list : kMiscLists) writeShared(s.*list.field, page.selection(list.id));
    writeShared(s.randomBaseMinutes, page.number(IDC_MISC_RANDOM_BASE));
    const uint32_t spread = page.number(IDC_MISC_RANDOM_SPREAD);
    // The spread is kept at 1 or more, so an empty box is stored as 1. The base has no such floor
    // and may be 0.
    writeShared(s.randomSpreadMinutes, spread == 0 ? 1 : spread);
}

// Changing Always to If Minimised with the window on screen gives Remove, and with the window in
// the tray None. Choosing Always again gives None, as does kNoSelection, which matches no mode. If
// Minimised left unchanged also gives Remove while the window is not in the tray, so the caller
// may be told to delete an icon that is not there.
TrayChange trayChange(uint32_t current, uint32_t chosen, uint32_t windowState) {
    if (chosen == kTrayAlways && current != kTrayAlways) return TrayChange::Add;
    if (current != kTrayNone && (chosen == kTrayNone || chosen == kTrayIfMinimised) && windowState != kWindowInTray) {
        return TrayChange::Remove;
    }
    return TrayChange::None;
}

}  // namespace bix
