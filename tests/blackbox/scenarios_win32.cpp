// Every scenario of the separate files in one list.
#include <vector>

#include "tests/blackbox/scenario_parts_win32.h"

namespace bix::blackbox {

std::span<const Scenario> scenarios() {
    static const std::vector<Scenario> all = [] {
        std::vector<Scenario> v;
        v.insert(v.end(), kStartScenarios, kStartScenarios + kStartScenarioCount);
        v.insert(v.end(), kKeyScenarios, kKeyScenarios + kKeyScenarioCount);
        v.insert(v.end(), kWindowScenarios, kWindowScenarios + kWindowScenarioCount);
        v.insert(v.end(), kDisplayScenarios, kDisplayScenarios + kDisplayScenarioCount);
        v.insert(v.end(), kResourceScenarios, kResourceScenarios + kResourceScenarioCount);
        v.insert(v.end(), kAlarmScenarios, kAlarmScenarios + kAlarmScenarioCount);
        v.insert(v.end(), kReliabilityScenarios, kReliabilityScenarios + kReliabilityScenarioCount);
        v.insert(v.end(), kStormScenarios, kStormScenarios + kStormScenarioCount);
        v.insert(v.end(), kChessScenarios, kChessScenarios + kChessScenarioCount);
        v.insert(v.end(), kWorkRestScenarios, kWorkRestScenarios + kWorkRestScenarioCount);
        v.insert(v.end(), kAboutScenarios, kAboutScenarios + kAboutScenarioCount);
        v.insert(v.end(), kOptionsScenarios, kOptionsScenarios + kOptionsScenarioCount);
        v.insert(v.end(), kAlarmWaitScenarios, kAlarmWaitScenarios + kAlarmWaitScenarioCount);
        return v;
    }();
    return all;
}

}  // namespace bix::blackbox
