// Running counts kept over a restart of the program.
#include "core/running_counts.h"

#include <atomic>
#include <cstdio>

#include "core/count_engine.h"
#include "core/text.h"
#include "core/time_text.h"

namespace bix {
namespace {

// Carries running counts over a restart by storing moments in UTC instead of remaining time, so
// the time spent closed is counted too. While the program runs, writeRunningCounts turns each
// shown running view into a text line in the extra settings. At the next start prepareResume
// parses those lines, checks them against the view's settings and leaves a step per view in the
// runtime state. resumeCounts must come after it: it takes those steps, sets the views running and
// puts a notice in the window title, which endResumedTitle later removes.
constexpr int64_t kDayMs = 86400000;
// The longest settable time: a line further off is not the program's (or the clock jumped).
constexpr int64_t kLongestMs = int64_t{4294967} * 1000;

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year is taken to begin in March, so a leap day falls at its end and January and February
    // belong to the year before. 1970-01-01 becomes year 1969 with doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 gives day 0.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    z += 719468;
    // Division truncates toward zero, so a negative day is first moved down by 146096 to land in
    // the era below; doe then stays within 0..146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out the leap days before dividing by 365. For the era's last day, doe
    // 146096, they leave 145999 and so year 399; without the final term it would be 146000 and
    // year 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

// Rounds down where plain division rounds toward zero: -1 over a day's milliseconds gives -1, not
// 0, so the remainder within the day is never negative.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

// Every character must be 0..9, so signs and blanks are refused. On failure value may hold a
// partial number.
bool digits(std::string_view text, size_t at, size_t count, int64_t& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool plainMode(Core& core) {
    return !isSpecial(readShared(core.rt.specialMode)) && readShared(core.settings.chessStartMode) == 0;
}

// The view's line now, or nothing when it does not run.
std::optional<RunningCount> countNow(Core& core, uint32_t v, int64_t nowUtcMs) {
    // State, elapsed time and target are read under one hold of the lock, so they belong to the
    // same moment of the count.
    BookkeepingLock lock(core);
    if (!isRunning(core.viewState(v))) return std::nullopt;
    const TimerView& view = core.view(v);
    const uint64_t elapsed = locked::elapsedMs(core, lock.held(), v);
    RunningCount count;
    count.setTimeMs = readShared(view.setTimeMs);
    count.countDown = readShared(view.countDown) != 0;
    if (count.countDown) {
        const uint32_t target = readShared(view.targetMs);
        // A count-down is stored as the moment it ends: target 60000 with 15000 elapsed gives now
        // + 45000. A target already passed gives now itself, as the unsigned difference would
        // wrap.
        count.utcMs = nowUtcMs + (elapsed < target ? static_cast<int64_t>(target - elapsed) : 0);
    } else {
        // A count-up is stored as the moment from which its whole elapsed time would have run
        // without a pause.
        count.utcMs = nowUtcMs - static_cast<int64_t>(elapsed);
    }
    return count;
}

// The view runs on from the prepared time, under the lock: a count-down with that much left of its
// target, a count-up with that much counted. Time left 0 ends it at its first tick.
void runOn(Core& core, uint32_t v, bool countDown, uint32_t ms) {
    BookkeepingLock lock(core);
    TimerView& view = core.view(v);
    if (countDown) {
        uint32_t target = readShared(view.targetMs);
        // More time can be left than the target holds, for instance after the clock was set back.
        // Raising the target keeps target - ms from wrapping. Normally target 60000 with 45000
        // left gives a carry of 15000.
        if (target < ms) target = ms;
        view.targetMs.set(lock.held(), target);
        view.carryMs.set(lock.held(), target - ms);
    } else {
        view.carryMs.set(lock.held(), ms);
    }
    view.tickMark.set(lock.held(), core.host.tickCount());
    core.setViewState(lock.held(), v, kStateRunning);
    formatViewText(core, lock.held(), ms, v);
}

}  // namespace

// A missing entry means on; only the exact text "off" turns resuming off.
bool resumeSwitchOn(const ExtraSettings& file) {
    const std::optional<std::string> value = file.get(kResumeSwitchName);
    return !value || *value != "off";
}

void setResumeSwitch(ExtraSettings& file, bool on) { file.set(kResumeSwitchName, on ? "on" : "off"); }

std::string runningCountName(uint32_t v) { return "resume.view" + std::to_string(v + 1); }

std::string utcText(int64_t utcMs) {
    const int64_t days = floorDiv(utcMs, kDayMs);
    const int64_t inDay = utcMs - days * kDayMs;
    int64_t y = 0;
    int64_t m = 0;
    int64_t d = 0;
    civilFromDays(days, y, m, d);
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%03lldZ", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(inDay / 3600000),
                  static_cast<long long>(inDay / 60000 % 60), static_cast<long long>(inDay / 1000 % 60),
                  static_cast<long long>(inDay % 1000));
    return text;
}

std::optional<int64_t> parseUtcText(std::string_view text) {
    // Exactly the form utcText writes: YYYY-MM-DDTHH:MM:SS.mmmZ
    if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.' || text[23] != 'Z') {
        return std::nullopt;
    }
    int64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (!digits(text, 0, 4, y) || !digits(text, 5, 2, mo) || !digits(text, 8, 2, d) || !digits(text, 11, 2, h) ||
        !digits(text, 14, 2, mi) || !digits(text, 17, 2, s) || !digits(text, 20, 3, ms)) {
        return std::nullopt;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return daysFromCivil(y, mo, d) * kDayMs + ((h * 60 + mi) * 60 + s) * 1000 + ms;
}

// "none" starts with neither direction word, so parseRunningCount reads it back as no count.
std::string runningCountText(const std::optional<RunningCount>& count) {
    if (!count) return "none";
    return std::string(count->countDown ? "down " : "up ") + utcText(count->utcMs) + " " +
           std::to_string(count->setTimeMs);
}

std::optional<RunningCount> parseRunningCount(std::string_view text) {
    RunningCount count;
    if (text.starts_with("down ")) {
        text.remove_prefix(5);
    } else if (text.starts_with("up ")) {
        count.countDown = false;
        text.remove_prefix(3);
    } else {
        return std::nullopt;
    }
    const size_t space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::optional<int64_t> when = parseUtcText(text.substr(0, space));
    const std::string_view set = text.substr(space + 1);
    int64_t setTime = 0;
    // Ten digits at most keep the sum well inside 64 bits; the last test then refuses what does
    // not fit 32 bits, so 4294967295 passes and 4294967296 does not.
    if (!when || set.empty() || set.size() > 10 || !digits(set, 0, set.size(), setTime) || setTime > 0xFFFFFFFFLL) {
        return std::nullopt;
    }
    count.utcMs = *when;
    count.setTimeMs = static_cast<uint32_t>(setTime);
    return count;
}

bool writeRunningCounts(Core& core, ExtraSettings& file, int64_t nowUtcMs) {
    // With keep false every view counts as not running, so lines left from earlier are overwritten
    // with "none" and cannot resume later.
    const bool keep = resumeSwitchOn(file) && plainMode(core);
    const uint32_t last = core.lastViewIndex();
    bool changed = false;
    for (uint32_t v = 0; v < kViewCount; ++v) {
        const std::string name = runningCountName(v);
        const std::optional<RunningCount> count = keep && v <= last ? countNow(core, v, nowUtcMs) : std::nullopt;
        const std::optional<std::string> old = file.get(name);
        // A file that never held a running count gets no "none" lines.
        if (!count && (!old || *old == "none")) continue;
        const std::string text = runningCountText(count);
        if (old && *old == text) continue;
        file.set(name, text);
        changed = true;
    }
    return changed;
}

ResumeStep planResume(const std::optional<RunningCount>& line, bool countDown, uint32_t setTimeMs, int64_t nowUtcMs) {
    // A line only holds for the settings it was written under; a changed direction or set time
    // drops it.
    if (!line || line->countDown != countDown || line->setTimeMs != setTimeMs) return {};
    if (countDown) {
        const int64_t left = line->utcMs - nowUtcMs;
        // The limit of 4294967000 also makes the cast to 32 bits below lossless.
        if (left > kLongestMs) return {};
        if (left <= 0) return {ResumeKind::EndedWhileClosed, 0, line->utcMs};
        return {ResumeKind::CountOn, static_cast<uint32_t>(left), 0};
    }
    const int64_t counted = nowUtcMs - line->utcMs;
    // A negative value means the clock now stands before the stored start.
    if (counted < 0 || counted > kLongestMs) return {};
    return {ResumeKind::CountOn, static_cast<uint32_t>(counted), 0};
}

void prepareResume(Core& core, const ExtraSettings& file) {
    RuntimeState& rt = core.rt;
    if (!resumeSwitchOn(file) || !plainMode(core)) return;
    const int64_t now = core.host.wallClockUtcMs();
    const uint32_t last = core.lastViewIndex();
    for (uint32_t v = 0; v <= last; ++v) {
        const std::optional<std::string> text = file.get(runningCountName(v));
        if (!text) continue;
        const TimerView& view = core.view(v);
        const ResumeStep step = planResume(parseRunningCount(*text), readShared(view.countDown) != 0,
                                           readShared(view.setTimeMs), now);
        if (step.kind == ResumeKind::EndedWhileClosed) {
            // The text is written before the release store of its flag, so a thread that acquires
            // the flag finds the text complete. resumeMs and resumeKind below keep the same order.
            copyText(rt.closedEndText[v], sizeof rt.closedEndText[v],
                     endedWhileClosedText(step.endedUtcMs, core.host.localOffsetMinutes(step.endedUtcMs)).c_str());
            writeRelease(rt.closedEnd[v], 1);
        }
        writeShared(rt.resumeMs[v], step.ms);
        writeRelease(rt.resumeKind[v], static_cast<uint32_t>(step.kind));
    }
}

uint32_t resumeCounts(Core& core, uint32_t commandLineRequests) {
    RuntimeState& rt = core.rt;
    uint32_t resumed = 0;
    const uint32_t last = core.lastViewIndex();
    for (uint32_t v = 0; v <= last; ++v) {
        const auto kind = static_cast<ResumeKind>(readAcquire(rt.resumeKind[v]));
        // The step is cleared as it is taken, so a second call does not start the view again.
        writeShared(rt.resumeKind[v], 0);
        if (kind == ResumeKind::None) continue;
        // The command line's time or start is the user's word for this run.
        if (v == 0 && commandLineRequests != 0) {
            writeShared(rt.closedEnd[v], 0);
            continue;
        }
        // A count that ended while closed arrives here with 0 ms and also runs, so it ends through
        // the ordinary tick.
        runOn(core, v, readShared(core.view(v).countDown) != 0, readShared(rt.resumeMs[v]));
        showTitleTime(core, v);
        resumed |= 1u << v;
    }
    if (resumed == 0) return 0;
    // The title has room for one view, the lowest resumed: bits 0b110 give index 1, shown as "View
    // 2". The loop ends because resumed is not 0 here.
    uint32_t first = 0;
    while ((resumed & (1u << first)) == 0) ++first;
    writeShared(rt.resumedTitleView, first);
    if (readShared(rt.windowState) != kWindowMinimised) core.window.setWindowTitle(resumedTitle(first).c_str());
    updateActive(core);
    core.window.invalidateWindow(Background::Keep);
    return resumed;
}

void endResumedTitle(Core& core, uint32_t v) {
    uint32_t expected = v;
    // The exchange succeeds only while the title still names view v, and for one caller only, so
    // the title is reset once even if threads meet here.
    if (!std::atomic_ref<uint32_t>(core.rt.resumedTitleView).compare_exchange_strong(expected, kNoView)) return;
    if (readShared(core.rt.windowState) != kWindowMinimised) core.window.setWindowTitle("Bix");
}

std::string endedWhileClosedText(int64_t endedUtcMs, int32_t offsetMinutes) {
    // Shifting before the day is split off lets the hour pass midnight: 23:30 UTC with an offset
    // of 60 reads 00:30.
    const int64_t local = endedUtcMs + int64_t{offsetMinutes} * 60000;
    const int64_t inDay = local - floorDiv(local, kDayMs) * kDayMs;
    char text[64];
    std::snprintf(text, sizeof text, "Ended at %02lld:%02lld while Bix was closed", static_cast<long long>(inDay / 3600000),
                  static_cast<long long>(inDay / 60000 % 60));
    return text;
}

std::string resumedTitle(uint32_t v) { return "Bix - View " + std::to_string(v + 1) + " counts on after the restart"; }

}  // namespace bix
