// Default values of the settings block and the clean-up of a block that came from a file.
#include "core/settings_block.h"

#include "core/text.h"

namespace bix {
namespace {

// Twelve entries each, followed by the end marker.
constexpr uint32_t kEndMarker = 99;
// Each row pairs by index with the same row of kDefaultQuickSetUnits. applyDefaults copies up to
// the first kEndMarker with no other bound, so at most kQuickSetCount entries may stand before it,
// and 99 cannot itself be a default.
constexpr uint32_t kDefaultQuickSetValues[] = {30, 60, 90, 5, 10, 15, 30, 60, 90, 6, 12, 2, kEndMarker};
// Copied on its own up to its own marker, so both tables must keep the same length: entry 0 is
// value 30 with unit 0, entry 11 is value 2 with unit 3.
constexpr uint32_t kDefaultQuickSetUnits[] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 3, 3, kEndMarker};
constexpr uint32_t kDefaultTextColours[kViewCount] = {0x04FFFFFF, 0x04FFFF00, 0x04FF00FF, 0x0400FFFF};

// Holds only plain uint32_t fields. A KeptWord such as countDown has another member type and does
// not fit a ViewValue row, so defaultView sets those itself. The 300000 ms are 5 minutes, the same
// as entryMinutes in kDefaultBlock.
constexpr ViewValue kDefaultView[] = {
    {&TimerView::setTimeMs, 300000},
    {&TimerView::warningBeeps, 0},
    {&TimerView::autoRestart, kRestartOff},
    {&TimerView::repeatSound, 0},
    {&TimerView::alarmAction, kActionSystemSound},
    {&TimerView::flashDisplay, 1},
    {&TimerView::alarmTextShow, kTextWindow},
    {&TimerView::repeatIntervalMs, 1500},
    {&TimerView::autoStart, 0},
    {&TimerView::backColour, 0},
    {&TimerView::fontSize, 50},
    {&TimerView::textSizeMode, kSizeNoBigSeconds},
    {&TimerView::blankScreen, 0},
};

// index picks the text colour unchecked, so it must be below kViewCount. alarmFile, timeText and
// timeTextWidth are left as they were.
void defaultView(TimerView& v, uint32_t index) {
    for (const ViewValue& entry : kDefaultView) v.*entry.field = entry.value;
    // The run bookkeeping: a record not yet the Core's, stopped with nothing counted.
    for (KeptWord TimerView::*kept : {&TimerView::carryMs, &TimerView::targetMs, &TimerView::tickMark})
        RecordInHand::put(v.*kept, 0);
    RecordInHand::put(v.state, kStateStopped);
    // A setting by nature, but stored as a KeptWord, so it goes through RecordInHand instead of
    // the table.
    RecordInHand::put(v.countDown, 1);
    v.textColour = kDefaultTextColours[index];
    copyText(v.alarmText, "The Bix is Done");
    copyText(v.fontFace, "Arial");
}

// Arrays, texts and the Work-Rest fields are set in code by applyDefaults. windowPlacement,
// customColours and the alarm file paths get no default at all.
constexpr BlockValue kDefaultBlock[] = {
    {&SettingsBlock::rememberTimes, 1},
    {&SettingsBlock::onTop, 0},
    {&SettingsBlock::trayIconMode, kTrayNone},
    {&SettingsBlock::hideButtons, 0},
    {&SettingsBlock::rememberPosition, 1},
    {&SettingsBlock::autoReset, 0},
    {&SettingsBlock::autoMinimise, 0},
    {&SettingsBlock::alarmOnTop, 1},
    {&SettingsBlock::mute, 0},
    {&SettingsBlock::showSeconds, 1},
    {&SettingsBlock::menuShowMode, 1},
    {&SettingsBlock::menuShowDay, 1},
    {&SettingsBlock::menuShowOnTop, 1},
    {&SettingsBlock::menuShowTransparent, 1},
    {&SettingsBlock::menuShowMute, 1},
    {&SettingsBlock::menuShowHideButtons, 1},
    {&SettingsBlock::menuShowSeconds, 1},
    {&SettingsBlock::menuShowRandom, 1},
    {&SettingsBlock::menuShowSound, 1},
    {&SettingsBlock::menuShowText, 1},
    {&SettingsBlock::reserved80, 0},
    {&SettingsBlock::entryDays, 0},
    {&SettingsBlock::entryHours, 0},
    {&SettingsBlock::entryMinutes, 5},
    {&SettingsBlock::entrySeconds, 0},
    {&SettingsBlock::transparent, 0},
    {&SettingsBlock::transparencyAlpha, 65},
    {&SettingsBlock::daysMode, kDaysAlways},
    {&SettingsBlock::randomBaseMinutes, 5},
    {&SettingsBlock::randomSpreadMinutes, 55},
    {&SettingsBlock::lastViewIndex, 0},
    {&SettingsBlock::featureLevel, 6},
    {&SettingsBlock::quickSetEnabled, 1},
    {&SettingsBlock::quickSetAutoStart, 1},
    {&SettingsBlock::chessLeftMinutes, 60},
    {&SettingsBlock::chessLeftSeconds, 0},
    {&SettingsBlock::chessRightMinutes, 60},
    {&SettingsBlock::chessRightSeconds, 0},
    {&SettingsBlock::chessHourglass, 0},
    {&SettingsBlock::chessUseDelay, 0},
    {&SettingsBlock::chessDelaySeconds, 5},
    {&SettingsBlock::chessAlarmAction, kActionSystemSound},
    {&SettingsBlock::chessStartMode, 0},
    {&SettingsBlock::lessButtons, 0},
    {&SettingsBlock::menuShowSize, 1},
    {&SettingsBlock::upDownLabels, 0},
    {&SettingsBlock::startStopKey, 0},
    {&SettingsBlock::mutEx, 0},
    {&SettingsBlock::series, 0},
};

// The limit itself is still allowed, and a larger value goes to the fallback, not to the limit: a
// transparencyAlpha of 255 stays, 300 becomes 65. All three arguments must deduce the same T,
// hence the uint32_t{...} around enumerators at the calls.
template <typename T>
void resetIfAbove(T& field, T limit, T fallback) {
    if (field > limit) field = fallback;
}

}  // namespace

