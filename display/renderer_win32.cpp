// Paints the display area: every shown view into a cached off-screen bitmap, copied to the window in
// one block, and in the special modes the header above it.
#include "display/renderer_win32.h"

#include <string>

#include "core/text.h"
#include "display/digit_size.h"
#include "display/gdi_win32.h"

namespace bix {
namespace {

constexpr UINT kTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr int kHeaderFontHeight = 40;

// The top byte of a stored colour is kept in the file but means nothing to GDI.
COLORREF rgb(uint32_t colour) { return static_cast<COLORREF>(colour & 0x00FFFFFFu); }

RECT toRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

std::string sharedText(const char* field, size_t size) {
    std::string text(size, '\0');
    readSharedText(field, size, text.data());
    text.resize(boundedLength(text.data(), size));
    return text;
}

HFONT font(Shell& s, uint32_t height, const std::string& face) { return s.fonts.get(static_cast<int>(height), face); }

void drawText(HDC dc, HFONT font, const std::string& text, const Rect& where) {
    Selection selected(dc, font);
    RECT r = toRect(where);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, kTextFormat);
}

// The DC's own brush in the colour: the same fill as a solid brush made for it.
void fill(HDC dc, const Rect& where, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    RECT r = toRect(where);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void drawView(Shell& s, HDC dc, uint32_t v, const Rect& where) {
    Core& core = *s.core;
    TimerView& view = core.view(v);
    const uint32_t state = core.viewState(v);
    const uint32_t specialMode = readShared(core.rt.specialMode);
    const bool inverted = drawsInverted(readShared(view.flashDisplay), state);
    const COLORREF text = rgb(readShared(view.textColour));
    const COLORREF back = rgb(readShared(view.backColour));

    fill(dc, where, inverted ? text : back);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, inverted ? text : back);
    SetTextColor(dc, inverted ? back : text);

    const DisplayGeometry& g = s.geometry;
    const uint32_t last = core.lastViewIndex();
    const uint32_t h = digitHeight({readShared(view.textSizeMode), readShared(view.fontSize),
                                    readShared(view.timeTextWidth), last, g.displayWidth, g.displayHeight, s.dpi});
    const std::string face = sharedText(view.fontFace, sizeof view.fontFace);

    Rect timeRect = where;
    if (showsAlarmText(state, readShared(view.alarmTextShow), specialMode)) {
        const std::string alarm = sharedText(view.alarmText, sizeof view.alarmText);
        drawText(dc, font(s, alarmTextHeight(h, alarm.size()), face), alarm, upperHalf(where));
        timeRect = lowerHalf(where);
    }
    drawText(dc, font(s, h, face), sharedText(view.timeText, sizeof view.timeText), timeRect);

    if (showsSelectionMark(v, core.selectedView(), specialMode, last, g.displayWidth, g.displayHeight, s.dpi)) {
        drawText(dc, font(s, static_cast<uint32_t>(markSize(s.dpi)), face), "*", selectionMarkRect(where, s.dpi));
    }
}

void drawHeader(Shell& s, HDC windowDc) {
    Core& core = *s.core;
    const int32_t width = s.geometry.displayWidth;
    if (width <= 0) return;
    MemoryDc surface(windowDc);
    if (!surface) return;
    const int32_t band = headerHeight(s.dpi);
    if (!s.headerBitmap) s.headerBitmap.reset(CreateCompatibleBitmap(windowDc, width, band));
    if (!s.headerBitmap) return;
    Selection bitmap(surface.get(), s.headerBitmap.get());

    TimerView& first = core.view(0);
    const COLORREF text = rgb(readShared(first.textColour));
    fill(surface.get(), s.headerRect, text);
    SetBkMode(surface.get(), OPAQUE);
    SetBkColor(surface.get(), rgb(readShared(first.backColour)));
    SetTextColor(surface.get(), text);
    const HFONT headerFont = font(s, static_cast<uint32_t>(scalePixels(kHeaderFontHeight, s.dpi)),
                                  sharedText(first.fontFace, sizeof first.fontFace));

    const SettingsBlock& st = core.settings;
    const std::string left = sharedText(st.chessLeftName, sizeof st.chessLeftName);
    const std::string right = sharedText(st.chessRightName, sizeof st.chessRightName);
    const std::string up = sharedText(st.workRestUpName, sizeof st.workRestUpName);
    const std::string down = sharedText(st.workRestDownName, sizeof st.workRestDownName);
    const HeaderLayout header = headerLayout(readShared(core.rt.specialMode), width, readShared(core.rt.chessToMove),
                                             left.c_str(), right.c_str(), up.c_str(), down.c_str(), band);
    for (int i = 0; i < header.count; ++i) drawText(surface.get(), headerFont, header.parts[i].text, header.parts[i].rect);
    BitBlt(windowDc, 0, 0, width, band, surface.get(), 0, 0, SRCCOPY);
}

}  // namespace

void paintDisplay(Shell& s, HWND window) {
    PaintScope paint(window);
    Core& core = *s.core;
    const DisplayGeometry g = s.geometry;
    // A minimised window has no display area (its height is negative): there is nothing to draw.
    if (g.displayWidth > 0 && g.displayHeight > 0) {
        MemoryDc surface(paint.dc());
        if (surface && !s.displayBitmap) {
            s.displayBitmap.reset(CreateCompatibleBitmap(paint.dc(), g.displayWidth, g.displayHeight));
        }
        if (surface && s.displayBitmap) {
            Selection bitmap(surface.get(), s.displayBitmap.get());
            const uint32_t last = core.lastViewIndex();
            for (uint32_t v = 0; v <= last; ++v) {
                s.drawRect = viewRect(last, v, g.displayWidth, g.displayHeight);
                drawView(s, surface.get(), v, s.drawRect);
            }
            s.drawRect = {0, 0, g.displayWidth, g.displayHeight};
            // Copied to where the layout put the display, so the picture and the controls never overlap.
            BitBlt(paint.dc(), 0, g.displayTop, g.displayWidth, g.displayHeight, surface.get(), 0, 0, SRCCOPY);
        }
    }
    writeShared(core.rt.repaintNeeded, 0);
    if (isSpecial(readShared(core.rt.specialMode))) drawHeader(s, paint.dc());
}

void releaseDisplayBitmaps(Shell& s) {
    s.displayBitmap.reset();
    s.headerBitmap.reset();
}

void releaseHeaderBitmap(Shell& s) { s.headerBitmap.reset(); }

}  // namespace bix
