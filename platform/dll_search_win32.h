// Libraries only from the system folder: a DLL that a download left beside the program is never loaded.
#pragma once

#include <windows.h>

namespace bix {

// The first thing the program does: from here on the process's own loads, and the imports of the
// libraries it loads, search the system folder only (where the system offers SetDefaultDllDirectories).
void restrictDllSearch();

// A system library by bare name, from the system folder only: through LOAD_LIBRARY_SEARCH_SYSTEM32, or
// by its full path on a system that does not know that flag.
HMODULE loadSystemLibrary(const char* name);

}  // namespace bix
