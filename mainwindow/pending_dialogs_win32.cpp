// Entry points of the dialogs still to come; until they exist nothing opens and nothing changes.
#include "mainwindow/pending_dialogs_win32.h"

namespace bix {

void openAboutBox(Shell&) {}

void openChessOptions(Shell&) {}

void openWorkRestOptions(Shell&) {}

}  // namespace bix
