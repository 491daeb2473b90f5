// The Chess Clock Options dialog (1600): setting up and starting a game.
#pragma once

#include "platform/app_win32.h"

namespace bix {

// Opens the dialog modally over the main window; every view stops first. Returns when it has closed,
// with the game started ("Start") or not ("Revert to normal mode").
void runChessDialog(App& app, HWND mainWindow);

}  // namespace bix
