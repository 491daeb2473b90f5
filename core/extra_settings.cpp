// Reading and writing the extra settings file.
#include "core/extra_settings.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include "core/core.h"

namespace bix {
namespace {

// It is written in the data folder beside the settings file, and a save that fails removes it
// again.
constexpr char kTemporaryName[] = "BixExtra.tmp";
// Far beyond any settings file: a larger one is not read, and so never written over.
constexpr size_t kMaxFileBytes = size_t{16} << 20;
// The leading '#' makes readSetting pass this line by, so on later loads it is kept as an ordinary
// comment.
constexpr char kHeading[] = "# Bix: settings beyond dBixSet.dat, one name=value per line; '#' starts a comment.";
// Starting with '#' is what retires a line for good: "# not understood: size=x" holds no setting
// at the next load.
constexpr char kNotUnderstood[] = "# not understood: ";
constexpr char kRepeated[] = "# repeated, not used: ";

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Plain ASCII ranges keep the answer the same in every locale and for bytes above 127.
bool nameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

// all_of is true for an empty range, so a line such as "=5" needs the separate empty check.
bool validName(std::string_view name) { return !name.empty() && std::ranges::all_of(name, nameCharacter); }

std::string_view upTo(std::string_view s, std::string_view stops) { return s.substr(0, s.find_first_of(stops)); }

// The setting a line holds, if it holds one: its name and its value (up to a NUL), blanks around both
// left out.
bool readSetting(std::string_view line, std::string& name, std::string& value) {
    // A '#' counts only as the first character after blanks; in "a=1 # x" it belongs to the value.
    const std::string_view text = trim(line);
    if (text.empty() || text.front() == '#') return false;
    // The first '=' splits the line, so "a=b=c" gives the name "a" and the value "b=c".
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view n = trim(text.substr(0, equals));
    if (!validName(n)) return false;
    name = n;
    // The explicit length 1 matters: a bare "\0" literal would convert to an empty set of stops
    // and the value would run past a NUL.
    value = trim(upTo(text.substr(equals + 1), std::string_view("\0", 1)));
    return true;
}

}  // namespace

void ExtraSettings::parse(std::string_view text) {
    lines_.clear();
    // Set even for empty text, so an existing empty file does not gain the heading when it is
    // saved.
    parsed_ = true;
    std::unordered_set<std::string> names;
    while (!text.empty()) {
        const size_t lf = text.find('\n');
        Line line;
        if (lf == std::string_view::npos) {
            line.bytes = text;
            text = {};
        } else {
            // For "a=1\r\n" lf is 4 and the byte before it is CR: bytes becomes "a=1", end "\r\n",
            // and five characters are consumed.
            const bool crlf = lf > 0 && text[lf - 1] == '\r';
            line.bytes = text.substr(0, crlf ? lf - 1 : lf);
            line.end = crlf ? "\r\n" : "\n";
            text.remove_prefix(lf + 1);
        }
        // The first line of a name wins: insert reports false for a name already seen. A line
        // without a setting leaves name empty and never enters the set.
        if (readSetting(line.bytes, line.name, line.value)) line.repeated = !names.insert(line.name).second;
        lines_.push_back(std::move(line));
    }
}

std::string ExtraSettings::newLine() const {
    for (const Line& line : lines_) {
        if (!line.end.empty()) return line.end;
    }
    return "\r\n";
}

std::string ExtraSettings::text() const {
    const std::string lineEnd = newLine();
    std::string out;
    if (!parsed_) out += kHeading + lineEnd;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        out += line.bytes;
        out += line.end.empty() && i + 1 < lines_.size() ? lineEnd : line.end;
    }
    return out;
}

// The pointer goes into lines_, so it holds only until a line is added or the lines are parsed
// again. The empty-name test keeps comments from matching an empty name.
ExtraSettings::Line* ExtraSettings::find(std::string_view name) {
    for (Line& line : lines_) {
        if (!line.repeated && !line.name.empty() && line.name == name) return &line;
    }
    return nullptr;
}

