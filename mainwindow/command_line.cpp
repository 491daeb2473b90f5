// The command-line splitter and the start-up switches.
#include "mainwindow/command_line.h"

#include <cstring>

#include "core/count_engine.h"
#include "core/text.h"

namespace bix {
namespace {

constexpr unsigned char kSpacePlaceholder = 0xFE;

bool hasPrefix(const std::string& argument, const char* prefix) {
    return argument.compare(0, 3, prefix) == 0;
}

void addStartRequest(Core& core, uint32_t amount) {
    BookkeepingLock lock(core);
    core.setViewState(lock.held(), 0, core.viewState(0) + amount);
}

enum class Switch { Start, Seconds, Minutes, Hours, AlarmText, None };

// The start switch is tested first, so "/a=Boiling" starts and sets no text.
Switch switchOf(const std::string& argument) {
    const char last = argument.back();
    if (last == 'g' || last == 'G') return Switch::Start;
    if (hasPrefix(argument, "/s=")) return Switch::Seconds;
    if (hasPrefix(argument, "/m=")) return Switch::Minutes;
    if (hasPrefix(argument, "/h=")) return Switch::Hours;
    if (hasPrefix(argument, "/a=")) return Switch::AlarmText;
    return Switch::None;
}

void applyArgument(Core& core, const std::string& argument) {
    SettingsBlock& s = core.settings;
    switch (switchOf(argument)) {
    case Switch::Start:
        addStartRequest(core, kStartSwitchRequest);
        break;
    case Switch::Seconds:
        writeShared(s.entrySeconds, readSwitchNumber(argument.c_str()));
        addStartRequest(core, kTimeSwitchRequest);
        break;
    case Switch::Minutes:
        writeShared(s.entryMinutes, readSwitchNumber(argument.c_str()));
        addStartRequest(core, kTimeSwitchRequest);
        break;
    case Switch::Hours:
        writeShared(s.entryHours, readSwitchNumber(argument.c_str()));
        addStartRequest(core, kTimeSwitchRequest);
        break;
    case Switch::AlarmText:
        useCommandLineAlarmText(core, argument.c_str() + 3);
        break;
    case Switch::None:
        break;
    }
}

}  // namespace

void useCommandLineAlarmText(Core& core, const char* text) {
    TimerView& first = core.view(0);
    // Only the first "/a=" saves the view's own text; later ones must not save a command-line text.
    if (readShared(core.rt.alarmTextFromCommandLine) == 0) {
        copyText(core.rt.savedAlarmText, first.alarmText);
    }
    writeSharedText(first.alarmText, sizeof first.alarmText, text);
    writeShared(core.rt.alarmTextFromCommandLine, 1);
}

uint32_t fetchArgument(const char* commandLine, uint32_t index, std::string& out) {
    out.clear();
    // A command line that does not fit the working copy is refused as a whole (read as one without
    // arguments) rather than cut: a cut could turn "/m=15" into "/m=1" and apply a wrong time.
    const size_t length = boundedLength(commandLine, kCommandLineCopySize);
    if (length >= kCommandLineCopySize) return kArgumentMissing;

    char work[kCommandLineCopySize];
    std::memcpy(work, commandLine, length);
    work[length] = '\0';

    size_t quotes = 0;
    for (size_t i = 0; i < length; ++i) quotes += work[i] == '"';
    if (quotes % 2 != 0) return kArgumentOddQuotes;

    bool quoted = false;
    for (size_t i = 0; i < length; ++i) {
        if (work[i] == '\t') work[i] = ' ';
        if (work[i] == '"') quoted = !quoted;
        else if (quoted && work[i] == ' ') work[i] = static_cast<char>(kSpacePlaceholder);
    }

    size_t pos = 0;
    while (work[pos] == ' ') ++pos;
    for (uint32_t n = 0; n < index; ++n) {
        while (work[pos] != '\0' && work[pos] != ' ') ++pos;
        if (work[pos] == '\0') return kArgumentMissing;
        // Trailing spaces leave pos at the end: an empty argument, not a missing one.
        while (work[pos] == ' ') ++pos;
    }

    for (; work[pos] != '\0' && work[pos] != ' '; ++pos) {
        const char c = work[pos];
        if (c == '"') continue;
        // A 0xFE that the command line itself holds comes back as a space too.
        out.push_back(static_cast<unsigned char>(c) == kSpacePlaceholder ? ' ' : c);
    }
    return out.empty() ? kArgumentEmpty : kArgumentFound;
}

uint32_t readSwitchNumber(const char* argument) {
    if (boundedLength(argument, 3) < 3) return 0;
    uint32_t value = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(argument) + 3; *p; ++p) {
        value = value * 10u + (static_cast<uint32_t>(*p) - static_cast<uint32_t>('0'));
    }
    return value;
}

void applyCommandLine(Core& core, const char* commandLine) {
    std::string argument;
    for (uint32_t index = 1; fetchArgument(commandLine, index, argument) == kArgumentFound; ++index) {
        applyArgument(core, argument);
    }
}

StartSwitches readStartSwitches(const char* commandLine) {
    StartSwitches out;
    std::string argument;
    for (uint32_t index = 1; fetchArgument(commandLine, index, argument) == kArgumentFound; ++index) {
        switch (switchOf(argument)) {
        case Switch::Start: ++out.startSwitches; break;
        case Switch::Seconds: out.seconds = readSwitchNumber(argument.c_str()); ++out.timeSwitches; break;
        case Switch::Minutes: out.minutes = readSwitchNumber(argument.c_str()); ++out.timeSwitches; break;
        case Switch::Hours: out.hours = readSwitchNumber(argument.c_str()); ++out.timeSwitches; break;
        case Switch::AlarmText: out.alarmText = argument.substr(3); break;
        case Switch::None: break;
        }
    }
    return out;
}

bool showSwitchTimes(Core& core) {
    const SettingsBlock& s = core.settings;
    if (readShared(s.entrySeconds) == 0 && readShared(s.entryMinutes) == 0 && readShared(s.entryHours) == 0) {
        return false;
    }
    showEntry(core);
    return true;
}

}  // namespace bix
