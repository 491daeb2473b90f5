// Another program for the hotkey tests: a small window that takes the focus (so that Wine has a window
// the X keyboard reaches), and with "hold <modifiers> <key>" also registers that hotkey first. Its title
// says how that went ("focus", "held" or "refused"); WM_APP makes it take the focus again; WM_CLOSE or
// two minutes end it.
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

constexpr UINT kTakeFocus = WM_APP;
constexpr UINT_PTR kLifetimeTimer = 1;

void takeFocus(HWND window) {
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    SetActiveWindow(window);
    SetFocus(window);
}

LRESULT CALLBACK focusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kTakeFocus:
        takeFocus(window);
        return 0;
    case WM_TIMER:
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = focusProc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = "BixTestFocus";
    if (RegisterClassA(&wc) == 0) return 1;
    const std::string arguments = commandLine != nullptr ? commandLine : "";
    const bool hold = arguments.rfind("hold ", 0) == 0;
    HWND window = CreateWindowExA(0, wc.lpszClassName, "starting", WS_OVERLAPPEDWINDOW, hold ? 420 : 40, 420, 300, 120,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    std::string title = "focus";
    if (hold) {
        char* end = nullptr;
        const unsigned long modifiers = std::strtoul(arguments.c_str() + 5, &end, 10);
        const unsigned long key = std::strtoul(end, nullptr, 10);
        title = RegisterHotKey(window, 1, static_cast<UINT>(modifiers), static_cast<UINT>(key)) ? "held" : "refused";
    }
    SetTimer(window, kLifetimeTimer, 120000, nullptr);
    takeFocus(window);
    SetWindowTextA(window, title.c_str());
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
