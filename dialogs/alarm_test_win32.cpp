// The Test button: the alarm action as the dialog shows it, run now.
#include "dialogs/alarm_test_win32.h"

#include "alarm/actions.h"
#include "core/random.h"
#include "core/text.h"

namespace bix {

void testAlarmAction(App& app, HWND dialog, int editId, uint32_t kind) {
    Core& core = *app.core;
    char path[kPathSize] = {};
    GetDlgItemTextA(dialog, editId, path, kPathSize);
    if (kind == kActionRandomAudio || kind == kActionRandomFile) pickRandomFile(core, path, "/*.*");
    writeSharedText(core.rt.currentAlarmFile, kPathSize, path);
    writeShared(core.settings.currentAlarmAction, kind);
    runAlarmAction(core);
}

}  // namespace bix
