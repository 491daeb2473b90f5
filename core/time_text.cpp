// Time texts: colon-separated groups of days, hours, minutes and seconds, and the width measure the
// renderer sizes the digits by.
#include "core/time_text.h"

#include <cstring>
#include <string>

#include "core/text.h"

namespace bix {
namespace {

constexpr uint32_t kTwoDaysMs = 172800000;

void appendNumber(std::string& out, uint32_t value) { out += std::to_string(value); }

}  // namespace

uint32_t formatTime(Core& core, uint32_t ms, char* text) {
    char old[kTimeTextSize];
    readSharedText(text, kTimeTextSize, old);

    const SettingsBlock& s = core.settings;
    const uint32_t daysMode = readShared(s.daysMode);
    std::string out;
    uint32_t n = 0;
    uint32_t secs = ms / 1000;

    if (daysMode == kDaysAlways || (daysMode == kDaysIfBig && ms > kTwoDaysMs)) {
        const uint32_t d = secs / 86400;
        if (d != 0) {
            if (d > 9) ++n;
            appendNumber(out, d);
            ++n;
            secs -= d * 86400;
        }
    }
    const uint32_t h = secs / 3600;
    if (h != 0 || n != 0) {
        if (n != 0) {
            out += ':';
            if (h < 10) out += '0';
        }
        if (h > 9) ++n;
        appendNumber(out, h);
        ++n;
        secs -= h * 3600;
    }
    const uint32_t m = secs / 60;
    if (m != 0 || n != 0) {
        if (n != 0) out += ':';
        if (m < 10) out += '0';
        appendNumber(out, m);
        ++n;
    }
    if (readShared(s.showSeconds) != 0 || n == 0) {
        const uint32_t sec = secs - m * 60;
        if (n != 0) {
            out += ':';
            if (sec < 10) out += '0';
        }
        appendNumber(out, sec);
        ++n;
    }

    writeSharedText(text, kTimeTextSize, out.c_str());
    if (std::strcmp(old, out.c_str()) != 0) writeShared(core.rt.repaintNeeded, 1);
    return n;
}

void formatViewText(Core& core, uint32_t ms, uint32_t v) {
    TimerView& view = core.view(v);
    writeShared(view.timeTextWidth, formatTime(core, ms, view.timeText));
}

void showTitleTime(Core& core, uint32_t v) {
    if (readShared(core.rt.windowState) == kWindowMinimised && titleView(core) == v) {
        char text[kTimeTextSize];
        readSharedText(core.view(v).timeText, kTimeTextSize, text);
        core.host.setWindowTitle(text);
    }
}

void formatViewTime(Core& core, uint32_t ms, uint32_t v) {
    formatViewText(core, ms, v);
    showTitleTime(core, v);
}

uint32_t titleView(Core& core) {
    const uint32_t selected = core.selectedView();
    if (isRunning(core.viewState(selected))) return selected;
    const uint32_t last = core.lastViewIndex();
    for (uint32_t k = 0; k <= last; ++k) {
        if (isRunning(core.viewState(k))) return k;
    }
    return kNoView;
}

void trayTip(Core& core, char* tip, size_t size) {
    const uint32_t v = titleView(core);
    if (v == kNoView) {
        copyText(tip, size, "Bix 1.55");
        return;
    }
    char text[kTimeTextSize];
    readSharedText(core.view(v).timeText, kTimeTextSize, text);
    copyText(tip, size, text);
}

const char* startStopCaption(Core& core, uint32_t v) { return isStopped(core.viewState(v)) ? "Start" : "Stop"; }

const char* directionCaption(Core& core, uint32_t v) {
    const bool countsDown = readShared(core.view(v).countDown) != 0;
    if (readShared(core.settings.upDownLabels) != 0) return countsDown ? "Down" : "Up";
    return countsDown ? "Up" : "Down";
}

const char* systemMenuStartStopCaption(Core& core) {
    return isRunning(core.selectedViewState()) ? "Stop" : "Start";
}

}  // namespace bix
