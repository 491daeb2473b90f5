// The command-line splitter and the start-up switches ("/s=", "/m=", "/h=", "/a=" and the start switch).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/core.h"

namespace bix {

// Results of fetchArgument.
constexpr uint32_t kArgumentFound = 1;
constexpr uint32_t kArgumentMissing = 2;
constexpr uint32_t kArgumentOddQuotes = 3;
constexpr uint32_t kArgumentEmpty = 4;

// The command line is worked on in a copy of this size, its terminating zero included.
constexpr size_t kCommandLineCopySize = 192;

// Argument number index of commandLine (0 is the program path) into out, quotes removed.
// Returns kArgumentFound (out not empty), kArgumentMissing, kArgumentOddQuotes or kArgumentEmpty;
// out is empty for every result but kArgumentFound.
uint32_t fetchArgument(const char* commandLine, uint32_t index, std::string& out);

// The number after the three-character prefix of a time switch: decimal, no sign and no digit check.
uint32_t readSwitchNumber(const char* argument);

// Applies every argument from the first up to the first missing or empty one: time switches set the
// entry fields and count one start request each in view 0's state, the start switch counts ten, and
// "/a=" replaces view 0's alarm text until the program ends (its own text is kept in savedAlarmText).
void applyCommandLine(Core& core, const char* commandLine);

// "/a=": text becomes view 0's alarm text until the program ends; the first one keeps the view's own text
// in savedAlarmText, which is what the settings file receives meanwhile.
void useCommandLineAlarmText(Core& core, const char* text);

// The switches of a command line as values, for a copy that is already running: the last of each time
// switch, how many of each kind, and the last "/a=" text. Read with the same rules as at start-up.
struct StartSwitches {
    uint32_t timeSwitches = 0;
    uint32_t startSwitches = 0;
    uint32_t seconds = 0;
    uint32_t minutes = 0;
    uint32_t hours = 0;
    std::optional<std::string> alarmText;
};
StartSwitches readStartSwitches(const char* commandLine);

// After applyCommandLine: shows the entry fields in the time boxes when a time switch set any of them,
// so a box without a switch shows 0. Returns whether the boxes were written.
bool showSwitchTimes(Core& core);

}  // namespace bix
