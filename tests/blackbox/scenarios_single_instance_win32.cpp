// Scenarios of one copy per data folder: a second start hands its command line to the running copy and
// ends without a window, a copy of another folder runs on its own, a start right after a close runs on
// its own, and WM_COPYDATA that is not such a hand-over changes nothing.
#include <memory>
#include <string>

#include "mainwindow/single_instance.h"
#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

// The boxes of the first copy show 2 minutes, so a handed "/m=5" is seen to arrive.
SettingsBlock twoMinuteSettings(const std::string& marker) {
    SettingsBlock b = markedSettings(marker);
    b.entryMinutes = 2;
    return b;
}

std::vector<HWND> mainWindowsOf(DWORD pid) {
    return topLevelWindows([&](HWND w) { return processOf(w) == pid && className(w) == "ZuvUvav"; });
}

// Starts Bix in f with arguments and waits for that process to end; true when it showed no main window.
bool handOver(Checks& c, const ProgramFolder& f, const std::string& arguments) {
    BixProcess second(c, f, arguments);
    if (!c.expect(second.started(), "second start \"" + arguments + "\"")) return false;
    bool window = false;
    const bool ended = waitFor(c, "the second start \"" + arguments + "\" ends", [&] {
        window = window || !mainWindowsOf(second.pid()).empty();
        return !second.running();
    });
    return c.expect(ended && !window, "it showed no main window of its own");
}

bool counts(const LiveSettings& live, int64_t from, int64_t to) {
    const int64_t s = live.seconds(0);
    return running(live, 0) && s >= from && s <= to;
}

void secondStartHandsOver(Checks& c, const ProgramFolder& f) {
    const std::string marker = "second-start-marker";
    f.writeSettings(twoMinuteSettings(marker));
    {
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) return;
        const LiveSettings live(bix.mainWindow(), marker);
        if (!c.expect(live.found(), "the running copy's settings")) return;
        c.equal(bix.boxValue(IDC_MINUTES), 2, "the minutes box from the settings");
        c.expect(!running(live, 0), "view 0 stopped");
        ShowWindow(bix.mainWindow(), SW_MINIMIZE);
        waitFor(c, "minimised", [&] { return IsIconic(bix.mainWindow()) != FALSE; });

        if (!handOver(c, f, "/m=5 g")) return;
        waitFor(c, "the running copy counts 5 minutes", [&] { return counts(live, 290, 300); });
        c.equal(bix.boxValue(IDC_MINUTES), 5, "its minutes box shows 5");
        c.equal(bix.boxValue(IDC_HOURS), 0, "its hours box shows 0");
        waitFor(c, "it is back on the screen", [&] { return IsIconic(bix.mainWindow()) == FALSE; });
        c.note(std::string("in front: ") + (GetForegroundWindow() == bix.mainWindow() ? "yes" : "no"));
        c.expect(mainWindowsOf(bix.pid()).size() == 1, "one main window");

        // A running view 0 takes a new time and keeps running; a start switch alone leaves it running.
        if (!handOver(c, f, "/m=1 g")) return;
        waitFor(c, "it counts 1 minute", [&] { return counts(live, 50, 60); });
        if (!handOver(c, f, "g")) return;
        bix.sync();
        c.expect(counts(live, 40, 60), "\"g\" leaves the running count running: " + live.timeText(0));
        if (!handOver(c, f, "\"/a=Tea is ready\"")) return;
        bix.sync();
        SettingsBlock b{};
        live.read(b);
        c.equal(b.views[0].alarmText, "Tea is ready", "\"/a=\" sets view 0's alarm text");
        bix.closeAndWait();
    }
    const std::vector<uint8_t> file = f.readFile("dBixSet.dat");
    c.equal(fileWord(file, kHeaderSize + offsetof(SettingsBlock, entryMinutes)), 1, "file: the boxes' 1 minute");
    c.equal(fileText(file, viewOffset(0) + offsetof(TimerView, alarmText)), "The Bix is Done",
            "file: view 0's own alarm text, not the handed one");
}

