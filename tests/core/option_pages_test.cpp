// The option pages' fill and store rules on a record of controls, and the tray rule.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/core.h"
#include "dialogs/option_pages.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

// Controls as a dialog holds them: check boxes, lists with items and a selection, number and text
// boxes (a number box holds text and reads as the system's unsigned reading does), enabled state.
class FakeControls : public PageControls {
public:
    // Reading a map with [] adds a default entry, so a check box, text or enabled state that
    // nothing has set reads as off, empty or disabled.
    std::map<int, bool> checks;
    std::map<int, uint32_t> selections;
    std::map<int, std::vector<std::string>> lists;
    std::map<int, std::string> texts;
    std::map<int, bool> enabled;

    bool checked(int id) override { return checks[id]; }
    void setChecked(int id, bool on) override { checks[id] = on; }
    // Looks the id up with count() first, because [] would turn a missing selection into index 0,
    // a valid entry.
    uint32_t selection(int id) override { return selections.count(id) ? selections[id] : kNoSelection; }
    // An index past the end clears the selection instead of moving to the nearest entry. Unit 7 in
    // a list of four units therefore leaves nothing selected.
    void select(int id, uint32_t index) override {
        const size_t size = lists.count(id) ? lists[id].size() : 8;  // lists filled elsewhere count as 8 long
        selections[id] = index < size ? index : kNoSelection;
    }
    // Accepts digits only. An empty text, a sign, a blank, a letter or a value too large for 32
    // bits gives 0, so the caller cannot tell these from a typed 0.
    uint32_t number(int id) override {
        const std::string& t = texts[id];
        // Ten digits are enough for 4294967295, the largest 32-bit value, and the limit also keeps
        // the 64-bit sum below from overflowing.
        if (t.empty() || t.size() > 10) return 0;
        uint64_t v = 0;
        for (char c : t) {
            if (c < '0' || c > '9') return 0;
            v = v * 10 + static_cast<uint64_t>(c - '0');
        }
        // Ten digits can still be too many: 4294967295 is returned as it is, 4294967296 becomes 0.
        return v > 0xFFFFFFFFull ? 0 : static_cast<uint32_t>(v);
    }
    void setNumber(int id, uint32_t value) override { texts[id] = std::to_string(value); }
    std::string text(int id, size_t maxChars) override { return texts[id].substr(0, maxChars); }
    void setText(int id, const char* text) override { texts[id] = text; }
    void enable(int id, bool on) override { enabled[id] = on; }
    // Refilling drops the selection, so a page has to fill a list before it selects an entry. That
    // order also lets select() check the index against the real length.
    void fillList(int id, const char* const* items, size_t count) override {
        lists[id].assign(items, items + count);
        selections.erase(id);
    }
};

// The test framework builds a new fixture for each test, so every test starts with a page on which
// nothing is set.
struct OptionPages : test::CoreTest {
    FakeControls page;
};

