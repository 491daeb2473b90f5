// The benchmark's launcher under Wine: writes the four-view settings file, starts a program and times
// it to its first visible window of a given class, posts commands and closes it. The CPU and memory
// figures are read from outside Wine, by scripts/bench.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "core/settings_block.h"

namespace {

constexpr DWORD kPatienceMs = 60000;

// Four views of five minutes each at 480 x 320, everything else as after a normal first start.
int writeSettings(const std::string& folder) {
    bix::SettingsBlock block{};
    bix::applyDefaults(block);
    block.featureLevel = 6;
    block.lastViewIndex = 3;
    block.rememberPosition = 1;
    block.windowPlacement = {44, 0, SW_SHOWNORMAL, -1, -1, -1, -1, 100, 100, 580, 420};
    std::string bytes("BIXY155\0", 8);
    bytes.append(reinterpret_cast<const char*>(&block), sizeof block);
    std::ofstream out(folder + "\\dBixSet.dat", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}

HWND visibleWindow(const char* cls) {
    HWND w = FindWindowA(cls, nullptr);
    return w != nullptr && IsWindowVisible(w) ? w : nullptr;
}

int launch(const std::string& exe, const char* cls) {
    std::string folder = exe.substr(0, exe.find_last_of("\\/") + 1);
    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER frequency, begin, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process)) {
        std::printf("launch_failed %lu\n", GetLastError());
        return 1;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (DWORD waited = 0; waited < kPatienceMs; ++waited) {
        if (visibleWindow(cls) != nullptr) {
            QueryPerformanceCounter(&now);
            std::printf("launch_ms %.1f\n", 1000.0 * double(now.QuadPart - begin.QuadPart) / double(frequency.QuadPart));
            return 0;
        }
        Sleep(1);
    }
    std::printf("launch_timeout\n");
    return 1;
}

int command(const char* cls, WPARAM id) {
    HWND w = FindWindowA(cls, nullptr);
    if (w == nullptr) return 1;
    // Sent, so the command has been handled when the launcher ends.
    SendMessageA(w, WM_COMMAND, id, 0);
    return 0;
}

int closeWindow(const char* cls) {
    HWND w = FindWindowA(cls, nullptr);
    if (w == nullptr) return 0;
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
    PostMessageA(w, WM_CLOSE, 0, 0);
    if (process == nullptr) return 0;
    const bool ended = WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process, 1);
    CloseHandle(process);
    return ended ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "settings" && argc == 3) return writeSettings(argv[2]);
    if (verb == "launch" && argc == 4) return launch(argv[2], argv[3]);
    if (verb == "command" && argc == 4) return command(argv[2], std::strtoul(argv[3], nullptr, 10));
    if (verb == "close" && argc == 3) return closeWindow(argv[2]);
    std::fprintf(stderr,
                 "usage: bix_bench_launcher settings FOLDER | launch EXE CLASS | command CLASS ID | close CLASS\n");
    return 2;
}
