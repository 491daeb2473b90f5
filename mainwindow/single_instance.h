// One running copy per data folder: the name the copies share, the message a second start hands its
// command line over with, and what the running copy does with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/core.h"

namespace bix {

// The same folder however its letters are cased gives the same key.
uint64_t dataFolderKey(std::string_view dataFolder);
// Per logon session ("Local\"), so a copy of another user never answers; per data folder, so a copy with
// settings of its own in another folder is a program of its own.
std::string instanceMutexName(std::string_view dataFolder);

// WM_COPYDATA from a second start: dwData is the tag; the data is the folder key (8 bytes, little-endian)
// and then the command line's bytes, at most the command-line copy's size, without a terminating zero.
constexpr uint32_t kHandOverTag = 0x4C435842;  // "BXCL"
constexpr size_t kHandOverKeySize = 8;
constexpr size_t kHandOverMaxSize = kHandOverKeySize + 192;

std::string packHandOver(uint64_t key, const char* commandLine);
// The command line, when tag, size and key are those of a hand-over to this copy; nothing otherwise.
// The text ends at its first zero byte, if any.
std::optional<std::string> unpackHandOver(uint64_t ownKey, uint64_t tag, const void* data, size_t size);

// What a handed-over command line does in the running copy.
enum class HandedResult {
    Applied,      // boxes, alarm text, Reset and Start/Stop as the switches say
    NothingToDo,  // no switch: the window only comes to the front
    Refused,      // a special mode or one of the program's own dialogs is on show: left alone
};
// The switches with the start-up rules, for a view 0 that may be running: a time switch writes the boxes
// (when one of its numbers is not 0) and resets view 0 from them, a start switch starts view 0 unless it
// is running already (a running one keeps running through the reset), "/a=" sets its alarm text as at
// start-up. View 0 becomes the selected view, as at start-up.
HandedResult applyHandedCommandLine(Core& core, const char* commandLine);

}  // namespace bix
