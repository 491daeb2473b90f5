// A seeded random walk over the portable core: the fake host, the fake window and its manual clock, the
// real command table, the timing pass and the alarm thread run in one thread, step by step, in orders a
// user and the program's threads could produce. After every step it checks what must always hold of
// the views; when something breaks it prints the seed and the shortest sequence of steps it can find
// that still breaks it.
//
//   bix_walk [--seconds S] [--seeds N] [--first SEED] [--steps K] [--every-kind] [--match W1,W2]
//            [--kinds K1,K2] [--commands C1,C2] [--ignore W1,W2] [--verbose]
// The kinds of step: boxes command key click advance alarm drain chess workrest switch reset simple
// quickset saveload options; the commands by their names in the command table (StartStop, Reset...).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "alarm/alarm_sequence.h"
#include "alarm/timing.h"
#include "core/count_engine.h"
#include "core/misc_rules.h"
#include "core/settings_file.h"
#include "core/text.h"
#include "core/time_text.h"
#include "dialogs/quick_set.h"
#include "mainwindow/commands.h"
#include "modes/chess.h"
#include "modes/work_rest.h"
#include "resources/ids.h"
#include "tests/core/fake_host.h"
#include "tests/core/fake_window.h"

namespace bix::walk {
namespace {

// The longest count in whole seconds that fits 32-bit milliseconds: 4,294,967 seconds make
// 4,294,967,000 ms, just under 2^32. checkStarts takes a larger remaining time for a broken count.
constexpr uint32_t kLongestMs = 4294967u * 1000u;
constexpr uint32_t kVkLeft = 0x25, kVkRight = 0x27;

enum class Kind : uint8_t {
    Boxes, Command, Key, Click, Advance, RunAlarm, Drain, ChessStart, WorkRestStart, SwitchTurn, MiscReset,
    Simple, QuickSet, SaveLoad, Options, Count
};

// What a and b hold depends on kind, and some kinds keep raw random bits in them. describe and
// step each unpack these on their own, so a change to the packing must be made in both, and in
// anyStep where the fields are packed. Running a step draws no random number, so a stored step can
// be replayed in a shortened sequence.
struct Step {
    Kind kind;
    uint32_t a;
    uint32_t b;
};

// Picked by index, so a repeated entry is a weight: CMD_START_STOP fills 3 of the 18 places and
// comes up about once in six commands.
constexpr uint32_t kUserCommands[] = {
    CMD_START_STOP, CMD_START_STOP, CMD_START_STOP, CMD_RESET, CMD_REVERSE, CMD_START_ALL, CMD_STOP_ALL,
    CMD_TOGGLE_SERIES, CMD_TOGGLE_MUTEX, CMD_TOGGLE_RANDOM, CMD_VIEWS_SINGLE, CMD_VIEWS_DOUBLE, CMD_VIEWS_TRIPLE,
    CMD_VIEWS_QUAD, CMD_CHESS_MODE, CMD_WORK_REST_MODE, CMD_DAY_VIEW_ALWAYS, CMD_DAY_VIEW_NO_DAYS,
};

// An id the command table does not know is shown as its number, so a report can name it even then.
std::string commandName(uint32_t id) {
    const CommandEntry* e = findCommand(id);
    return e != nullptr ? e->name : std::to_string(id);
}

std::string describe(const Step& s) {
    switch (s.kind) {
        case Kind::Boxes:
            return "time boxes " + std::to_string(s.a >> 24) + ":" + std::to_string((s.a >> 16) & 0xFF) + ":" +
                   std::to_string((s.a >> 8) & 0xFF) + ":" + std::to_string(s.a & 0xFF) +
                   (s.b != 0 ? " (minutes box 9999999999)" : "");
        case Kind::Command: return "command " + commandName(s.a);
        case Kind::Key: return s.a == kVkLeft ? "key Left" : "key Right";
        case Kind::Click: return "click on view " + std::to_string(s.a + 1);
        case Kind::Advance: return "clock on " + std::to_string(s.a) + " ms, timing pass";
        case Kind::RunAlarm:
            return "an alarm thread runs, answered " +
                   std::string(s.a == 2 ? "with the lower button" : s.a == 3 ? "by auto close" : "OK");
        case Kind::Drain: return "the main thread handles what was posted";
        case Kind::ChessStart:
            return "chess game " + std::to_string(s.a % 40 + 3) + " s / " + std::to_string(s.b % 40 + 3) + " s" +
                   ((s.a & 0x100) != 0 ? ", hourglass" : "") + ((s.a & 0x200) != 0 ? ", delay" : "");
        case Kind::WorkRestStart: return "Work-Rest, rests of " + std::to_string(s.a % 3 + 1) + " min";
        case Kind::SwitchTurn: return "the turn switched (space)";
        case Kind::MiscReset: return "Misc page Reset, sheet closed";
        case Kind::Simple: return "Misc page Simple, sheet closed";
        case Kind::QuickSet: return "Quick Set preset " + std::to_string(s.a % 12 + 1);
        case Kind::SaveLoad: return "settings saved and loaded";
        case Kind::Options:
            return "view " + std::to_string(s.a % 4 + 1) + " options: restart " + std::to_string(s.b % 4) + ", text " +
                   std::to_string((s.b >> 2) & 1) + ", flash " + std::to_string((s.b >> 3) & 1) + ", repeat " +
                   std::to_string((s.b >> 4) & 1) + ", beeps " + std::to_string((s.b >> 5) & 1) +
                   ", auto reset " + std::to_string((s.b >> 6) & 1);
        case Kind::Count: break;
    }
    return "?";
}

// What a walk may be narrowed to (--kinds, --commands) and which breaks it passes over (--ignore), to
// look for one path among many.
struct Narrowing {
    // An empty list of kinds or commands means no narrowing, not that nothing is allowed.
    std::vector<Kind> kinds;
    std::vector<uint32_t> commands;
    std::vector<std::string> ignored;
};
Narrowing narrowing;

const char* const kKindNames[] = {"boxes", "command", "key", "click", "advance", "alarm", "drain", "chess",
                                  "workrest", "switch", "reset", "simple", "quickset", "saveload", "options"};
// main turns an index into these names straight into a Kind, so the names must stand in the order
// of the enum. The assertion catches a missing name but not two that are swapped.
static_assert(std::size(kKindNames) == static_cast<size_t>(Kind::Count));

// Always takes three numbers from the generator, used or not, so that each call moves it on by the
// same amount whichever kind comes out. The thresholds on pick are running totals out of 100:
// boxes get 0 to 7, commands 8 to 29, and options what is left from 95.
Step anyStep(std::mt19937& rng) {
    const uint32_t r = static_cast<uint32_t>(rng());
    const uint32_t a = static_cast<uint32_t>(rng());
    const uint32_t b = static_cast<uint32_t>(rng());
    const uint32_t pick = r % 100;
    if (pick < 8) {
        // Mostly short counts, so that they end within the walk.
        const uint32_t s = a % 40 + (a % 7 == 0 ? 0 : 3);
        const uint32_t m = (a >> 8) % 8 == 0 ? (a >> 12) % 3 : 0;
        const uint32_t h = (a >> 16) % 50 == 0 ? 1 : 0;
        // 50 days are 4,320,000 seconds, more than the 4,294,967 that fit in 32-bit milliseconds,
        // so this rare value puts an entry beyond the range into the boxes.
        const uint32_t d = (a >> 20) % 200 == 0 ? 50 : 0;
        // One byte each for days, hours, minutes and seconds, days on top. b is only a flag, set
        // about once in a hundred, which makes step put 0xFFFFFFFF into the minutes box in place
        // of the packed minutes.
        return {Kind::Boxes, (d << 24) | (h << 16) | (m << 8) | s, (b % 100 == 0) ? 1u : 0u};
    }
    if (pick < 30) {
        const uint32_t id = narrowing.commands.empty() ? kUserCommands[a % std::size(kUserCommands)]
                                                       : narrowing.commands[a % narrowing.commands.size()];
        return {Kind::Command, id, 0};
    }
    if (pick < 34) return {Kind::Key, a % 2 == 0 ? kVkLeft : kVkRight, 0};
    if (pick < 37) return {Kind::Click, a % 4, 0};
    if (pick < 62) {
        // Three scales of time: mostly 100 to 1499 ms, about one in eight 2 to 32 seconds, and
        // about one in 97 from a minute to just over an hour. The last test wins when both match,
        // so the order of these lines matters.
        uint32_t ms = 100 + a % 1400;
        if (b % 8 == 0) ms = 2000 + a % 30000;
        if (b % 97 == 0) ms = 60000 + a % 3600000;
        return {Kind::Advance, ms, 0};
    }
    if (pick < 72) return {Kind::RunAlarm, 1 + a % 3, 0};
    if (pick < 82) return {Kind::Drain, 0, 0};
    if (pick < 84) return {Kind::ChessStart, a, b};
    if (pick < 86) return {Kind::WorkRestStart, a, 0};
    if (pick < 89) return {Kind::SwitchTurn, 0, 0};
    if (pick < 90) return {Kind::MiscReset, 0, 0};
    if (pick < 91) return {Kind::Simple, 0, 0};
    if (pick < 93) return {Kind::QuickSet, a, 0};
    if (pick < 95) return {Kind::SaveLoad, 0, 0};
    return {Kind::Options, a, b};
}

// Draws until the kind is one of those asked for. Refused draws still move the generator on, so a
// seed gives another sequence under --kinds, and a break found with it has to be rerun with the
// same --kinds and --commands. The loop ends because anyStep gives every nameable kind a share.
Step randomStep(std::mt19937& rng) {
    for (;;) {
        const Step s = anyStep(rng);
        if (narrowing.kinds.empty()) return s;
        for (Kind k : narrowing.kinds) {
            if (k == s.kind) return s;
        }
    }
}

// What a view was set to by the user (outside the special modes), for the save check.
struct Own {
    uint32_t setTimeMs, countDown, flash, restart, beeps, repeat;
};

// What the walk knows of a view's current run.
struct Run {
    // noteRuns sets these at the end of each step, and alarmRaised reads them during the next. The
    // start pair says when the run began and with how much to count; the last pair lets noteRuns
    // foretell the remaining time and so notice a jump.
    bool counting = false;  // running, counting down
    uint32_t startTick = 0;
    uint32_t startValue = 0;
    uint32_t lastRemaining = 0;
    uint32_t lastTick = 0;
    bool started = false;    // started (or restarted) at least once
};

// A command waiting for the main thread, and the view (or mode) a thread posted it for.
enum class Intent : uint8_t { None, View, LeaveChess, LeaveWorkRest };
// A None intent is never checked. For View, dispatch compares the view noted at posting with the
// one the command would act on when handled, which may differ if the selection moved in between.
struct Post {
    uint32_t id;
    Intent intent;
    uint32_t view;
};

// Unsigned arithmetic carries this over the wrap of the tick counter: a mark of 0xFFFFFF00 and a
// clock of 0x100 give 512 ms elapsed. A count past its end wraps as well: a target of 10000 with
// 12500 elapsed gives 4294964796, so noteRuns asks overdue before it trusts the value as a start.
uint32_t remainingOf(Core& core, uint32_t v, uint32_t now) {
    const TimerView& view = core.view(v);
    return view.targetMs - (now - view.tickMark + view.carryMs);
}

// The seconds a time text shows (groups from the right: seconds, minutes, hours, days), or none.
std::optional<uint64_t> parseShown(const char* text) {
    // Reads "1:02:03" as the groups 1, 2 and 3 and gives 3 + 2 * 60 + 1 * 3600 = 3723 seconds. Any
    // character but a digit or colon, a text without digits, or more than four groups gives none,
    // and checkStarts then accepts only the view's set time.
    uint64_t total = 0;
    const uint64_t weights[] = {1, 60, 3600, 86400};
    std::vector<uint64_t> groups;
    uint64_t value = 0;
    bool any = false;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9') {
            value = value * 10 + static_cast<uint64_t>(*p - '0');
            any = true;
        } else if (*p == ':') {
            groups.push_back(value);
            value = 0;
        } else {
            return std::nullopt;
        }
    }
    if (!any) return std::nullopt;
    groups.push_back(value);
    if (groups.size() > 4) return std::nullopt;
    // Group i counts from the right end, so a text with fewer groups still has its seconds matched
    // with weight 1.
    for (size_t i = 0; i < groups.size(); ++i) total += groups[groups.size() - 1 - i] * weights[i];
    return total;
}

