// The notification-area icon: one record, the 128-byte tip, the class's small icon.
#include "platform/tray_icon_win32.h"

#include <shellapi.h>

#include "core/text.h"
#include "platform/lazy_library_win32.h"
#include "resources/ids.h"

namespace bix {

void setTrayIcon(App& s, DWORD action, const char* tip) {
    NOTIFYICONDATAA data{};
    // The record with the 128-byte tip, which every shell from Windows 2000 on reads.
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = s.mainWindow;
    data.uID = 0;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = BIX_TRAY_MESSAGE;
    data.hIcon = s.smallIcon;
    copyText(data.szTip, tip != nullptr ? tip : "");
    lazyShellNotifyIcon(action, &data);
}

}  // namespace bix
