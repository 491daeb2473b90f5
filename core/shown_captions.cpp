// The captions shown and told, compared under their own small lock.
#include "core/shown_captions.h"

#include <cstring>

#include "core/core.h"
#include "core/time_text.h"

namespace bix {
namespace {

// Works out the current captions and compares them with the ones last noted, under one lock, so
// two threads cannot both announce the same change. The query methods note a caption only when it
// differs; the show methods note it without comparing. A null caption equals nothing, not even
// another null, so clearing a note makes the next comparison report a change.
bool sameText(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

bool sameCaptions(const ButtonCaptions& a, const ButtonCaptions& b) {
    return a.view == b.view && sameText(a.startStop, b.startStop) && sameText(a.direction, b.direction);
}

ButtonCaptions buttonCaptionsNow(Core& core) {
    const uint32_t v = core.selectedView();
    return {v, startStopCaption(core, v), directionCaption(core, v)};
}

}  // namespace

bool ShownCaptions::buttonsChanged(Core& core) {
    std::lock_guard lock(mutex_);
    // The note stays untouched, so the first query after the special mode still compares with the
    // captions last told.
    if (isSpecial(readShared(core.rt.specialMode))) return false;
    const ButtonCaptions now = buttonCaptionsNow(core);
    if (sameCaptions(now, buttons_)) return false;
    buttons_ = now;
    return true;
}

bool ShownCaptions::systemMenuChanged(Core& core) {
    std::lock_guard lock(mutex_);
    const char* now = systemMenuStartStopCaption(core);
    if (sameText(now, systemMenu_)) return false;
    systemMenu_ = now;
    return true;
}

bool ShownCaptions::showButtons(Core& core, ButtonCaptions& shown) {
    std::lock_guard lock(mutex_);
    if (isSpecial(readShared(core.rt.specialMode))) {
        // Forgets the note, so buttonsChanged reports true after the special mode even if the
        // captions are the same.
        buttons_ = {};
        return false;
    }
    buttons_ = buttonCaptionsNow(core);
    shown = buttons_;
    return true;
}

const char* ShownCaptions::showSystemMenu(Core& core) {
    std::lock_guard lock(mutex_);
    systemMenu_ = systemMenuStartStopCaption(core);
    return systemMenu_;
}

void ShownCaptions::systemMenuNotShown() {
    std::lock_guard lock(mutex_);
    systemMenu_ = nullptr;
}

}  // namespace bix