// The fake window, showing the captions as the real one does: what it shows is noted as shown.
class WalkWindow : public test::FakeWindow {
public:
    // Null until the Walker's constructor sets it, because the Core is built with a reference to
    // this window and so comes after it. The overrides test for that.
    Core* core = nullptr;
    // check asks the captions object whether the buttons have changed, so what this override notes
    // is what later steps are compared with. A state change that never leads to this call shows up
    // there as a stale caption.
    void updateButtonCaptions() override {
        FakeWindow::updateButtonCaptions();
        ButtonCaptions shown;
        if (core != nullptr) (void)core->captions.showButtons(*core, shown);
    }
    void rebuildSystemMenu() override {
        FakeWindow::rebuildSystemMenu();
        if (core != nullptr) (void)core->captions.showSystemMenu(*core);
    }
    // The options sheet: what the walk does on it, then its close (the file saved).
    std::function<void()> onOptionsSheet;
    // The work runs first and the feature level is read after it: the Simple step gets into simple
    // mode just by setting the level to 0 on the sheet.
    void openOptionsSheet() override {
        FakeWindow::openOptionsSheet();
        if (onOptionsSheet) onOptionsSheet();
        if (core != nullptr && core->settings.featureLevel == 0) applySimpleMode(*core);
    }
};

