// The calls into libraries that only a few features use (the shell, the media window, the wave player,
// the common dialogs, COM), with each library loaded when first needed instead of at start-up. Same arguments and results as the
// functions they stand for; when a library or function cannot be found, the result is the API's failure.
#pragma once

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>
#include <oleacc.h>

namespace bix {

HINSTANCE lazyShellExecute(HWND window, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show);
BOOL lazyShellNotifyIcon(DWORD message, PNOTIFYICONDATAA data);
BOOL lazyShellNotifyIconW(DWORD message, PNOTIFYICONDATAW data);
BOOL lazyGetSpecialFolderPath(HWND window, LPSTR path, int folder, BOOL create);
HWND lazyMciWndCreate(HWND parent, HINSTANCE instance, DWORD style, LPCSTR file);
BOOL lazyPlaySound(LPCSTR sound, HMODULE module, DWORD flags);

// The choosers (COMDLG32); without the library each answers as cancelled, with no extended error.
BOOL lazyChooseFont(LPCHOOSEFONTA chooser);
BOOL lazyChooseColor(LPCHOOSECOLORA chooser);
BOOL lazyGetOpenFileName(LPOPENFILENAMEA chooser);
DWORD lazyCommDlgExtendedError();
// The folder browser (SHELL32) and its result.
LPITEMIDLIST lazyBrowseForFolder(LPBROWSEINFOA browse);
BOOL lazyGetPathFromIDList(LPCITEMIDLIST item, LPSTR path);

// COM (OLE32); without the library, initialisation fails with E_FAIL.
HRESULT lazyCoInitializeEx(LPVOID reserved, DWORD flags);
void lazyCoUninitialize();
void lazyCoTaskMemFree(LPVOID memory);
// Without the library, E_FAIL and no object.
HRESULT lazyCoCreateInstance(REFCLSID cls, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object);

// Accessibility (OLEACC and the BSTR allocator of OLEAUT32), from the system folder only. Without them:
// no standard object (E_FAIL), a result of 0 for WM_GETOBJECT, and no string.
HRESULT lazyCreateStdAccessibleObject(HWND window, LONG objectId, REFIID iid, void** object);
LRESULT lazyLresultFromObject(REFIID iid, WPARAM wParam, LPUNKNOWN object);
BSTR lazySysAllocString(const OLECHAR* text);

// Replaces the ShellExecute that lazyShellExecute calls, or restores the system's with nullptr: lets a
// test see the calling thread at the very moment of the open without opening anything.
using ShellExecuteFunction = HINSTANCE WINAPI(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
void replaceShellExecuteForTests(ShellExecuteFunction* f);

}  // namespace bix
