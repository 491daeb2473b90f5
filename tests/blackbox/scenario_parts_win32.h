// The scenario tables of the separate scenario files, gathered by scenarios_win32.cpp.
#pragma once

#include <cstddef>
#include <iterator>

#include "tests/blackbox/scenarios_win32.h"

namespace bix::blackbox {

// Declares the scenario tables as arrays of unknown length, each with a count beside it, so that
// code can go through a table without seeing its contents. sizeof and std::size do not work on
// such an array, so a loop needs the count that belongs to it. The extern matters: a const at
// namespace scope is otherwise private to its own source file, and a use elsewhere would not link.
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

extern const Scenario kReliabilityScenarios[];
extern const size_t kReliabilityScenarioCount;
extern const Scenario kStormScenarios[];
extern const size_t kStormScenarioCount;
extern const Scenario kChessScenarios[];
extern const size_t kChessScenarioCount;
extern const Scenario kWorkRestScenarios[];
extern const size_t kWorkRestScenarioCount;
extern const Scenario kAboutScenarios[];
extern const size_t kAboutScenarioCount;
extern const Scenario kOptionsScenarios[];
extern const size_t kOptionsScenarioCount;
extern const Scenario kAlarmWaitScenarios[];
extern const size_t kAlarmWaitScenarioCount;

}  // namespace bix::blackbox