class Walker {
public:
    explicit Walker(uint32_t seed) {
        std::mt19937 rng(seed);
        // Three starting points: 1000 ms, about 400 seconds before the 32-bit wrap, or any tick.
        // The generator is the walk's own, apart from the one that makes the steps, so dropping
        // steps while shrinking leaves the start as it was.
        const uint32_t where = static_cast<uint32_t>(rng()) % 3;
        // Some walks start just before the tick counter wraps.
        host.now = where == 0 ? 1000u : where == 1 ? 0xFFFFFFFFu - 400000u : static_cast<uint32_t>(rng());
        // No thread is started. The view goes into pending, and a later RunAlarm step runs its
        // alarm there and then, so other steps can fall between the raising and the running.
        // Returning true reports the thread as started.
        host.onStartAlarmThread = [this](uint32_t v) {
            alarmRaised(v);
            pending.push_back(v);
            return true;
        };
        window.onPost = [this](uint32_t id) { posted(id); };
        // Must come before the first caption updates below, which would otherwise find no core and
        // note nothing as shown.
        window.core = core.get();
        applyDefaults(core->settings);
        core->settings.featureLevel = 6;
        copyText(core->rt.programFolder, "C:\\Bix\\");
        copyText(core->rt.dataFolder, "C:\\Bix\\");
        // Puts ten seconds in the boxes and reads them into all the views, so that a walk has
        // something to count before its first Boxes step.
        window.setBoxes(0, 0, 0, 10);
        readEntry(*core, kAllViews);
        // The window shows the captions it is created with.
        window.updateButtonCaptions();
        window.rebuildSystemMenu();
        // The first step needs both baselines: an alarm is judged by runs, and a save or a mode's
        // end by own.
        noteOwn();
        noteRuns();
    }

    // Runs one step; false (with `fault` set) when an invariant broke.
    bool run(const Step& s) {
        // The order is step, check, then noteRuns. An alarm raised inside a step must be judged by
        // the runs as they stood before it, so the notes are renewed last, and not at all once
        // something has broken.
        step(s);
        if (trace) {
            std::printf("  after \"%s\": states", describe(s).c_str());
            for (uint32_t v = 0; v < kViewCount; ++v) {
                const TimerView& view = core->view(v);
                std::printf(" [%u: %s set %u target %u mark %u carry %u %s]", v + 1, view.countDown ? "down" : "up",
                            view.setTimeMs, uint32_t{view.targetMs}, uint32_t{view.tickMark}, uint32_t{view.carryMs}, static_cast<const char*>(view.timeText));
            }
            std::printf(" mode %u selected %u\n", core->rt.specialMode, core->selectedView() + 1);
        }
        if (fault.empty()) check();
        if (fault.empty()) noteRuns();
        return fault.empty();
    }

    // Empty while every invariant has held. breaks fills it once and keeps the first fault; drain
    // stops and later checks are skipped when it is set.
    std::string fault;
    bool trace = false;

private:
    // Members are built in this order and destroyed in reverse. The core refers to host and
    // window, and the context to the core, so moving one above what it refers to would use it
    // before it exists.
    test::FakeHost host;
    WalkWindow window;
    std::unique_ptr<Core> core = std::make_unique<Core>(host, window);
    CommandContext context{*core, window};
    // Posted commands wait here until a drain, whether a Drain step or one that a user's command
    // makes first. That gap is where a click or a key can change what a thread's command will act
    // on.
    std::deque<Post> queue;
    // Views whose alarm thread has been started but not yet run, oldest first. A view may stand
    // here more than once.
    std::vector<uint32_t> pending;
    Run runs[kViewCount];
    uint32_t endTick[kViewCount] = {};
    bool ended[kViewCount] = {};
    Own own[kViewCount]{};
    // An index, not a count: 0 means one view is shown, which is why the messages add 1.
    uint32_t ownLast = 0;
    bool inThread = false;        // posts now come from the timing or an alarm thread
    const Post* handling = nullptr;  // the thread's command being handled, whose follow-up keeps its view

    // A fault containing an ignored word is dropped and the walk goes on, but the caller still
    // returns early, so a command refused in dispatch is skipped either way.
    void breaks(const std::string& what) {
        for (const std::string& word : narrowing.ignored) {
            if (what.find(word) != std::string::npos) return;
        }
        if (fault.empty()) fault = what;
    }

