// The entry points of the window procedure into the command table.
#include "mainwindow/commands_win32.h"

namespace bix {

bool onCommand(Shell& s, WPARAM wParam) {
    CommandContext context{*s.core, *s.window};
    return dispatchCommand(context, wParam);
}

void onLeftClick(Shell& s, LPARAM position) {
    CommandContext context{*s.core, *s.window};
    leftClick(context, LOWORD(position), HIWORD(position));
}

void selectViewUnder(Shell& s, LPARAM position) {
    CommandContext context{*s.core, *s.window};
    selectViewAt(context, LOWORD(position), HIWORD(position));
}

}  // namespace bix
