// Paints the display area: every shown view into a cached off-screen bitmap, copied to the window in
// one block, and in the special modes the header above it.
#include "display/renderer_win32.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "display/geometry.h"
#include "platform/gdi_win32.h"
#include "platform/text_fit.h"

namespace bix {
namespace {

constexpr UINT kTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr uint32_t kHeaderFontHeight = 40;

// The top byte of a stored colour is kept in the file but means nothing to GDI.
COLORREF rgb(uint32_t colour) { return static_cast<COLORREF>(colour & 0x00FFFFFFu); }

RECT toRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

HFONT font(DisplayState& s, uint32_t height, const std::string& face) { return s.fonts.get(static_cast<int>(height), face); }

void drawText(HDC dc, HFONT font, const std::string& text, const Rect& where) {
    Selection selected(dc, font);
    RECT r = toRect(where);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, kTextFormat);
}

// Measures on the drawing surface. The height the paint asks for comes from the paint's font cache, as
// drawing it would; the smaller ones tried while fitting are the meter's own, so a search never pushes
// the paint's fonts out of the cache.
class SurfaceMeter final : public TextMeter {
public:
    SurfaceMeter(DisplayState& s, HDC dc, const std::string& face, uint32_t askedHeight)
        : state_(s), dc_(dc), face_(face), asked_(static_cast<int32_t>(askedHeight)),
          original_(GetCurrentObject(dc, OBJ_FONT)) {}
    SurfaceMeter(const SurfaceMeter&) = delete;
    SurfaceMeter& operator=(const SurfaceMeter&) = delete;
    ~SurfaceMeter() override { SelectObject(dc_, original_); }

    int32_t useHeight(int32_t fontHeight) override {
        const HFONT f = fontHeight == asked_ ? state_.fonts.get(fontHeight, face_) : tried_.get(fontHeight, face_);
        if (f != nullptr) SelectObject(dc_, f);
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc_, &metrics);
        fontHeight_ = fontHeight;
        lineHeight_ = static_cast<int32_t>(metrics.tmHeight);
        return lineHeight_;
    }
    int32_t width(std::string_view text) override {
        RECT r{0, 0, 0, 0};
        DrawTextA(dc_, text.data(), static_cast<int>(text.size()), &r, kTextFormat | DT_CALCRECT);
        return static_cast<int32_t>(r.right - r.left);
    }
    // How far the ink reaches past the text's advances on either side (Wine's rasteriser does that by a
    // few pixels at some small heights): the width a centred text needs.
    int32_t inkWidth(std::string_view text) override {
        const Ink& ink = inkOf(text);
        if (!ink.any) return ink.advance;
        const int32_t before = std::max(0, -ink.left), after = std::max(0, ink.right - ink.advance);
        return ink.advance + 2 * std::max(before, after);
    }
    InkRows inkRows(std::string_view text, int32_t lineHeight) override {
        const Ink& ink = inkOf(text);
        if (!ink.any) return {0, lineHeight};
        return {ink.top, ink.bottom};
    }

private:
    // The text's ink, drawn once per text and height, relative to its advance's start and its cell's top.
    struct Ink {
        std::string text;
        int32_t height = -1;
        int32_t advance = 0;
        bool any = false;
        int32_t left = 0, right = 0, top = 0, bottom = 0;  // right and bottom one past the ink
    };
    const Ink& inkOf(std::string_view text) {
        if (ink_.height == fontHeight_ && ink_.text == text) return ink_;
        ink_ = Ink{std::string(text), fontHeight_, width(text)};
        measureInk(ink_);
        return ink_;
    }
    // Draws the text on a scratch surface with room on both sides and finds where its pixels are.
    void measureInk(Ink& ink) {
        const int32_t advance = ink.advance;
        if (ink.text.empty() || advance <= 0 || lineHeight_ <= 0) return;
        const int32_t pad = lineHeight_;
        const int32_t w = advance + 2 * pad, h = lineHeight_;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        Bitmap scratch(CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        MemoryDc surface(dc_);
        if (!scratch || !surface || bits == nullptr) return;
        const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
        std::memset(bits, 0, count * sizeof(uint32_t));
        {
            Selection bitmap(surface.get(), scratch.get());
            Selection font(surface.get(), GetCurrentObject(dc_, OBJ_FONT));
            SetBkMode(surface.get(), TRANSPARENT);
            SetTextColor(surface.get(), RGB(255, 255, 255));
            RECT r{pad, 0, pad + advance, h};
            DrawTextA(surface.get(), ink.text.data(), static_cast<int>(ink.text.size()), &r, kTextFormat | DT_NOCLIP);
            GdiFlush();
        }
        const auto* pixels = static_cast<const uint32_t*>(bits);
        int32_t left = w, right = -1, top = h, bottom = -1;
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                if ((pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] & 0xFFFFFFu) == 0) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0) return;
        ink.any = true;
        ink.left = left - pad;
        ink.right = right + 1 - pad;
        ink.top = top;
        ink.bottom = bottom + 1;
    }

    DisplayState& state_;
    HDC dc_;
    std::string face_;
    int32_t asked_;
    int32_t fontHeight_ = -1;
    int32_t lineHeight_ = 0;
    HGDIOBJ original_;
    FontCache tried_;
    Ink ink_;
};

