// The Test button (the alarm action as the dialog shows it, run now) and the Change button of its file.
#include "dialogs/alarm_test_win32.h"

#include "alarm/actions.h"
#include "core/random.h"
#include "core/text.h"
#include "platform/choosers_win32.h"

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

void changeAlarmPath(App& app, HWND dialog, int editId, uint32_t kind) {
    RuntimeState& rt = app.core->rt;
    // A ringing alarm makes no repeat or flash steps while the chooser is up.
    writeShared(rt.fileChooserOpen, 1);
    char path[kPathSize] = {};
    GetDlgItemTextA(dialog, editId, path, kPathSize);
    HWND owner = chooserOwner(dialog);
    const bool chosen = kind == kActionAudioFile || kind == kActionRunFile ? chooseFile(owner, path)
                                                                           : chooseFolder(owner, path);
    if (chosen) SetDlgItemTextA(dialog, editId, path);
    writeShared(rt.fileChooserOpen, 0);
}

}  // namespace bix