// Goes both ways through one view: the fill copies the record into the controls, the store copies
// the controls back. Since v refers to the record inside the settings, the later checks see the
// store's result directly.
TEST_F(OptionPages, TimerPageShowsTheViewAndStoresEveryControl) {
    TimerView& v = core->settings.views[2];
    v.repeatIntervalMs = 1234;
    v.alarmAction = kActionRunFile;
    v.autoRestart = kRestartWhenPressed;
    v.alarmTextShow = kTextScreen;
    v.textSizeMode = kSizeUseFontSize;
    v.repeatSound = 1;
    v.blankScreen = 1;
    std::strcpy(v.alarmFile, "C:\\a.exe");
    std::strcpy(v.alarmText, "three");
    std::strcpy(v.fontFace, "Courier");
    fillTimerPage(*core, page, 2);
    EXPECT_EQ(page.texts[IDC_TIMER_INTERVAL], "1234");
    EXPECT_EQ(page.texts[IDC_TIMER_FILE], "C:\\a.exe");
    EXPECT_EQ(page.texts[IDC_TIMER_TEXT], "three");
    EXPECT_EQ(page.texts[IDC_TIMER_FONT_NAME], "Courier");
    // The stored number is itself the list position, with no table in between: kActionRunFile
    // shows as entry 3, and selecting entry 4 below stores 4. Reordering a list would therefore
    // change the meaning of saved settings.
    EXPECT_EQ(page.selections[IDC_TIMER_ACTION], 3u);
    EXPECT_EQ(page.selections[IDC_TIMER_AUTO_RESTART], 2u);
    EXPECT_EQ(page.selections[IDC_TIMER_TEXT_SHOW], 2u);
    EXPECT_EQ(page.selections[IDC_TIMER_TEXT_SIZE], 2u);
    EXPECT_TRUE(page.checks[IDC_TIMER_REPEAT]);
    EXPECT_TRUE(page.checks[IDC_TIMER_BLANK_SCREEN]);
    EXPECT_FALSE(page.checks[IDC_TIMER_WARNING]);

    // The selections and texts set here all differ from what the fill left, so a control that the
    // store skipped would show up in the checks.
    page.selections[IDC_TIMER_ACTION] = 4;
    page.selections[IDC_TIMER_AUTO_RESTART] = 1;
    page.selections[IDC_TIMER_TEXT_SHOW] = 0;
    page.selections[IDC_TIMER_TEXT_SIZE] = 0;
    page.checks[IDC_TIMER_WARNING] = true;
    page.checks[IDC_TIMER_REPEAT] = false;
    page.checks[IDC_TIMER_FLASH] = true;
    page.checks[IDC_TIMER_AUTO_START] = true;
    page.texts[IDC_TIMER_TEXT] = "new";
    page.texts[IDC_TIMER_FILE] = "D:\\folder";
    page.texts[IDC_TIMER_INTERVAL] = "2500";
    storeTimerPage(*core, page, 2);
    EXPECT_EQ(v.alarmAction, 4u);
    EXPECT_EQ(v.autoRestart, 1u);
    EXPECT_EQ(v.alarmTextShow, 0u);
    EXPECT_EQ(v.textSizeMode, 0u);
    EXPECT_EQ(v.warningBeeps, 1u);
    EXPECT_EQ(v.repeatSound, 0u);
    EXPECT_EQ(v.flashDisplay, 1u);
    EXPECT_EQ(v.autoStart, 1u);
    EXPECT_STREQ(v.alarmText, "new");
    EXPECT_STREQ(v.alarmFile, "D:\\folder");
    EXPECT_EQ(v.repeatIntervalMs, 2500u);
    EXPECT_STREQ(core->settings.views[0].alarmText, "The Bix is Done") << "only the page's view changes";
}

// The floor is 100: 99 is raised, 100 and 40000 are kept. Texts that are not numbers read as 0 and
// so end at 100 too. So does 99999999999, whose eleven digits read as 0 and not as a very long
// interval.
TEST_F(OptionPages, TimerIntervalBelowTheMinimumIsStoredAs100) {
    const struct {
        const char* typed;
        uint32_t stored;
    } cases[] = {{"50", 100}, {"", 100}, {"0", 100}, {"abc", 100}, {"99", 100}, {"100", 100}, {"40000", 40000}, {"99999999999", 100}};
    for (const auto& c : cases) {
        page.texts[IDC_TIMER_INTERVAL] = c.typed;
        // The page was not filled first, so the view's other fields are stored from empty
        // controls; only the interval is of interest here.
        storeTimerPage(*core, page, 0);
        EXPECT_EQ(core->settings.views[0].repeatIntervalMs, c.stored) << c.typed;
    }
}

TEST_F(OptionPages, TimerTextsAreCutToTheirFields) {
    page.texts[IDC_TIMER_TEXT] = std::string(900, 't');
    page.texts[IDC_TIMER_FILE] = std::string(900, 'f');
    storeTimerPage(*core, page, 1);
    // A length of exactly kPathSize - 1 proves both the cut and the closing zero. Without a
    // terminator strnlen would run to its limit and return kPathSize.
    EXPECT_EQ(strnlen(core->settings.views[1].alarmText, kPathSize), kPathSize - 1);
    EXPECT_EQ(strnlen(core->settings.views[1].alarmFile, kPathSize), kPathSize - 1);
}

TEST_F(OptionPages, AListWithoutSelectionStoresAllBitsSet) {
    core->settings.views[0].autoRestart = 9;  // as a damaged file might hold it
    fillTimerPage(*core, page, 0);
    // Entry 9 does not exist in the list, so the fill leaves nothing selected. The store then
    // writes that missing selection as it stands; it neither keeps the 9 nor falls back to a
    // default.
    EXPECT_EQ(page.selection(IDC_TIMER_AUTO_RESTART), kNoSelection);
    storeTimerPage(*core, page, 0);
    EXPECT_EQ(core->settings.views[0].autoRestart, 0xFFFFFFFFu);
}

