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

uint32_t get(const uint32_t& field) { return readShared(field); }
void set(uint32_t& field, uint32_t value) { writeShared(field, value); }

bool soundLoaded(Core& core) { return get(core.rt.soundLength) != 0; }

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
        if (get(core.rt.randomOn) != 0) {
            set(st.entryMinutes, randomNumber(core, get(st.randomSpreadMinutes)) + get(st.randomBaseMinutes));
            set(st.entryDays, 0);
            set(st.entryHours, 0);
            set(st.entrySeconds, 0);
            boxes = false;
        } else {
            set(st.entrySeconds, core.host.readTimeBox(TimeBox::Seconds));
            set(st.entryMinutes, core.host.readTimeBox(TimeBox::Minutes));
            set(st.entryHours, core.host.readTimeBox(TimeBox::Hours));
            set(st.entryDays, core.host.readTimeBox(TimeBox::Days));
        }
        ms = normaliseEntry(core, boxes, get(st.entryDays), get(st.entryHours), get(st.entryMinutes),
                            get(st.entrySeconds));
        if (target == kNoView) return;
    }
    for (uint32_t v = 0; v < kViewCount; ++v) {
        if (target == v || target == kAllViews) applyTime(core, v, target, ms);
    }
}

void applyTime(Core& core, uint32_t v, uint32_t target, uint32_t ms) {
    TimerView& view = core.view(v);
    uint32_t t = 0;
    if (get(view.countDown) != 0) {
        if (target == kAllViews) {
            t = get(view.setTimeMs);
        } else {
            set(view.setTimeMs, ms);
            t = ms;
        }
    }
    set(view.targetMs, t);
    formatViewTime(core, t, v);
    set(view.tickMark, 0);
    set(view.carryMs, 0);
}

void resetViewTime(Core& core, uint32_t v) {
    TimerView& view = core.view(v);
    set(view.targetMs, get(view.countDown) != 0 ? get(view.setTimeMs) : 0);
    formatViewTime(core, get(view.targetMs), v);
    set(view.tickMark, 0);
    set(view.carryMs, 0);
}

void showEntry(Core& core) {
    const SettingsBlock& st = core.settings;
    core.host.writeTimeBox(TimeBox::Days, get(st.entryDays));
    core.host.writeTimeBox(TimeBox::Hours, get(st.entryHours));
    core.host.writeTimeBox(TimeBox::Minutes, get(st.entryMinutes));
    core.host.writeTimeBox(TimeBox::Seconds, get(st.entrySeconds));
}

void zeroTimeText(Core& core, uint32_t v) {
    writeSharedText(core.view(v).timeText, kTimeTextSize, "0");
}

void toggleTickMark(Core& core, uint32_t v) {
    if (v >= kViewCount) return;
    TimerView& view = core.view(v);
    set(view.tickMark, core.host.tickCount() - get(view.tickMark));
}

void updateActive(Core& core) {
    bool active = core.viewState(0) != kStateStopped;
    const uint32_t last = core.lastViewIndex();
    for (uint32_t k = 1; k <= last && !active; ++k) active = core.viewState(k) != kStateStopped;
    set(core.rt.anyViewActive, active ? 1 : 0);
    core.host.updateButtonCaptions();
}

void setAlarmView(Core& core, uint32_t v) {
    uint32_t& slot = core.rt.alarmView;
    if (v == kNoView) {
        set(slot, kNoView);
        return;
    }
    const uint32_t s = core.viewState(v);
    if (s == kStateStopped || s == kStateRunning) {
        if (get(slot) != kNoView) set(slot, kNoView);
    } else if (get(slot) == kNoView) {
        set(slot, v);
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
        if (get(st.autoReset) != 0 && get(core.rt.specialMode) == kSpecialNone) {
            readEntry(core, v);
            if (get(core.rt.anyViewActive) == 0) core.host.invalidateWindow(false);
        }
        toggleTickMark(core, v);
        core.host.updateButtonCaptions();
        core.setViewState(v, kStateRunning);
        if (get(st.mutEx) != 0 || get(st.series) != 0) {
            stopAllExcept(core, v);
        } else {
            updateActive(core);
        }
        terminateSoundIfLoaded(core);
        core.host.refreshControls();
        if (get(st.autoMinimise) != 0) core.host.minimiseMainWindow();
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
    if (get(core.rt.alarmView) != kNoView) setAlarmView(core, kNoView);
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
    if (get(core.rt.alarmView) != kNoView) setAlarmView(core, kNoView);
}

void resetView(Core& core, uint32_t v) {
    TimerView& view = core.view(v);
    const bool running = isRunning(core.viewState(v));
    set(view.carryMs, 0);
    if (get(view.countDown) != 0) {
        readEntry(core, v);
        set(view.tickMark, running ? core.host.tickCount() : 0);
    } else if (running) {
        set(view.tickMark, core.host.tickCount());
    } else {
        set(view.tickMark, 0);
        zeroTimeText(core, v);
    }
    core.host.refreshControls();
}

void reverseView(Core& core, uint32_t v) {
    TimerView& view = core.view(v);
    const bool countsDown = get(view.countDown) != 0;
    if (core.viewState(v) == kStateStopped) {
        if (!countsDown) {
            set(view.countDown, 1);
            set(view.targetMs, get(view.tickMark) + get(view.carryMs));
            set(view.carryMs, 0);
            set(view.tickMark, 0);
        } else {
            set(view.countDown, 0);
            set(view.carryMs, get(view.targetMs) - get(view.tickMark));
            set(view.targetMs, get(view.setTimeMs));
            set(view.tickMark, 0);
        }
    } else {
        const uint32_t now = core.host.tickCount();
        if (!countsDown) {
            set(view.countDown, 1);
            set(view.targetMs, now - get(view.tickMark) + get(view.carryMs));
            set(view.carryMs, 0);
            set(view.tickMark, now);
        } else {
            set(view.countDown, 0);
            set(view.carryMs, get(view.targetMs) - (now - get(view.tickMark)));
            set(view.tickMark, now);
            set(view.targetMs, get(view.setTimeMs));
        }
    }
}

}  // namespace bix