    void posted(uint32_t id) {
        Post p{id, Intent::None, 0};
        RuntimeState& rt = core->rt;
        // What a user posts keeps the intent None, since the user sees the selection it acts on.
        // Posts from a thread, and follow-ups of a thread's command, note their view now.
        if (inThread || handling != nullptr) {
            // A follow-up keeps the view of the command that caused it. If a command posted for
            // view 2 posts CMD_REVERSE while it is handled, that is noted for view 2 even when
            // another view is selected by then.
            const bool follow = handling != nullptr && handling->intent == Intent::View;
            if (id == CMD_START_STOP || id == CMD_REVERSE) {
                p = {id, Intent::View, follow ? handling->view : core->selectedView()};
            } else if (id >= CMD_START_STOP_VIEW_FIRST && id <= CMD_START_STOP_VIEW_LAST) {
                p = {id, Intent::View, follow ? handling->view : id - CMD_START_STOP_VIEW_FIRST};
            } else if (id >= CMD_REVERSE_VIEW_FIRST && id <= CMD_REVERSE_VIEW_LAST) {
                p = {id, Intent::View, follow ? handling->view : id - CMD_REVERSE_VIEW_FIRST};
            } else if (id == CMD_START_STOP_SECOND || id == CMD_REVERSE_SECOND) {
                p = {id, Intent::View, 1};
            } else if (id == CMD_START_STOP_FIRST) {
                p = {id, Intent::View, 0};
            } else if (inThread && id == CMD_WORK_REST_MODE) {
                // From a thread these two commands can only be meant to leave a mode. Dispatched
                // outside it they would open its dialog, which is the case dispatch looks for.
                p = {id, Intent::LeaveWorkRest, 0};
            } else if (inThread && id == CMD_CHESS_MODE && isSpecial(readShared(rt.specialMode))) {
                p = {id, Intent::LeaveChess, 0};
            }
        }
        queue.push_back(p);
    }

    // The view a command acts on as the main thread handles it.
    uint32_t actsOn(uint32_t id) {
        // Worked out at handling time, unlike the view in the Post. The fixed ranges cannot drift;
        // the general commands fall through to whatever view is selected now, and there the two
        // can differ.
        if (id >= CMD_START_STOP_VIEW_FIRST && id <= CMD_START_STOP_VIEW_LAST) return id - CMD_START_STOP_VIEW_FIRST;
        if (id >= CMD_REVERSE_VIEW_FIRST && id <= CMD_REVERSE_VIEW_LAST) return id - CMD_REVERSE_VIEW_FIRST;
        if (id == CMD_START_STOP_SECOND || id == CMD_REVERSE_SECOND) return 1;
        if (id == CMD_START_STOP_FIRST) return 0;
        return core->selectedView();
    }

    // A copy of each view taken before a command runs, because the command itself overwrites the
    // state, direction and text that checkStarts needs.
    struct Before {
        uint32_t state;
        uint32_t countDown;
        char text[kTimeTextSize];
    };

    void dispatch(const Post& p) {
        // The three tests come before the command runs. One that would hit the wrong view or mode
        // is reported and not carried out.
        if (p.intent == Intent::View && actsOn(p.id) != p.view) {
            breaks(commandName(p.id) + " posted for view " + std::to_string(p.view + 1) + " acts on view " +
                   std::to_string(actsOn(p.id) + 1));
            return;
        }
        const uint32_t mode = readShared(core->rt.specialMode);
        if (p.intent == Intent::LeaveWorkRest && !isWorkRest(mode)) {
            breaks("the alarm's way out of Work-Rest acts on another mode (opens the Work-Rest dialog)");
            return;
        }
        if (p.intent == Intent::LeaveChess && !isChess(mode)) {
            breaks("the alarm's way out of the chess clock acts on another mode (opens the chess dialog)");
            return;
        }
        Before before[kViewCount];
        for (uint32_t v = 0; v < kViewCount; ++v) {
            before[v].state = core->viewState(v);
            before[v].countDown = core->view(v).countDown;
            std::memcpy(before[v].text, core->view(v).timeText, kTimeTextSize);
        }
        // Follow-ups posted during dispatchCommand read handling through posted. The outer value
        // is put back rather than cleared, so a nested dispatch would not make the outer command
        // lose its view.
        const Post* outer = handling;
        handling = p.intent == Intent::View ? &p : nullptr;
        dispatchCommand(context, p.id);
        handling = outer;
        checkStarts(before);
        // Compares the mode read before the command with the one after it. It has to happen here,
        // while own still holds what the user had before the mode; step renews own for all views
        // once the mode is gone.
        if (isSpecial(mode) && !isSpecial(readShared(core->rt.specialMode))) modeLeft(mode);
    }

    // A Start of a stopped count-down view counts from what its display shows, or from its own set time.
    void checkStarts(const Before* before) {
        const uint32_t now = host.now.load();
        for (uint32_t v = 0; v < kViewCount; ++v) {
            // Looks only at views that went from stopped to running and now count down, whichever
            // command did it, so starting all views is covered as well.
            if (!isStopped(before[v].state) || !isRunning(core->viewState(v)) || core->view(v).countDown == 0) continue;
            if (before[v].countDown == 0) continue;  // a count-up turned and started in one command
            const uint32_t r = remainingOf(*core, v, now);
            const std::string who = "view " + std::to_string(v + 1) + " showing \"" + before[v].text + "\"";
            if (r == 0 || r > kLongestMs) {
                breaks("a Start of " + who + " counts down from " + std::to_string(r) + " ms");
                return;
            }
            const std::optional<uint64_t> shown = parseShown(before[v].text);
            // The shown time has to be within two seconds of the real one. A display of "0:10"
            // accepts 8001 to 11999 ms. The sums are 64-bit because r + 2000 could wrap near the
            // longest count.
            const bool fromShown = shown && (*shown * 1000 + 2000 > r) && (uint64_t{r} + 2000 > *shown * 1000);
            // The set time must match to the millisecond, with none of the slack given to the
            // shown time.
            if (!fromShown && r != core->view(v).setTimeMs) {
                breaks("a Start of " + who + " counts down from " + std::to_string(r) +
                       " ms, neither its shown time nor its set time");
                return;
            }
        }
    }

    void drain() {
        while (!queue.empty() && fault.empty()) {
            // Copied and removed before it is handled: the command may post more, which join the
            // back of the queue and run in this same drain, and handling points at this copy
            // meanwhile.
            const Post p = queue.front();
            queue.pop_front();
            dispatch(p);
        }
    }

    void userCommand(uint32_t id) {
        // The queue is first in, first out, so whatever threads posted earlier is handled before
        // the user's command, and may already have changed the selection or the mode.
        drain();
        window.postCommand(id);
        drain();
    }

    // An alarm raised by the timing thread: only for a view that counted to its end since its last start.
    void alarmRaised(uint32_t v) {
        const uint32_t now = host.now.load();
        const Run& run = runs[v];
        // started is never taken back, so a view that ran and then stopped is still judged by its
        // last start, while one that never counted down has no right to an alarm.
        if (!run.started) {
            breaks("an alarm is raised for view " + std::to_string(v + 1) + ", which never started");
            return;
        }
        // The count may end up to a second before its end (and a tick late), never more.
        if (static_cast<uint64_t>(now - run.startTick) + 1600 < run.startValue) {
            breaks("an alarm is raised for view " + std::to_string(v + 1) + " " + std::to_string(now - run.startTick) +
                   " ms after it started with " + std::to_string(run.startValue) + " ms to count");
            return;
        }
        ended[v] = true;
        endTick[v] = now;
    }

