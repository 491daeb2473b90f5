// The default routines and the clean-up of a loaded block.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/settings_block.h"

namespace bix {
namespace {

// Checks applyDefaults and makeSafe on a bare settings block, with no file or core around it. Each
// test first fills the whole block with one byte value, so a field that was left alone still shows
// that filler. The defaults test then plants values in fields that must survive, and the safety
// test looks for indexes in range and texts that end within their arrays.
TEST(SettingsBlockDefaults, FillsTheTablesAndKeepsFieldsWithoutDefaults) {
    auto s = std::make_unique<SettingsBlock>();
    // The filler is not zero, so a default of 0 is seen to be written. The cast to void* keeps the
    // compiler from warning about a raw write over a class type.
    std::memset(static_cast<void*>(s.get()), 0x5A, sizeof(SettingsBlock));
    std::strcpy(s->views[2].alarmFile, "C:\\keep.wav");
    std::strcpy(s->chessAlarmFile, "C:\\chess.wav");
    std::strcpy(s->workRestAlarmFile, "C:\\rest.wav");
    s->customColours[3] = 0x123456;
    s->windowPlacement.normalLeft = 77;
    // Unlike the fields planted above, these two must not survive: defaults bring a view back to
    // state 0 with no tick mark.
    RecordInHand::put(s->views[1].state, 10);
    RecordInHand::put(s->views[1].tickMark, 123);

    applyDefaults(*s);

    EXPECT_STREQ(s->views[2].alarmFile, "C:\\keep.wav");
    EXPECT_STREQ(s->chessAlarmFile, "C:\\chess.wav");
    EXPECT_STREQ(s->workRestAlarmFile, "C:\\rest.wav");
    EXPECT_EQ(s->customColours[3], 0x123456u);
    EXPECT_EQ(s->windowPlacement.normalLeft, 77);
    EXPECT_EQ(s->reserved80, 0u);
    for (const TimerView& v : s->views) {
        EXPECT_EQ(v.state, 0u);
        EXPECT_EQ(v.tickMark, 0u);
        EXPECT_EQ(v.carryMs, 0u);
        EXPECT_EQ(v.targetMs, 0u);
        EXPECT_EQ(v.setTimeMs, 300000u);
        EXPECT_STREQ(v.alarmText, "The Bix is Done");
        EXPECT_STREQ(v.fontFace, "Arial");
    }
    EXPECT_EQ(s->views[0].textColour, 0x04FFFFFFu);
    EXPECT_EQ(s->views[1].textColour, 0x04FFFF00u);
    EXPECT_EQ(s->views[2].textColour, 0x04FF00FFu);
    EXPECT_EQ(s->views[3].textColour, 0x0400FFFFu);
    // The two tables run in step. Slots 0 and 6 both hold 30 and differ only in their unit, 0
    // against 1.
    const uint32_t values[] = {30, 60, 90, 5, 10, 15, 30, 60, 90, 6, 12, 2};
    const uint32_t units[] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 3, 3};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(s->quickSetValues[i], values[i]);
        EXPECT_EQ(s->quickSetUnits[i], units[i]);
        EXPECT_EQ(s->quickSetLabels[i][0], '\0');
    }
    EXPECT_STREQ(s->workRestUpName, "Working");
    EXPECT_STREQ(s->workRestDownName, "Resting");
    EXPECT_EQ(s->workRestDownMinutes, 2u);
    EXPECT_STREQ(s->chessLeftName, "White");
    // Agrees with the set time of each view: 5 minutes are 300000 ms.
    EXPECT_EQ(s->entryMinutes, 5u);
    EXPECT_EQ(s->transparencyAlpha, 65u);
    EXPECT_EQ(s->featureLevel, 6u);
}

TEST(SettingsBlockSafety, TerminatesTextsAndResetsIndexesOutOfRange) {
    auto s = std::make_unique<SettingsBlock>();
    // With all bits set, unsigned indexes have their largest value and no text holds a zero byte.
    std::memset(static_cast<void*>(s.get()), 0xFF, sizeof(SettingsBlock));
    s->quickSetUnits[4] = 77;
    makeSafe(*s);
    EXPECT_LE(s->lastViewIndex, 3u);
    EXPECT_LE(s->daysMode, 2u);
    EXPECT_LE(s->trayIconMode, 2u);
    EXPECT_LE(s->startStopKey, 1u);
    EXPECT_LE(s->chessAlarmAction, 4u);
    EXPECT_LE(s->workRestAlarmAction, 4u);
    // makeSafe does not touch units, so code that reads one has to cope with values outside the
    // known range.
    EXPECT_EQ(s->quickSetUnits[4], 77u) << "an unknown unit still reads as days";
    // A length below the array size means the ending zero lies inside the array.
    EXPECT_LT(std::strlen(s->chessLeftName), sizeof(s->chessLeftName));
    EXPECT_LT(std::strlen(s->workRestAlarmFile), sizeof(s->workRestAlarmFile));
    for (const auto& label : s->quickSetLabels) EXPECT_LT(std::strlen(label), kLabelSize);
    for (const TimerView& v : s->views) {
        EXPECT_LE(v.autoRestart, 3u);
        EXPECT_LE(v.alarmAction, 4u);
        EXPECT_LE(v.alarmTextShow, 2u);
        EXPECT_LE(v.textSizeMode, 2u);
        EXPECT_LT(std::strlen(v.alarmText), kPathSize);
        EXPECT_LT(std::strlen(v.fontFace), kPathSize);
        EXPECT_LT(std::strlen(v.timeText), kTimeTextSize);
    }
    // The block is clean by now, so this 0 is the one value the second call has to raise, to at
    // least 100 ms.
    s->views[0].repeatIntervalMs = 0;
    makeSafe(*s);
    EXPECT_GE(s->views[0].repeatIntervalMs, 100u);
}

}  // namespace
}  // namespace bix
