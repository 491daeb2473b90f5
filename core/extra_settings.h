// The small text file of settings that the settings block has no room for, "BixExtra.txt" in the data
// folder: one "name=value" line per setting, "#" lines are comments. It is read whole and leniently, and
// a save writes every line the program did not change back byte for byte (comments with their blanks,
// settings this build does not know, lines it cannot read, the order, each line's own end), so a user's
// file never loses a line. A file that is there but could not be read is never written over.
//
// A feature that keeps a setting here reads it from core.extra once it is loaded (get, and reject for a
// value it cannot use), changes it with set, and saves with saveExtraSettings(core, core.extra).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bix {

struct Core;

constexpr char kExtraSettingsName[] = "BixExtra.txt";

// Where the lines came from.
enum class ExtraOrigin : uint32_t {
    NoFile,      // no file (yet): a save makes one
    Read,        // the file, read whole
    Unreadable,  // a file that is there but could not be read: it is left as it is
};

class ExtraSettings {
public:
    struct Line {
        std::string bytes;  // the line as it stands, without its end
        std::string end;    // "\r\n", "\n", or nothing for a last line without one
        std::string name;   // the setting it holds; empty for a comment, a blank or a line not understood
        std::string value;
        bool repeated = false;  // a later line of a name: kept as it is, not used
    };

    // Replaces the lines with those of text, each ending with LF (CR LF counts as one end); any byte may
    // stand in a line, and a value ends at a NUL. A later line of a name is kept but not used; once the
    // program changes or rejects that setting it becomes a comment saying so, so the file tells what
    // counts.
    void parse(std::string_view text);
    // The lines again: each one as it was read unless the program changed it, with its own end. A line
    // added (and the last one, when a line follows it now) ends as the first line with an end does, CR LF
    // in a new file, which starts with a comment saying what it is.
    std::string text() const;

    std::optional<std::string> get(std::string_view name) const;
    // The setting's line rewritten when its value differs (a value ends at the first line end or NUL,
    // blanks around it left out), or a line added at the end.
    void set(std::string_view name, std::string_view value);
    // Puts a comment in front of the setting's line, saying that its value was not understood.
    void reject(std::string_view name);
    bool empty() const { return lines_.empty(); }
    const std::vector<Line>& lines() const { return lines_; }

    ExtraOrigin origin = ExtraOrigin::NoFile;

private:
    std::string newLine() const;
    Line* find(std::string_view name);
    void retireRepeats(std::string_view name);

    std::vector<Line> lines_;
    bool parsed_ = false;
};

// The whole file from the data folder: its lines when it was read, none when there is none or it could
// not be read (origin says which).
ExtraSettings loadExtraSettings(Core& core);
// At start-up: the file into core.extra, and a file that is there but could not be read said once, in a
// notice (the keys and settings in it are not used in this run, and it is not written over).
void startExtraSettings(Core& core);
// Written through "BixExtra.tmp", which replaces the old file in one step; false when nothing was
// written: the file could not be read (it stays as it is), or the write failed (the old file stays whole).
[[nodiscard]] bool saveExtraSettings(Core& core, const ExtraSettings& settings);

}  // namespace bix
