// The Work-Rest Options dialog (1602): setting up and starting the work and rest cycle.
#pragma once

#include "platform/app_win32.h"

namespace bix {

// Opens the dialog modally over the main window; every view stops first. Returns when it has closed,
// with work counting ("Start") or not ("Revert to normal mode").
void runWorkRestDialog(App& app, HWND mainWindow);

}  // namespace bix
