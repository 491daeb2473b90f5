// What an alarm notice says beyond the alarm text: which view it is for when several are shown and their
// texts alike would not tell, that its end passed while the program was closed, and which views ended
// while it was up.
#pragma once

#include <cstdint>
#include <string>

#include "core/core.h"

namespace bix {

// "View 2"
std::string viewName(uint32_t v);

// The alarm text of view v, as "View 2: <text>" when several views are shown and another shown view has
// the same text; the text alone otherwise.
std::string namedAlarmText(Core& core, uint32_t v);

// The views other than v whose alarm waits its turn: "View 2 has also ended", "Views 2 and 3 have also
// ended", "Views 1, 2 and 4 have also ended"; empty when none waits.
std::string alsoEndedText(Core& core, uint32_t v);

// The lines of the notice of view v, each on its own line: the text, "Ended at ..." when the end passed
// while the program was closed (closedLine, may be empty), and the views that ended meanwhile.
std::string noticeMessage(const std::string& text, const std::string& closedLine, const std::string& alsoEnded);

}  // namespace bix
