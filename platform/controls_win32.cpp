// Control operations by id.
#include "platform/controls_win32.h"

#include <commctrl.h>

#include <cstring>

namespace bix {

// Shows, moves, enables, captions or adds tooltips to controls, looking each one up by id at every
// call and keeping no state; an id without a control changes nothing. A tooltip's removal must
// name the same window and uId as its registration, or the tooltip window will not find it.
void showControl(HWND parent, int id, int showCommand) { ShowWindow(GetDlgItem(parent, id), showCommand); }

void placeControl(HWND parent, int id, int x, int y, int width, int height) {
    HWND control = GetDlgItem(parent, id);
    if (control != nullptr) MoveWindow(control, x, y, width, height, TRUE);
}

void enableControl(HWND parent, int id, bool enable) { EnableWindow(GetDlgItem(parent, id), enable ? TRUE : FALSE); }

void addTooltip(HWND tooltip, HINSTANCE instance, HWND window, int id, const char* text) {
    HWND control = GetDlgItem(window, id);
    if (tooltip == nullptr || control == nullptr) return;
    // The first version of the record: every version of the tooltip control accepts it.
    TOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    // TTF_IDISHWND makes uId a window handle, and TTF_SUBCLASS has the tooltip watch the control's
    // mouse messages without any relaying.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = control;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.hinst = instance;
    info.lpszText = const_cast<char*>(text);
    SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void setControlText(HWND parent, int id, const char* text) {
    // Room for 63 characters: a longer text reads back cut, so it compares as different and is set
    // every time.
    char current[64] = {};
    GetDlgItemTextA(parent, id, current, sizeof current);
    if (std::strcmp(current, text) != 0) SetDlgItemTextA(parent, id, text);
}

void removeTooltip(HWND tooltip, HWND window, int id) {
    HWND control = GetDlgItem(window, id);
    if (tooltip == nullptr || control == nullptr) return;
    TOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.hwnd = control;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace bix
