// Entry points of the dialogs still to come; until they exist nothing opens and nothing changes.
#include "mainwindow/pending_dialogs_win32.h"

#include "dialogs/quick_set.h"

namespace bix {

void openOptionsSheet(Shell&) {}

uint32_t openQuickSetPopup(Shell&) { return kQuickSetCancel; }

}  // namespace bix
