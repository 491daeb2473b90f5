// The notification-area icon of the main window.
#pragma once

#include <windows.h>

#include "platform/app_win32.h"

namespace bix {

// Shell_NotifyIcon with NIM_ADD, NIM_MODIFY or NIM_DELETE; tips longer than 127 characters are cut.
void setTrayIcon(App& s, DWORD action, const char* tip);

}  // namespace bix
