// The properties the fuzz targets hold the core to.
#include "tests/fuzz/fuzz_checks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bix::fuzz {

// Prints the property first, because abort ends the process at once; libFuzzer reports the abort
// as a crash and keeps the input. Unlike assert, this also works in builds with NDEBUG.
void require(bool ok, const char* property) {
    if (ok) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

// Searches only the field's own bytes; strlen would run past a field that has no NUL.
bool terminated(const char* text, size_t size) { return std::memchr(text, '\0', size) != nullptr; }

// A macro because sizeof needs the array itself and #field its name for the message. A pointer
// passed here would be checked only for the size of a pointer.
#define BIX_TERMINATED(field) require(terminated(field, sizeof(field)), #field " ends in a NUL")

void checkState(Core& core) {
    const SettingsBlock& s = core.settings;
    const RuntimeState& rt = core.rt;
    for (const TimerView& v : s.views) {
        BIX_TERMINATED(v.alarmFile);
        BIX_TERMINATED(v.alarmText);
        BIX_TERMINATED(v.fontFace);
        BIX_TERMINATED(v.timeText);
        require(v.alarmAction <= kActionRandomFile, "view alarmAction is a kind");
        require(v.autoRestart <= kRestartPresentation, "view autoRestart is a mode");
        require(v.alarmTextShow <= kTextScreen, "view alarmTextShow is a mode");
        require(v.textSizeMode <= kSizeUseFontSize, "view textSizeMode is a mode");
        require(v.repeatIntervalMs >= 100, "view repeatIntervalMs at least 100");
    }
    BIX_TERMINATED(s.chessLeftName);
    BIX_TERMINATED(s.chessRightName);
    BIX_TERMINATED(s.chessAlarmFile);
    // The reference keeps each label an array; a plain auto copy would decay to a pointer and
    // break the sizeof in the macro.
    for (const auto& label : s.quickSetLabels) BIX_TERMINATED(label);
    BIX_TERMINATED(s.workRestUpName);
    BIX_TERMINATED(s.workRestDownName);
    BIX_TERMINATED(s.workRestAlarmFile);
    BIX_TERMINATED(s.currentAlarmFileHead);
    require(s.lastViewIndex < kViewCount, "lastViewIndex names a view");
    require(s.daysMode <= kDaysAlways, "daysMode is a mode");
    require(s.trayIconMode <= kTrayAlways, "trayIconMode is a mode");
    require(s.startStopKey <= 1, "startStopKey is 0 or 1");
    require(s.transparencyAlpha <= 255, "transparencyAlpha at most 255");
    require(s.chessAlarmAction <= kActionRandomFile, "chessAlarmAction is a kind");
    require(s.workRestAlarmAction <= kActionRandomFile, "workRestAlarmAction is a kind");
    require(s.randomSpreadMinutes != 0, "randomSpreadMinutes is not 0");

    BIX_TERMINATED(rt.currentAlarmFile);
    BIX_TERMINATED(rt.savedAlarmText);
    BIX_TERMINATED(rt.dataFolder);
    BIX_TERMINATED(rt.programFolder);
    require(rt.selectedView < kViewCount, "selectedView names a view");
    require(rt.alarmView < kViewCount || rt.alarmView == kNoView, "alarmView names a view or none");
    const uint32_t m = rt.specialMode;
    // The modes are listed one by one, so a value between two of them fails too. The switching
    // states are accepted as well.
    require(m == kSpecialNone || m == kSpecialChessSwitching || m == kSpecialChess || m == kSpecialWorkRestSwitching ||
                m == kSpecialWorking || m == kSpecialResting,
            "specialMode is a mode");
    require(rt.chessToMove <= 1, "chessToMove is a player");
    // The count may equal the size when the list is full, and both are 0 when nothing is loaded.
    require(rt.soundCount <= rt.soundList.size(), "soundCount within the sound list");
    require(rt.textCount <= rt.textList.size(), "textCount within the text list");
    // Walks the whole capacity, not just soundCount entries, so unused slots must be terminated
    // too.
    for (const SoundListEntry& e : rt.soundList) {
        BIX_TERMINATED(e.name);
        BIX_TERMINATED(e.path);
    }
    for (const ListText& t : rt.textList) BIX_TERMINATED(t.text);
}

void checkSavedFile(const std::vector<uint8_t>& file) {
    // Checked first, since it guarantees the eight bytes that memcmp reads next. The 11008 in the
    // message is fixed text: 8 header bytes plus a block of 11000.
    require(file.size() == 8 + sizeof(SettingsBlock), "the saved file holds 11008 bytes");
    require(std::memcmp(file.data(), "BIXY155\0", 8) == 0, "the saved file starts with BIXY155 and a NUL");
}

}  // namespace bix::fuzz