TEST_F(OptionPages, TimerEnablingRule) {
    const struct {
        // Three separate conditions: the file box needs an action other than the system sound, the
        // interval box needs a repeating sound, and the text box is closed while the text comes
        // from the command line.
        uint32_t action, repeat, fromCommandLine;
        bool file, interval, text;
    } cases[] = {
        {kActionSystemSound, 0, 0, false, false, true},
        {kActionAudioFile, 1, 0, true, true, true},
        {kActionRandomFile, 1, 1, true, true, false},
        {kActionRunFile, 0, 1, true, false, false},
    };
    for (const auto& c : cases) {
        core->settings.views[3].alarmAction = c.action;
        core->settings.views[3].repeatSound = c.repeat;
        core->rt.alarmTextFromCommandLine = c.fromCommandLine;
        // The rule reads the view's record, not the page. No check box is set here, yet the
        // interval is enabled when repeatSound is 1.
        applyTimerEnabling(*core, page, 3);
        EXPECT_EQ(page.enabled[IDC_TIMER_FILE], c.file) << c.action;
        EXPECT_EQ(page.enabled[IDC_TIMER_FILE_CHANGE], c.file) << c.action;
        EXPECT_EQ(page.enabled[IDC_TIMER_INTERVAL], c.interval) << c.repeat;
        EXPECT_EQ(page.enabled[IDC_TIMER_INTERVAL_SPIN], c.interval) << c.repeat;
        EXPECT_EQ(page.enabled[IDC_TIMER_TEXT], c.text) << c.fromCommandLine;
    }
}

// The ids of one kind of control lie three apart, so row n has the first id plus 3 * n. The value
// box of row 9 is IDC_QS_VALUE_FIRST + 27.
TEST_F(OptionPages, QuickSetPageFillsTheTwelveRows) {
    core->settings.quickSetUnits[11] = 7;
    std::strcpy(core->settings.quickSetLabels[4], "eggs");
    core->settings.quickSetEnabled = 0;
    fillQuickSetPage(*core, page);
    // Rows 0 and 9 were not changed by the test, so these are defaults of the core: 30, and 6 with
    // unit 2, which the list names Hours.
    EXPECT_EQ(page.texts[IDC_QS_VALUE_FIRST], "30");
    EXPECT_EQ(page.texts[IDC_QS_VALUE_FIRST + 3 * 9], "6");
    EXPECT_EQ(page.lists[IDC_QS_UNIT_FIRST + 3 * 5], (std::vector<std::string>{"Seconds", "Minutes", "Hours", "Days"}));
    EXPECT_EQ(page.selections[IDC_QS_UNIT_FIRST + 3 * 9], 2u);
    EXPECT_EQ(page.selection(IDC_QS_UNIT_FIRST + 3 * 11), kNoSelection) << "a unit outside the list";
    EXPECT_EQ(page.texts[IDC_QS_LABEL_FIRST + 3 * 4], "eggs");
    EXPECT_FALSE(page.checks[IDC_QS_ENABLED]);
    EXPECT_FALSE(page.enabled[IDC_QS_AUTO_START]) << "greyed while two-click quick set is off";
    // Only the setting changes; the check box is still off from the fill. The enabling therefore
    // follows the setting, not the control.
    core->settings.quickSetEnabled = 1;
    applyQuickSetEnabling(*core, page);
    EXPECT_TRUE(page.enabled[IDC_QS_AUTO_START]);
}

TEST_F(OptionPages, QuickSetPageStoresValuesUnitsAndLabels) {
    fillQuickSetPage(*core, page);
    // Rows 0, 1 and 3 hold an empty text, a 0 and a non-number. All three read as 0 and are stored
    // as 1, the least value a row takes. Row 2 shows that 40000 is not cut.
    page.texts[IDC_QS_VALUE_FIRST] = "";
    page.texts[IDC_QS_VALUE_FIRST + 3] = "0";
    page.texts[IDC_QS_VALUE_FIRST + 6] = "40000";
    page.texts[IDC_QS_VALUE_FIRST + 9] = "x1";
    page.selections[IDC_QS_UNIT_FIRST + 3 * 4] = 3;
    // Removes the selection itself, not the row. The unit is then stored with all bits set, as on
    // the timer page.
    page.selections.erase(IDC_QS_UNIT_FIRST + 3 * 5);
    page.texts[IDC_QS_LABEL_FIRST + 3 * 6] = std::string(80, 'L');
    page.checks[IDC_QS_AUTO_START] = false;
    page.checks[IDC_QS_ENABLED] = false;  // stored by its click, not by the page
    storeQuickSetPage(*core, page);
    const SettingsBlock& s = core->settings;
    EXPECT_EQ(s.quickSetValues[0], 1u);
    EXPECT_EQ(s.quickSetValues[1], 1u);
    EXPECT_EQ(s.quickSetValues[2], 40000u);
    EXPECT_EQ(s.quickSetValues[3], 1u);
    // Row 4's value was not edited, so its default of 10 must come through fill and store
    // unchanged, even though its unit changed.
    EXPECT_EQ(s.quickSetValues[4], 10u);
    EXPECT_EQ(s.quickSetUnits[4], 3u);
    EXPECT_EQ(s.quickSetUnits[5], 0xFFFFFFFFu);
    // The string is built up to the closing zero, so 39 characters are what remains of the 80.
    EXPECT_EQ(std::string(s.quickSetLabels[6]), std::string(39, 'L'));
    EXPECT_EQ(s.quickSetAutoStart, 0u);
    EXPECT_EQ(s.quickSetEnabled, 1u);
}

