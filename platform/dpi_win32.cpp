// The dpi calls of Windows 10 (1607 and later), each looked up once in USER32, which every window
// program has loaded; without them the program falls back on the system-wide dpi.
#include "platform/dpi_win32.h"

#include "platform/pixel_scale.h"

namespace bix {
namespace {

using GetDpiForWindowFunction = UINT WINAPI(HWND);
using GetDpiForSystemFunction = UINT WINAPI();
using GetSystemMetricsForDpiFunction = int WINAPI(int, UINT);
using SystemParametersInfoForDpiFunction = BOOL WINAPI(UINT, UINT, PVOID, UINT, UINT);

// Null when USER32 lacks the export. Callers keep the answer in a static, so a missing function is
// also looked up only once. GetModuleHandleA takes no reference, so there is nothing to release.
template <class Function>
Function* user32Function(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == nullptr) return nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

// A null window gives the screen's context. The result is never 0, so callers may scale by it
// unchecked.
uint32_t deviceDpi(HWND window) {
    HDC dc = GetDC(window);
    if (dc == nullptr) return 96;
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window, dc);
    return dpi > 0 ? static_cast<uint32_t>(dpi) : 96;
}

// The dialog base units of the templates' font, MS Sans Serif 8, at 96 dpi.
constexpr LONG kBaseWidth96 = 6;
constexpr LONG kBaseHeight96 = 13;

// Runs before GetMessage or PeekMessage hands the message over, so the change made in place is
// what the loop sees. Sent messages do not pass through this hook and keep their WM_DPICHANGED.
LRESULT CALLBACK blankPostedDpiChange(int code, WPARAM removal, LPARAM message) {
    if (code == HC_ACTION) {
        MSG& m = *reinterpret_cast<MSG*>(message);
        if (m.message == WM_DPICHANGED) m.message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

}  // namespace

void dropPostedDpiChanges() {
    // A hook of this thread only; the system removes it when the thread ends.
    SetWindowsHookExA(WH_GETMESSAGE, blankPostedDpiChange, nullptr, GetCurrentThreadId());
}

// ReadProcessMemory on the own process reports a bad address as a failure where a plain
// dereference would fault. Use out only after true.
bool suggestedRectangle(LPARAM lParam, RECT& out) {
    SIZE_T read = 0;
    return lParam != 0 &&
           ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(lParam), &out, sizeof out, &read) &&
           read == sizeof out;
}

RECT dialogPixels(HWND dialog, const RECT& at96) {
    if (windowDpi(dialog) == 96) return at96;
    // Four horizontal units make one base width and eight vertical ones one base height, so
    // MapDialogRect leaves the current base units in right and bottom. With 9 by 20, a left of 12
    // becomes 12 * 9 / 6 = 18 and a top of 26 becomes 26 * 20 / 13 = 40.
    RECT now{0, 0, 4, 8};  // one base unit each way
    if (!MapDialogRect(dialog, &now) || now.right <= 0 || now.bottom <= 0) return at96;
    return {MulDiv(at96.left, now.right, kBaseWidth96), MulDiv(at96.top, now.bottom, kBaseHeight96),
            MulDiv(at96.right, now.right, kBaseWidth96), MulDiv(at96.bottom, now.bottom, kBaseHeight96)};
}

int dialogFontHeight(HWND dialog, int at96) {
    if (windowDpi(dialog) == 96) return at96;
    RECT now{0, 0, 4, 8};
    if (!MapDialogRect(dialog, &now) || now.right <= 0 || now.bottom <= 0) return at96;
    // With base units of 9 by 20, a height of 26 gives 39 across and 40 down, and 39 is taken.
    const int across = MulDiv(at96, now.right, kBaseWidth96);
    const int down = MulDiv(at96, now.bottom, kBaseHeight96);
    return across < down ? across : down;
}

uint32_t windowDpi(HWND window) {
    static GetDpiForWindowFunction* const f = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (f != nullptr && window != nullptr) {
        const UINT dpi = f(window);
        // GetDpiForWindow answers 0 for an invalid window; the device context then decides.
        if (dpi != 0) return dpi;
    }
    return deviceDpi(window);
}

uint32_t systemDpi() {
    static GetDpiForSystemFunction* const f = user32Function<GetDpiForSystemFunction>("GetDpiForSystem");
    if (f != nullptr) {
        const UINT dpi = f();
        if (dpi != 0) return dpi;
    }
    return deviceDpi(nullptr);
}

int systemMetricForDpi(int index, uint32_t dpi) {
    static GetSystemMetricsForDpiFunction* const f =
        user32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    return f != nullptr ? f(index, dpi) : GetSystemMetrics(index);
}

bool statusFontForDpi(uint32_t dpi, LOGFONTA& font) {
    static SystemParametersInfoForDpiFunction* const f =
        user32Function<SystemParametersInfoForDpiFunction>("SystemParametersInfoForDpi");
    if (f == nullptr) return false;
    // The wide record: the ForDpi call has no ANSI form.
    NONCLIENTMETRICSW metrics{};
    // The system checks this size to tell which version of the structure it is given, and the call
    // fails if it is unset.
    metrics.cbSize = sizeof metrics;
    if (!f(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) return false;
    const LOGFONTW& w = metrics.lfStatusFont;
    // Copied field by field because the wide and ANSI records differ in the type of the face name.
    // The height already suits dpi and must not be scaled again. On the false returns above, font
    // stays untouched.
    font = {};
    font.lfHeight = w.lfHeight;
    font.lfWidth = w.lfWidth;
    font.lfWeight = w.lfWeight;
    font.lfItalic = w.lfItalic;
    font.lfCharSet = w.lfCharSet;
    font.lfQuality = w.lfQuality;
    font.lfPitchAndFamily = w.lfPitchAndFamily;
    WideCharToMultiByte(CP_ACP, 0, w.lfFaceName, -1, font.lfFaceName, LF_FACESIZE, nullptr, nullptr);
    return true;
}

HICON loadIconAtDpi(HINSTANCE instance, int resource, int at96, uint32_t dpi) {
    const int side = scalePixels(at96, dpi);
    // Loaded without LR_SHARED, so the caller owns the icon and must destroy it; null when loading
    // fails.
    return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(resource), IMAGE_ICON, side, side, 0));
}

}  // namespace bix