// Leaves workRestAlarmFile untouched.
void applyWorkRestDefaults(SettingsBlock& s) {
    s.workRestAlarmAction = kActionSystemSound;
    s.workRestAutoResume = 0;
    s.workRestDownMinutes = 2;
    copyText(s.workRestUpName, "Working");
    copyText(s.workRestDownName, "Resting");
}

void applyDefaults(SettingsBlock& s) {
    for (const BlockValue& entry : kDefaultBlock) s.*entry.field = entry.value;
    for (uint32_t i = 0; kDefaultQuickSetValues[i] != kEndMarker; ++i) s.quickSetValues[i] = kDefaultQuickSetValues[i];
    for (uint32_t i = 0; kDefaultQuickSetUnits[i] != kEndMarker; ++i) s.quickSetUnits[i] = kDefaultQuickSetUnits[i];
    copyText(s.chessLeftName, "White");
    copyText(s.chessRightName, "Black");
    // The first zero already makes the label an empty text; bytes 4 to 39 keep what they held.
    for (auto& label : s.quickSetLabels) label[0] = label[1] = label[2] = label[3] = '\0';
    for (uint32_t i = 0; i < kViewCount; ++i) defaultView(s.views[i], i);
    applyWorkRestDefaults(s);
}

// Repairs the block in place and leaves values within their limits alone, so the numeric defaults
// pass unchanged. It writes view texts without the bookkeeping lock, so it must run before other
// threads can reach the block.
void makeSafe(SettingsBlock& s) {
    terminate(s.chessLeftName);
    terminate(s.chessRightName);
    terminate(s.chessAlarmFile);
    // A label filling all 40 bytes loses its last one and keeps 39 characters.
    for (auto& label : s.quickSetLabels) label[kLabelSize - 1] = '\0';
    terminate(s.workRestUpName);
    terminate(s.workRestDownName);
    terminate(s.workRestAlarmFile);
    terminate(s.currentAlarmFileHead);
    // The highest index is 3, so a stored 3 stays and a 4 selects view 0.
    resetIfAbove(s.lastViewIndex, kViewCount - 1, 0u);
    // Here the fallback equals the limit, so a too large value ends at kDaysAlways.
    resetIfAbove(s.daysMode, uint32_t{kDaysAlways}, uint32_t{kDaysAlways});
    resetIfAbove(s.trayIconMode, uint32_t{kTrayAlways}, uint32_t{kTrayNone});
    resetIfAbove(s.startStopKey, 1u, 0u);
    resetIfAbove(s.transparencyAlpha, 255u, 65u);
    resetIfAbove(s.chessAlarmAction, uint32_t{kActionRandomFile}, uint32_t{kActionSystemSound});
    resetIfAbove(s.workRestAlarmAction, uint32_t{kActionRandomFile}, uint32_t{kActionSystemSound});
    // Only zero is changed; large spreads pass as they are.
    if (s.randomSpreadMinutes == 0) s.randomSpreadMinutes = 1;
    for (TimerView& v : s.views) {
        terminate(v.alarmFile);
        terminate(v.alarmText);
        terminate(v.fontFace);
        // KeptText offers readers only a const pointer; RecordInHand::text gives the writable
        // array with its size.
        terminate(RecordInHand::text(v.timeText));
        // These limits are the last enumerators of their enums, so a new enumerator at the end
        // must raise the limit here, or a saved choice of it is reset at the next load.
        resetIfAbove(v.autoRestart, uint32_t{kRestartPresentation}, uint32_t{kRestartOff});
        resetIfAbove(v.alarmAction, uint32_t{kActionRandomFile}, uint32_t{kActionSystemSound});
        resetIfAbove(v.alarmTextShow, uint32_t{kTextScreen}, uint32_t{kTextWindow});
        resetIfAbove(v.textSizeMode, uint32_t{kSizeUseFontSize}, uint32_t{kSizeNoBigSeconds});
        // The repeat step subtracts this interval until the backlog is used up: never 0.
        if (v.repeatIntervalMs < 100) v.repeatIntervalMs = 100;
    }
}

}  // namespace bix
