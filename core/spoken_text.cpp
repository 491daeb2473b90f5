// The spoken texts of the display and the changes that are announced.
#include "core/spoken_text.h"

#include "core/text.h"

namespace bix {
namespace {

std::string fieldText(const char* field, size_t size) {
    std::string text(size, '\0');
    readSharedText(field, size, text.data());
    text.resize(boundedLength(text.data(), size));
    return text;
}

std::string nameOr(const char* field, size_t size, const char* fallback) {
    std::string name = fieldText(field, size);
    return name.empty() ? fallback : name;
}

// How a view's count stands, in words after its time.
std::string phase(uint32_t state, bool countsDown) {
    if (isEnded(state)) return ", time is up";
    if (isStopped(state)) return ", stopped";
    return countsDown ? ", counting down" : ", counting up";
}

std::string chessName(Core& core, uint32_t v) {
    const SettingsBlock& st = core.settings;
    const std::string who = v == 0 ? nameOr(st.chessLeftName, sizeof st.chessLeftName, "Left player")
                                   : nameOr(st.chessRightName, sizeof st.chessRightName, "Right player");
    const uint32_t state = core.viewState(v);
    std::string text = who + " " + viewSpokenTime(core, v);
    if (isEnded(state)) return text + ", time is up";
    const uint32_t mover = readShared(core.rt.chessToMove) == 0 ? 0 : 1;
    return v == mover ? text + ", to move" : text;
}

std::string workRestName(Core& core) {
    const SettingsBlock& st = core.settings;
    const bool working = isWorking(readShared(core.rt.specialMode));
    const std::string label = working ? nameOr(st.workRestUpName, sizeof st.workRestUpName, "Work")
                                      : nameOr(st.workRestDownName, sizeof st.workRestDownName, "Rest");
    const bool down = readShared(core.view(0).countDown) != 0;
    return label + " " + viewSpokenTime(core, 0) + (down ? " remaining" : "") + phase(core.viewState(0), down);
}

std::string plainName(Core& core, uint32_t v) {
    const TimerView& view = core.view(v);
    const uint32_t state = core.viewState(v);
    const bool down = readShared(view.countDown) != 0;
    std::string text = "View " + std::to_string(v + 1) + ": ";
    // The alarm text over the view, as the renderer shows it.
    if (showsAlarmPhase(state) && readShared(view.alarmTextShow) == kTextScreen) {
        const std::string alarm = fieldText(view.alarmText, sizeof view.alarmText);
        if (!alarm.empty()) text += alarm + ", ";
    }
    text += viewSpokenTime(core, v) + (down ? " remaining" : " elapsed") + phase(state, down);
    if (core.lastViewIndex() != 0 && v == core.selectedView()) text += ", selected";
    return text;
}

// What must change for view v to be announced: its phase and direction, and while it does not run
// (stopped or ended) its time, which changes only by a reset or an entry then.
std::string viewKey(Core& core, uint32_t v) {
    const uint32_t state = core.viewState(v);
    const char phaseMark = isEnded(state) ? 'E' : isStopped(state) ? 'S' : 'R';
    std::string key{phaseMark, readShared(core.view(v).countDown) != 0 ? 'D' : 'U'};
    if (!isRunning(state)) key += viewSpokenTime(core, v);
    return key;
}

std::string modeKey(Core& core) {
    return std::to_string(readShared(core.rt.specialMode)) + "/" + std::to_string(readShared(core.rt.chessToMove)) +
           "/" + std::to_string(core.lastViewIndex()) + "/" + std::to_string(core.selectedView());
}

}  // namespace

uint32_t shownViewCount(Core& core) { return core.lastViewIndex() + 1; }

std::string viewSpokenTime(Core& core, uint32_t v) {
    const TimerView& view = core.view(v);
    return fieldText(view.timeText, sizeof view.timeText);
}

std::string viewSpokenName(Core& core, uint32_t v) {
    const uint32_t mode = readShared(core.rt.specialMode);
    if (isChess(mode)) return chessName(core, v);
    if (isWorkRest(mode)) return workRestName(core);
    return plainName(core, v);
}

std::string displaySpokenName(Core& core) {
    std::string text;
    for (uint32_t v = 0; v < shownViewCount(core); ++v) {
        if (v != 0) text += "; ";
        text += viewSpokenName(core, v);
    }
    return text;
}

void announceDisplayChanges(Core& core) {
    std::string* shown = core.rt.accessibleShown;
    uint32_t changed = 0;
    std::string mode = modeKey(core);
    const bool modeChanged = mode != shown[kViewCount];
    if (modeChanged) shown[kViewCount] = std::move(mode);
    for (uint32_t v = 0; v < kViewCount; ++v) {
        std::string key = v < shownViewCount(core) ? viewKey(core, v) : std::string();
        if (key == shown[v]) continue;
        shown[v] = std::move(key);
        changed |= 1u << v;
    }
    if (changed != 0 || modeChanged) core.window.announceDisplayChange(changed);
}

}  // namespace bix
