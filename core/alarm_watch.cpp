// The alarm watch's rules: its switches in the extra settings file, when the system is asked to stay up,
// where the wake timer stands, and when an alarm is told by a notification.
#include "core/alarm_watch.h"

#include <atomic>
#include <optional>

namespace bix {
namespace {

std::optional<bool> parseSwitch(const std::string& value) {
    if (value == "on") return true;
    if (value == "off") return false;
    return std::nullopt;
}

void readSwitch(ExtraSettings& file, const char* name, bool& value) {
    const std::optional<std::string> text = file.get(name);
    if (!text) return;
    if (const std::optional<bool> parsed = parseSwitch(*text)) {
        value = *parsed;
    } else {
        file.reject(name);
    }
}

constexpr uint32_t kHalfRange = 0x80000000u;

// The tick at which view v's running count-down rings: when its whole time has run.
// Ticks are compared by their distance from now, as the counter wraps.
struct End {
    bool found = false;
    uint32_t tick = 0;
    uint32_t inMs = 0;  // from now; 0 when it is due already
};

End earliestEnd(Core& core) {
    End earliest;
    const uint32_t last = core.lastViewIndex();
    BookkeepingLock lock(core);
    const uint32_t now = core.host.tickCount();
    for (uint32_t v = 0; v <= last; ++v) {
        const TimerView& view = core.view(v);
        if (!isRunning(core.viewState(v)) || readShared(view.countDown) == 0) continue;
        const uint32_t target = readShared(view.targetMs);
        const uint32_t start = readShared(view.tickMark) - readShared(view.carryMs);
        const uint32_t tick = start + target;
        const uint32_t ahead = tick - now;
        const uint32_t inMs = ahead < kHalfRange ? ahead : 0;
        if (!earliest.found || inMs < earliest.inMs) earliest = End{true, tick, inMs};
    }
    return earliest;
}

bool anyViewRunning(Core& core, bool countingDownOnly) {
    const uint32_t last = core.lastViewIndex();
    for (uint32_t v = 0; v <= last; ++v) {
        if (!isRunning(core.viewState(v))) continue;
        if (!countingDownOnly || readShared(core.view(v).countDown) != 0) return true;
    }
    return false;
}

}  // namespace

AlarmWatchSwitches readAlarmWatchSwitches(ExtraSettings& file) {
    AlarmWatchSwitches s;
    readSwitch(file, kStayAwakeName, s.stayAwake);
    readSwitch(file, kWakeForAlarmName, s.wakeForAlarm);
    readSwitch(file, kTrayNotificationName, s.trayNotification);
    return s;
}

void writeAlarmWatchSwitches(ExtraSettings& file, const AlarmWatchSwitches& s) {
    file.set(kStayAwakeName, s.stayAwake ? "on" : "off");
    file.set(kWakeForAlarmName, s.wakeForAlarm ? "on" : "off");
    file.set(kTrayNotificationName, s.trayNotification ? "on" : "off");
}

AlarmWatchSwitches alarmWatchSwitches(const Core& core) {
    const RuntimeState& rt = core.rt;
    return {readShared(rt.stayAwake) != 0, readShared(rt.wakeForAlarm) != 0, readShared(rt.trayNotification) != 0};
}

void setAlarmWatchSwitches(Core& core, const AlarmWatchSwitches& s) {
    writeShared(core.rt.stayAwake, s.stayAwake ? 1 : 0);
    writeShared(core.rt.wakeForAlarm, s.wakeForAlarm ? 1 : 0);
    writeShared(core.rt.trayNotification, s.trayNotification ? 1 : 0);
}

AwakeRequest awakeRequest(Core& core) {
    if (readShared(core.rt.stayAwake) == 0) return AwakeRequest::None;
    const uint32_t mode = readShared(core.rt.specialMode);
    // A chess clock runs through the move delay, and Work-Rest's work counts up: in the special modes
    // any running clock counts.
    const bool runs = isChessPlaying(mode) || anyViewRunning(core, !isSpecial(mode));
    if (!runs) return AwakeRequest::None;
    return readShared(core.rt.fullScreen) != 0 ? AwakeRequest::SystemAndDisplay : AwakeRequest::System;
}

void updatePowerRequests(Core& core) {
    RuntimeState& rt = core.rt;
    const AwakeRequest awake = awakeRequest(core);
    if (awake != rt.awakeShown) {
        rt.awakeShown = awake;
        core.window.requestAwake(awake);
    }
    const End end = readShared(rt.wakeForAlarm) != 0 ? earliestEnd(core) : End{};
    // The end's tick stays put while the views run on, so the timer is moved only when an end moved.
    if (end.found == rt.wakeTimerShown && (!end.found || end.tick == rt.wakeDueTickShown)) return;
    rt.wakeTimerShown = end.found;
    rt.wakeDueTickShown = end.tick;
    if (!end.found) {
        core.window.setWakeTimer({});
        return;
    }
    core.window.setWakeTimer({true, end.inMs > kWakeLeadMs ? end.inMs - kWakeLeadMs : 0});
}

bool coveredByFullScreen(const ScreenBox& foreground, const ScreenBox& monitor, bool foregroundIsOurs, bool oursOnTop) {
    if (foregroundIsOurs || oursOnTop) return false;
    if (monitor.right <= monitor.left || monitor.bottom <= monitor.top) return false;
    return foreground.left <= monitor.left && foreground.top <= monitor.top && foreground.right >= monitor.right &&
           foreground.bottom >= monitor.bottom;
}

bool notificationDue(bool switchOn, WindowSight sight) { return switchOn && sight != WindowSight::Visible; }

AlarmNotification alarmNotification(Core& core, uint32_t v, const std::string& alarmText) {
    AlarmNotification n;
    const bool several = core.lastViewIndex() != 0 && !isSpecial(readShared(core.rt.specialMode));
    n.title = several ? "View " + std::to_string(v % kViewCount + 1) : "Bix";
    n.text = alarmText.empty() ? "Time is up" : alarmText;
    return n;
}

void notifyAlarm(Core& core, uint32_t v, const std::string& alarmText) {
    if (!notificationDue(readShared(core.rt.trayNotification) != 0, core.window.windowSight())) return;
    std::atomic_ref<uint32_t>(core.rt.notifiedView).store(v, std::memory_order_release);
    core.window.showAlarmNotification(alarmNotification(core, v, alarmText));
}

void withdrawAlarmNotification(Core& core) {
    // Whichever thread takes the view out first withdraws it, once.
    if (std::atomic_ref<uint32_t>(core.rt.notifiedView).exchange(kNoView, std::memory_order_acq_rel) == kNoView) return;
    core.window.withdrawAlarmNotification();
}

void updateAlarmNotification(Core& core) {
    const uint32_t v = readAcquire(core.rt.notifiedView);
    if (v == kNoView) return;
    if (readAcquire(core.rt.alarmBusy) != 0 || inAlarmPhases(core.viewState(v))) return;
    withdrawAlarmNotification(core);
}

}  // namespace bix
