// On-top and translucency.
#include "platform/window_effects_win32.h"

namespace bix {

void applyOnTop(HWND window, uint32_t onTop) {
    SetWindowPos(window, onTop == 1 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void applyTransparency(HWND window, uint32_t alpha) {
    SetWindowLongA(window, GWL_EXSTYLE, WS_EX_LAYERED);
    // Looked up at run time: systems before Windows 2000 lack it, and then the style is all there is.
    using SetLayered = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
    HMODULE user32 = GetModuleHandleA("USER32.dll");
    if (user32 == nullptr) return;
    auto setLayered = reinterpret_cast<SetLayered>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetLayeredWindowAttributes")));
    if (setLayered != nullptr) setLayered(window, 0, static_cast<BYTE>(alpha > 255 ? 255 : alpha), LWA_ALPHA);
}

void clearTransparency(HWND window) { SetWindowLongA(window, GWL_EXSTYLE, 0); }

}  // namespace bix
