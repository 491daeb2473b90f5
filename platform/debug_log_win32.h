// The debug log: failures the user need not see (a dialog that could not be made, a thread that did not
// start), one line each through OutputDebugStringA, for a debugger or DebugView. Only on failure paths,
// never on those that run at every tick.
#pragma once

#include <cstdint>

namespace bix {

// One line, "Bix: <what> failed, error <number>" (the system's error code).
void debugLog(const char* what, uint32_t number);

// Where the lines go instead of OutputDebugStringA, so a test can read them; null gives them back.
using DebugOutputFunction = void(const char* line);
void replaceDebugOutputForTests(DebugOutputFunction* f);

}  // namespace bix
