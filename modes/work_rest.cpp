// Work-Rest: the switch between the cumulative work count and a rest, and the start of the cycle.
#include "modes/work_rest.h"

#include "core/count_engine.h"

namespace bix {
namespace {

uint32_t get(const uint32_t& field) { return readShared(field); }
void set(uint32_t& field, uint32_t value) { writeShared(field, value); }

void copyBookkeeping(TimerView& to, const TimerView& from) {
    set(to.setTimeMs, get(from.setTimeMs));
    set(to.tickMark, get(from.tickMark));
    set(to.carryMs, get(from.carryMs));
}

void storeName(char (&field)[kNameSize], const std::string& name) { writeSharedText(field, kNameSize, name.c_str()); }

}  // namespace

void switchWorkRest(Core& core) {
    RuntimeState& rt = core.rt;
    TimerView& shown = core.view(0);
    TimerView& parked = core.view(1);
    const uint32_t old = get(rt.specialMode);
    set(rt.specialMode, kSpecialWorkRestSwitching);
    if (old == kSpecialWorking) {
        core.setViewState(0, kStateStopped);
        toggleTickMark(core, 0);  // the paused work count now holds the elapsed work
        updateActive(core);
        set(shown.countDown, 1);
        copyBookkeeping(parked, shown);
        set(shown.targetMs,
            normaliseEntry(core, false, 0, 0, get(core.settings.workRestDownMinutes), 0));
        set(shown.carryMs, 0);
        set(shown.tickMark, core.host.tickCount());
        core.setViewState(0, kStateRunning);
        updateActive(core);
        set(rt.specialMode, kSpecialResting);
    } else {
        core.setViewState(0, kStateStopped);
        updateActive(core);
        set(shown.countDown, 0);
        copyBookkeeping(shown, parked);
        toggleTickMark(core, 0);  // work goes on from its total
        core.setViewState(0, kStateRunning);
        updateActive(core);
        set(rt.specialMode, kSpecialWorking);
    }
    core.host.invalidateDisplay();
}

void startWorkRest(Core& core, const WorkRestStartValues& values) {
    SettingsBlock& st = core.settings;
    set(st.workRestDownMinutes, values.downMinutes);
    set(st.workRestAutoResume, values.autoResume ? 1 : 0);
    storeName(st.workRestUpName, values.upName);
    storeName(st.workRestDownName, values.downName);
    writeSharedText(st.workRestAlarmFile, kPathSize, values.alarmFile.c_str());

    TimerView& view = core.view(0);
    set(view.countDown, 0);
    set(view.targetMs, 0);
    set(view.carryMs, 0);
    set(view.tickMark, core.host.tickCount());

    set(st.lastViewIndex, 0);
    set(core.rt.specialMode, kSpecialWorking);
    core.host.refreshControls();

    core.setViewState(0, kStateRunning);
    updateActive(core);
}

}  // namespace bix
