// Scenarios of a user's BixExtra.txt: a long file of the user's own lines with a key on, changed on
// the Keys page and read at the next start; a file another program holds open, with and without
// sharing it.
#include <windows.h>

#include <string>
#include <vector>

#include "resources/ids.h"
#include "tests/blackbox/options_session_win32.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

constexpr int kKeysPage = 3;
constexpr int kStartStopRow = 0, kResetRow = 1;
constexpr char kExtraName[] = "BixExtra.txt";

std::string bytesOf(const std::vector<uint8_t>& data) { return std::string(data.begin(), data.end()); }

// Whether some program holds the key: this one may not register it then. Given back at once.
bool keyHeld(UINT modifiers, UINT key) {
    constexpr int kProbe = 0xB000;
    if (RegisterHotKey(nullptr, kProbe, modifiers, key)) {
        UnregisterHotKey(nullptr, kProbe);
        return false;
    }
    return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
}

// The Keys page of a new options sheet, with each row's tick read; nullptr when it could not be shown.
HWND keysPage(Checks& c, BixProcess& bix) {
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kKeysPage, IDC_KEYS_ON_FIRST)) return nullptr;
    return sheet;
}

bool closeSheet(Checks& c, HWND sheet) {
    pressSheet(sheet, IDOK);
    return waitGone(c, "sheet closed by OK", sheet);
}

// A user's file of 62,925 bytes in 7,970 lines, ending in LF as a Unix editor writes them: settings of
// their own, comments indented with blanks and tabs, lines of no meaning to Bix, and the start/stop key
// on. A CR added to each line would take it past 64 KiB.
std::string longUserFile() {
    std::string text = "# my own notes, kept beside the keys\n";
    for (int i = 0; text.size() < 62890; ++i) {
        if (i % 1000 == 0) text += "    # part " + std::to_string(i / 1000) + ", indented\n";
        else if (i % 1000 == 500) text += "\t# after a tab\n";
        else if (i % 1000 == 999) text += "not a setting\n";
        else text += "n" + std::to_string(i) + "=" + std::to_string(i % 10) + "\n";
    }
    return text + "hotkey.startStop=on Ctrl+Alt+S\n";
}

void longFileKeepsEveryLine(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    const std::string original = longUserFile();
    c.note("the file: " + std::to_string(original.size()) + " bytes");
    f.writeFile(kExtraName, original);
    {
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) return;
        c.expect(keyHeld(MOD_CONTROL | MOD_ALT, 'S'), "Bix holds Ctrl+Alt+S from the file");
        HWND sheet = keysPage(c, bix);
        if (sheet == nullptr) return;
        c.expect(isChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow), "start/stop shown on");
        c.expect(!isChecked(sheet, IDC_KEYS_ON_FIRST + kResetRow), "reset shown off");
        setChecked(sheet, IDC_KEYS_ON_FIRST + kResetRow, true);
        if (!closeSheet(c, sheet)) return;
        bix.closeAndWait();
    }
    const std::string saved = bytesOf(f.readFile(kExtraName));
    c.note("saved: " + std::to_string(saved.size()) + " bytes");
    c.expect(saved.compare(0, original.size(), original) == 0, "every line of the user's as it stood, byte for byte");
    c.expect(saved.find("\nhotkey.reset=on Ctrl+Alt+R\n") != std::string::npos, "the reset key saved on, after them");
    c.expect(saved.find('\r') == std::string::npos, "no carriage return added");

    c.note("the next start reads it all");
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    c.expect(keyHeld(MOD_CONTROL | MOD_ALT, 'S'), "Bix holds Ctrl+Alt+S");
    c.expect(keyHeld(MOD_CONTROL | MOD_ALT, 'R'), "and Ctrl+Alt+R");
    HWND sheet = keysPage(c, bix);
    if (sheet == nullptr) return;
    c.expect(isChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow), "start/stop shown on");
    c.expect(isChecked(sheet, IDC_KEYS_ON_FIRST + kResetRow), "reset shown on");
    setChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow, false);
    if (!closeSheet(c, sheet)) return;
    bix.closeAndWait();
    const std::string again = bytesOf(f.readFile(kExtraName));
    c.expect(again.compare(0, original.size() - 31, original, 0, original.size() - 31) == 0,
             "saved once more, the user's lines are still whole");
    c.expect(again.find("\nhotkey.startStop=off Ctrl+Alt+S\n") != std::string::npos, "start/stop saved off in its place");
    c.equal(static_cast<int64_t>(again.size()), static_cast<int64_t>(saved.size()) + 1, "one byte longer: on became off");
}