    void timing(uint32_t ms) {
        // A step of 1400 ms moves the clock by 900 before the pass; one of 500 or less leaves it
        // where it is here and just makes the pass.
        host.advance(ms > 500 ? ms - 500 : 0);
        // The flag covers just the pass, so commands it posts are noted with their view or mode,
        // as those of a real timing thread would need to be.
        inThread = true;
        timingPass(*core);
        inThread = false;
    }

    void runAlarm(uint32_t answer) {
        if (pending.empty()) return;
        RuntimeState& rt = core->rt;
        // A thread whose way is not free waits; in this walk it runs later.
        if (readShared(rt.alarmBusy) != 0 || readShared(rt.alarmView) != kNoView) {
            const uint32_t v = pending.front();
            // With the way taken, only the oldest waiting alarm is tried, and only if it belongs
            // to the view that holds the way. Otherwise nothing changes and a later RunAlarm step
            // tries again.
            if (v != readShared(rt.alarmView)) return;
        }
        const uint32_t v = pending.front();
        // Taken off before it runs, since the alarm may start a further one, which is then added
        // to this same list.
        pending.erase(pending.begin());
        host.answer = [answer](const PromptRequest&) { return answer == 2 ? 2 : 1; };
        inThread = true;
        alarmThread(*core, v);
        inThread = false;
    }

    void chessStart(uint32_t a, uint32_t b) {
        // A game cannot start inside another mode or while a prompt is open, so the step does
        // nothing then. Shrinking relies on such idle steps, since removing others can leave a
        // step without its setting.
        if (isSpecial(core->rt.specialMode) || core->rt.promptOpen != 0) return;
        drain();
        // Between the drain and the changes below: waiting commands may still alter the user's
        // settings, and from here on the views are set up for the game. What is noted here must
        // come back when the mode is left.
        noteOwn();
        writeShared(core->settings.mutEx, 0);
        writeShared(core->settings.series, 0);
        stopAllExcept(*core, kNoView);
        ChessStartValues values;
        values.leftMinutes = 0;
        // Each side gets 3 to 42 seconds, and the switches come from bits of the same number. With
        // a = 0x300, that is 768, the left side gets 768 % 40 + 3 = 11 seconds, hourglass and
        // delay are both on, and the delay is 1 second.
        values.leftSeconds = a % 40 + 3;
        values.rightMinutes = 0;
        values.rightSeconds = b % 40 + 3;
        values.hourglass = (a & 0x100) != 0;
        values.useDelay = (a & 0x200) != 0;
        values.delaySeconds = 1 + (a >> 10) % 3;
        values.leftColour = (a >> 12) % 2;
        values.leftName = "Ann";
        values.rightName = "Bob";
        startChessGame(*core, values);
    }

    void workRestStart(uint32_t a) {
        if (isSpecial(core->rt.specialMode) || core->rt.promptOpen != 0) return;
        drain();
        // As in chessStart, the user's settings are noted after the drain and before anything is
        // changed.
        noteOwn();
        writeShared(core->settings.mutEx, 0);
        writeShared(core->settings.series, 0);
        stopAllExcept(*core, kNoView);
        WorkRestStartValues values;
        values.downMinutes = a % 3 + 1;
        values.autoResume = (a & 0x10) != 0;
        startWorkRest(*core, values);
    }

    // The options sheet opened by its command, `onSheet` done on it, and closed.
    void onSheet(std::function<void()> work) {
        // Set only for this one command. Cleared afterwards, an options command from elsewhere
        // opens a sheet on which nothing is done.
        window.onOptionsSheet = std::move(work);
        userCommand(CMD_OPTIONS);
        window.onOptionsSheet = nullptr;
        // Brings the full feature level back after the Simple step, so that later steps do not run
        // at level 0.
        core->settings.featureLevel = 6;
    }

    void saveLoad() {
        // Also runs within a special mode. The result is compared with own, not with the running
        // views, so the file must hold the user's settings and not those the mode lent to views 1
        // and 2.
        if (!saveSettings(*core)) {
            breaks("a save failed");
            return;
        }
        // A second core on the same host loads the file, with a window of its own, so the walk's
        // core and captions stay as they are. It needs the same data folder to find what was just
        // saved.
        test::FakeWindow otherWindow;
        Core loaded(host, otherWindow);
        copyText(loaded.rt.dataFolder, core->rt.dataFolder);
        loadSettings(loaded);
        readEntry(loaded, kAllViews);
        for (uint32_t v = 0; v < kViewCount; ++v) {
            const TimerView& l = loaded.view(v);
            const Own& o = own[v];
            const std::string who = "after a save and a load, view " + std::to_string(v + 1);
            // Compared in a chain, so one view gives at most one fault: set time first, then
            // direction, then the four switches, and last whether a count-down stands at its full
            // time.
            if (l.setTimeMs != o.setTimeMs) {
                breaks(who + " has set time " + std::to_string(l.setTimeMs) + " ms instead of its own " +
                       std::to_string(o.setTimeMs) + " ms");
            } else if (l.countDown != o.countDown) {
                breaks(who + " counts " + (l.countDown != 0 ? "down" : "up") + ", not as its own setting");
            } else if (l.flashDisplay != o.flash || l.autoRestart != o.restart || l.warningBeeps != o.beeps ||
                       l.repeatSound != o.repeat) {
                breaks(who + " has lost its own flash, restart, warning or repeat setting");
            } else if (l.countDown != 0 && l.targetMs != l.setTimeMs) {
                breaks(who + " does not stand at its set time");
            }
        }
        // Work-Rest is left out, so a differing number of views is no fault there; in the chess
        // clock it is.
        if (loaded.settings.lastViewIndex != ownLast && !isWorkRest(core->rt.specialMode)) {
            breaks("after a save and a load, " + std::to_string(loaded.settings.lastViewIndex + 1) + " views instead of " +
                   std::to_string(ownLast + 1));
        }
    }

