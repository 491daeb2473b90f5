// The planted-DLL scenario, run by planted_dlls.sh: stand-ins for the system DLLs the program loads on
// first use lie beside Bix.exe, and Wine is told to prefer them. After an .mp3 and a .wav alarm, a file
// run by an alarm, the Test button and each chooser, none of them has left its mark; a control program
// in the same folder that loads winmm.dll the plain way does leave it, so the marks can be seen.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/text.h"
#include "resources/ids.h"
#include "tests/blackbox/options_session_win32.h"
#include "tests/blackbox/scenarios_win32.h"

namespace bix::blackbox {
namespace {

std::string folderOf(Checks& c, const char* variable) {
    const char* value = std::getenv(variable);
    if (!c.expect(value != nullptr && *value != '\0', std::string(variable) + " is set (run by planted_dlls.sh)")) return {};
    std::string folder = windowsPath(value);
    if (folder.back() != '\\') folder += '\\';
    return folder;
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::string> plantedNames(Checks& c) {
    std::vector<std::string> names;
    const char* list = std::getenv("BIX_PLANTED_DLLS");
    if (!c.expect(list != nullptr && *list != '\0', "BIX_PLANTED_DLLS is set")) return names;
    std::string all = list;
    for (size_t start = 0; start <= all.size();) {
        const size_t comma = std::min(all.find(',', start), all.size());
        if (comma > start) names.push_back(all.substr(start, comma - start) + ".dll");
        start = comma + 1;
    }
    return names;
}

// The stand-ins that have left their mark in the folder.
std::string marksIn(const ProgramFolder& f, const std::vector<std::string>& names) {
    std::string marked;
    for (const std::string& n : names) {
        if (exists(f.file(n + ".loaded"))) marked += (marked.empty() ? "" : " ") + n;
    }
    return marked;
}

// The marks are cleared after each look, so that each step answers for itself.
void expectNoMark(Checks& c, const ProgramFolder& f, const std::vector<std::string>& names, const std::string& after) {
    const std::string marked = marksIn(f, names);
    c.expect(marked.empty(), "no planted DLL loaded after " + after + (marked.empty() ? "" : " (loaded: " + marked + ")"));
    for (const std::string& n : names) DeleteFileA(f.file(n + ".loaded").c_str());
}

SettingsBlock alarmOf(uint32_t action, const std::string& file) {
    SettingsBlock b = normalSettings();
    b.entryMinutes = 0;
    b.entrySeconds = 1;
    for (TimerView& v : b.views) v.setTimeMs = 1000;
    b.views[0].alarmAction = action;
    copyText(b.views[0].alarmFile, file.c_str());
    copyText(b.views[0].alarmText, "Planted");
    return b;
}

HWND waitForNotice(Checks& c, BixProcess& bix) {
    HWND notice = nullptr;
    waitFor(c, "the notice", [&] {
        const auto shown = promptsOf(processOf(bix.mainWindow()));
        notice = shown.empty() ? nullptr : shown.front();
        return notice != nullptr;
    });
    return notice;
}

// One alarm of the first view, started from the command line; done waits for what shows that the
// action ran, before the notice is answered.
void alarmRun(Checks& c, const ProgramFolder& f, const SettingsBlock& b, const std::string& what,
              const std::function<bool(BixProcess&)>& done) {
    c.note(what);
    f.writeSettings(b);
    BixProcess bix(c, f, "g");
    if (!bix.waitForMainWindow()) return;
    HWND notice = waitForNotice(c, bix);
    if (done) waitFor(c, what + ": the action ran", [&] { return done(bix); });
    if (notice != nullptr) {
        press(notice, IDOK);
        waitGone(c, "notice answered", notice);
    }
    bix.closeAndWait();
}

HWND openChooser(Checks& c, BixProcess& bix, HWND sheet, int button, const char* title) {
    PostMessageA(pageControl(sheet, button), BM_CLICK, 0, 0);
    return waitForTitled(c, bix, title);
}

void cancelChooser(Checks& c, HWND chooser) {
    if (chooser == nullptr) return;
    PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
    waitGone(c, "chooser cancelled", chooser);
}

// The Test button with a .wav, then the font, colour, file and folder choosers, each cancelled, and a
// screen reader's question.
void sheetRun(Checks& c, const ProgramFolder& f, const std::string& wav, const std::vector<std::string>& names) {
    f.writeSettings(alarmOf(kActionAudioFile, wav));
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr) return;
    HWND test = pageControl(sheet, IDC_TIMER_TEST);
    PostMessageA(test, BM_CLICK, 0, 0);
    waitFor(c, "Test: caption Stop while testing", [&] { return windowText(test) == "Stop"; });
    waitFor(c, "caption Test again", [&] { return windowText(test) == "Test"; });
    expectNoMark(c, f, names, "the Test button");

    cancelChooser(c, openChooser(c, bix, sheet, IDC_TIMER_FONT_CHANGE, "Font"));
    expectNoMark(c, f, names, "the font chooser");
    cancelChooser(c, openChooser(c, bix, sheet, IDC_TIMER_BACK_COLOUR, "Color"));
    expectNoMark(c, f, names, "the colour chooser");
    PostMessageA(pageControl(sheet, IDC_TIMER_FILE_CHANGE), BM_CLICK, 0, 0);
    HWND chooser = nullptr;
    waitFor(c, "file chooser shown", [&] {
        chooser = findProgramWindow(bix, "#32770", [](HWND w) { return GetDlgItem(w, 1148) != nullptr; });
        return chooser != nullptr;
    });
    cancelChooser(c, chooser);
    expectNoMark(c, f, names, "the file chooser");
    selectItem(sheet, IDC_TIMER_ACTION, kActionRandomAudio);
    cancelChooser(c, openChooser(c, bix, sheet, IDC_TIMER_FILE_CHANGE, "Browse for Folder"));
    expectNoMark(c, f, names, "the folder browser");
    pressSheet(sheet, IDCANCEL);
    waitGone(c, "sheet closed", sheet);
    // A screen reader asking for the display's accessible object makes the program load OLEACC.
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(bix.mainWindow(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT), SMTO_ABORTIFHUNG, 5000,
                        &answer);
    c.expect(answer != 0, "the display answered WM_GETOBJECT");
    expectNoMark(c, f, names, "a screen reader's question");
    bix.closeAndWait();
}

void plantedDlls(Checks& c, const ProgramFolder& f) {
    const std::string helpers = folderOf(c, "BIX_TEST_HELPERS");
    const std::string sounds = folderOf(c, "BIX_SOUNDS");
    const std::vector<std::string> names = plantedNames(c);
    if (helpers.empty() || sounds.empty() || names.empty()) return;
    for (const std::string& n : names) {
        c.expect(CopyFileA((helpers + "planted\\" + n).c_str(), f.file(n).c_str(), FALSE) != FALSE, "planted " + n);
    }
    const std::string tea = f.file("tea.exe");
    CopyFileA((helpers + "bix_marker.exe").c_str(), tea.c_str(), FALSE);

    alarmRun(c, f, alarmOf(kActionAudioFile, sounds + "long.mp3"), "an .mp3 alarm",
             [](BixProcess& bix) { return mediaWindowOf(bix.mainWindow()) != nullptr; });
    expectNoMark(c, f, names, "an .mp3 alarm");
    alarmRun(c, f, alarmOf(kActionAudioFile, sounds + "short.wav"), "a .wav alarm", nullptr);
    expectNoMark(c, f, names, "a .wav alarm");
    alarmRun(c, f, alarmOf(kActionRunFile, tea), "a file run by an alarm",
             [&](BixProcess&) { return exists(tea + ".ran"); });
    expectNoMark(c, f, names, "a file run by an alarm");
    sheetRun(c, f, sounds + "short.wav", names);

    c.note("the control: a program in the same folder that loads winmm.dll the plain way");
    const std::string loader = f.file("plain_loader.exe");
    CopyFileA((helpers + "bix_plain_loader.exe").c_str(), loader.c_str(), FALSE);
    std::string command = "\"" + loader + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (c.expect(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, f.path().c_str(), &startup,
                                &info) != FALSE,
                 "control program started")) {
        WaitForSingleObject(info.hProcess, 20000);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    c.expect(exists(f.file("winmm.dll.loaded")), "the plain load took the planted winmm.dll (its mark is there)");
}

}  // namespace

const Scenario kPlantedDllScenarios[] = {
    {"planted_dlls", plantedDlls, Runs::ByScript},
};
const ScenarioTable registered{kPlantedDllScenarios};

}  // namespace bix::blackbox
