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

// The groups of a time text, largest first. A group shows once it or a larger one is not zero (the
// seconds: when they are on, or when nothing else shows); after the first group each is two digits.
// The minutes are two digits even when they lead. The width measure counts a group's digits, but a
// days or hours group of two or more digits counts as two and the minutes and seconds as one.
struct TimeUnit {
    uint32_t seconds;
    bool isDays;
    bool isSeconds;
    bool padsFirst;
    bool widensBeyondNine;
};
constexpr TimeUnit kTimeUnits[] = {
    {86400, true, false, false, true},   // days, only in the days modes
    {3600, false, false, false, true},   // hours
    {60, false, false, true, false},     // minutes
    {1, false, true, false, false},      // seconds
};

}  // namespace

uint32_t shownRemainingMs(uint32_t remainingMs) {
    const uint32_t part = remainingMs % 1000;
    // A time within the last second below 2^32 has no whole second above it that 32 bits hold.
    if (part == 0 || remainingMs > UINT32_MAX - 1000) return remainingMs;
    return remainingMs - part + 1000;
}

namespace {

// The text for ms and its width measure.
uint32_t composeTime(Core& core, uint32_t ms, std::string& out) {
    const SettingsBlock& s = core.settings;
    const uint32_t daysMode = readShared(s.daysMode);
    const bool daysShown = daysMode == kDaysAlways || (daysMode == kDaysIfBig && ms > kTwoDaysMs);
    const bool secondsOn = readShared(s.showSeconds) != 0;
    out.clear();
    uint32_t n = 0;
    uint32_t secs = ms / 1000;
    for (const TimeUnit& unit : kTimeUnits) {
        if (unit.isDays && !daysShown) continue;
        const uint32_t value = secs / unit.seconds;
        secs -= value * unit.seconds;
        const bool shown = unit.isSeconds ? secondsOn || n == 0 : value != 0 || n != 0;
        if (!shown) continue;
        if (n != 0) out += ':';
        if (value < 10 && (n != 0 || unit.padsFirst)) out += '0';
        if (value > 9 && unit.widensBeyondNine) ++n;
        appendNumber(out, value);
        ++n;
    }

    return n;
}

}  // namespace

void formatViewText(Core& core, const BookkeepingHeld& held, uint32_t ms, uint32_t v) {
    TimerView& view = core.view(v);
    char old[kTimeTextSize];
    readSharedText(view.timeText, kTimeTextSize, old);
    std::string out;
    const uint32_t n = composeTime(core, ms, out);
    view.timeText.write(held, out.c_str());
    if (std::strcmp(old, out.c_str()) != 0) writeShared(core.rt.repaintNeeded, 1);
    writeShared(view.timeTextWidth, n);
}

void showTitleTime(Core& core, uint32_t v) {
    if (readShared(core.rt.windowState) == kWindowMinimised && titleView(core) == v) {
        char text[kTimeTextSize];
        readSharedText(core.view(v).timeText, kTimeTextSize, text);
        core.window.setWindowTitle(text);
    }
}

void zeroTimeText(Core& core, const BookkeepingHeld& held, uint32_t v) { core.view(v).timeText.write(held, "0"); }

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
