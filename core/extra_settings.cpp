// Reading and writing the extra settings file.
#include "core/extra_settings.h"

#include <algorithm>
#include <cstdint>

namespace bix {
namespace {

// Holds the settings as an ordered list of lines, each either a named setting or raw text, and
// turns file text into that list and back. Loading parses the file into a fresh object, get, set
// and reject then work on the list in memory, and nothing reaches the disk until a save renders
// the whole list. An empty name marks a raw line, which is why each lookup tests for it first.
constexpr char kTemporaryName[] = "BixExtra.tmp";
constexpr size_t kMaxFileBytes = size_t{64} * 1024;  // far more than any settings; a stray huge file is cut
constexpr char kHeading[] = "# Bix: settings beyond dBixSet.dat, one name=value per line; '#' starts a comment.";
constexpr char kNotUnderstood[] = "# not understood: ";

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Plain ASCII ranges, so the locale has no say. '=', blanks and '#' are excluded, so a valid name
// survives being written and split again.
bool nameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

bool validName(std::string_view name) { return !name.empty() && std::ranges::all_of(name, nameCharacter); }

}  // namespace

void ExtraSettings::parse(std::string_view text) {
    lines_.clear();
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Without a final line feed, end is npos: substr then takes all that is left, and the next
        // statement empties text to end the loop.
        const std::string_view whole = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::string_view line = trim(whole);
        if (line.empty() || line.front() == '#') {
            lines_.push_back({"", "", std::string(line)});
            continue;
        }
        // The first '=' splits the line: "a = b=c" gives the name "a" and the value "b=c".
        const size_t equals = line.find('=');
        const std::string_view name = equals == std::string_view::npos ? line : trim(line.substr(0, equals));
        if (equals == std::string_view::npos || !validName(name)) {
            // The prefix starts with '#', so the next load takes this line as a comment and does
            // not prefix it again.
            lines_.push_back({"", "", kNotUnderstood + std::string(line)});
            continue;
        }
        // A second line of the same name: the first counts, the other is kept as a comment.
        if (get(name)) {
            lines_.push_back({"", "", "# repeated, not used: " + std::string(line)});
            continue;
        }
        lines_.push_back({std::string(name), std::string(trim(line.substr(equals + 1))), ""});
    }
}

std::string ExtraSettings::text() const {
    std::string out;
    // A parsed heading is itself the first line, so repeated saves do not stack headings.
    if (lines_.empty() || lines_.front().raw != kHeading) out += std::string(kHeading) + "\r\n";
    for (const Line& line : lines_) out += (line.name.empty() ? line.raw : line.name + "=" + line.value) + "\r\n";
    return out;
}

std::optional<std::string> ExtraSettings::get(std::string_view name) const {
    for (const Line& line : lines_) {
        if (!line.name.empty() && line.name == name) return line.value;
    }
    return std::nullopt;
}

// Nothing is checked or trimmed here: a name that fails validName, or a value with a line break or
// outer blanks, would read back differently.
void ExtraSettings::set(std::string_view name, std::string_view value) {
    for (Line& line : lines_) {
        if (!line.name.empty() && line.name == name) {
            line.value = value;
            return;
        }
    }
    lines_.push_back({std::string(name), std::string(value), ""});
}

void ExtraSettings::reject(std::string_view name) {
    for (Line& line : lines_) {
        if (!line.name.empty() && line.name == name) {
            // Built before the name and value are cleared, since it needs both. Afterwards get no
            // longer finds the setting, and a later set appends a new line.
            line.raw = kNotUnderstood + line.name + "=" + line.value;
            line.name.clear();
            line.value.clear();
            return;
        }
    }
}

ExtraSettings loadExtraSettings(Core& core) {
    ExtraSettings settings;
    std::vector<uint8_t> data;
    if (core.host.readFile(std::string(core.rt.dataFolder) + kExtraSettingsName, kMaxFileBytes, data)) {
        settings.parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    }
    return settings;
}

bool saveExtraSettings(Core& core, const ExtraSettings& settings) {
    const std::string folder(core.rt.dataFolder);
    const std::string temporary = folder + kTemporaryName;
    const std::string bytes = settings.text();
    // The replacement runs only after a complete write; a failure of either step falls through to
    // removing the temporary file.
    if (core.host.writeFile(temporary, bytes.data(), bytes.size()) &&
        core.host.replaceFile(temporary, folder + kExtraSettingsName)) {
        return true;
    }
    core.host.removeFile(temporary);
    return false;
}

}  // namespace bix
