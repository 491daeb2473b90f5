// A second start on the same data folder hands its command line to the copy already running and ends.
#pragma once

#include <windows.h>

#include "platform/app_win32.h"

namespace bix {

// After the folders are known, before the settings are read: true when this process is the data
// folder's one copy (it then holds the folder's mutex until it ends); false when its command line went
// to the running copy, or no running copy would take it, and it should end without a window.
[[nodiscard]] bool claimDataFolder(Core& core);
// From the message loop on, hand-overs are taken (before it, the start-up's own command line is not done).
void acceptHandOvers();
// From the start of the end on, hand-overs are refused: the next start then waits for this process to
// end, its settings written, and runs on its own.
void refuseHandOvers();
// WM_COPYDATA to the main window: TRUE when it was a hand-over for this copy, which then acts on it and
// comes to the front; FALSE for anything else, which changes nothing.
LRESULT onCopyData(App& app, HWND window, const COPYDATASTRUCT* data);

}  // namespace bix
