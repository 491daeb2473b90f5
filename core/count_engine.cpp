// The count engine. Times are unsigned milliseconds and every sum and difference of tick values is
// taken modulo 2^32, so a count may span a wrap of the tick counter.
#include "core/count_engine.h"

#include "alarm/random.h"
#include "core/text.h"
#include "core/time_text.h"
#include "resources/ids.h"

namespace bix {
namespace {

constexpr uint32_t kMinimumSeconds = 3;
constexpr uint32_t kMaximumSeconds = 4294967;  // 49 days 17:02:47, just under one wrap in ms


bool soundLoaded(Core& core) { return readShared(core.rt.soundLength) != 0; }

void terminateSoundIfLoaded(Core& core) {
    if (soundLoaded(core)) core.host.postCommand(CMD_TERMINATE_SOUND);
}

bool isRunning(uint32_t state) { return state >= kStateRunning; }

}  // namespace

uint32_t normaliseEntry(Core& core, bool writeBoxes, uint32_t d, uint32_t h, uint32_t m, uint32_t s) {
    // Carries as repeated subtraction would give them, without looping over huge entries.
    m += s / 60;
    s %= 60;
    h += m / 60;
    m %= 60;
    d += h / 24;
    h %= 24;
    if (d > 49) d = 49;
    uint32_t total = ((d * 24 + h) * 60 + m) * 60 + s;
    if (total < kMinimumSeconds) {
        total = kMinimumSeconds;
        s = kMinimumSeconds;
    } else if (total > kMaximumSeconds) {
        total = kMaximumSeconds;
        d = 49;
        h = 17;
        m = 2;
        s = 47;
    }
    if (writeBoxes) {
        core.host.writeTimeBox(TimeBox::Days, d);
        core.host.writeTimeBox(TimeBox::Hours, h);
        core.host.writeTimeBox(TimeBox::Minutes, m);
        core.host.writeTimeBox(TimeBox::Seconds, s);
    }
    return total * 1000;
}

void readEntry(Core& core, uint32_t target) {
    SettingsBlock& st = core.settings;
    uint32_t ms = 0;
    if (target != kAllViews) {
        bool boxes = true;
        if (readShared(core.rt.randomOn) != 0) {
            writeShared(st.entryMinutes, randomNumber(core, readShared(st.randomSpreadMinutes)) + readShared(st.randomBaseMinutes));
            writeShared(st.entryDays, 0);
            writeShared(st.entryHours, 0);
            writeShared(st.entrySeconds, 0);
            boxes = false;
        } else {
            writeShared(st.entrySeconds, core.host.readTimeBox(TimeBox::Seconds));
            writeShared(st.entryMinutes, core.host.readTimeBox(TimeBox::Minutes));
            writeShared(st.entryHours, core.host.readTimeBox(TimeBox::Hours));
            writeShared(st.entryDays, core.host.readTimeBox(TimeBox::Days));
        }
        ms = normaliseEntry(core, boxes, readShared(st.entryDays), readShared(st.entryHours), readShared(st.entryMinutes),
                            readShared(st.entrySeconds));
        if (target == kNoView) return;
    }
    for (uint32_t v = 0; v < kViewCount; ++v) {
        if (target == v || target == kAllViews) applyTime(core, v, target, ms);
    }
}

void applyTime(Core& core, uint32_t v, uint32_t target, uint32_t ms) {
    TimerView& view = core.view(v);
    uint32_t t = 0;
    if (readShared(view.countDown) != 0) {
        if (target == kAllViews) {
            t = readShared(view.setTimeMs);
        } else {
            writeShared(view.setTimeMs, ms);
            t = ms;
        }
    }
    writeShared(view.targetMs, t);
    formatViewTime(core, t, v);
    writeShared(view.tickMark, 0);
    writeShared(view.carryMs, 0);
}

void resetViewTime(Core& core, uint32_t v) {
    TimerView& view = core.view(v);
    writeShared(view.targetMs, readShared(view.countDown) != 0 ? readShared(view.setTimeMs) : 0);
    formatViewTime(core, readShared(view.targetMs), v);
    writeShared(view.tickMark, 0);
    writeShared(view.carryMs, 0);
}

void reloadSetTime(Core& core, uint32_t v) {
    TimerView& view = core.view(v);
    writeShared(view.targetMs, readShared(view.setTimeMs));
    formatViewTime(core, readShared(view.targetMs), v);
    writeShared(view.tickMark, 0);
    writeShared(view.carryMs, 0);
}

void showEntry(Core& core) {
    const SettingsBlock& st = core.settings;
    core.host.writeTimeBox(TimeBox::Days, readShared(st.entryDays));
    core.host.writeTimeBox(TimeBox::Hours, readShared(st.entryHours));
    core.host.writeTimeBox(TimeBox::Minutes, readShared(st.entryMinutes));
    core.host.writeTimeBox(TimeBox::Seconds, readShared(st.entrySeconds));
}

void zeroTimeText(Core& core, uint32_t v) {
    writeSharedText(core.view(v).timeText, kTimeTextSize, "0");
}

void toggleTickMark(Core& core, uint32_t v) {
    if (v >= kViewCount) return;
    TimerView& view = core.view(v);
    writeShared(view.tickMark, core.host.tickCount() - readShared(view.tickMark));
}

void updateActive(Core& core) {
    bool active = core.viewState(0) != kStateStopped;
    const uint32_t last = core.lastViewIndex();
    for (uint32_t k = 1; k <= last && !active; ++k) active = core.viewState(k) != kStateStopped;
    const bool wasActive = readShared(core.rt.anyViewActive) != 0;
    writeShared(core.rt.anyViewActive, active ? 1 : 0);
    if (active && !wasActive) core.host.wakeTimingThread();
    core.host.updateButtonCaptions();
}

void setAlarmView(Core& core, uint32_t v) {
    uint32_t& slot = core.rt.alarmView;
    if (v == kNoView) {
        writeShared(slot, kNoView);
        return;
    }
    const uint32_t s = core.viewState(v);
    if (s == kStateStopped || s == kStateRunning) {
        if (readShared(slot) != kNoView) writeShared(slot, kNoView);
    } else if (readShared(slot) == kNoView) {
        writeShared(slot, v);
    }
}

void startStop(Core& core, uint32_t v) {
    SettingsBlock& st = core.settings;
    const uint32_t s = core.viewState(v);
    if (isRunning(s)) {
        toggleTickMark(core, v);
        core.setViewState(v, kStateStopped);
        updateActive(core);
        core.host.refreshControls();
        terminateSoundIfLoaded(core);
        core.host.updateButtonCaptions();
    } else if (s != kStateStopped) {
        // Ended: the alarm is acknowledged and the view reloaded.
        setAlarmView(core, kNoView);
        core.host.updateButtonCaptions();
        terminateSoundIfLoaded(core);
        core.setViewState(v, kStateStopped);
        updateActive(core);
        core.host.refreshControls();
        if (core.lastViewIndex() == 0) {
            readEntry(core, v);
        } else {
            resetViewTime(core, v);
        }
    } else {
        if (readShared(st.autoReset) != 0 && readShared(core.rt.specialMode) == kSpecialNone) {
            readEntry(core, v);
            if (readShared(core.rt.anyViewActive) == 0) core.host.invalidateWindow(false);
        }
        toggleTickMark(core, v);
        core.host.updateButtonCaptions();
        core.setViewState(v, kStateRunning);
        if (readShared(st.mutEx) != 0 || readShared(st.series) != 0) {
            stopAllExcept(core, v);
        } else {
            updateActive(core);
        }
        terminateSoundIfLoaded(core);
        core.host.refreshControls();
        if (readShared(st.autoMinimise) != 0) core.host.minimiseMainWindow();
    }
    core.host.rebuildSystemMenu();
}

void startAll(Core& core) {
    const uint32_t last = core.lastViewIndex();
    for (uint32_t v = 0; v <= last; ++v) {
        if (core.viewState(v) == kStateStopped) {
            toggleTickMark(core, v);
            core.setViewState(v, kStateRunning);
        }
    }
    updateActive(core);
    if (readShared(core.rt.alarmView) != kNoView) setAlarmView(core, kNoView);
    core.host.updateButtonCaptions();
    core.host.refreshControls();
}

void stopAllExcept(Core& core, uint32_t v) {
    for (uint32_t k = 0; k < kViewCount; ++k) {
        if (k != v && core.viewState(k) != kStateStopped) {
            core.setViewState(k, kStateStopped);
            toggleTickMark(core, k);
        }
    }
    updateActive(core);
    if (readShared(core.rt.alarmView) != kNoView) setAlarmView(core, kNoView);
}

void resetView(Core& core, uint32_t v) {
    TimerView& view = core.view(v);
    const bool running = isRunning(core.viewState(v));
    writeShared(view.carryMs, 0);
    if (readShared(view.countDown) != 0) {
        readEntry(core, v);
        writeShared(view.tickMark, running ? core.host.tickCount() : 0);
    } else if (running) {
        writeShared(view.tickMark, core.host.tickCount());
    } else {
        writeShared(view.tickMark, 0);
        zeroTimeText(core, v);
    }
    core.host.refreshControls();
}

void reverseView(Core& core, uint32_t v) {
    TimerView& view = core.view(v);
    const bool countsDown = readShared(view.countDown) != 0;
    if (core.viewState(v) == kStateStopped) {
        if (!countsDown) {
            writeShared(view.countDown, 1);
            writeShared(view.targetMs, readShared(view.tickMark) + readShared(view.carryMs));
            writeShared(view.carryMs, 0);
            writeShared(view.tickMark, 0);
        } else {
            writeShared(view.countDown, 0);
            writeShared(view.carryMs, readShared(view.targetMs) - readShared(view.tickMark));
            writeShared(view.targetMs, readShared(view.setTimeMs));
            writeShared(view.tickMark, 0);
        }
    } else {
        const uint32_t now = core.host.tickCount();
        if (!countsDown) {
            writeShared(view.countDown, 1);
            writeShared(view.targetMs, now - readShared(view.tickMark) + readShared(view.carryMs));
            writeShared(view.carryMs, 0);
            writeShared(view.tickMark, now);
        } else {
            writeShared(view.countDown, 0);
            writeShared(view.carryMs, readShared(view.targetMs) - (now - readShared(view.tickMark)));
            writeShared(view.tickMark, now);
            writeShared(view.targetMs, readShared(view.setTimeMs));
        }
    }
}

}  // namespace bix
