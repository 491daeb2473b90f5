// The persisted settings record and the four view records; their layout is the settings file format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/shared.h"
#include "core/view_state.h"

namespace bix {

// Gives the bytes that loading and saving move in one piece, so a field's place decides which
// bytes of an existing file it receives. loadSettings copies the file over a SettingsBlock or
// calls applyDefaults, then stops the views and runs makeSafe, because raw bytes may hold any
// number or a text without an end. saveSettings copies the block out again word by word. The
// static_asserts stop the build when an edit moves a field, and the pointer-to-member rows let
// tables set single words.
constexpr uint32_t kViewCount = 4;
// Both markers lie above the last view index, 3, so neither can be taken for a view; test for them
// before indexing views.
constexpr uint32_t kNoView = 99;    // as a view argument: no view
constexpr uint32_t kAllViews = 98;  // as a time-entry target: every view from its own set time
constexpr uint32_t kQuickSetCount = 12;
// Counts the NUL, so a text has at most 599 characters. findFolders accepts a folder of 598, which
// makes 599 with its backslash, and refuses one of 599.
constexpr size_t kPathSize = 600;
constexpr size_t kNameSize = 16;
constexpr size_t kLabelSize = 40;
constexpr size_t kTimeTextSize = 64;

// The records store such choices as plain uint32_t words, so renumbering an enumerator would
// change the meaning of values already saved.
enum AutoRestart : uint32_t { kRestartOff = 0, kRestartAtTimeEnd = 1, kRestartWhenPressed = 2, kRestartPresentation = 3 };
enum AlarmActionKind : uint32_t {
    kActionSystemSound = 0,
    kActionAudioFile = 1,
    kActionRandomAudio = 2,
    kActionRunFile = 3,
    kActionRandomFile = 4,
};
enum AlarmTextShow : uint32_t { kTextNone = 0, kTextWindow = 1, kTextScreen = 2 };
enum TextSizeMode : uint32_t { kSizeAutoScale = 0, kSizeNoBigSeconds = 1, kSizeUseFontSize = 2 };
enum DaysMode : uint32_t { kNoDays = 0, kDaysIfBig = 1, kDaysAlways = 2 };
enum TrayIconMode : uint32_t { kTrayNone = 0, kTrayIfMinimised = 1, kTrayAlways = 2 };

class BookkeepingHeld;
struct RecordInHand;

// A word of a view's run bookkeeping. Any thread reads it; only a holder of the bookkeeping lock (the
// token BookkeepingHeld) writes it, so a write without the lock does not compile. It is one uint32_t,
// so the record keeps its layout and is copied as it stands.
class KeptWord {
public:
    KeptWord() = default;
    KeptWord(const KeptWord&) = default;
    KeptWord& operator=(const KeptWord&) = delete;
    KeptWord& operator=(uint32_t) = delete;

    operator uint32_t() const { return readShared(word_); }
    void set(const BookkeepingHeld&, uint32_t value) { writeShared(word_, value); }

private:
    friend struct RecordInHand;
    uint32_t word_;
};

// The text a view shows, made from its bookkeeping: read by any thread (through readSharedText, as it
// may change under the reader), written only with the bookkeeping lock's token.
template <size_t N>
class KeptText {
public:
    KeptText() = default;
    KeptText(const KeptText&) = default;
    KeptText& operator=(const KeptText&) = delete;

