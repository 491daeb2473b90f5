// The alarm action: which action and file apply, and performing it (beep, wave, media request, shell).
#pragma once

#include <cstdint>

#include "core/core.h"

namespace bix {

// Copies the action and file that apply (view v's, the chess clock's or the Work-Rest cycle's) into
// currentAlarmAction and currentAlarmFile; the random kinds then pick a file of the folder.
void selectAlarmSource(Core& core, uint32_t v);

// Performs currentAlarmAction on currentAlarmFile unless muted; never waits for a sound to end.
// Media files other than .wav are played on the main thread (command 2006).
void runAlarmAction(Core& core);

// Posts 2010 when the media window has played its file to the end.
void checkMediaEnd(Core& core);

}  // namespace bix
