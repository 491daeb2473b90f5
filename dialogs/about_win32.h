// The About box (dialog 1025): name, version, the folders in use and the system Bix runs on.
#pragma once

#include "platform/app_win32.h"

namespace bix {

// Opens the box modally over the main window; returns when Close has ended it.
void runAboutBox(App& app, HWND mainWindow);

}  // namespace bix
