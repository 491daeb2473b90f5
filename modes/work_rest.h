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

// Stores the dialog's values and starts working from 0.
void startWorkRest(Core& core, const WorkRestStartValues& values);

}  // namespace bix
