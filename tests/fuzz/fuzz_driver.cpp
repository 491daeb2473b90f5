// The fuzz targets' driver of the core: start-up, timing passes, commands, time texts and saves.
#include "tests/fuzz/fuzz_driver.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "alarm/alarm_sequence.h"
#include "alarm/timing.h"
#include "core/count_engine.h"
#include "core/settings_file.h"
#include "core/time_text.h"
#include "dialogs/quick_set.h"
#include "mainwindow/command_line.h"
#include "mainwindow/menus.h"
#include "modes/chess.h"
#include "modes/work_rest.h"
#include "tests/fuzz/fuzz_checks.h"

namespace bix::fuzz {

void FuzzWindow::openChessOptions() {
    FuzzedDataProvider& in = driver_.input;
    ChessStartValues v;
    v.leftName = in.ConsumeRandomLengthString(20);
    v.rightName = in.ConsumeRandomLengthString(20);
    v.leftMinutes = in.ConsumeIntegral<uint32_t>();
    v.leftSeconds = in.ConsumeIntegral<uint32_t>();
    v.rightMinutes = in.ConsumeIntegral<uint32_t>();
    v.rightSeconds = in.ConsumeIntegral<uint32_t>();
    v.hourglass = in.ConsumeBool();
    v.useDelay = in.ConsumeBool();
    v.delaySeconds = in.ConsumeIntegral<uint32_t>();
    v.startMode = in.ConsumeBool();
    v.leftColour = in.ConsumeIntegralInRange<uint32_t>(0, 1);
    v.alarmFile = in.ConsumeRandomLengthString(700);
    if (in.ConsumeBool()) startChessGame(driver_.core, v);
}

void FuzzWindow::openWorkRestOptions() {
    FuzzedDataProvider& in = driver_.input;
    WorkRestStartValues v;
    v.downMinutes = in.ConsumeIntegral<uint32_t>();
    v.autoResume = in.ConsumeBool();
    v.upName = in.ConsumeRandomLengthString(20);
    v.downName = in.ConsumeRandomLengthString(20);
    v.alarmFile = in.ConsumeRandomLengthString(700);
    if (in.ConsumeBool()) startWorkRest(driver_.core, v);
}

uint32_t FuzzWindow::openQuickSet() {
    // One of the twelve preset buttons (1201..1212), Cancel (2) or some other result.
    return driver_.input.ConsumeIntegralInRange<uint32_t>(1199, 1214);
}

Driver::Driver(FuzzedDataProvider& in) : input(in) {
    host.programPath = "C:\\Bix\\Bix.exe";
    host.answer = [this](const PromptRequest&) { return input.ConsumeBool() ? 1 : 2; };
    // The main thread handles what was posted while the timing thread sleeps.
    host.onSleep = [this](uint32_t) { drainPosts(); };
    // An alarm thread whose way is free runs to its end at once; one that would wait for another is
    // not modelled (it would only poll).
    host.onStartAlarmThread = [this](uint32_t v) {
        RuntimeState& rt = core.rt;
        const bool free = readShared(rt.alarmBusy) == 0 && readShared(rt.alarmView) == kNoView;
        if (!inAlarm_ && (free || v == readShared(rt.alarmView))) {
            inAlarm_ = true;
            alarmThread(core, v);
            inAlarm_ = false;
        }
        return true;
    };
}

void Driver::load() {
    findFolders(core);
    loadSettings(core);
    checkState(core);
}

void Driver::startUp(const char* commandLine) {
    showEntry(core);
    SettingsBlock& st = core.settings;
    st.entryDays = st.entryHours = st.entryMinutes = st.entrySeconds = 0;
    applyCommandLine(core, commandLine);
    showSwitchTimes(core);
    checkState(core);
    timingStartUp(core);
    drainPosts();
    checkState(core);
}

void Driver::drainPosts() {
    if (draining_) return;
    draining_ = true;
    // Commands may post further commands; a chain that never settles is cut off, not followed for ever.
    for (int round = 0; round < 16; ++round) {
        const std::vector<uint32_t> posts = window.takePosts();
        if (posts.empty()) break;
        for (uint32_t id : posts) dispatchCommand(context, id);
    }
    draining_ = false;
}

std::vector<uint8_t> Driver::save() {
    (void)saveSettings(core);
    const auto it = host.files.find(kSettingsPath);
    require(it != host.files.end(), "a save writes dBixSet.dat");
    checkSavedFile(it->second);
    require(host.files.count("C:\\Bix\\dBixSet.tmp") == 0, "no temporary file left after a save");
    return it->second;
}

void Driver::step() {
    switch (input.ConsumeIntegralInRange<int>(0, 12)) {
    case 0:
        timingPass(core);
        break;
    case 1: {
        const auto table = commandTable();
        const CommandEntry& e = table[input.ConsumeIntegralInRange<size_t>(0, table.size() - 1)];
        dispatchCommand(context, input.ConsumeIntegralInRange<uint32_t>(e.first, e.last));
        break;
    }
    case 2:
        window.setBoxes(input.ConsumeIntegral<uint32_t>(), input.ConsumeIntegral<uint32_t>(),
                      input.ConsumeIntegral<uint32_t>(), input.ConsumeIntegral<uint32_t>());
        break;
    case 3:
        // A stall or a sleep of the computer, up to a wrap of the tick counter.
        host.advance(input.ConsumeIntegral<uint32_t>());
        break;
    case 4: {
        const uint32_t ms = input.ConsumeIntegral<uint32_t>();
        const uint32_t v = input.ConsumeIntegralInRange<uint32_t>(0, kViewCount - 1);
        {
            BookkeepingLock lock(core);
            formatViewText(core, lock.held(), ms, v);
        }
        require(terminated(core.view(v).timeText, kTimeTextSize), "a formatted time ends in a NUL");
        showTitleTime(core, v);
        break;
    }
    case 5:
        save();
        break;
    case 6:
        leftClick(context, input.ConsumeIntegral<uint16_t>(), input.ConsumeIntegral<uint16_t>());
        break;
    case 7:
        tickView(core, input.ConsumeIntegralInRange<uint32_t>(0, kViewCount));
        break;
    case 8:
        repeatStep(core, input.ConsumeIntegralInRange<uint32_t>(0, kViewCount));
        break;
    case 9:
        contextMenu(core);
        systemMenuAdditions(core.captions.showSystemMenu(core));
        break;
    case 10: {
        const uint32_t states[] = {kWindowNormal, kWindowMinimised, kWindowInTray};
        writeShared(core.rt.windowState, states[input.ConsumeIntegralInRange<int>(0, 2)]);
        break;
    }
    case 11: {
        char tip[128];
        trayTip(core, tip, sizeof tip);
        require(terminated(tip, sizeof tip), "the tray tip ends in a NUL");
        const uint32_t v = titleView(core);
        require(v < kViewCount || v == kNoView, "the title view names a view or none");
        for (uint32_t w = 0; w < kViewCount; ++w) {
            require(startStopCaption(core, w) != nullptr && directionCaption(core, w) != nullptr, "captions exist");
        }
        break;
    }
    default:
        writeShared(core.rt.selectedView, input.ConsumeIntegralInRange<uint32_t>(0, core.lastViewIndex()));
        break;
    }
    drainPosts();
    checkState(core);
}

namespace {

std::vector<uint8_t> loadAndSave(const std::vector<uint8_t>& file, uint32_t boxes[4]) {
    FuzzedDataProvider none(nullptr, 0);
    Driver d(none);
    d.host.files[Driver::kSettingsPath] = file;
    d.window.setBoxes(boxes[0], boxes[1], boxes[2], boxes[3]);
    // The window of a fresh start stands where the file says (a save refreshes the placement from it).
    std::memcpy(&d.window.windowPlacement, file.data() + 8 + offsetof(SettingsBlock, windowPlacement),
                sizeof d.window.windowPlacement);
    d.window.windowPlacement.length = sizeof(WindowPlacementRecord);
    d.load();
    return d.save();
}

void requireEqualOutside(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // What a load and a fresh start change on purpose: every view's state (a loaded view is stopped),
    // the head of the current alarm path (runtime state of the first run) and the entry fields (a random
    // time drawn while Random was on in the first run).
    auto masked = [](size_t at) {
        const size_t block = at - 8;
        for (uint32_t v = 0; v < kViewCount; ++v) {
            const size_t state = offsetof(SettingsBlock, views) + v * sizeof(TimerView) + offsetof(TimerView, state);
            if (block >= state && block < state + 4) return true;
        }
        const size_t head = offsetof(SettingsBlock, currentAlarmFileHead);
        if (block >= head && block < head + sizeof(SettingsBlock::currentAlarmFileHead)) return true;
        const size_t entry = offsetof(SettingsBlock, entryDays);
        if (block >= entry && block < entry + 16) return true;
        // A save made while the window was minimised keeps the loaded placement, length word included.
        const size_t placement = offsetof(SettingsBlock, windowPlacement);
        return block >= placement && block < placement + 4;
    };
    for (size_t i = 8; i < a.size(); ++i) {
        if (a[i] != b[i] && !masked(i)) {
            std::fprintf(stderr, "saved files differ at offset %zu\n", i);
            require(false, "save -> load -> save keeps every byte but the view states, entry, alarm head and placement length");
        }
    }
}

}  // namespace

void checkRoundTrip(const std::vector<uint8_t>& saved, uint32_t boxes[4]) {
    const std::vector<uint8_t> second = loadAndSave(saved, boxes);
    const std::vector<uint8_t> third = loadAndSave(second, boxes);
    require(second == third, "save -> load -> save gives the same bytes");
    requireEqualOutside(saved, second);
}

}  // namespace bix::fuzz
