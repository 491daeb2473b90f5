// The bare window the benchmark measures Bix against: one static Win32 window of 480 x 320 that
// repaints a short text every 500 ms, the least a desktop timer can do.
#include <windows.h>

#include <cstdio>

namespace {

// The message loop in WinMain drives everything on one thread: each WM_TIMER raises the counter
// and invalidates the window, and the WM_PAINT that follows turns the counter into text. Because
// timer and paint messages are handled in turn, the shared counter needs no lock.
constexpr UINT_PTR kTimer = 1;
int counter = 0;

LRESULT CALLBACK bareWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        ++counter;
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        char text[16];
        // The counter runs in half seconds: 125 ticks give 125 / 120 = 1 minute and 125 / 2 % 60 =
        // 2 seconds, shown as 01:02. After an hour the text returns to 00:00.
        const int length = std::snprintf(text, sizeof text, "%02d:%02d", counter / 120 % 60, counter / 2 % 60);
        RECT client;
        GetClientRect(window, &client);
        DrawTextA(dc, text, length, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_CLOSE:
        // Ends the message loop without destroying the window, which goes when the process exits.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = bareWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = "BixBenchBare";
    if (RegisterClassA(&wc) == 0) return 1;
    HWND window = CreateWindowExA(0, wc.lpszClassName, "Bare", WS_OVERLAPPEDWINDOW, 100, 100, 480, 320, nullptr,
                                  nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, SW_SHOW);
    SetTimer(window, kTimer, 500, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
