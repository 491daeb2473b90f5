// The calls into libraries that only a few features use (the shell, the media window, the wave player),
// with each library loaded when first needed instead of at start-up. Same arguments and results as the
// functions they stand for; when a library or function cannot be found, the result is the API's failure.
#pragma once

#include <windows.h>
#include <shellapi.h>

namespace bix {

HINSTANCE lazyShellExecute(HWND window, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show);
BOOL lazyShellNotifyIcon(DWORD message, PNOTIFYICONDATAA data);
BOOL lazyGetSpecialFolderPath(HWND window, LPSTR path, int folder, BOOL create);
HWND lazyMciWndCreate(HWND parent, HINSTANCE instance, DWORD style, LPCSTR file);
BOOL lazyPlaySound(LPCSTR sound, HMODULE module, DWORD flags);

}  // namespace bix
