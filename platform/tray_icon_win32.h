// The notification-area icon of the main window.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "platform/app_win32.h"

namespace bix {

// The icon of window (the main window), with the program's small icon.
// Shell_NotifyIcon with NIM_ADD, NIM_MODIFY or NIM_DELETE; tips longer than 127 characters are cut.
void setTrayIcon(const App& app, HWND window, DWORD action, const char* tip);

// The icon's notification (a balloon; a toast kept in the notification centre on Windows 10 and 11),
// with the program's icon, through Shell_NotifyIconW. addIcon: the icon is not in the tray yet and comes
// with it. Texts are 8-bit in the system code page; they are cut to what the record holds.
void showTrayNotification(const App& app, HWND window, const std::string& title, const std::string& text,
                          bool addIcon);
// The notification withdrawn; removeIcon: the icon came only for it and goes too.
void withdrawTrayNotification(HWND window, bool removeIcon);

// Replaces Shell_NotifyIconW for the two calls above, or restores the system's with nullptr: lets a
// test record the notify data.
using NotifyIconFunction = BOOL WINAPI(DWORD, PNOTIFYICONDATAW);
void replaceNotifyIconForTests(NotifyIconFunction* f);

}  // namespace bix