TEST_F(OptionPages, MiscPageShowsAndStoresTheMapping) {
    core->settings.randomBaseMinutes = 3;
    core->settings.randomSpreadMinutes = 4;
    core->settings.startStopKey = 1;
    fillMiscPage(*core, page);
    EXPECT_EQ(page.texts[IDC_MISC_TRANSPARENCY], "75");
    EXPECT_EQ(page.texts[IDC_MISC_RANDOM_BASE], "3");
    EXPECT_EQ(page.texts[IDC_MISC_RANDOM_SPREAD], "4");
    EXPECT_EQ(page.selections[IDC_MISC_START_STOP_KEY], 1u);
    EXPECT_EQ(page.checks[IDC_MISC_MENU_MODE], core->settings.menuShowMode != 0);

    const struct {
        const char* percent;
        uint32_t alpha;
    } cases[] = {{"75", 66}, {"", 255}, {"1", 255}, {"150", 5}, {"50", 130}};
    // More percent means a lower alpha, from 255 for an empty box or 1 down to 130 at 50 and 66 at
    // 75. An entry of 150 is held at 5, so the window never fades out completely.
    for (const auto& c : cases) {
        page.texts[IDC_MISC_TRANSPARENCY] = c.percent;
        storeMiscPage(*core, page);
        EXPECT_EQ(core->settings.transparencyAlpha, c.alpha) << c.percent;
    }
    // The two random boxes have different floors: an empty base is stored as 0, while a spread of
    // 0 is raised to 1.
    page.texts[IDC_MISC_RANDOM_BASE] = "";
    page.texts[IDC_MISC_RANDOM_SPREAD] = "0";
    page.checks[IDC_MISC_ON_TOP] = true;
    page.checks[IDC_MISC_MENU_SIZE] = false;
    // This control is stored in upDownLabels; the two names do not resemble each other.
    page.checks[IDC_MISC_REVERSE_REVERSE] = true;
    page.selections[IDC_MISC_TRAY] = 2;
    storeMiscPage(*core, page);
    EXPECT_EQ(core->settings.randomBaseMinutes, 0u);
    EXPECT_EQ(core->settings.randomSpreadMinutes, 1u);
    EXPECT_EQ(core->settings.onTop, 1u);
    EXPECT_EQ(core->settings.menuShowSize, 0u);
    EXPECT_EQ(core->settings.upDownLabels, 1u);
    EXPECT_EQ(core->settings.trayIconMode, 2u);
}

// The outcome depends on the old setting, the new choice and where the window is. Choosing Always
// adds the icon unless Always was already set, even with the window in the tray. Going to a lesser
// setting removes it, except while the window is in the tray. A list without a selection counts as
// no change, not as a wish to remove the icon.
TEST(TrayRule, AddsForAlwaysAndRemovesWhenNoLongerWanted) {
    const struct {
        uint32_t current, chosen, windowState;
        TrayChange change;
    } cases[] = {
        {kTrayNone, kTrayAlways, kWindowNormal, TrayChange::Add},
        {kTrayIfMinimised, kTrayAlways, kWindowInTray, TrayChange::Add},
        {kTrayAlways, kTrayAlways, kWindowNormal, TrayChange::None},
        {kTrayAlways, kTrayNone, kWindowNormal, TrayChange::Remove},
        {kTrayAlways, kTrayIfMinimised, kWindowMinimised, TrayChange::Remove},
        {kTrayAlways, kTrayNone, kWindowInTray, TrayChange::None},  // the icon is the way back
        {kTrayNone, kTrayNone, kWindowNormal, TrayChange::None},
        {kTrayNone, kTrayIfMinimised, kWindowNormal, TrayChange::None},
        {kTrayIfMinimised, kTrayNone, kWindowNormal, TrayChange::Remove},
        {kTrayAlways, kNoSelection, kWindowNormal, TrayChange::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trayChange(c.current, c.chosen, c.windowState), c.change) << c.current << " -> " << c.chosen;
    }
}

}  // namespace
}  // namespace bix
