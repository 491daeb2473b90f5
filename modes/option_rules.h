// The rules of the Chess Clock and Work-Rest option dialogs that need no window: the action list, which
// alarm controls are enabled, the colour boxes and the digit boxes.
#pragma once

#include <cstdint>
#include <iterator>

namespace bix {

// The alarm action lists (the option dialogs' 1100 and the Timer page's), in the order of the kinds.
inline constexpr const char* kAlarmActionNames[] = {"System Sound", "Audio File", "Random Audio File From Folder",
                                                    "Run File", "Random File From Folder"};
inline constexpr uint32_t kAlarmActionCount = 5;
static_assert(std::size(kAlarmActionNames) == kAlarmActionCount);

// The list entry a stored kind shows; a kind the list does not hold shows "System Sound".
uint32_t actionListSelection(uint32_t kind);

// The file box and "Change" are of use only for the kinds that name a file or folder.
bool alarmPathEnabled(uint32_t kind);

// The colour boxes: 0 White, 1 Black; the other box always shows the opposite colour.
inline constexpr const char* kColourNames[] = {"White", "Black"};
uint32_t oppositeColour(uint32_t selection);

// The up-down range of the minutes, seconds, delay and rest boxes, and how many digits they take: the
// minutes boxes take three (a classical game's 120 minutes, a long rest), the others two. A typed value
// beyond the up-down's range is kept; minutes above 59 carry over into hours.
inline constexpr uint32_t kDigitBoxMax = 99;
inline constexpr uint32_t kDigitBoxDigits = 2;
inline constexpr uint32_t kMinutesBoxDigits = 3;

}  // namespace bix