// Turns the unused later lines of name into comments. Their names are cleared too, so the lines in
// memory match what the next load would make of them.
void ExtraSettings::retireRepeats(std::string_view name) {
    for (Line& line : lines_) {
        if (!line.repeated || line.name != name) continue;
        line.bytes = kRepeated + line.bytes;
        line.name.clear();
        line.value.clear();
        line.repeated = false;
    }
}

// A setting written as "name=" gives an empty string, while nullopt means that no line in use
// holds the name.
std::optional<std::string> ExtraSettings::get(std::string_view name) const {
    for (const Line& line : lines_) {
        if (!line.repeated && !line.name.empty() && line.name == name) return line.value;
    }
    return std::nullopt;
}

// The name is written unchecked, so it must consist of the characters nameCharacter accepts, or
// the next load will not see the line as a setting.
void ExtraSettings::set(std::string_view name, std::string_view value) {
    // One line stays one line, and its value reads back as it was set.
    value = trim(upTo(value, std::string_view("\r\n\0", 3)));
    if (Line* line = find(name)) {
        // An equal value leaves the user's spacing and any repeated lines untouched. A changed one
        // turns "a = 5" into "a=7" but keeps the line's own end.
        if (line->value == value) return;
        line->value = value;
        line->bytes = line->name + "=" + line->value;
        retireRepeats(name);
        return;
    }
    // The last line, if it had no end, gets one before the new line.
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = newLine();
    const std::string lineEnd = newLine();
    lines_.push_back({std::string(name) + "=" + std::string(value), lineEnd, std::string(name), std::string(value)});
}

// Afterwards get finds nothing for name, and a later set adds a fresh line at the end. The change
// is in memory only until a save.
void ExtraSettings::reject(std::string_view name) {
    Line* line = find(name);
    if (line == nullptr) return;
    line->bytes = kNotUnderstood + line->bytes;
    line->name.clear();
    line->value.clear();
    // Without this, the next load would find the rejected line a comment and take the first
    // repeated line as the setting.
    retireRepeats(name);
}

ExtraSettings loadExtraSettings(Core& core) {
    ExtraSettings settings;
    std::vector<uint8_t> data;
    switch (core.host.readWholeFile(std::string(core.rt.dataFolder) + kExtraSettingsName, kMaxFileBytes, data)) {
    case FileRead::Whole:
        // The view borrows data only during the call, as parse copies every line into strings of
        // its own.
        settings.parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        settings.origin = ExtraOrigin::Read;
        break;
    case FileRead::Missing:
        settings.origin = ExtraOrigin::NoFile;
        break;
    case FileRead::Unreadable:
        settings.origin = ExtraOrigin::Unreadable;
        break;
    }
    return settings;
}

void startExtraSettings(Core& core) {
    core.extra = loadExtraSettings(core);
    if (core.extra.origin != ExtraOrigin::Unreadable) return;
    PromptRequest notice;
    notice.message = std::string("Bix could not read ") + kExtraSettingsName +
                     "; another program may have it open. Its keys are off, and Bix leaves the file as it is.";
    notice.button1 = "OK";
    notice.button2 = "Open its folder";
    notice.type = PromptType::Explanation;
    notice.topMost = false;
    // Result 2 is the lower button, "Open its folder"; the prompt blocks until it is answered.
    if (core.host.prompt(notice) == 2) core.host.shellOpen(core.rt.dataFolder);
}

bool saveExtraSettings(Core& core, const ExtraSettings& settings) {
    // After a failed read the settings lack the file's lines, so writing them would lose what the
    // user has there.
    if (settings.origin == ExtraOrigin::Unreadable) return false;
    const std::string folder(core.rt.dataFolder);
    const std::string temporary = folder + kTemporaryName;
    const std::string bytes = settings.text();
    // The replacement is tried only after the whole temporary file was written, so a partial write
    // never reaches the real file.
    if (core.host.writeFile(temporary, bytes.data(), bytes.size()) &&
        core.host.replaceFile(temporary, folder + kExtraSettingsName)) {
        return true;
    }
    core.host.removeFile(temporary);
    return false;
}

}  // namespace bix
