// The black-box scenarios, by name. Each scenario file registers its own table with one ScenarioTable;
// blackbox.cmake reads the same tables for the ctest entries, so a new scenario is one line of its table.
#pragma once

#include <span>

#include "tests/blackbox/session_win32.h"

namespace bix::blackbox {

// ByCtest: a ctest entry blackbox.<name> of its own. ByScript: only a script or a soak starts it (the
// sound and bell checks, the Test button's sound, the long alarm-wait soak).
enum class Runs { ByCtest, ByScript };

struct Scenario {
    const char* name;
    void (*run)(Checks&, const ProgramFolder&);
    Runs runs = Runs::ByCtest;
};

std::span<const Scenario> scenarios();

// Adds a scenario table to the driver's list when the program starts.
struct ScenarioTable {
    explicit ScenarioTable(std::span<const Scenario> table);
};

}  // namespace bix::blackbox
