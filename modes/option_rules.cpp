// The rules of the Chess Clock and Work-Rest option dialogs that need no window.
#include "modes/option_rules.h"

namespace bix {

uint32_t actionListSelection(uint32_t kind) { return kind < kAlarmActionCount ? kind : 0; }

bool alarmPathEnabled(uint32_t kind) { return kind > 0; }

uint32_t oppositeColour(uint32_t selection) { return selection == 0 ? 1 : 0; }

}  // namespace bix
