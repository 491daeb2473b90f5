// Default values of the settings block and the clean-up of a block that came from a file.
#include "core/settings_block.h"

#include "core/text.h"

namespace bix {
namespace {

// Twelve entries each, followed by the end marker.
constexpr uint32_t kEndMarker = 99;
constexpr uint32_t kDefaultQuickSetValues[] = {30, 60, 90, 5, 10, 15, 30, 60, 90, 6, 12, 2, kEndMarker};
constexpr uint32_t kDefaultQuickSetUnits[] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 3, 3, kEndMarker};
constexpr uint32_t kDefaultTextColours[kViewCount] = {0x04FFFFFF, 0x04FFFF00, 0x04FF00FF, 0x0400FFFF};

void defaultView(TimerView& v, uint32_t index) {
    v.setTimeMs = 300000;
    v.carryMs = 0;
    v.targetMs = 0;
    v.tickMark = 0;
    v.state = kStateStopped;
    v.warningBeeps = 0;
    v.autoRestart = kRestartOff;
    v.repeatSound = 0;
    v.alarmAction = kActionSystemSound;
    v.flashDisplay = 1;
    v.alarmTextShow = kTextWindow;
    v.repeatIntervalMs = 1500;
    v.countDown = 1;
    v.autoStart = 0;
    v.textColour = kDefaultTextColours[index];
    v.backColour = 0;
    v.fontSize = 50;
    v.textSizeMode = kSizeNoBigSeconds;
    v.blankScreen = 0;
    copyText(v.alarmText, "The Bix is Done");
    copyText(v.fontFace, "Arial");
}

template <typename T>
void resetIfAbove(T& field, T limit, T fallback) {
    if (field > limit) field = fallback;
}

}  // namespace

void applyWorkRestDefaults(SettingsBlock& s) {
    s.workRestAlarmAction = kActionSystemSound;
    s.workRestAutoResume = 0;
    s.workRestDownMinutes = 2;
    copyText(s.workRestUpName, "Working");
    copyText(s.workRestDownName, "Resting");
}

void applyDefaults(SettingsBlock& s) {
    s.rememberTimes = 1;
    s.onTop = 0;
    s.trayIconMode = kTrayNone;
    s.hideButtons = 0;
    s.rememberPosition = 1;
    s.autoReset = 0;
    s.autoMinimise = 0;
    s.alarmOnTop = 1;
    s.mute = 0;
    s.showSeconds = 1;
    s.menuShowMode = 1;
    s.menuShowDay = 1;
    s.menuShowOnTop = 1;
    s.menuShowTransparent = 1;
    s.menuShowMute = 1;
    s.menuShowHideButtons = 1;
    s.menuShowSeconds = 1;
    s.menuShowRandom = 1;
    s.menuShowSound = 1;
    s.menuShowText = 1;
    s.reserved80 = 0;
    s.entryDays = 0;
    s.entryHours = 0;
    s.entryMinutes = 5;
    s.entrySeconds = 0;
    s.transparent = 0;
    s.transparencyAlpha = 65;
    s.daysMode = kDaysAlways;
    s.randomBaseMinutes = 5;
    s.randomSpreadMinutes = 55;
    s.lastViewIndex = 0;
    s.featureLevel = 6;
    s.quickSetEnabled = 1;
    s.quickSetAutoStart = 1;
    for (uint32_t i = 0; kDefaultQuickSetValues[i] != kEndMarker; ++i) s.quickSetValues[i] = kDefaultQuickSetValues[i];
    for (uint32_t i = 0; kDefaultQuickSetUnits[i] != kEndMarker; ++i) s.quickSetUnits[i] = kDefaultQuickSetUnits[i];
    s.chessLeftMinutes = 60;
    s.chessLeftSeconds = 0;
    s.chessRightMinutes = 60;
    s.chessRightSeconds = 0;
    s.chessHourglass = 0;
    s.chessUseDelay = 0;
    s.chessDelaySeconds = 5;
    copyText(s.chessLeftName, "White");
    copyText(s.chessRightName, "Black");
    s.chessAlarmAction = kActionSystemSound;
    s.chessStartMode = 0;
    s.lessButtons = 0;
    s.menuShowSize = 1;
    for (auto& label : s.quickSetLabels) label[0] = label[1] = label[2] = label[3] = '\0';
    s.upDownLabels = 0;
    s.startStopKey = 0;
    s.mutEx = 0;
    s.series = 0;
    for (uint32_t i = 0; i < kViewCount; ++i) defaultView(s.views[i], i);
    applyWorkRestDefaults(s);
}

void makeSafe(SettingsBlock& s) {
    terminate(s.chessLeftName);
    terminate(s.chessRightName);
    terminate(s.chessAlarmFile);
    for (auto& label : s.quickSetLabels) label[kLabelSize - 1] = '\0';
    terminate(s.workRestUpName);
    terminate(s.workRestDownName);
    terminate(s.workRestAlarmFile);
    terminate(s.currentAlarmFileHead);
    resetIfAbove(s.lastViewIndex, kViewCount - 1, 0u);
    resetIfAbove(s.daysMode, uint32_t{kDaysAlways}, uint32_t{kDaysAlways});
    resetIfAbove(s.trayIconMode, uint32_t{kTrayAlways}, uint32_t{kTrayNone});
    resetIfAbove(s.startStopKey, 1u, 0u);
    resetIfAbove(s.transparencyAlpha, 255u, 65u);
    resetIfAbove(s.chessAlarmAction, uint32_t{kActionRandomFile}, uint32_t{kActionSystemSound});
    resetIfAbove(s.workRestAlarmAction, uint32_t{kActionRandomFile}, uint32_t{kActionSystemSound});
    if (s.randomSpreadMinutes == 0) s.randomSpreadMinutes = 1;
    for (TimerView& v : s.views) {
        terminate(v.alarmFile);
        terminate(v.alarmText);
        terminate(v.fontFace);
        terminate(v.timeText);
        resetIfAbove(v.autoRestart, uint32_t{kRestartPresentation}, uint32_t{kRestartOff});
        resetIfAbove(v.alarmAction, uint32_t{kActionRandomFile}, uint32_t{kActionSystemSound});
        resetIfAbove(v.alarmTextShow, uint32_t{kTextScreen}, uint32_t{kTextWindow});
        resetIfAbove(v.textSizeMode, uint32_t{kSizeUseFontSize}, uint32_t{kSizeNoBigSeconds});
        // The repeat step subtracts this interval until the backlog is used up: never 0.
        if (v.repeatIntervalMs < 100) v.repeatIntervalMs = 100;
    }
}

}  // namespace bix
