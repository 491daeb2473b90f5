// The main window's state: one window, one record.
#include "mainwindow/main_window_state_win32.h"

namespace bix {

MainWindowState& mainWindowState() {
    static MainWindowState state;
    return state;
}

}  // namespace bix
