// What a save reports, and the notice that tells the user of a failed one: once per session and file, so
// a folder that stays read-only does not ask again at every save, while each save still tries anew.
#pragma once

#include <cstdint>
#include <string>

#include "core/core.h"

namespace bix {

// The two files the program keeps its settings in.
enum class SavedFile : uint32_t { Settings = 0, Extra = 1 };

struct [[nodiscard]] SaveResult {
    bool ok = true;
    std::string path;    // the file that was to be written
    std::string reason;  // the system's words, when it failed
    explicit operator bool() const { return ok; }
};

// The failure of writing path, with the system's reason for this thread's last failed file call.
SaveResult saveFailure(Core& core, const std::string& path);

// "Bix could not save its settings to <path>: <reason>"
std::string saveFailureText(const SaveResult& result);

// Whether this result is to be told now: a failure of a file not told of before in this session. It
// marks the file told.
bool takeSaveNotice(Core& core, SavedFile file, const SaveResult& result);

// Tells a failed save through the program's notice when takeSaveNotice says so; main thread. While the
// program closes the notice closes by itself, so the exit never waits on it for long.
void reportSave(Core& core, SavedFile file, const SaveResult& result, bool closing);

}  // namespace bix
