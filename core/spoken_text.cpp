// The spoken texts of the display and the changes that are announced.
#include "core/spoken_text.h"

namespace bix {
namespace {

void appendField(std::string& out, const char* field, size_t size) { out += readSharedString(field, size); }

// How a view's count stands, in words after its time. A view restarted at its end counts again while
// its alarm still rings.
const char* phase(uint32_t state, bool countsDown) {
    if (isEnded(state)) return ", time is up";
    if (isStopped(state)) return ", stopped";
    if (isRestarted(state)) return countsDown ? ", counting down, alarm ringing" : ", counting up, alarm ringing";
    return countsDown ? ", counting down" : ", counting up";
}

void appendName(std::string& out, const char* field, size_t size, const char* fallback) {
    const size_t before = out.size();
    appendField(out, field, size);
    if (out.size() == before) out += fallback;
    out += ' ';
}

void appendTime(Core& core, std::string& out, uint32_t v) {
    const TimerView& view = core.view(v);
    appendField(out, view.timeText, sizeof view.timeText);
}

void chessName(Core& core, std::string& out, uint32_t v) {
    const SettingsBlock& st = core.settings;
    if (v == 0) appendName(out, st.chessLeftName, sizeof st.chessLeftName, "Left player");
    else appendName(out, st.chessRightName, sizeof st.chessRightName, "Right player");
    appendTime(core, out, v);
    if (isEnded(core.viewState(v))) out += ", time is up";
    else if (v == (readShared(core.rt.chessToMove) == 0 ? 0u : 1u)) out += ", to move";
}

void workRestName(Core& core, std::string& out) {
    const SettingsBlock& st = core.settings;
    if (isWorking(readShared(core.rt.specialMode))) appendName(out, st.workRestUpName, sizeof st.workRestUpName, "Work");
    else appendName(out, st.workRestDownName, sizeof st.workRestDownName, "Rest");
    const bool down = readShared(core.view(0).countDown) != 0;
    appendTime(core, out, 0);
    if (down) out += " remaining";
    out += phase(core.viewState(0), down);
}

void plainName(Core& core, std::string& out, uint32_t v) {
    const TimerView& view = core.view(v);
    const uint32_t state = core.viewState(v);
    const bool down = readShared(view.countDown) != 0;
    out += "View ";
    out += static_cast<char>('1' + v);
    out += ": ";
    // The alarm text over the view, as the renderer shows it.
    if (showsAlarmPhase(state) && readShared(view.alarmTextShow) == kTextScreen) {
        const size_t before = out.size();
        appendField(out, view.alarmText, sizeof view.alarmText);
        if (out.size() != before) out += ", ";
    }
    appendTime(core, out, v);
    out += down ? " remaining" : " elapsed";
    out += phase(state, down);
    if (core.lastViewIndex() != 0 && v == core.selectedView()) out += ", selected";
}

// What must change for view v to be announced: its phase (stopped, running, ended, or running again
// while its alarm rings) and direction; while it stands, its time, which changes only by a reset or an
// entry then; while it runs, the tick at which it shows zero (where a count-down ends, where a count-up
// began), which the seconds going by leave where it is and a reset or an entry moves. Read under the
// bookkeeping lock, so a command half done is never taken for a change of its own.
std::string viewKey(Core& core, uint32_t v) {
    BookkeepingLock lock(core);
    const TimerView& view = core.view(v);
    const uint32_t state = core.viewState(v);
    const bool down = readShared(view.countDown) != 0;
    const char phaseMark = isEnded(state) ? 'E' : isStopped(state) ? 'S' : isRestarted(state) ? 'A' : 'R';
    std::string key{phaseMark, down ? 'D' : 'U'};
    if (isRunning(state)) {
        const uint32_t start = readShared(view.tickMark) - readShared(view.carryMs);
        key += std::to_string(down ? start + readShared(view.targetMs) : start);
    } else {
        appendTime(core, key, v);
    }
    return key;
}

std::string modeKey(Core& core) {
    const uint32_t words[] = {readShared(core.rt.specialMode), readShared(core.rt.chessToMove), core.lastViewIndex(),
                              core.selectedView()};
    std::string key;
    for (uint32_t w : words) key += std::to_string(w) + '/';
    return key;
}

}  // namespace

uint32_t shownViewCount(Core& core) { return core.lastViewIndex() + 1; }

std::string viewSpokenTime(Core& core, uint32_t v) {
    std::string out;
    appendTime(core, out, v);
    return out;
}

std::string viewSpokenName(Core& core, uint32_t v) {
    std::string out;
    const uint32_t mode = readShared(core.rt.specialMode);
    if (isChess(mode)) chessName(core, out, v);
    else if (isWorkRest(mode)) workRestName(core, out);
    else plainName(core, out, v);
    return out;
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
