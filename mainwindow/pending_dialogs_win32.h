// The dialogs that the main window opens but that are not built yet: the About box and the Chess Clock
// and Work-Rest options. Each entry point returns at once.
#pragma once

#include <cstdint>

#include "mainwindow/shell_win32.h"

namespace bix {

void openAboutBox(Shell& s);
void openChessOptions(Shell& s);
void openWorkRestOptions(Shell& s);

}  // namespace bix