// A copy in another folder has settings of its own: it starts its own window beside the first. A start
// that follows a close at once runs on its own with the saved settings.
void otherFolderAndAfterClose(Checks& c, const ProgramFolder& f) {
    const std::string marker = "first-folder-marker";
    const ProgramFolder other(f.path(), "other", f.file("Bix.exe"));
    f.writeSettings(twoMinuteSettings(marker));
    other.writeSettings(twoMinuteSettings("other-folder-marker"));
    auto previous = std::make_unique<BixProcess>(c, f, "");
    if (!previous->waitForStartUp()) return;
    {
        BixProcess second(c, other, "/m=5 g");
        if (!second.waitForStartUp()) return;
        const LiveSettings live(second.mainWindow(), "other-folder-marker");
        waitFor(c, "the other folder's copy counts its 5 minutes", [&] { return counts(live, 290, 300); });
        c.equal(previous->boxValue(IDC_MINUTES), 2, "the first copy's boxes are untouched");
        c.expect(previous->running() && mainWindowsOf(previous->pid()).size() == 1, "the first copy still runs");
        second.closeAndWait();
    }
    // A few times over, so that some starts meet the copy before still ending.
    for (int round = 1; round <= 3; ++round) {
        previous->post(WM_CLOSE);
        auto next = std::make_unique<BixProcess>(c, f, "/m=" + std::to_string(round) + " g");
        c.note(std::string("the copy before was ") + (previous->running() ? "still ending" : "gone") + " at the start");
        if (!next->waitForStartUp()) return;
        const LiveSettings live(next->mainWindow(), marker);
        const int64_t full = 60 * round;
        waitFor(c, "the next start runs on its own and counts " + std::to_string(round) + " minutes",
                [&] { return counts(live, full - 10, full); });
        c.expect(previous->waitForExit(20000), "the copy before has ended");
        previous = std::move(next);
    }
    previous->closeAndWait();
    const std::vector<uint8_t> file = f.readFile("dBixSet.dat");
    c.equal(fileWord(file, kHeaderSize + offsetof(SettingsBlock, entryMinutes)), 3, "file: the last start's 3 minutes");
}

LRESULT sendCopyData(HWND window, ULONG_PTR tag, const std::string& data) {
    COPYDATASTRUCT cds{};
    cds.dwData = tag;
    cds.cbData = static_cast<DWORD>(data.size());
    cds.lpData = const_cast<char*>(data.data());
    DWORD_PTR answer = 0xBAD;
    const LPARAM l = reinterpret_cast<LPARAM>(&cds);
    if (SendMessageTimeoutA(window, WM_COPYDATA, 0, l, SMTO_ABORTIFHUNG, 10000, &answer) == 0) return -1;
    return static_cast<LRESULT>(answer);
}

// What a test process sends that is not a hand-over for this copy is answered FALSE and changes nothing;
// the same message with the folder's key then does what a second start does.
void foreignCopyData(Checks& c, const ProgramFolder& f) {
    const std::string marker = "copy-data-marker";
    f.writeSettings(twoMinuteSettings(marker));
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    const LiveSettings live(bix.mainWindow(), marker);
    if (!c.expect(live.found(), "the running copy's settings")) return;
    const uint64_t key = dataFolderKey(f.path());
    const std::string line = "\"" + f.file("Bix.exe") + "\" /m=5 g";
    const std::string good = packHandOver(key, line.c_str());
    struct Case {
        const char* name;
        ULONG_PTR tag;
        std::string data;
    };
    const Case cases[] = {
        {"another tag", kHandOverTag ^ 1, good},
        {"tag 0", 0, good},
        {"another folder's key", kHandOverTag, packHandOver(dataFolderKey("C:\\elsewhere\\"), line.c_str())},
        {"shorter than the key", kHandOverTag, good.substr(0, kHandOverKeySize - 1)},
        {"longer than the largest", kHandOverTag, good + std::string(kHandOverMaxSize, 'x')},
        {"no data", kHandOverTag, std::string()},
        {"text only, no key", kHandOverTag, line},
    };
    for (const Case& k : cases) {
        c.equal(sendCopyData(bix.mainWindow(), k.tag, k.data), FALSE, k.name + std::string(": FALSE"));
    }
    bix.sync();
    c.expect(bix.responsive(), "the program answers");
    c.equal(bix.boxValue(IDC_MINUTES), 2, "the minutes box is unchanged");
    c.expect(!running(live, 0), "view 0 is still stopped");
    c.expect(mainWindowsOf(bix.pid()).size() == 1, "one main window");

    c.equal(sendCopyData(bix.mainWindow(), kHandOverTag, good), TRUE, "a hand-over with the folder's key: TRUE");
    waitFor(c, "it counts 5 minutes", [&] { return counts(live, 290, 300); });
    bix.closeAndWait();
}

}  // namespace

const Scenario kSingleInstanceScenarios[] = {
    {"second_start_hands_over", secondStartHandsOver},
    {"second_start_other_folder", otherFolderAndAfterClose},
    {"second_start_foreign_copy_data", foreignCopyData},
};
const ScenarioTable registered{kSingleInstanceScenarios};

}  // namespace bix::blackbox