    operator const char*() const { return text_; }
    void write(const BookkeepingHeld&, const char* text) { writeSharedText(text_, N, text); }

private:
    friend struct RecordInHand;
    char text_[N];
};

struct TimerView {
    uint32_t setTimeMs;
    KeptWord carryMs;
    KeptWord targetMs;
    KeptWord tickMark;
    KeptWord state;
    uint32_t reserved14;
    uint32_t warningBeeps;
    uint32_t autoRestart;
    uint32_t repeatSound;
    uint32_t alarmAction;
    uint32_t flashDisplay;
    uint32_t alarmTextShow;
    uint32_t repeatIntervalMs;
    KeptWord countDown;
    uint32_t autoStart;
    uint32_t textColour;
    uint32_t backColour;
    uint32_t fontSize;
    uint32_t textSizeMode;
    uint32_t blankScreen;
    uint32_t timeTextWidth;
    uint8_t reserved54[80];
    char alarmFile[kPathSize];
    char alarmText[kPathSize];
    char fontFace[kPathSize];
    KeptText<kTimeTextSize> timeText;
};

// A view record that no other thread reaches (the defaults or a file's block made ready before the Core
// takes it, a file image being built) is written without the lock, only through this.
struct RecordInHand {
    static void put(KeptWord& word, uint32_t value) { word.word_ = value; }
    template <size_t N>
    static char (&text(KeptText<N>& kept))[N] {
        return kept.text_;
    }
};

// The system's WINDOWPLACEMENT, byte for byte.
struct WindowPlacementRecord {
    // saveSettings sets this to 44 before asking the window and again afterwards, so the saved
    // record carries the right size whatever the call left here.
    uint32_t length;
    uint32_t flags;
    uint32_t showCmd;
    // Signed, because coordinates left of or above the primary monitor are negative.
    int32_t minX, minY;
    int32_t maxX, maxY;
    int32_t normalLeft, normalTop, normalRight, normalBottom;
};

// A short file fills only the front of the block: 1024 bytes carry 1016 after the header, so
// lessButtons at 1016 and everything behind it keep their earlier values. The block must stay a
// whole number of 32-bit words, since copyWords reads it that way.
struct SettingsBlock {
    uint32_t rememberTimes;
    uint32_t onTop;
    uint32_t trayIconMode;
    uint32_t hideButtons;
    uint32_t rememberPosition;
    uint32_t autoReset;
    uint32_t autoMinimise;
    uint32_t alarmOnTop;
    uint32_t mute;
    uint32_t showSeconds;
    uint32_t menuShowMode;
    uint32_t menuShowDay;
    uint32_t menuShowOnTop;
    uint32_t menuShowTransparent;
    uint32_t menuShowMute;
    uint32_t menuShowHideButtons;
    uint32_t menuShowSeconds;
    uint32_t menuShowRandom;
    uint32_t menuShowSound;
    uint32_t menuShowText;
    uint32_t reserved80;
    // saveSettings calls readEntry before it copies the block, so the file gets the entry as it
    // stands at the save.
    uint32_t entryDays;
    uint32_t entryHours;
    uint32_t entryMinutes;
    uint32_t entrySeconds;
    uint32_t transparent;
    uint32_t transparencyAlpha;
    uint32_t activeRepeatMs;
    uint32_t randomValue;
    uint32_t daysMode;
    uint32_t randomBaseMinutes;
    uint32_t randomSpreadMinutes;
    // An index, not a count: 0 means one shown view and 2 means three. keepSelectionShown runs
    // after the load because the selection may lie beyond it.
    uint32_t lastViewIndex;
    // The first-start question sets 0 together with applySimpleMode for yes, and 6 for any other
    // answer.
    uint32_t featureLevel;
    uint32_t customColours[16];
    // Refreshed at a save only while the window state is normal and the window can be read;
    // otherwise the earlier placement is saved again.
    WindowPlacementRecord windowPlacement;
    uint32_t quickSetEnabled;
    uint32_t quickSetAutoStart;
    // Twelve words from 252 end at 300, where the units begin, so a larger kQuickSetCount would
    // shift the rest of the file.
    uint32_t quickSetValues[kQuickSetCount];
    uint32_t quickSetUnits[kQuickSetCount];
    uint32_t chessLeftMinutes;
    uint32_t chessLeftSeconds;
    uint32_t chessRightMinutes;
    uint32_t chessRightSeconds;
    uint32_t chessHourglass;
    uint32_t chessUseDelay;
    uint32_t chessDelaySeconds;
    // Room for 15 characters and the NUL. If empty, the spoken name falls back to "Left player".
    char chessLeftName[kNameSize];
    char chessRightName[kNameSize];
    uint32_t chessAlarmAction;
    char chessAlarmFile[kPathSize];
    uint32_t chessStartMode;
    uint32_t lessButtons;
    uint32_t menuShowSize;
    char quickSetLabels[kQuickSetCount][kLabelSize];
    uint32_t upDownLabels;
    uint32_t startStopKey;
    uint32_t mutEx;
    uint32_t series;
    uint32_t workRestDownMinutes;
    uint32_t workRestAutoResume;
    // Copied for a save under the bookkeeping lock, so one file never mixes values from before and
    // after a tick.
    TimerView views[kViewCount];
    char workRestUpName[kNameSize];
    char workRestDownName[kNameSize];
    char workRestAlarmFile[kPathSize];
    uint32_t workRestAlarmAction;
    uint8_t reserved10276[16];
    uint32_t currentAlarmAction;
    uint8_t sheetScratch[292];
    // Only the head of the 600-byte current alarm path lies in the block; the whole path is
    // runtime state, copied here before a save so the file keeps its old shape.
    char currentAlarmFileHead[412];
};

// The layout is the file format: every offset and size is fixed.
static_assert(sizeof(KeptWord) == sizeof(uint32_t));
static_assert(alignof(KeptWord) == alignof(uint32_t));
static_assert(sizeof(KeptText<kTimeTextSize>) == kTimeTextSize);
static_assert(std::is_trivially_copyable_v<SettingsBlock> && std::is_standard_layout_v<SettingsBlock>);
static_assert(sizeof(TimerView) == 2028);
static_assert(offsetof(TimerView, setTimeMs) == 0);
static_assert(offsetof(TimerView, carryMs) == 4);
static_assert(offsetof(TimerView, targetMs) == 8);
static_assert(offsetof(TimerView, tickMark) == 12);
static_assert(offsetof(TimerView, state) == 16);
static_assert(offsetof(TimerView, reserved14) == 20);
static_assert(offsetof(TimerView, warningBeeps) == 24);
static_assert(offsetof(TimerView, autoRestart) == 28);
static_assert(offsetof(TimerView, repeatSound) == 32);
static_assert(offsetof(TimerView, alarmAction) == 36);
static_assert(offsetof(TimerView, flashDisplay) == 40);
static_assert(offsetof(TimerView, alarmTextShow) == 44);
static_assert(offsetof(TimerView, repeatIntervalMs) == 48);
static_assert(offsetof(TimerView, countDown) == 52);
static_assert(offsetof(TimerView, autoStart) == 56);
static_assert(offsetof(TimerView, textColour) == 60);
static_assert(offsetof(TimerView, backColour) == 64);
static_assert(offsetof(TimerView, fontSize) == 68);
static_assert(offsetof(TimerView, textSizeMode) == 72);
static_assert(offsetof(TimerView, blankScreen) == 76);
static_assert(offsetof(TimerView, timeTextWidth) == 80);
static_assert(offsetof(TimerView, reserved54) == 84);
static_assert(offsetof(TimerView, alarmFile) == 164);
static_assert(offsetof(TimerView, alarmText) == 764);
static_assert(offsetof(TimerView, fontFace) == 1364);
static_assert(offsetof(TimerView, timeText) == 1964);

static_assert(sizeof(WindowPlacementRecord) == 44);
// With the 8-byte header a saved file is 11008 bytes.
static_assert(sizeof(SettingsBlock) == 11000);
static_assert(offsetof(SettingsBlock, rememberTimes) == 0);
static_assert(offsetof(SettingsBlock, onTop) == 4);
static_assert(offsetof(SettingsBlock, trayIconMode) == 8);
static_assert(offsetof(SettingsBlock, hideButtons) == 12);
static_assert(offsetof(SettingsBlock, rememberPosition) == 16);
static_assert(offsetof(SettingsBlock, autoReset) == 20);
static_assert(offsetof(SettingsBlock, autoMinimise) == 24);
static_assert(offsetof(SettingsBlock, alarmOnTop) == 28);
static_assert(offsetof(SettingsBlock, mute) == 32);
static_assert(offsetof(SettingsBlock, showSeconds) == 36);
static_assert(offsetof(SettingsBlock, menuShowMode) == 40);
static_assert(offsetof(SettingsBlock, menuShowDay) == 44);
static_assert(offsetof(SettingsBlock, menuShowOnTop) == 48);
static_assert(offsetof(SettingsBlock, menuShowTransparent) == 52);
static_assert(offsetof(SettingsBlock, menuShowMute) == 56);
static_assert(offsetof(SettingsBlock, menuShowHideButtons) == 60);
static_assert(offsetof(SettingsBlock, menuShowSeconds) == 64);
static_assert(offsetof(SettingsBlock, menuShowRandom) == 68);
static_assert(offsetof(SettingsBlock, menuShowSound) == 72);
static_assert(offsetof(SettingsBlock, menuShowText) == 76);
static_assert(offsetof(SettingsBlock, reserved80) == 80);
static_assert(offsetof(SettingsBlock, entryDays) == 84);
static_assert(offsetof(SettingsBlock, entryHours) == 88);
static_assert(offsetof(SettingsBlock, entryMinutes) == 92);
static_assert(offsetof(SettingsBlock, entrySeconds) == 96);
static_assert(offsetof(SettingsBlock, transparent) == 100);
static_assert(offsetof(SettingsBlock, transparencyAlpha) == 104);
static_assert(offsetof(SettingsBlock, activeRepeatMs) == 108);
static_assert(offsetof(SettingsBlock, randomValue) == 112);
static_assert(offsetof(SettingsBlock, daysMode) == 116);
static_assert(offsetof(SettingsBlock, randomBaseMinutes) == 120);
static_assert(offsetof(SettingsBlock, randomSpreadMinutes) == 124);
static_assert(offsetof(SettingsBlock, lastViewIndex) == 128);
static_assert(offsetof(SettingsBlock, featureLevel) == 132);
static_assert(offsetof(SettingsBlock, customColours) == 136);
static_assert(offsetof(SettingsBlock, windowPlacement) == 200);
static_assert(offsetof(SettingsBlock, quickSetEnabled) == 244);
static_assert(offsetof(SettingsBlock, quickSetAutoStart) == 248);
static_assert(offsetof(SettingsBlock, quickSetValues) == 252);
static_assert(offsetof(SettingsBlock, quickSetUnits) == 300);
static_assert(offsetof(SettingsBlock, chessLeftMinutes) == 348);
static_assert(offsetof(SettingsBlock, chessLeftSeconds) == 352);
static_assert(offsetof(SettingsBlock, chessRightMinutes) == 356);
static_assert(offsetof(SettingsBlock, chessRightSeconds) == 360);
static_assert(offsetof(SettingsBlock, chessHourglass) == 364);
static_assert(offsetof(SettingsBlock, chessUseDelay) == 368);
static_assert(offsetof(SettingsBlock, chessDelaySeconds) == 372);
static_assert(offsetof(SettingsBlock, chessLeftName) == 376);
static_assert(offsetof(SettingsBlock, chessRightName) == 392);
static_assert(offsetof(SettingsBlock, chessAlarmAction) == 408);
static_assert(offsetof(SettingsBlock, chessAlarmFile) == 412);
static_assert(offsetof(SettingsBlock, chessStartMode) == 1012);
static_assert(offsetof(SettingsBlock, lessButtons) == 1016);
static_assert(offsetof(SettingsBlock, menuShowSize) == 1020);
static_assert(offsetof(SettingsBlock, quickSetLabels) == 1024);
static_assert(offsetof(SettingsBlock, upDownLabels) == 1504);
static_assert(offsetof(SettingsBlock, startStopKey) == 1508);
static_assert(offsetof(SettingsBlock, mutEx) == 1512);
static_assert(offsetof(SettingsBlock, series) == 1516);
static_assert(offsetof(SettingsBlock, workRestDownMinutes) == 1520);
static_assert(offsetof(SettingsBlock, workRestAutoResume) == 1524);
static_assert(offsetof(SettingsBlock, views) == 1528);
// The last view's timeText starts at 9576 and its 64 bytes end at 9640, exactly where
// workRestUpName begins.
static_assert(offsetof(SettingsBlock, views) + 3 * sizeof(TimerView) + offsetof(TimerView, timeText) == 1528 + 3 * 2028 + 1964);
static_assert(offsetof(SettingsBlock, workRestUpName) == 9640);
static_assert(offsetof(SettingsBlock, workRestDownName) == 9656);
static_assert(offsetof(SettingsBlock, workRestAlarmFile) == 9672);
static_assert(offsetof(SettingsBlock, workRestAlarmAction) == 10272);
static_assert(offsetof(SettingsBlock, reserved10276) == 10276);
static_assert(offsetof(SettingsBlock, currentAlarmAction) == 10292);
static_assert(offsetof(SettingsBlock, sheetScratch) == 10296);
static_assert(offsetof(SettingsBlock, currentAlarmFileHead) == 10588);
static_assert(alignof(SettingsBlock) == 4);

// Persisted integers are little-endian; the records are copied byte for byte.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the settings file is little-endian");

// A word of the block or of a view record with a value for it: a row of a table of settings (the
// defaults, Simple mode).
struct BlockValue {
    // Reaches only words directly in the block; elements of arrays and words inside a view need
    // another way, hence ViewValue.
    uint32_t SettingsBlock::*field;
    uint32_t value;
};
struct ViewValue {
    // The row names no view, so the code applying it chooses the TimerView.
    uint32_t TimerView::*field;
    uint32_t value;
};

// Puts every field that has a default to it, stops every view; fields without a default keep their values.
void applyDefaults(SettingsBlock& s);
// loadSettings calls this for header version 540, after copying the file's bytes, which would
// otherwise overwrite these defaults. Versions below 500 get applyDefaults instead.
void applyWorkRestDefaults(SettingsBlock& s);

// After a load from outside input: every text ends inside its array and every field used as an index,
// count or list selection is safe wherever it is used.
void makeSafe(SettingsBlock& s);

}  // namespace bix
