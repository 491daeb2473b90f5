// The view state words and the special modes by name, with the small predicates every rule reads them through.
// The numbers stay only because the state word is saved in the settings file.
#pragma once

#include <cstdint>

namespace bix {

// ViewState: a view's `state` word.
constexpr uint32_t kStateStopped = 0;
constexpr uint32_t kStateEnded = 1;         // 1..9: ended, advanced by the repeat step
constexpr uint32_t kStateRunning = 10;      // 10 and up count as running
constexpr uint32_t kStateRestarted = 11;    // 11..16: running again while the repeat step advances
constexpr uint32_t kStateWarning = 17;      // 17 and up: the last seconds with warning beeps, one more per tick

constexpr bool isStopped(uint32_t state) { return state == kStateStopped; }
constexpr bool isActive(uint32_t state) { return state != kStateStopped; }
constexpr bool isEnded(uint32_t state) { return state >= kStateEnded && state < kStateRunning; }
constexpr bool isRunning(uint32_t state) { return state >= kStateRunning; }
constexpr bool isRestarted(uint32_t state) { return state >= kStateRestarted && state < kStateWarning; }
constexpr bool isWarning(uint32_t state) { return state >= kStateWarning; }
// Ended, or restarted while the alarm still steps: the alarm's own phases.
constexpr bool inAlarmPhases(uint32_t state) { return isEnded(state) || isRestarted(state); }

// The three warning beeps fall on the first, third and fifth warning tick.
constexpr bool beepsAt(uint32_t state) {
    return state == kStateWarning || state == kStateWarning + 2 || state == kStateWarning + 4;
}

// The repeat and flash cycle: an ended view steps 1, 2, 3 and a restarted one 11, 12, 13; the step that
// would reach the turn (4 or 14) goes back two unless the view restarts at time end. Ended views beyond 5
// and restarted ones beyond 13 no longer step.
constexpr uint32_t kRepeatTurnOffset = 3;
constexpr uint32_t kRepeatStepBack = 2;
constexpr bool advancesInRepeatStep(uint32_t state) {
    return state < kStateEnded + 5 || (state >= kStateRestarted && state <= kStateRestarted + 2);
}
constexpr bool isRepeatTurn(uint32_t state) {
    return state == kStateEnded + kRepeatTurnOffset || state == kStateRestarted + kRepeatTurnOffset;
}

// The display shows an alarm text over the view while it is ended or restarted up to 15.
constexpr bool showsAlarmPhase(uint32_t state) {
    return isEnded(state) || (state >= kStateRestarted && state <= kStateRestarted + 4);
}

// Before the first tick, view 0's state word carries the command line's requests: one per time switch,
// ten for the start switch.
constexpr uint32_t kTimeSwitchRequest = 1;
constexpr uint32_t kStartSwitchRequest = 10;
constexpr bool hasStartSwitch(uint32_t requests) { return requests >= kStartSwitchRequest; }
constexpr bool hasTimeSwitch(uint32_t requests) {
    return hasStartSwitch(requests) ? requests > kStartSwitchRequest : requests >= kTimeSwitchRequest;
}

// The special mode of the RuntimeState; 1 and 11 are passed through while a switch is under way.
constexpr uint32_t kSpecialNone = 0;
constexpr uint32_t kSpecialChessSwitching = 1;
constexpr uint32_t kSpecialChess = 2;
constexpr uint32_t kSpecialWorkRestSwitching = 11;
constexpr uint32_t kSpecialWorking = 12;
constexpr uint32_t kSpecialResting = 13;

constexpr bool isSpecial(uint32_t mode) { return mode != kSpecialNone; }
// The chess family (1, 2) and the Work-Rest family (11, 12, 13); the families split at 10.
constexpr bool isChess(uint32_t mode) { return mode != kSpecialNone && mode < 10; }
constexpr bool isWorkRest(uint32_t mode) { return mode > 10; }
constexpr bool isChessPlaying(uint32_t mode) { return mode == kSpecialChess; }
constexpr bool isWorking(uint32_t mode) { return mode == kSpecialWorking; }
constexpr bool isResting(uint32_t mode) { return mode == kSpecialResting; }

}  // namespace bix
