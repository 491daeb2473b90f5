// The program's two icons as Windows draws them: each of their sizes, loaded from this program's
// resources as the program loads them and drawn over two backgrounds, gives the same pixels as the
// icons always have (a digest of every pixel), so a change in how the icon files store their images
// keeps every pixel.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <vector>

#include "resources/ids.h"

namespace bix::test {
namespace {

// FNV-1a over the drawn pixels, both backgrounds one after the other.
uint64_t digestOf(const std::vector<uint32_t>& pixels) {
    uint64_t h = 14695981039346656037ULL;
    for (uint32_t p : pixels) {
        for (int shift = 0; shift < 32; shift += 8) {
            h ^= (p >> shift) & 0xFF;
            h *= 1099511628211ULL;
        }
    }
    return h;
}

// The icon drawn at its own size over white and over magenta (a colour the icons do not use), read
// back as top-down 32-bit pixels; empty when it could not be loaded or drawn.
std::vector<uint32_t> drawnPixels(int resource, int side) {
    HICON icon = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource), IMAGE_ICON, side, side, 0));
    if (icon == nullptr) return {};
    std::vector<uint32_t> all;
    for (COLORREF background : {RGB(255, 255, 255), RGB(255, 0, 255)}) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = side;
        info.bmiHeader.biHeight = -side;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (dc == nullptr || bitmap == nullptr) {
            if (bitmap != nullptr) DeleteObject(bitmap);
            if (dc != nullptr) DeleteDC(dc);
            DestroyIcon(icon);
            return {};
        }
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(background);
        const RECT whole{0, 0, side, side};
        FillRect(dc, &whole, brush);
        DeleteObject(brush);
        const bool drawn = DrawIconEx(dc, 0, 0, icon, side, side, 0, nullptr, DI_NORMAL) != FALSE;
        GdiFlush();
        const auto* p = static_cast<const uint32_t*>(bits);
        if (drawn) all.insert(all.end(), p, p + side * side);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        if (!drawn) {
            DestroyIcon(icon);
            return {};
        }
    }
    DestroyIcon(icon);
    return all;
}

TEST(IconPixels, EverySizeOfBothIconsDrawsAsItAlwaysHas) {
    struct Case {
        int resource;
        int side;
        uint64_t digest;
    };
    const Case cases[] = {
        {IDI_BIX, 16, 0x990d22df3fb953b9ULL},        {IDI_BIX, 32, 0x68218e4e7a9f089dULL},
        {IDI_BIX, 48, 0x79a6911272b39a35ULL},        {IDI_BIX_SECOND, 16, 0xfe5ff4beecbf2e99ULL},
        {IDI_BIX_SECOND, 32, 0x4e1d46f22df91959ULL}, {IDI_BIX_SECOND, 48, 0xf0a544bb57ad3939ULL},
    };
    for (const Case& c : cases) {
        const std::vector<uint32_t> pixels = drawnPixels(c.resource, c.side);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(2 * c.side * c.side)) << "icon " << c.resource << " at " << c.side;
        EXPECT_EQ(digestOf(pixels), c.digest) << "icon " << c.resource << " at " << c.side << std::hex << ": 0x"
                                               << digestOf(pixels);
    }
}

}  // namespace
}  // namespace bix::test
