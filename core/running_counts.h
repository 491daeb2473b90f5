// Counts that survive a restart: each running view's end as a wall-clock time in BixExtra.txt, written
// at the saves, and at the next start the views counting on from what remains, or ringing once for an
// end that passed while the program was closed. Only plain views: games and Work-Rest are not resumed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/core.h"
#include "core/extra_settings.h"

namespace bix {

// The switch, on unless the file says "off".
constexpr char kResumeSwitchName[] = "resume.afterRestart";
bool resumeSwitchOn(const ExtraSettings& file);
void setResumeSwitch(ExtraSettings& file, bool on);

// One view's line, "resume.view<n>": "down <end> <set time ms>" or "up <start> <set time ms>", the
// time in UTC as 2027-01-02T14:02:00.000Z (for a count-up the moment it read 0), or "none".
struct RunningCount {
    bool countDown = true;
    int64_t utcMs = 0;
    uint32_t setTimeMs = 0;
    bool operator==(const RunningCount&) const = default;
};
std::string runningCountName(uint32_t v);
std::string runningCountText(const std::optional<RunningCount>& count);
std::optional<RunningCount> parseRunningCount(std::string_view text);

std::string utcText(int64_t utcMs);
std::optional<int64_t> parseUtcText(std::string_view text);

// Writes every view's line for now (running plain views, "none" for the rest where a line stands);
// true when the file changed and is to be saved.
bool writeRunningCounts(Core& core, ExtraSettings& file, int64_t nowUtcMs);

// What the start does with a view.
enum class ResumeKind : uint32_t { None = 0, CountOn = 1, EndedWhileClosed = 2 };
struct ResumeStep {
    ResumeKind kind = ResumeKind::None;
    uint32_t ms = 0;  // a count-down's time left, a count-up's time counted
    int64_t endedUtcMs = 0;
    bool operator==(const ResumeStep&) const = default;
};
// A view's step from its line: only for a line of the view's direction and set time, within the
// longest settable time.
ResumeStep planResume(const std::optional<RunningCount>& line, bool countDown, uint32_t setTimeMs, int64_t nowUtcMs);

// At start-up, on the main thread after the settings are loaded: each shown view's step, kept for the
// timing thread's start. Nothing while the switch is off or a game is to start.
void prepareResume(Core& core, const ExtraSettings& file);
// The timing thread's start, after the command line's requests (a view the command line starts keeps
// that start): the prepared views run on. Returns the views that were resumed, as bits.
uint32_t resumeCounts(Core& core, uint32_t commandLineRequests);
// The first tick of a resumed view: its title says so no longer.
void endResumedTitle(Core& core, uint32_t v);

// "Ended at 14:02 while Bix was closed", in local time; and the same from a view's mark (empty without).
std::string endedWhileClosedText(int64_t endedUtcMs, int32_t offsetMinutes);
// The title while a resumed view has not ticked yet: "Bix - View 1 counts on after the restart".
std::string resumedTitle(uint32_t v);

}  // namespace bix
