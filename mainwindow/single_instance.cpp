// One running copy per data folder: the shared name, the hand-over message and what it does.
#include "mainwindow/single_instance.h"

#include <cstring>

#include "core/count_engine.h"
#include "core/text.h"
#include "mainwindow/command_line.h"
#include "mainwindow/tray.h"
#include "resources/ids.h"

namespace bix {

static_assert(kHandOverMaxSize == kHandOverKeySize + kCommandLineCopySize);

uint64_t dataFolderKey(std::string_view dataFolder) {
    // FNV-1a, 64 bits: stable between builds and processes, which std::hash is not bound to be.
    uint64_t h = 14695981039346656037ull;
    for (const char c : dataFolder) {
        const unsigned char u = static_cast<unsigned char>(c);
        h ^= (u >= 'A' && u <= 'Z') ? u + 32u : u;
        h *= 1099511628211ull;
    }
    return h;
}

std::string instanceMutexName(std::string_view dataFolder) {
    static const char digits[] = "0123456789abcdef";
    const uint64_t key = dataFolderKey(dataFolder);
    std::string name = "Local\\Bix-";
    for (int shift = 60; shift >= 0; shift -= 4) name.push_back(digits[(key >> shift) & 0xF]);
    return name;
}

std::string packHandOver(uint64_t key, const char* commandLine) {
    std::string data(kHandOverKeySize, '\0');
    for (size_t i = 0; i < kHandOverKeySize; ++i) data[i] = static_cast<char>((key >> (8 * i)) & 0xFF);
    // A longer line arrives as one of the copy's full size, which the reader refuses as a whole, as it
    // refuses such a line at start-up.
    data.append(commandLine, boundedLength(commandLine, kCommandLineCopySize));
    return data;
}

std::optional<std::string> unpackHandOver(uint64_t ownKey, uint64_t tag, const void* data, size_t size) {
    if (tag != kHandOverTag || data == nullptr || size < kHandOverKeySize || size > kHandOverMaxSize) return {};
    unsigned char bytes[kHandOverMaxSize];
    std::memcpy(bytes, data, size);
    uint64_t key = 0;
    for (size_t i = 0; i < kHandOverKeySize; ++i) key |= uint64_t{bytes[i]} << (8 * i);
    if (key != ownKey) return {};
    const char* text = reinterpret_cast<const char*>(bytes + kHandOverKeySize);
    return std::string(text, boundedLength(text, size - kHandOverKeySize));
}

HandedResult applyHandedCommandLine(Core& core, const char* commandLine) {
    const StartSwitches sw = readStartSwitches(commandLine);
    if (sw.timeSwitches == 0 && sw.startSwitches == 0 && !sw.alarmText) return HandedResult::NothingToDo;
    // A chess game or Work-Rest is not turned into a plain count, and a dialog's own values are not changed
    // under it; the user sees the window and can act.
    if (isSpecial(readShared(core.rt.specialMode)) || modalWindowOpen(core.rt)) return HandedResult::Refused;

    if (sw.alarmText) useCommandLineAlarmText(core, sw.alarmText->c_str());
    SettingsBlock& st = core.settings;
    if (sw.timeSwitches > 0) {
        writeShared(st.entryDays, 0);
        writeShared(st.entryHours, sw.hours);
        writeShared(st.entryMinutes, sw.minutes);
        writeShared(st.entrySeconds, sw.seconds);
        showSwitchTimes(core);
    }
    const bool start = sw.startSwitches > 0 && !isRunning(core.viewState(0));
    if (sw.timeSwitches == 0 && !start) return HandedResult::Applied;
    if (core.selectedView() != 0) {
        writeShared(core.rt.selectedView, 0);
        core.window.invalidateDisplay();
        core.window.updateButtonCaptions();
    }
    // Queued as the start-up's requests are, so they run in this order after anything already queued.
    if (sw.timeSwitches > 0) core.window.postCommand(CMD_RESET);
    if (start) core.window.postCommand(CMD_START_STOP);
    return HandedResult::Applied;
}

}  // namespace bix