// Draws the lines of a fit; a text that fits as it is goes through drawText as it always did.
void drawFit(DisplayState& s, HDC dc, const TextFit& fit, const std::string& text, const std::string& face, const Rect& where) {
    const HFONT f = font(s, static_cast<uint32_t>(fit.fontHeight), face);
    if (fit.asIs) {
        drawText(dc, f, text, where);
        return;
    }
    const std::vector<Rect> rects = lineRects(fit, where);
    for (size_t i = 0; i < rects.size(); ++i) drawText(dc, f, std::string(fit.lines[i]), rects[i]);
}

// The alarm text over the display: broken over lines and made smaller until it fits its half.
void drawAlarmText(DisplayState& s, HDC dc, const std::string& text, uint32_t height, const std::string& face, const Rect& where) {
    TextFit fit;
    {
        SurfaceMeter meter(s, dc, face, height);
        fit = fitLines(text, static_cast<int32_t>(height), where.right - where.left, where.bottom - where.top, meter);
    }
    drawFit(s, dc, fit, text, face, where);
}

// The time of a view: made smaller only where its ink would reach past its rectangle. The fit is kept
// while the text, the height, the face and the rectangle stay as they were.
void drawTime(DisplayState& s, HDC dc, uint32_t v, const std::string& text, uint32_t height, const std::string& face,
              const Rect& where) {
    TimeFit& kept = s.timeFits[std::min<size_t>(v, std::size(s.timeFits) - 1)];
    const int32_t w = where.right - where.left, h = where.bottom - where.top;
    if (kept.text != text || kept.face != face || kept.height != height || kept.width != w || kept.boxHeight != h) {
        TextFit fit;
        {
            SurfaceMeter meter(s, dc, face, height);
            fit = fitInk(text, static_cast<int32_t>(height), w, h, meter);
        }
        kept = TimeFit{text, face, height, w, h, fit.fontHeight};
    }
    // Centred in its rectangle and clipped to it either way: a cell taller than the rectangle must not
    // paint its background over the alarm text above.
    drawText(dc, font(s, static_cast<uint32_t>(kept.fontHeight), face), text, where);
}

// A name or the arrow of the header: made smaller until it fits its third.
void drawHeaderText(DisplayState& s, HDC dc, const std::string& text, const std::string& face, const Rect& where) {
    const auto startHeight = static_cast<uint32_t>(scalePixels(kHeaderFontHeight, s.dpi));
    TextFit fit;
    {
        SurfaceMeter meter(s, dc, face, startHeight);
        fit = fitLine(text, static_cast<int32_t>(startHeight), where.right - where.left, where.bottom - where.top, meter);
    }
    drawFit(s, dc, fit, text, face, where);
}

// The DC's own brush in the colour: the same fill as a solid brush made for it.
void fill(HDC dc, const Rect& where, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    RECT r = toRect(where);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void drawView(Core& core, DisplayState& s, HDC dc, uint32_t v, const Rect& where) {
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
    const std::string face = sharedText(view.fontFace);

    Rect timeRect = where;
    if (showsAlarmText(state, readShared(view.alarmTextShow), specialMode)) {
        const std::string alarm = sharedText(view.alarmText);
        drawAlarmText(s, dc, alarm, alarmTextHeight(h, alarm.size()), face, upperHalf(where));
        timeRect = lowerHalf(where);
    }
    drawTime(s, dc, v, sharedText(view.timeText), h, face, timeRect);

    if (showsSelectionMark(v, core.selectedView(), specialMode, last, g.displayWidth, g.displayHeight, s.dpi)) {
        drawText(dc, font(s, static_cast<uint32_t>(markSize(s.dpi)), face), "*", selectionMarkRect(where, s.dpi));
    }
}

void drawHeader(Core& core, DisplayState& s, HDC windowDc) {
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
    const std::string face = sharedText(first.fontFace);

    const SettingsBlock& st = core.settings;
    const std::string left = sharedText(st.chessLeftName);
    const std::string right = sharedText(st.chessRightName);
    const std::string up = sharedText(st.workRestUpName);
    const std::string down = sharedText(st.workRestDownName);
    const HeaderLayout header = headerLayout(readShared(core.rt.specialMode), width, readShared(core.rt.chessToMove),
                                             left.c_str(), right.c_str(), up.c_str(), down.c_str(), band);
    for (int i = 0; i < header.count; ++i) drawHeaderText(s, surface.get(), header.parts[i].text, face, header.parts[i].rect);
    BitBlt(windowDc, 0, 0, width, band, surface.get(), 0, 0, SRCCOPY);
}

}  // namespace

void paintDisplay(Core& core, DisplayState& s, HWND window) {
    PaintScope paint(window);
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
                drawView(core, s, surface.get(), v, viewRect(last, v, g.displayWidth, g.displayHeight));
            }
            // Copied to where the layout put the display, so the picture and the controls never overlap.
            BitBlt(paint.dc(), 0, g.displayTop, g.displayWidth, g.displayHeight, surface.get(), 0, 0, SRCCOPY);
        }
    }
    writeShared(core.rt.repaintNeeded, 0);
    if (isSpecial(readShared(core.rt.specialMode))) drawHeader(core, s, paint.dc());
}

void releaseDisplayBitmaps(DisplayState& s) {
    s.displayBitmap.reset();
    s.headerBitmap.reset();
}

void releaseHeaderBitmap(DisplayState& s) { s.headerBitmap.reset(); }

}  // namespace bix