    void step(const Step& s) {
        RuntimeState& rt = core->rt;
        switch (s.kind) {
            case Kind::Boxes:
                window.setBoxes(s.a >> 24, (s.a >> 16) & 0xFF, s.b != 0 ? 0xFFFFFFFFu : (s.a >> 8) & 0xFF, s.a & 0xFF);
                break;
            case Kind::Command:
                // In a special mode the menu offers only its way out.
                if (isSpecial(rt.specialMode) && s.a != CMD_CHESS_MODE && s.a != CMD_WORK_REST_MODE) break;
                userCommand(s.a);
                break;
            case Kind::Key:
                // A key is handled at once, perhaps before commands another thread has just posted.
                pressKey(context, s.a, false);
                break;
            case Kind::Click: {
                const uint32_t last = core->lastViewIndex();
                // a runs from 0 to 3 whatever is shown, so a click on a hidden view does nothing.
                // There is no drain either: a thread's command may still be waiting when the
                // selection moves under it.
                if (isSpecial(rt.specialMode) || s.a > last) break;
                writeShared(rt.selectedView, s.a);
                showSelection(context);
                break;
            }
            case Kind::Advance:
                timing(s.a);
                break;
            case Kind::RunAlarm:
                runAlarm(s.a);
                break;
            case Kind::Drain:
                drain();
                break;
            case Kind::ChessStart:
                chessStart(s.a, s.b);
                break;
            case Kind::WorkRestStart:
                workRestStart(s.a);
                break;
            case Kind::SwitchTurn:
                if (isSpecial(rt.specialMode)) switchTurn(*core);
                break;
            case Kind::MiscReset:
                if (isSpecial(rt.specialMode)) break;
                onSheet([this] {
                    resetToDefaults(*core);
                    // The level is set to 6 before the sheet closes, because the window goes into
                    // simple mode if it finds 0 at that point.
                    core->settings.featureLevel = 6;
                    showEntry(*core);
                });
                break;
            case Kind::Simple:
                if (isSpecial(rt.specialMode)) break;
                onSheet([this] { core->settings.featureLevel = 0; });
                break;
            case Kind::QuickSet:
                if (isSpecial(rt.specialMode) || rt.randomOn != 0) break;
                // Waiting commands go first, as with any user command, and those the dialog's
                // choice posts are handled right after it.
                drain();
                window.quickSetChoice = kQuickSetFirstButton + s.a % 12;
                runQuickSet(context);
                drain();
                break;
            case Kind::SaveLoad:
                saveLoad();
                break;
            case Kind::Options: {
                if (isSpecial(rt.specialMode)) break;
                // Picks any of the four views, shown or not, and changes it while it may be
                // counting. In b the two lowest bits are the restart mode and the next five are
                // switches: 0x15 means restart 1, text on, flash off, repeat on, beeps and auto
                // reset off.
                TimerView& view = core->view(s.a % 4);
                writeShared(view.autoRestart, s.b % 4);
                writeShared(view.alarmTextShow, (s.b >> 2) & 1);
                writeShared(view.flashDisplay, (s.b >> 3) & 1);
                writeShared(view.repeatSound, (s.b >> 4) & 1);
                writeShared(view.warningBeeps, (s.b >> 5) & 1);
                // Belongs to the whole program, not to the view picked above.
                writeShared(core->settings.autoReset, (s.b >> 6) & 1);
                break;
            }
            case Kind::Count:
                break;
        }
        if (!fault.empty()) return;
        const uint32_t modeAfter = readShared(rt.specialMode);
        // Outside a mode everything the step changed is the user's own. Inside one, only views 3
        // and 4 are noted, so own keeps for views 1 and 2 what they had before the mode.
        if (!isSpecial(modeAfter)) noteOwn();
        if (isSpecial(modeAfter)) noteOwn(2);
    }

    // A mode left: the user's own settings of views 1 and 2 and the number of views are back.
    void modeLeft(uint32_t modeWas) {
        for (uint32_t v = 0; v < 2; ++v) {
            const TimerView& view = core->view(v);
            const Own& o = own[v];
            if (view.flashDisplay != o.flash || view.autoRestart != o.restart || view.warningBeeps != o.beeps ||
                view.repeatSound != o.repeat) {
                breaks("after the special mode, view " + std::to_string(v + 1) +
                       " has lost its own flash, restart, warning or repeat setting");
            }
            if (view.setTimeMs != o.setTimeMs) {
                breaks("after the special mode, view " + std::to_string(v + 1) + " has lost its own set time");
            }
        }
        // One case of a changed number is accepted: a single view was shown before, but view 2 is
        // still active, so two views stay. After Work-Rest the number is not checked.
        const bool secondCounts = isActive(core->viewState(1));
        if (core->lastViewIndex() != ownLast && !(secondCounts && ownLast == 0 && core->lastViewIndex() == 1) &&
            !isWorkRest(modeWas)) {
            breaks("after the chess clock, " + std::to_string(core->lastViewIndex() + 1) + " views instead of " +
                   std::to_string(ownLast + 1));
        }
        // A drain may go on with more commands, so the values just checked become the new baseline
        // at once.
        noteOwn();
    }

    // Views 3 and 4 stay the user's own in a special mode.
    void noteOwn(uint32_t from = 0) {
        for (uint32_t v = from; v < kViewCount; ++v) {
            const TimerView& view = core->view(v);
            own[v] = {view.setTimeMs, view.countDown, view.flashDisplay, view.autoRestart, view.warningBeeps,
                      view.repeatSound};
        }
        // Only when all views are noted. A note of views 3 and 4 inside a mode must leave the
        // number of views from before it.
        if (from == 0) ownLast = core->lastViewIndex();
    }

    bool overdue(uint32_t v, uint32_t now) {
        const TimerView& view = core->view(v);
        // Widened to 64 bits, so that adding the carry cannot wrap. A count exactly at its end is
        // not yet overdue.
        return uint64_t{now - view.tickMark} + view.carryMs > view.targetMs;
    }

