// The time boxes' filter: ES_NUMBER refuses typed letters but not a paste (nor, on every system, a minus
// sign), so the box is subclassed and each input is checked against the boxes' rule before the edit
// control sees it. A refused input leaves the box as it was, with a beep.
#include "mainwindow/time_boxes_win32.h"

#include <commctrl.h>

#include <string>

#include "mainwindow/time_boxes.h"

namespace bix {
namespace {

constexpr UINT_PTR kSubclassId = 1;

std::string boxText(HWND box) {
    char text[32] = {};
    GetWindowTextA(box, text, sizeof text);
    return text;
}

bool takes(HWND box, const std::string& input) {
    DWORD start = 0, end = 0;
    SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return timeBoxTakes(boxText(box), start, end, input);
}

std::string clipboardText(HWND box) {
    std::string text;
    if (!OpenClipboard(box)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT); data != nullptr) {
        if (const auto* p = static_cast<const char*>(GlobalLock(data)); p != nullptr) {
            text.assign(p, strnlen(p, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void paste(HWND box) {
    const std::string text = clipboardText(box);
    if (text.empty()) return;
    if (!takes(box, text)) {
        MessageBeep(MB_OK);
        return;
    }
    SendMessageA(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

bool isShiftInsert(WPARAM key) {
    return key == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0;
}

LRESULT CALLBACK timeBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_PASTE:
        paste(box);
        return 0;
    case WM_KEYDOWN:
        if (!isShiftInsert(wParam)) break;
        paste(box);
        return 0;
    case WM_CHAR:
        if (wParam == 0x16) {  // Ctrl+V
            paste(box);
            return 0;
        }
        if (wParam >= 0x20 && !takes(box, std::string(1, static_cast<char>(wParam)))) {
            MessageBeep(MB_OK);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(box, timeBoxProc, kSubclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

void takeTimeEntriesOnly(HWND box) {
    SendMessageA(box, EM_LIMITTEXT, kTimeBoxDigits, 0);
    SetWindowSubclass(box, timeBoxProc, kSubclassId, 0);
}

}  // namespace bix
