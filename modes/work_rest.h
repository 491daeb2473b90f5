// Work-Rest: an open-ended, cumulative work count alternating with limited rests in view 0.
#pragma once

#include <string>

#include "core/core.h"

namespace bix {

// What the Work-Rest Options dialog holds when "Start" is pressed.
struct WorkRestStartValues {
    uint32_t downMinutes = 2;
    bool autoResume = false;
    std::string upName;
    std::string downName;
    std::string alarmFile;
};

// Working to resting (the work count is parked in view 1) or back (work goes on from its total).
void switchWorkRest(Core& core);

// Stores the dialog's values and starts working from 0; view 1's own set time is kept aside first.
void startWorkRest(Core& core, const WorkRestStartValues& values);

// On leaving the mode: view 1 gets its own set time back, stopped with nothing elapsed, in its own
// direction (the mode never changes that), its time text made again.
void returnSecondView(Core& core);

}  // namespace bix
