// The scenario tables of the separate scenario files, gathered by scenarios_win32.cpp.
#pragma once

#include <cstddef>
#include <iterator>

#include "tests/blackbox/scenarios_win32.h"

namespace bix::blackbox {

extern const Scenario kStartScenarios[];
extern const size_t kStartScenarioCount;
extern const Scenario kKeyScenarios[];
extern const size_t kKeyScenarioCount;
extern const Scenario kWindowScenarios[];
extern const size_t kWindowScenarioCount;
extern const Scenario kDisplayScenarios[];
extern const size_t kDisplayScenarioCount;
extern const Scenario kResourceScenarios[];
extern const size_t kResourceScenarioCount;

extern const Scenario kAlarmScenarios[];
extern const size_t kAlarmScenarioCount;

extern const Scenario kAlarmWaitScenarios[];
extern const size_t kAlarmWaitScenarioCount;

}  // namespace bix::blackbox
