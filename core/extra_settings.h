// The small text file of settings that the settings block has no room for, "BixExtra.txt" in the data
// folder: one "name=value" line per setting, "#" lines are comments. It is read leniently and written
// back line for line, so settings this build does not know, comments and the order all survive a save;
// a line that is not "name=value" is kept as a comment saying so.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/core.h"

namespace bix {

constexpr char kExtraSettingsName[] = "BixExtra.txt";

class ExtraSettings {
public:
    // Replaces the lines with those of text (lines end with LF or CR LF; a NUL ends the text).
    void parse(std::string_view text);
    // The lines again, each ending in CR LF; a new file starts with a comment that says what it is.
    std::string text() const;

    std::optional<std::string> get(std::string_view name) const;
    // Changes the setting's line in place, or adds one at the end.
    void set(std::string_view name, std::string_view value);
    // Puts a comment in place of the setting's line, saying that its value was not understood.
    void reject(std::string_view name);
    bool empty() const { return lines_.empty(); }

private:
    struct Line {
        std::string name;  // empty for a comment or a blank line
        std::string value;
        std::string raw;   // the comment or blank line as it stood
    };
    std::vector<Line> lines_;
};

// The whole file from the data folder; empty settings when there is none or it cannot be read.
ExtraSettings loadExtraSettings(Core& core);
// Written through "BixExtra.tmp", which replaces the old file in one step; false when that failed (the
// old file then stays as it was).
bool saveExtraSettings(Core& core, const ExtraSettings& settings);

}  // namespace bix
