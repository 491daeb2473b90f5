// The file Change and Test buttons that the Timer page and the Chess and Work-Rest dialogs share.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/app_win32.h"

namespace bix {

// The action kind on the text of editId (a random file of it for kinds 2 and 4) becomes the current
// alarm source and runs.
void testAlarmAction(App& app, HWND dialog, int editId, uint32_t kind);

// The file Change button: kinds 1 (Audio File) and 3 (Run File) choose a file, the others a folder,
// starting from the text of editId; a chosen path replaces that text. fileChooserOpen is 1 meanwhile.
void changeAlarmPath(App& app, HWND dialog, int editId, uint32_t kind);

}  // namespace bix