    void noteRuns() {
        const uint32_t now = host.now.load();
        for (uint32_t v = 0; v < kViewCount; ++v) {
            Run& run = runs[v];
            const bool counting = isRunning(core->viewState(v)) && core->view(v).countDown != 0;
            if (!counting) {
                // Only the counting flag goes. The start tick and value stay, because the alarm of
                // a run that has just ended may still be raised and judged.
                run.counting = false;
                continue;
            }
            const uint32_t r = remainingOf(*core, v, now);
            // A count that jumped (a Reset while it runs, a restart at its end) counts afresh from here.
            const int64_t expected = static_cast<int64_t>(run.lastRemaining) - static_cast<int64_t>(now - run.lastTick);
            // Signed 64-bit values, as the expected remaining time can be below zero. With 10000
            // ms left at tick 1000, 9300 are expected at tick 1700; a Reset to 10000 makes a jump
            // of 700 and begins a new run, while a shift of up to 100 ms counts as the same one.
            const int64_t jump = static_cast<int64_t>(r) - expected;
            if (!run.counting || jump > 100 || jump < -100) {
                run.startTick = now;
                // A count already past its end (it ran hidden, unticked) has nothing left to count.
                run.startValue = overdue(v, now) ? 0 : r;
                run.started = true;
            }
            run.counting = true;
            run.lastRemaining = r;
            run.lastTick = now;
        }
    }

    void check() {
        RuntimeState& rt = core->rt;
        const uint32_t last = core->lastViewIndex();
        // The one check that does not wait for an empty queue. A special mode is exempt from it.
        if (!isSpecial(rt.specialMode) && core->selectedView() > last) {
            breaks("view " + std::to_string(core->selectedView() + 1) + " is selected but only " +
                   std::to_string(last + 1) + " shown");
            return;
        }
        if (!queue.empty()) return;  // the captions follow once the main thread has handled its commands
        bool active = false;
        for (uint32_t v = 0; v <= last; ++v) active = active || isActive(core->viewState(v));
        // During a pending chess delay the flag and the views may disagree, so they are not
        // compared then.
        const bool delayPending = isChess(rt.specialMode) && rt.chessDelayDeadline != 0;
        if (!delayPending && (rt.anyViewActive != 0) != active) {
            breaks(std::string("anyViewActive says ") + (rt.anyViewActive != 0 ? "active" : "idle") + " but the views are " +
                   (active ? "active" : "all stopped"));
            return;
        }
        if (core->captions.buttonsChanged(*core)) {
            breaks("the Start/Stop or direction caption does not follow the state of view " +
                   std::to_string(core->selectedView() + 1));
            return;
        }
        if (core->captions.systemMenuChanged(*core)) {
            // buttonsChanged and systemMenuChanged are separate checks, so the menu can be stale
            // while the buttons are right. The message names the opposite of the caption that is
            // due now, hence the swapped words.
            breaks(std::string("the system menu still says ") +
                   (std::strcmp(systemMenuStartStopCaption(*core), "Stop") == 0 ? "Start" : "Stop") + " for view " +
                   std::to_string(core->selectedView() + 1) + " (state " + std::to_string(core->selectedViewState()) + ")");
            return;
        }
    }
};

struct Options {
    double seconds = 0;
    // 0 means no limit by number, and then seconds decides. When a number is given, the time is
    // not looked at.
    uint32_t seeds = 0;
    uint32_t first = 1;
    uint32_t steps = 400;
    bool verbose = false;
    bool everyKind = false;  // go on after a break, and show each kind of break once
    std::vector<std::string> match;  // go on until a break whose shortest sequence names all of these
};

std::vector<Step> sequenceFor(uint32_t seed, uint32_t steps) {
    // The seed is mixed with a constant so the steps come from another stream than the Walker's
    // start, which uses the plain seed. Only raw mt19937 output and remainders are used, which the
    // standard fixes, so a seed means the same steps with any library. A larger --steps only adds
    // to the end.
    std::mt19937 rng(seed ^ 0x9E3779B9u);
    std::vector<Step> out;
    out.reserve(steps);
    for (uint32_t i = 0; i < steps; ++i) out.push_back(randomStep(rng));
    return out;
}

// A fault's kind: its text without the numbers (which view, how many ms).
std::string kindOf(const std::string& fault) {
    // "view 2 showing" and "view 3 showing" both become "view  showing", so the same break on
    // another view or at another time counts as one kind. This also lets shrink accept a sequence
    // whose numbers have changed.
    std::string out;
    for (char c : fault) {
        if (c < '0' || c > '9') out += c;
    }
    return out;
}

// The index of the step that breaks an invariant (of the given kind, when one is given), or -1.
long firstFault(uint32_t seed, const std::vector<Step>& steps, std::string* fault, const std::string* kind = nullptr,
               bool trace = false) {
    // A new Walker for each try, so nothing carries over from the sequence tried before. The same
    // seed also gives the same starting clock.
    Walker w(seed);
    w.trace = trace;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!w.run(steps[i])) {
            if (fault != nullptr) *fault = w.fault;
            // The walk ends at its first fault, so a different kind coming first counts as not
            // broken, even if the wanted one would have followed. The caller still gets the text.
            if (kind != nullptr && kindOf(w.fault) != *kind) return -1;
            return static_cast<long>(i);
        }
    }
    return -1;
}

// Removes steps while the sequence still breaks an invariant: halves, quarters, ... single steps.
std::vector<Step> shrink(uint32_t seed, std::vector<Step> steps, const std::string& kind) {
    // Limits one call to about a minute. The time is looked at between passes only, so a pass
    // under way is finished, and the best sequence so far is returned.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Eight steps are tried in pieces of 4, 2 and 1. A sequence of one step gives a piece of 0,
    // skips the loop and comes back unchanged.
    for (size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
        bool removed = true;
        while (removed && std::chrono::steady_clock::now() < deadline) {
            removed = false;
            for (size_t at = 0; at + chunk <= steps.size();) {
                std::vector<Step> tried(steps.begin(), steps.begin() + static_cast<long>(at));
                tried.insert(tried.end(), steps.begin() + static_cast<long>(at + chunk), steps.end());
                const long f = firstFault(seed, tried, nullptr, &kind);
                if (f >= 0) {
                    // Steps after the break are cut off too, so one success may remove more than
                    // the piece. The position stays, since other steps have moved into it. A pass
                    // that removed something is repeated, as steps needed before may no longer be.
                    tried.resize(static_cast<size_t>(f) + 1);
                    steps = tried;
                    removed = true;
                } else {
                    at += chunk;
                }
            }
        }
        if (chunk == 1) break;
    }
    return steps;
}

