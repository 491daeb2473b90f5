// The settings file: an 8-byte header and the 11000-byte settings block, nothing else; and the choice of
// the data folder beside the program or under the user's application-data folder.
#include "core/settings_file.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/count_engine.h"
#include "core/kept_aside.h"
#include "core/misc_rules.h"
#include "core/shown_views.h"
#include "core/text.h"

namespace bix {
namespace {

constexpr char kSettingsName[] = "dBixSet.dat";
// The new contents go here first, so a crash or power cut mid-save leaves the old file whole.
constexpr char kTemporaryName[] = "dBixSet.tmp";
constexpr size_t kHeaderSize = 8;
constexpr uint8_t kHeader[kHeaderSize] = {'B', 'I', 'X', 'Y', '1', '5', '5', '\0'};

// Each 32-bit word read whole, as the threads that write the block without the lock write them.
void copyWords(uint8_t* to, const SettingsBlock* from, size_t size) {
    static_assert(sizeof(SettingsBlock) % sizeof(uint32_t) == 0 && alignof(SettingsBlock) >= alignof(uint32_t));
    const auto* words = reinterpret_cast<const uint32_t*>(from);
    for (size_t i = 0; i < size / sizeof(uint32_t); ++i) {
        const uint32_t word = readShared(words[i]);
        std::memcpy(to + i * sizeof(uint32_t), &word, sizeof word);
    }
}

std::string dataPath(Core& core, const char* name) { return std::string(core.rt.dataFolder) + name; }

void askForSimpleMode(Core& core) {
    PromptRequest question;
    question.message =
        "Thanks for trying Bix. Right Click on the main window to set advanced options or to see the help "
        "file. Do you want Bix to be in Simple mode?";
    question.button1 = "Yes, this would be easier";
    question.button2 = "No, do not do this";
    question.type = PromptType::SimpleMode;
    question.owner = PromptOwner::None;
    if (core.host.prompt(question) == 1) {
        core.settings.featureLevel = 0;
        applySimpleMode(core);
    } else {
        core.settings.featureLevel = 6;
    }
}

}  // namespace

void findFolders(Core& core) {
    RuntimeState& rt = core.rt;
    copyText(rt.programFolder, core.host.programFilePath().c_str());
    // Keep everything up to and including the last backslash; a text without one stays whole.
    if (char* slash = std::strrchr(rt.programFolder, '\\')) slash[1] = '\0';
    copyText(rt.dataFolder, rt.programFolder);

    const std::string program = rt.programFolder;
    if (core.host.isRemovableDrive(program.substr(0, 3))) return;
    if (!core.host.canOpen(program + "DefSet.txt", true)) return;

    // Without a known application-data folder, or with one too long for a path, the data stays with the
    // program rather than going to the root of some drive.
    const std::string appData = core.host.appDataFolder();
    if (appData.empty()) return;
    const std::string quillmot = appData + "\\Quillmot";
    const std::string bix = quillmot + "\\Bix";
    if (bix.size() + 1 >= kPathSize) return;
    core.host.createDirectory(quillmot);
    core.host.createDirectory(bix);
    copyText(rt.dataFolder, (bix + "\\").c_str());
}

uint32_t checkHeader(const uint8_t* header, size_t size) {
    char tag[6] = {};
    char version[4] = {};
    for (size_t i = 0; i < 5 && i < size; ++i) tag[i] = static_cast<char>(header[i]);
    for (size_t i = 0; i < 3 && 5 + i < size; ++i) version[i] = static_cast<char>(header[5 + i]);
    if (std::strcmp(tag, "BIXY1") != 0) return kHeaderForeign;
    if (std::strcmp(version, "55") == 0) return kHeaderCurrent;
    return parseDecimal(version);
}

void loadSettings(Core& core) {
    SettingsBlock& s = core.settings;
    std::vector<uint8_t> data;
    if (!core.host.readFile(dataPath(core, kSettingsName), kHeaderSize + sizeof(SettingsBlock), data)) {
        applyDefaults(s);
        askForSimpleMode(core);
    } else {
        const uint32_t r = checkHeader(data.data(), data.size());
        if (r == kHeaderForeign) {
            applyDefaults(s);
        } else if (data.size() > kHeaderSize) {
            // A short file loads what is there; the rest of the block stays as it was.
            std::memcpy(static_cast<void*>(&s), data.data() + kHeaderSize, data.size() - kHeaderSize);
        }
        if (r == 540) {
            applyWorkRestDefaults(s);
        } else if (r < 500) {
            applyDefaults(s);
        }
    }
    // The load comes before any other thread starts: the block is still in hand.
    for (TimerView& v : s.views) RecordInHand::put(v.state, kStateStopped);
    makeSafe(s);
    keepSelectionShown(core);
}

SaveResult saveSettings(Core& core) {
    SettingsBlock& s = core.settings;
    if (readShared(core.rt.windowState) == kWindowNormal) {
        WindowPlacementRecord placement{};
        placement.length = sizeof(WindowPlacementRecord);
        if (core.window.readWindowPlacement(placement)) {
            placement.length = sizeof(WindowPlacementRecord);
            s.windowPlacement = placement;
        }
    }
    // While randomOn is set this draws a fresh random time into the entry fields, as reading the boxes does.
    readEntry(core, kNoView);
    copyText(s.currentAlarmFileHead, core.rt.currentAlarmFile);

    std::vector<uint8_t> file(kHeaderSize + sizeof(SettingsBlock));
    std::memcpy(file.data(), kHeader, kHeaderSize);
    auto image = std::make_unique<SettingsBlock>();
    {
        // The views' bookkeeping is copied as one piece, never half before and half after a tick.
        BookkeepingLock lock(core);
        copyWords(reinterpret_cast<uint8_t*>(image.get()), &s, sizeof(SettingsBlock));
    }
    // A special mode's use of views 0 and 1 is not saved: the file keeps the user's own settings.
    putKeptAside(core, *image);
    std::memcpy(file.data() + kHeaderSize, image.get(), sizeof(SettingsBlock));
    if (readShared(core.rt.alarmTextFromCommandLine) != 0) {
        // The file keeps the user's own text, never the one the command line put on show.
        const size_t at = kHeaderSize + offsetof(SettingsBlock, views) + offsetof(TimerView, alarmText);
        std::memcpy(file.data() + at, core.rt.savedAlarmText, kPathSize);
    }

    const std::string temporary = dataPath(core, kTemporaryName);
    const std::string target = dataPath(core, kSettingsName);
    if (core.host.writeFile(temporary, file.data(), file.size()) && core.host.replaceFile(temporary, target)) {
        return {true, target, {}};
    }
    // The reason first: removing the temporary file is a file call of its own.
    SaveResult failure = saveFailure(core, target);
    core.host.removeFile(temporary);
    return failure;
}

}  // namespace bix
