// Owners for GDI objects and device contexts, and the selection guard that puts the old object back
// before the selected one can be deleted.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bix {

template <class Handle>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle h) : handle_(h) {}
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    ~GdiObject() { reset(); }

    void reset(Handle h = nullptr) {
        if (handle_ != nullptr) DeleteObject(handle_);
        handle_ = h;
    }
    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    Handle handle_ = nullptr;
};

using Font = GdiObject<HFONT>;
using Brush = GdiObject<HBRUSH>;
using Bitmap = GdiObject<HBITMAP>;

// An icon the program loaded at a size of its own (not shared), destroyed with its owner.
class Icon {
public:
    Icon() = default;
    explicit Icon(HICON h) : handle_(h) {}
    Icon(const Icon&) = delete;
    Icon& operator=(const Icon&) = delete;
    ~Icon() { reset(); }
    void reset(HICON h = nullptr) {
        if (handle_ != nullptr) DestroyIcon(handle_);
        handle_ = h;
    }
    HICON get() const { return handle_; }

private:
    HICON handle_ = nullptr;
};

// The renderer's fonts, each kept until the height or face asked for changes. The same CreateFontA
// arguments give the same font, so the pixels are those of a font made for each paint, without making
// and realising it again every time. The least recently used goes when the cache is full.
class FontCache {
public:
    HFONT get(int height, const std::string& face) {
        ++uses_;
        for (Entry& e : entries_) {
            if (e.height == height && e.face == face) {
                e.lastUse = uses_;
                return e.font.get();
            }
        }
        Font font(CreateFontA(height, 0, 0, 0, 0, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str()));
        if (!font) return nullptr;
        if (entries_.size() >= kCapacity) {
            auto oldest = entries_.begin();
            for (auto e = entries_.begin(); e != entries_.end(); ++e) {
                if (e->lastUse < oldest->lastUse) oldest = e;
            }
            entries_.erase(oldest);
        }
        entries_.push_back({height, face, std::move(font), uses_});
        return entries_.back().font.get();
    }
    void clear() { entries_.clear(); }

private:
    // Four views with their time, alarm text and selection mark, and the header.
    static constexpr size_t kCapacity = 16;
    struct Entry {
        int height;
        std::string face;
        Font font;
        uint64_t lastUse;
    };
    std::vector<Entry> entries_;
    uint64_t uses_ = 0;
};

// A memory device context compatible with another one.
class MemoryDc {
public:
    explicit MemoryDc(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc() {
        if (dc_ != nullptr) DeleteDC(dc_);
    }
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_;
};

// Selects an object into a DC for the guard's lifetime. Declare the guard after the object it selects,
// so it is undone first and the object is never deleted while selected.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(object != nullptr ? SelectObject(dc, object) : nullptr) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() {
        if (old_ != nullptr) SelectObject(dc_, old_);
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// BeginPaint and EndPaint around one paint message.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { EndPaint(window_, &paint_); }
    HDC dc() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

}  // namespace bix
