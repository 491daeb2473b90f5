// A storm of Start/Stop, Reverse and Reset commands against a repeating count while the timing thread
// ticks it, ends it and restarts it from the time boxes: the program stays responsive throughout, raises
// no notice, and ends stopped with a consistent view record in the file.
#include <cstdint>
#include <string>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"

namespace bix::blackbox {
namespace {

constexpr DWORD kStormMs = 7000;

// A visible dialog of another process (the driver shows none): a notice of the program.
bool noticeShown() {
    const DWORD self = GetCurrentProcessId();
    return !topLevelWindows([&](HWND w) {
                return processOf(w) != self && className(w) == "#32770" && IsWindowVisible(w);
            }).empty();
}

void commandStorm(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.mute = 1;
    b.entryMinutes = 0;
    b.entrySeconds = 3;
    TimerView& view = b.views[0];
    view.setTimeMs = 3000;
    view.autoRestart = kRestartAtTimeEnd;  // every 3 s the timing thread ends the count and reads the boxes
    view.alarmTextShow = kTextNone;        // its ends raise no notice, so any notice is a fault
    view.flashDisplay = 0;
    f.writeSettings(b);

    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    bix.command(CMD_START_STOP);
    if (!waitFor(c, "count running", [&] { return bix.text(IDC_START_STOP) == "Stop"; })) return;

    // Rounds of commands that leave the view running as it was: stop and start, there and back again.
    const DWORD start = GetTickCount();
    uint32_t rounds = 0, commands = 0;
    while (GetTickCount() - start < kStormMs) {
        for (int i = 0; i < 50; ++i) {
            bix.command(CMD_START_STOP);
            bix.command(CMD_START_STOP);
            bix.command(CMD_REVERSE);
            bix.command(CMD_REVERSE);
            commands += 4;
        }
        if (rounds % 8 == 7) {
            bix.command(CMD_RESET);
            ++commands;
        }
        ++rounds;
        if (!bix.sync()) return;
    }
    c.note("storm: " + std::to_string(commands) + " commands in " + std::to_string(rounds) + " rounds over " +
           std::to_string(GetTickCount() - start) + " ms");
    c.expect(bix.responsive(), "responsive after the storm");
    c.expect(!noticeShown(), "no notice");
    c.equal(bix.text(IDC_START_STOP), "Stop", "still running after pairs of Start/Stop");
    c.equal(bix.text(IDC_DIRECTION), "Up", "still counting down after pairs of Reverse");
    bix.command(CMD_START_STOP);
    waitFor(c, "stopped", [&] { return bix.text(IDC_START_STOP) == "Start"; });
    bix.sync();
    c.equal(bix.text(IDC_START_STOP), "Start", "stays stopped: no tick undid the stop");
    if (!bix.closeAndWait()) return;

    const std::vector<uint8_t> file = f.readFile("dBixSet.dat");
    c.equal(static_cast<int64_t>(file.size()), 11008, "settings file size");
    const size_t at = viewOffset(0);
    c.equal(fileWord(file, at + offsetof(TimerView, state)), kStateStopped, "view 0 saved stopped");
    c.equal(fileWord(file, at + offsetof(TimerView, countDown)), 1, "view 0 saved counting down");
    c.equal(fileWord(file, at + offsetof(TimerView, setTimeMs)), 3000, "view 0's set time");
    // A pair of Reverses leaves the time that was left as the target.
    const uint32_t target = fileWord(file, at + offsetof(TimerView, targetMs));
    c.expect(target > 0 && target <= 3000, "view 0's target " + std::to_string(target) + " ms");
    // Stopped, the tick mark holds the time elapsed in the period (a little below 0 just after a restart),
    // never a start tick.
    const auto elapsed = static_cast<int32_t>(fileWord(file, at + offsetof(TimerView, tickMark)));
    c.expect(elapsed > -4000 && elapsed <= 3000, "view 0's elapsed time " + std::to_string(elapsed) + " ms");
}

}  // namespace

const Scenario kStormScenarios[] = {
    {"command_storm", commandStorm},
};
const ScenarioTable registered{kStormScenarios};

}  // namespace bix::blackbox
