// For the in-process tests: finding the prompt dialogs that other threads of the test show, on any
// desktop, and answering them the way a user would.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "resources/ids.h"

namespace bix::test {

// The prompt dialogs of this process on the named desktop (the thread's own when name is null).
inline std::vector<HWND> promptDialogs(const char* desktopName = nullptr) {
    struct Search {
        DWORD pid;
        std::vector<HWND> found;
    } search{GetCurrentProcessId(), {}};
    const WNDENUMPROC visit = [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        char cls[16] = {};
        GetClassNameA(w, cls, sizeof cls);
        if (owner == s->pid && std::string(cls) == "#32770" && (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0 &&
            GetDlgItem(w, IDC_PROMPT_MESSAGE) != nullptr) {
            s->found.push_back(w);
        }
        return TRUE;
    };
    if (desktopName == nullptr) {
        EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
    } else if (HDESK desk = OpenDesktopA(desktopName, 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE)) {
        EnumDesktopWindows(desk, visit, reinterpret_cast<LPARAM>(&search));
        CloseDesktop(desk);
    }
    return search.found;
}

inline std::string dialogItemText(HWND dialog, int id) {
    char buffer[512] = {};
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

// Waits up to timeoutMs for a prompt whose message is message; null if none came.
inline HWND waitForPrompt(const std::string& message, const char* desktopName = nullptr, DWORD timeoutMs = 20000) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMs) {
        for (HWND w : promptDialogs(desktopName)) {
            if (dialogItemText(w, IDC_PROMPT_MESSAGE) == message) return w;
        }
        Sleep(10);
    }
    return nullptr;
}

inline void click(HWND dialog, int button) { PostMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0); }

}  // namespace bix::test
