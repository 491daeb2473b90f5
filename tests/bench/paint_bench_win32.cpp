// In-process figure under Wine: one paint of a four-view display of 1280 x 1024 by the real renderer,
// against one plain BitBlt of the same area inside the same kind of paint message. Prints, never fails.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/core.h"
#include "core/time_text.h"
#include "display/renderer_win32.h"
#include "tests/core/fake_host.h"
#include "tests/core/fake_window.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kPaintsPerBatch = 10;
constexpr int kBatches = 41;

enum class Mode { Renderer, PlainBlit };
Mode mode = Mode::Renderer;
bix::DisplayState display;
bix::Core* paintedCore = nullptr;
HDC blitSource = nullptr;

LRESULT CALLBACK benchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
    if (mode == Mode::Renderer) {
        bix::paintDisplay(*paintedCore, display, window);
    } else {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        BitBlt(dc, 0, 0, kWidth, kHeight, blitSource, 0, 0, SRCCOPY);
        EndPaint(window, &paint);
    }
    return 0;
}

double now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(frequency.QuadPart);
}

// The time of one synchronous paint in a batch of them, in microseconds.
double batchPaintUs(HWND window, Mode m) {
    mode = m;
    const double start = now();
    for (int i = 0; i < kPaintsPerBatch; ++i) {
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
    GdiFlush();
    return (now() - start) * 1e6 / kPaintsPerBatch;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    bix::test::FakeHost host;
    bix::test::FakeWindow mainWindow;
    bix::Core core(host, mainWindow);
    bix::applyDefaults(core.settings);
    core.settings.lastViewIndex = 3;
    for (uint32_t v = 0; v < 4; ++v) {
        bix::BookkeepingLock lock(core);
        core.setViewState(lock.held(), v, 10);
        bix::formatViewText(core, lock.held(), 299000 - 1000 * v, v);
    }
    paintedCore = &core;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    display.geometry = {0, kWidth, kHeight};

    WNDCLASSA wc{};
    wc.lpfnWndProc = benchWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = "BixPaintBench";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, wc.lpszClassName, "paint bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;

    HDC windowDc = GetDC(window);
    blitSource = CreateCompatibleDC(windowDc);
    HBITMAP picture = CreateCompatibleBitmap(windowDc, kWidth, kHeight);
    HGDIOBJ old = SelectObject(blitSource, picture);
    PatBlt(blitSource, 0, 0, kWidth, kHeight, WHITENESS);
    ReleaseDC(window, windowDc);

    // A first batch of each kind outside the figures: the cached surface and the glyphs are made once.
    // Then the two kinds in turn, so that a machine busy with other work slows both alike.
    batchPaintUs(window, Mode::Renderer);
    batchPaintUs(window, Mode::PlainBlit);
    std::vector<double> renderers, blits;
    for (int b = 0; b < kBatches; ++b) {
        renderers.push_back(batchPaintUs(window, Mode::Renderer));
        blits.push_back(batchPaintUs(window, Mode::PlainBlit));
    }
    const double renderer = median(renderers);
    const double blit = median(blits);
    std::printf("paint_four_views_us %.1f\n", renderer);
    std::printf("plain_bitblt_us %.1f\n", blit);
    std::printf("paint_ratio %.2f\n", renderer / blit);

    SelectObject(blitSource, old);
    DeleteObject(picture);
    DeleteDC(blitSource);
    DestroyWindow(window);
    return 0;
}
