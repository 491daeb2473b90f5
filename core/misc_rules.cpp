// The transparency percent mapping and the Simple-mode settings.
#include "core/misc_rules.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <mutex>

#include "core/count_engine.h"
#include "core/shown_views.h"
#include "core/text.h"
#include "core/view_bookkeeping.h"

namespace bix {
namespace {

constexpr BlockValue kSimpleBlock[] = {
    {&SettingsBlock::rememberTimes, 1},
    {&SettingsBlock::mute, 0},
    {&SettingsBlock::onTop, 0},
    {&SettingsBlock::hideButtons, 0},
    {&SettingsBlock::rememberPosition, 1},
    {&SettingsBlock::autoReset, 0},
    {&SettingsBlock::quickSetEnabled, 1},
    {&SettingsBlock::quickSetAutoStart, 1},
    {&SettingsBlock::autoMinimise, 0},
    {&SettingsBlock::showSeconds, 1},
    {&SettingsBlock::alarmOnTop, 1},
    {&SettingsBlock::transparent, 0},
    {&SettingsBlock::lessButtons, 0},
    {&SettingsBlock::chessStartMode, 0},
    {&SettingsBlock::lastViewIndex, 0},
    {&SettingsBlock::trayIconMode, kTrayNone},
    {&SettingsBlock::daysMode, kDaysAlways},
};

constexpr ViewValue kSimpleFirstView[] = {
    {&TimerView::flashDisplay, 1},
    {&TimerView::warningBeeps, 0},
    {&TimerView::autoRestart, kRestartOff},
    {&TimerView::alarmAction, kActionSystemSound},
    {&TimerView::backColour, 0},
    {&TimerView::textColour, 0x04FFFFFF},
    {&TimerView::repeatIntervalMs, 1500},
    {&TimerView::fontSize, 60},
    {&TimerView::textSizeMode, kSizeNoBigSeconds},
    {&TimerView::alarmTextShow, kTextWindow},
};

constexpr ViewValue kSimpleEveryView[] = {
    {&TimerView::autoStart, 0},
};

}  // namespace

uint32_t percentFromAlpha(uint32_t alpha) {
    // Alphas above 255 (only from a damaged file) show as opaque rather than as a wrapped percent.
    if (alpha > 255) alpha = 255;
    return 100 - alpha * 100 / 255;
}

uint32_t alphaFromPercent(uint32_t percent) {
    if (percent == 0) return 255;
    if (percent > 99) return 5;
    return (101 - percent) * 255 / 100;
}

void applySimpleMode(Core& core) {
    SettingsBlock& s = core.settings;
    // The timing thread reads these words while the main thread changes them.
    for (const BlockValue& entry : kSimpleBlock) writeShared(s.*entry.field, entry.value);
    TimerView& first = s.views[0];
    for (const ViewValue& entry : kSimpleFirstView) writeShared(first.*entry.field, entry.value);
    writeSharedText(first.alarmText, sizeof first.alarmText, "The Bix is Done");
    copyText(first.fontFace, "Arial");
    for (uint32_t v = 0; v < kViewCount; ++v) {
        for (const ViewValue& entry : kSimpleEveryView) writeShared(s.views[v].*entry.field, entry.value);
        // Every view counts down; a running count-up keeps its shown time instead of ending at once.
        turnToCountDown(core, v);
    }
    writeShared(core.rt.selectedView, 0);
    // One view is shown now: whether any counts is a question of that one.
    updateActive(core);
}

void resetToDefaults(Core& core) {
    static_assert(sizeof(SettingsBlock) % sizeof(uint32_t) == 0 && alignof(SettingsBlock) >= alignof(uint32_t));
    constexpr size_t kWords = sizeof(SettingsBlock) / sizeof(uint32_t);
    auto* live = reinterpret_cast<uint32_t*>(&core.settings);
    // The defaults are worked out on a copy and only the words they change are written back, each whole:
    // the timing and alarm threads read the block meanwhile, and write words the defaults leave alone.
    auto before = std::make_unique<SettingsBlock>();
    auto after = std::make_unique<SettingsBlock>();
    auto* was = reinterpret_cast<uint32_t*>(before.get());
    auto* now = reinterpret_cast<uint32_t*>(after.get());
    {
        // Every view stops in one step against its tick, so no tick ends a view half reset.
        BookkeepingLock lock(core);
        for (size_t i = 0; i < kWords; ++i) was[i] = now[i] = readShared(live[i]);
        applyDefaults(*after);
        for (size_t i = 0; i < kWords; ++i) {
            if (now[i] != was[i]) writeShared(live[i], now[i]);
        }
    }
    // As after a first start: every view stands at its own set time, shown.
    standAllAtSetTime(core);
    keepSelectionShown(core);
    updateActive(core);
}

}  // namespace bix
