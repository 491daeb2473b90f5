// The chess clock: passing the move (with hourglass timing and the move delay), the delay check of
// the timing thread and the start of a game.
#pragma once

#include <cstdint>
#include <string>

#include "core/core.h"

namespace bix {

// What the Chess Clock Options dialog holds when "Start" is pressed.
struct ChessStartValues {
    std::string leftName;
    std::string rightName;
    uint32_t leftMinutes = 60;
    uint32_t leftSeconds = 0;
    uint32_t rightMinutes = 60;
    uint32_t rightSeconds = 0;
    bool hourglass = false;
    bool useDelay = false;
    uint32_t delaySeconds = 5;
    bool startMode = false;       // "Start Bix in Chess Clock mode"
    uint32_t leftColour = 0;      // selection of the left colour box: 0 White, 1 Black
    std::string alarmFile;
};

// Passes the move in chess mode, switches work and rest in the Work-Rest modes, else nothing.
void switchTurn(Core& core);

// Timing thread, tick of a stopped view: starts the clocks when the move delay has run out.
void chessDelayCheck(Core& core);

// Stores the dialog's values and sets up the game; the first clock starts now or after the delay.
void startChessGame(Core& core, const ChessStartValues& values);

}  // namespace bix
