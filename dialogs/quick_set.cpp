// Quick Set captions and the application of a chosen preset.
#include "dialogs/quick_set.h"

#include "core/count_engine.h"
#include "core/text.h"
#include "resources/ids.h"

namespace bix {

std::string quickSetCaption(uint32_t value, uint32_t unit) {
    static constexpr char kUnitLetters[] = {'s', 'm', 'h'};
    std::string caption = numberText(static_cast<int32_t>(value));
    caption += unit < 3 ? kUnitLetters[unit] : 'd';
    return caption;
}

void applyQuickSetChoice(Core& core, uint32_t promptResult) {
    // Only a preset button applies; Cancel and anything unexpected leave everything as it was.
    if (promptResult < kQuickSetFirstButton || promptResult > kQuickSetLastButton) return;
    SettingsBlock& s = core.settings;
    writeShared(s.entryDays, 0);
    writeShared(s.entryHours, 0);
    writeShared(s.entryMinutes, 0);
    writeShared(s.entrySeconds, 0);

    const uint32_t k = promptResult - kQuickSetFirstButton;
    uint32_t value = s.quickSetValues[k];
    if (value == 0 || value > 999) value = 5;
    switch (s.quickSetUnits[k]) {
        case 0: writeShared(s.entrySeconds, value); break;
        case 1: writeShared(s.entryMinutes, value); break;
        case 2: writeShared(s.entryHours, value); break;
        default: writeShared(s.entryDays, value); break;
    }

    turnToCountDown(core, core.selectedView());
    showEntry(core);
    core.window.postCommand(CMD_RESET);
    // The state is read before the posted Reset runs, so a running view is only reset, never stopped.
    if (readShared(s.quickSetAutoStart) == 1 && isStopped(core.selectedViewState())) {
        core.window.postCommand(CMD_START_STOP);
    }
}

}  // namespace bix
