// The main window's time boxes on Win32: each takes only what its rule takes, typed or pasted.
#pragma once

#include <windows.h>

namespace bix {

// Limits the box to its digits and filters what is typed and pasted into it.
void takeTimeEntriesOnly(HWND box);

}  // namespace bix
