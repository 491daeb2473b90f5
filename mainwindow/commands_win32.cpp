// The entry points of the window procedure into the command table.
#include "mainwindow/commands_win32.h"
#include "mainwindow/main_window_state_win32.h"

namespace bix {

// Each entry point builds a short-lived CommandContext from the shell's core and the main window's
// state, then passes the message's parameters to the portable handlers. Both pointers are
// dereferenced here, so core and window must exist by then.
bool onCommand(Shell& s, WPARAM wParam) {
    MainWindowState& w = mainWindowState();
    CommandContext context{*s.core, *w.window};
    return dispatchCommand(context, wParam);
}

void onLeftClick(Shell& s, LPARAM position) {
    MainWindowState& w = mainWindowState();
    CommandContext context{*s.core, *w.window};
    leftClick(context, LOWORD(position), HIWORD(position));
}

void selectViewUnder(Shell& s, LPARAM position) {
    MainWindowState& w = mainWindowState();
    CommandContext context{*s.core, *w.window};
    selectViewAt(context, LOWORD(position), HIWORD(position));
}

}  // namespace bix