// The file open in another program of the driver's own: held as an editor holds it (shared) or as a
// program that locks it (no sharing) while Bix starts.
class HeldFile {
public:
    HeldFile(const std::string& path, DWORD share)
        : handle_(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~HeldFile() { release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void release() {
        if (held()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

void fileHeldByAnotherProgram(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    const std::string original = "keep.me=1\r\n  # my key, kept\r\nhotkey.startStop=on Ctrl+Alt+S\r\n";
    f.writeFile(kExtraName, original);
    {
        c.note("held open with sharing, as an editor holds it: read as ever");
        HeldFile editor(f.file(kExtraName), FILE_SHARE_READ | FILE_SHARE_WRITE);
        if (!c.expect(editor.held(), "the file held open, shared")) return;
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) return;
        c.expect(keyHeld(MOD_CONTROL | MOD_ALT, 'S'), "Bix holds Ctrl+Alt+S from the file");
        c.expect(promptsOf(processOf(bix.mainWindow())).empty(), "no notice");
        editor.release();
        bix.closeAndWait();
    }
    c.note("held without sharing while Bix starts: said once, and the file is never written over");
    HeldFile lock(f.file(kExtraName), 0);
    if (!c.expect(lock.held(), "the file held open, not shared")) return;
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow()) return;
    // Without the notice the scenario goes on: what the run then does to the file is the point.
    if (HWND notice = bix.waitForPrompt(); notice != nullptr) {
        const std::string message = itemText(notice, IDC_PROMPT_MESSAGE);
        c.expect(message.find("could not read BixExtra.txt") != std::string::npos, "the notice says so: " + message);
        c.equal(itemText(notice, IDOK), "OK", "its upper button");
        saveWindowPicture(c, f, notice, "extra_file_unreadable.bmp");
        press(notice, IDOK);
        if (!waitGone(c, "notice answered", notice)) return;
    }
    if (!bix.waitForStartUp()) return;
    lock.release();
    c.expect(!keyHeld(MOD_CONTROL | MOD_ALT, 'S'), "the key in the unread file is not taken");

    HWND sheet = keysPage(c, bix);
    if (sheet == nullptr) return;
    c.expect(!isChecked(sheet, IDC_KEYS_ON_FIRST + kStartStopRow), "start/stop shown off");
    setChecked(sheet, IDC_KEYS_ON_FIRST + kResetRow, true);
    c.expect(keyHeld(MOD_CONTROL | MOD_ALT, 'R'), "a key turned on works for this run");
    if (!closeSheet(c, sheet)) return;
    c.expect(promptsOf(processOf(bix.mainWindow())).empty(), "no second notice after the change");
    sheet = keysPage(c, bix);
    if (sheet == nullptr) return;
    setChecked(sheet, IDC_KEYS_ON_FIRST + kResetRow, false);
    if (!closeSheet(c, sheet)) return;
    c.expect(promptsOf(processOf(bix.mainWindow())).empty(), "nor after the next");
    bix.closeAndWait();
    c.equal(bytesOf(f.readFile(kExtraName)), original, "the file as it was: keep.me=1 and the user's key");
    c.expect(f.readFile("BixExtra.tmp").empty(), "no temporary file left");
}

const Scenario kExtraFileScenarios[] = {
    {"extra_file_long_keeps_every_line", longFileKeepsEveryLine},
    {"extra_file_held_by_another_program", fileHeldByAnotherProgram},
};
const ScenarioTable registered{kExtraFileScenarios};

}  // namespace
}  // namespace bix::blackbox