int walk(const Options& o) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> kinds;
    uint32_t broken = 0;
    uint32_t done = 0;
    uint64_t stepsRun = 0;
    for (uint32_t seed = o.first;; ++seed) {
        if (o.seeds != 0 && done >= o.seeds) break;
        // Tested between seeds only: a long walk or a shrink runs to its end even when the time is
        // up.
        if (o.seeds == 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= o.seconds) {
            break;
        }
        std::vector<Step> steps = sequenceFor(seed, o.steps);
        std::string fault;
        const long f = firstFault(seed, steps, &fault);
        ++done;
        if (f < 0) {
            stepsRun += steps.size();
            if (o.verbose) std::printf("seed %u: %zu steps, every invariant held\n", seed, steps.size());
            continue;
        }
        stepsRun += static_cast<uint64_t>(f) + 1;
        steps.resize(static_cast<size_t>(f) + 1);
        ++broken;
        if (!o.match.empty()) {
            // The words are looked for in the shrunk sequence, not the full one, so each one found
            // belongs to a step that shrinking could not remove, or to the fault itself. A seed
            // that does not match still counts as broken, and the next is tried.
            const std::vector<Step> shortest = shrink(seed, steps, kindOf(fault));
            std::string last;
            firstFault(seed, shortest, &last);
            std::string text = last;
            for (const Step& st : shortest) text += "\n" + describe(st);
            bool all = true;
            for (const std::string& word : o.match) all = all && text.find(word) != std::string::npos;
            if (!all) continue;
            std::printf("walk: seed %u (the %u-th seed run) breaks at step %ld: %s\n", seed, done, f + 1, fault.c_str());
            std::printf("shortest sequence found (%zu steps):\n", shortest.size());
            for (size_t i = 0; i < shortest.size(); ++i) std::printf("  %zu. %s\n", i + 1, describe(shortest[i]).c_str());
            std::printf("  -> %s\n", last.c_str());
            return 1;
        }
        if (o.everyKind) {
            const std::string kind = kindOf(fault);
            bool seen = false;
            for (const std::string& k : kinds) seen = seen || k == kind;
            // Known kinds are passed over before shrinking, which is by far the slow part, though
            // they still count in the total.
            if (seen) continue;
            kinds.push_back(kind);
        }
        std::printf("walk: seed %u breaks at step %ld of %zu: %s\n", seed, f + 1, static_cast<size_t>(o.steps),
                    fault.c_str());
        const std::vector<Step> shortest = shrink(seed, steps, kindOf(fault));
        std::string last;
        // Replays the result for its own text, since the view or the times may differ from those
        // of the full walk. With --verbose this replay also prints the views after each step.
        firstFault(seed, shortest, &last, nullptr, o.verbose);
        std::printf("shortest sequence found (%zu steps; rerun with --first %u --seeds 1):\n", shortest.size(), seed);
        for (size_t i = 0; i < shortest.size(); ++i) std::printf("  %zu. %s\n", i + 1, describe(shortest[i]).c_str());
        std::printf("  -> %s\n", last.c_str());
        std::fflush(stdout);
        if (!o.everyKind) return 1;
    }
    // Reached with breaks only when the walk was told to go on after one. The exit code is 1 for a
    // break and 0 when all held; main gives 2 for wrong arguments.
    if (broken != 0) {
        std::printf("walk: %u of %u seeds broke, %zu kinds of break (%.1f s)\n", broken, done, kinds.size(),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        return 1;
    }
    std::printf("walk: %u seeds from %u, %llu steps, every invariant held (%.1f s)\n", done, o.first,
                static_cast<unsigned long long>(stepsRun),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}

}  // namespace
}  // namespace bix::walk

int main(int argc, char** argv) {
    bix::walk::Options o;
    o.seconds = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that stands last without its value reads "0" instead of running past the
        // arguments. For --seeds that means no limit by number.
        const char* next = i + 1 < argc ? argv[i + 1] : "0";
        if (arg == "--seconds") {
            o.seconds = std::atof(next);
            ++i;
        } else if (arg == "--seeds") {
            o.seeds = static_cast<uint32_t>(std::strtoul(next, nullptr, 10));
            ++i;
        } else if (arg == "--first") {
            o.first = static_cast<uint32_t>(std::strtoul(next, nullptr, 10));
            ++i;
        } else if (arg == "--steps") {
            o.steps = static_cast<uint32_t>(std::strtoul(next, nullptr, 10));
            ++i;
        } else if (arg == "--match") {
            std::string words = next;
            // Runs up to and including the length, so the last word is taken without a comma after
            // it. Empty words are dropped: "a,,b" gives a and b.
            for (size_t at = 0; at <= words.size();) {
                const size_t comma = words.find(',', at);
                const size_t end = comma == std::string::npos ? words.size() : comma;
                if (end > at) o.match.push_back(words.substr(at, end - at));
                at = end + 1;
            }
            ++i;
        } else if (arg == "--kinds" || arg == "--commands" || arg == "--ignore") {
            const std::string words = next;
            for (size_t at = 0; at <= words.size();) {
                const size_t comma = words.find(',', at);
                const size_t end = comma == std::string::npos ? words.size() : comma;
                const std::string word = words.substr(at, end - at);
                at = end + 1;
                if (word.empty()) continue;
                if (arg == "--ignore") {
                    bix::walk::narrowing.ignored.push_back(word);
                } else if (arg == "--kinds") {
                    for (size_t k = 0; k < std::size(bix::walk::kKindNames); ++k) {
                        if (word == bix::walk::kKindNames[k]) bix::walk::narrowing.kinds.push_back(static_cast<bix::walk::Kind>(k));
                    }
                } else {
                    for (const bix::CommandEntry& e : bix::commandTable()) {
                        // Adds the first id of the table entry with that name. Any command in the
                        // table can be chosen, also one that kUserCommands does not hold, and a
                        // word that matches no name adds nothing.
                        if (word == e.name) bix::walk::narrowing.commands.push_back(e.first);
                    }
                }
            }
            ++i;
        } else if (arg == "--every-kind") {
            o.everyKind = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else {
            std::fprintf(stderr, "usage: bix_walk [--seconds S] [--seeds N] [--first SEED] [--steps K] [--every-kind] [--match W1,W2]\n"
                                 "                [--kinds K1,K2] [--commands C1,C2] [--ignore W1,W2] [--verbose]\n");
            return 2;
        }
    }
    return bix::walk::walk(o);
}
