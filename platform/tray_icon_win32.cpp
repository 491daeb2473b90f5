// The notification-area icon: one record, the 128-byte tip, the class's small icon.
#include "platform/tray_icon_win32.h"

#include <shellapi.h>

#include <atomic>

#include "core/text.h"
#include "platform/lazy_library_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

std::atomic<NotifyIconFunction*> notifyIconForTests{nullptr};

BOOL notifyIconW(DWORD action, NOTIFYICONDATAW& data) {
    NotifyIconFunction* replaced = notifyIconForTests.load(std::memory_order_acquire);
    return replaced != nullptr ? replaced(action, &data) : lazyShellNotifyIconW(action, &data);
}

template <size_t N>
void copyWide(WCHAR (&to)[N], const std::string& from) {
    const int n = MultiByteToWideChar(CP_ACP, 0, from.data(), static_cast<int>(from.size()), to, static_cast<int>(N - 1));
    to[n > 0 ? n : 0] = L'\0';
}

NOTIFYICONDATAW notifyRecord(HWND window) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = 0;
    return data;
}

}  // namespace

void setTrayIcon(const App& app, HWND window, DWORD action, const char* tip) {
    NOTIFYICONDATAA data{};
    // The record with the 128-byte tip, which every shell from Windows 2000 on reads.
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = window;
    data.uID = 0;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = BIX_TRAY_MESSAGE;
    data.hIcon = app.smallIcon;
    copyText(data.szTip, tip != nullptr ? tip : "");
    lazyShellNotifyIcon(action, &data);
}

void showTrayNotification(const App& app, HWND window, const std::string& title, const std::string& text,
                          bool addIcon) {
    NOTIFYICONDATAW data = notifyRecord(window);
    data.uFlags = NIF_INFO;
    if (addIcon) {
        data.uFlags |= NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.uCallbackMessage = BIX_TRAY_MESSAGE;
        data.hIcon = app.smallIcon;
        copyWide(data.szTip, kProgramTitle);
    }
    copyWide(data.szInfoTitle, title);
    copyWide(data.szInfo, text);
    // The program's own icon in the notification, large where the system has room for it.
    data.dwInfoFlags = NIIF_USER | NIIF_LARGE_ICON;
    data.hBalloonIcon = app.largeIcon;
    notifyIconW(addIcon ? NIM_ADD : NIM_MODIFY, data);
}

void withdrawTrayNotification(HWND window, bool removeIcon) {
    NOTIFYICONDATAW data = notifyRecord(window);
    if (removeIcon) {
        notifyIconW(NIM_DELETE, data);
        return;
    }
    // An empty text takes the notification down.
    data.uFlags = NIF_INFO;
    notifyIconW(NIM_MODIFY, data);
}

void replaceNotifyIconForTests(NotifyIconFunction* f) { notifyIconForTests.store(f, std::memory_order_release); }

}  // namespace bix
