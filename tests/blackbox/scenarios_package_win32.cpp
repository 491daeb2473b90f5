// The unpacked release package, run by package_test.sh: the program's version record and manifest as
// Windows reads them, and a first start from the unpacked folder, where it keeps its settings.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/blackbox/scenarios_win32.h"

namespace bix::blackbox {
namespace {

// The version record is read through the file's path, while the manifest needs the module handle,
// so a failed load ends the function with only the version checks made.
void checkResources(Checks& c, const std::string& exe) {
    DWORD handle = 0;
    // The size query returns 0 when the file has no version record, which leaves the vector empty
    // and fails the check before the second call.
    std::vector<char> info(GetFileVersionInfoSizeA(exe.c_str(), &handle));
    if (c.expect(!info.empty() && GetFileVersionInfoA(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()),
                 "version record")) {
        c.equal(versionString(info, "FileDescription"), "Compact Multifunction Timer", "FileDescription");
        c.equal(versionString(info, "FileVersion"), "1.5.5.0", "FileVersion");
        c.equal(versionString(info, "OriginalFilename"), "Bix.exe", "OriginalFilename");
    }
    // Loading as data maps the resources without running the program's code.
    HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!c.expect(module != nullptr, "the unpacked program opens as a resource module")) return;
    HRSRC manifest = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
    if (c.expect(manifest != nullptr, "manifest")) {
        // Resource data carries no terminating null, so the string takes its length from
        // SizeofResource.
        const std::string text(static_cast<const char*>(LockResource(LoadResource(module, manifest))),
                               SizeofResource(module, manifest));
        const char* const wanted[] = {"Microsoft.Windows.Common-Controls", "version=\"6.0.0.0\"", "level=\"asInvoker\"",
                                      "PerMonitorV2"};
        for (const char* w : wanted) c.expect(text.find(w) != std::string::npos, std::string("manifest holds ") + w);
    }
    FreeLibrary(module);
}

// The first start asks its question before the main window exists; "No" keeps Normal mode.
void startFromFolder(Checks& c, const std::string& folder) {
    const std::string exe = folder + "Bix.exe";
    // The quotes keep a path with spaces as one argument, and CreateProcessA takes a writable
    // buffer, hence data() on a non-const string.
    std::string command = "\"" + exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!c.expect(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                                 &info) != FALSE,
                  "the unpacked Bix.exe started")) {
        return;
    }
    CloseHandle(info.hThread);
    const DWORD pid = info.dwProcessId;
    HWND question = nullptr;
    waitFor(c, "the first start's question", [&] {
        const auto shown = promptsOf(pid);
        question = shown.empty() ? nullptr : shown.front();
        return question != nullptr;
    });
    // Posting returns at once, so the test does not block while the program handles the click.
    if (question != nullptr) PostMessageA(GetDlgItem(question, IDCANCEL), BM_CLICK, 0, 0);
    HWND main = nullptr;
    waitFor(c, "the main window", [&] {
        // Matching the process id as well as the class keeps out a window of another running copy.
        const auto found = topLevelWindows([&](HWND w) { return processOf(w) == pid && className(w) == "ZuvUvav"; });
        // Stored even while still hidden, so a window that never becomes visible is still sent
        // WM_CLOSE below.
        main = found.empty() ? nullptr : found.front();
        return main != nullptr && IsWindowVisible(main);
    });
    if (main != nullptr) {
        c.equal(windowTitle(main), "Bix", "title");
        PostMessageA(main, WM_CLOSE, 0, 0);
    }
    c.expect(WaitForSingleObject(info.hProcess, 20000) == WAIT_OBJECT_0, "the program ended after Close");
    // A zero timeout only polls the state; a process still running after the 20 seconds is ended
    // here so that it does not outlive the scenario.
    if (WaitForSingleObject(info.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hProcess);
    // Checked after the process has ended, so settings written during shutdown count too.
    c.expect(GetFileAttributesA((folder + "dBixSet.dat").c_str()) != INVALID_FILE_ATTRIBUTES,
             "settings saved in the unpacked folder");
}

void packageUnpacked(Checks& c, const ProgramFolder&) {
    const char* value = std::getenv("BIX_UNPACKED");
    if (!c.expect(value != nullptr && *value != '\0', "BIX_UNPACKED is set (run by package_test.sh)")) return;
    std::string folder = windowsPath(value);
    // Both helpers append file names directly: C:\pkg becomes C:\pkg\, giving C:\pkg\Bix.exe.
    if (folder.back() != '\\') folder += '\\';
    checkResources(c, folder + "Bix.exe");
    startFromFolder(c, folder);
}

}  // namespace

const Scenario kPackageScenarios[] = {
    {"package_unpacked", packageUnpacked, Runs::ByScript},
};
const ScenarioTable registered{kPackageScenarios};

}  // namespace bix::blackbox
