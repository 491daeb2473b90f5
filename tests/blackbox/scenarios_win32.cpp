// The driver's list of scenarios: the tables the scenario files register.
#include "tests/blackbox/scenarios_win32.h"

#include <vector>

namespace bix::blackbox {
namespace {

std::vector<Scenario>& registry() {
    static std::vector<Scenario> all;
    return all;
}

}  // namespace

ScenarioTable::ScenarioTable(std::span<const Scenario> table) {
    registry().insert(registry().end(), table.begin(), table.end());
}

std::span<const Scenario> scenarios() { return registry(); }

}  // namespace bix::blackbox
