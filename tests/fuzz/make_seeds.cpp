// Writes the fuzz targets' seed corpora: settings files of the usual shapes followed by scripts, command
// lines, word lists, folder listings and extra settings files. Usage: bix_fuzz_make_seeds <corpus folder>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/settings_block.h"

using namespace bix;
using namespace std::string_literals;

namespace {

// Builds byte strings in the input layout of four fuzz targets and writes each one to a subfolder
// named after its target. main sets the shared root before anything else, because write puts every
// file below it. A typical settings seed starts as the block from normal, has a few fields
// changed, gets its header from file and ends in noise, which the settings target reads as its
// script of actions. The other seeds are text, noise or both.
std::filesystem::path root;

// Binary mode keeps the carriage returns and line feeds of the word lists as they are on Windows
// too. The folder is made first because opening a file does not create one; a seed of the same
// name is overwritten.
void write(const std::string& target, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(root / target);
    std::ofstream(root / target / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string noise(size_t size, uint32_t seed) {
    // The standard fixes what mt19937 yields for a given seed, so a repeated run writes the same
    // noise.
    std::mt19937 rng(seed);
    std::string out(size, '\0');
    for (char& c : out) c = static_cast<char>(rng());
    return out;
}

std::string file(const SettingsBlock& block, const char* version = "55") {
    std::string bytes = "BIXY1";
    // Copies exactly three characters, so version must have three readable bytes: "55" goes in
    // with its NUL, "540" without one. Together with the five before them they fill the eight
    // bytes that the settings target counts as header.
    bytes.append(version, 3);
    bytes.append(reinterpret_cast<const char*>(&block), sizeof block);
    return bytes;
}

SettingsBlock normal() {
    SettingsBlock b{};
    applyDefaults(b);
    b.featureLevel = 6;
    return b;
}

// A seed's record made normal again; it is no Core's, so it is copied whole.
void renew(SettingsBlock& b) {
    const SettingsBlock fresh = normal();
    std::memcpy(static_cast<void*>(&b), &fresh, sizeof b);
}

void settingsSeeds() {
    SettingsBlock b = normal();
    write("settings", "defaults", file(b) + noise(64, 1));

    // Four views counting down a few seconds, restarting, repeating, flashing, warning; in Series.
    renew(b);
    b.lastViewIndex = 3;
    for (uint32_t v = 0; v < kViewCount; ++v) {
        TimerView& view = b.views[v];
        view.setTimeMs = 3000 + 2000 * v;
        RecordInHand::put(view.targetMs, view.setTimeMs);
        RecordInHand::put(view.countDown, 1);
        view.autoStart = 1;
        view.autoRestart = v % 4;
        view.repeatSound = v & 1;
        view.flashDisplay = (v >> 1) & 1;
        view.warningBeeps = 1;
        std::snprintf(view.alarmText, sizeof view.alarmText, "View %u done", v + 1);
    }
    write("settings", "four_views", file(b) + noise(200, 2));
    b.series = 1;
    write("settings", "series", file(b) + noise(200, 3));
    b.series = 0;
    b.mutEx = 1;
    write("settings", "mutex", file(b) + noise(200, 4));

    // A view left running with its bookkeeping, as a save during a count writes it.
    renew(b);
    RecordInHand::put(b.views[0].state, kStateRunning);
    RecordInHand::put(b.views[0].tickMark, 123456);
    RecordInHand::put(b.views[0].carryMs, 999);
    b.entryMinutes = 5;
    write("settings", "saved_running", file(b) + noise(120, 5));

    renew(b);
    b.chessStartMode = 1;
    b.chessUseDelay = 1;
    b.chessDelaySeconds = 2;
    b.chessHourglass = 1;
    write("settings", "chess", file(b) + noise(120, 6));

    renew(b);
    b.views[0].alarmAction = kActionRandomFile;
    std::strcpy(b.views[0].alarmFile, "C:\\Bix\\sounds");
    b.trayIconMode = kTrayAlways;
    write("settings", "random_folder", file(b) + noise(120, 7));

    write("settings", "version_540", file(normal(), "540") + noise(40, 8));
    write("settings", "version_53", file(normal(), "53\0") + noise(40, 9));
    write("settings", "foreign", "XIXY155" + std::string(1, '\0') + noise(200, 10));
    write("settings", "short", file(normal()).substr(0, 1600));
    write("settings", "noise", noise(8 + sizeof(SettingsBlock) + 100, 11));
}

void commandLineSeeds() {
    const char* lines[] = {
        "\"C:\\Bix\\Bix.exe\" /m=5 g",
        "Bix.exe \"/a=Tea is ready\" /s=30 /h=1 g",
        "Bix.exe\t/a=Boiling \"\" /m=5   ",
        "Bix.exe /s=4294967295 /m=99999 /h=1193 go",
        "Bix.exe \"odd quote /m=1 g",
        "Bix.exe g g g g /s=1",
    };
    int n = 0;
    for (const char* line : lines) {
        ++n;
        // The NUL is added as a char; as a string literal it would count as empty and add nothing
        // between the line and the noise.
        write("command_line", "line" + std::to_string(n), std::string(line) + '\0' + noise(16, static_cast<uint32_t>(n)));
    }
}

// A payload's text first, ended as FuzzedDataProvider ends a string (a backslash and another character);
// the choices (tag, packed or not, the steps) come from the end of the input, here noise.
void handOverSeeds() {
    const char* lines[] = {
        "Bix.exe /m=5 g",
        "Bix.exe \"/a=Tea is ready\" /h=1 g",
        "Bix.exe g",
        "Bix.exe /s=4294967295 \"odd",
    };
    int n = 0;
    for (const char* line : lines) {
        ++n;
        const std::string bytes = std::string(line) + "\\x" + noise(24, static_cast<uint32_t>(30 + n));
        write("hand_over", "line" + std::to_string(n), bytes);
    }
    write("hand_over", "noise", noise(600, 40));
}

void wordListSeeds() {
    write("word_list", "lists", "# my alarms\r-s20\r*sounds\rBell\rC:\\Media\\bell.wav\rGong\rC:\\gong.mp3\r"
                                 "*texts\rTea is ready\rStretch\r");
    write("word_list", "capacities", "-t150\r-s199\r*TEXTS\rOne\rTwo\r*Sounds\rGong\rC:\\gong.wav\rBell\r");
    write("word_list", "long_lines",
          "*text # note\rskipped\r" + std::string(700, 'L') + "\r*sou\r" + std::string(300, 'p') + "\r" +
              std::string(40, 'n') + "\r");
    write("word_list", "crlf", "*sounds\r\nBell\r\nC:\\bell.wav\r\n*texts\r\nA\r\n");
}

void randomPickSeeds() {
    write("random_pick", "small", noise(64, 21));
    // The literals are split after \x01 because a hex escape takes in every hex digit that
    // follows, and the b of "b.wav" is one.
    write("random_pick", "names", std::string("\x10\x20\x30\x40") + "C:\\Sounds" + std::string(1, '\0') +
                                      "a.wav\\\x01" "b.wav\\\x01" "sub\\\x00" ".\\\x00" + noise(32, 22));
    write("random_pick", "long", noise(1500, 23));
}

void extraSettingsSeeds() {
    write("extra_settings", "keys",
          "# my keys\r\nhotkey.startStop=on Ctrl+Alt+S\r\nhotkey.showHide=on Ctrl+Alt+B\r\nlater.setting=1\r\n");
    write("extra_settings", "mixed",
          "   # indented note\n\thotkey.reset = off  ctrl+alt+r \nno equals\n=no name\n"
          "hotkey.quickSet=on Hyper+Q\nhotkey.quickSet=on Ctrl+Alt+Q\nkeep.me=1\r\n\r\n"
          "nul=a\0b\nlast=no end"s);
    // A user's long file of its own settings, its saved form still below 64 KiB: a few more lines and
    // the save is larger than that.
    std::string many = "hotkey.stopAll=on Ctrl+Alt+X\r\n";
    for (int i = 0; many.size() < 48000; ++i) many += "user.setting." + std::to_string(i) + "=value " + std::to_string(i) + "\r\n";
    write("extra_settings", "many_lines", many);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    root = argv[1];
    settingsSeeds();
    commandLineSeeds();
    handOverSeeds();
    wordListSeeds();
    randomPickSeeds();
    extraSettingsSeeds();
    return 0;
}
