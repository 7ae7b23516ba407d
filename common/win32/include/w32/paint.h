// Flicker-free painting: an off-screen canvas, and WM_PAINT through it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#include "w32/gdi.h"

namespace w32 {

// An off-screen 32-bit top-down DIB selected into its own memory DC: draw
// into Dc() whether or not any window shows it, copy it to the screen in one
// BitBlt, or read its pixels.
class Canvas {
  public:
    Canvas() = default;
    ~Canvas() { Release(); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // (Re)creates the canvas when the size changes, black; keeps it otherwise.
    bool Ensure(int width, int height) {
        if (dc_ && width == width_ && height == height_) return true;
        return Make(width, height);
    }
    // A new canvas of the given size filled with `fill`, text printed into it
    // transparently; the old one goes. False when GDI refuses (the canvas is
    // then empty).
    bool Create(int width, int height, COLORREF fill) {
        if (!Make(width, height)) return false;
        SetBkMode(dc_->Get(), TRANSPARENT);
        Fill(fill);
        return true;
    }

    HDC Dc() const { return dc_ ? dc_->Get() : nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Selects `font` for the following text output.
    void Select(HFONT font) {
        if (dc_) dc_->Select(font);
    }

    void Fill(COLORREF color) {
        if (!dc_) return;
        GdiFlush();
        const uint32_t px = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
        for (int i = 0; i < width_ * height_; ++i)
            bits_[i] = px;
    }

    // The pixels, 0x00RRGGBB, top row first, after pending GDI drawing.
    uint32_t* Bits() const {
        GdiFlush();
        return bits_;
    }

    // The pixel at (x, y) as a COLORREF; CLR_INVALID outside the canvas.
    COLORREF Pixel(int x, int y) const {
        if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
        GdiFlush();
        const uint32_t p = bits_[static_cast<std::size_t>(y) * width_ + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

  private:
    bool Make(int width, int height) {
        Release();
        if (width <= 0 || height <= 0) return false;
        auto dc = std::make_unique<MemoryDc>();
        BITMAPINFO bi = TopDownDib32(width, height);
        void* bits = nullptr;
        bitmap_.Reset(CreateDIBSection(dc->Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!dc->Get() || !bitmap_) {
            bitmap_.Reset();
            return false;
        }
        dc->Select(bitmap_.Get());
        dc_ = std::move(dc);
        bits_ = static_cast<uint32_t*>(bits);
        width_ = width;
        height_ = height;
        return true;
    }
    void Release() {
        dc_.reset(); // selects the DIB out before it is deleted below
        bitmap_.Reset();
        bits_ = nullptr;
        width_ = height_ = 0;
    }
    Bitmap bitmap_;
    std::unique_ptr<MemoryDc> dc_; // destroyed before bitmap_
    uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// A part of a window's client area (client coordinates) and the canvas, of
// its size, it is painted through.
struct BufferedPart {
    RECT rect;
    Canvas& canvas;
};

// WM_PAINT through off-screen canvases, one a part: `render(dc)` draws the
// whole client area, its origin moved so that the part lands in the part's
// canvas, and only the invalid part of each reaches the screen, in one copy.
// A window whose children cover most of it buffers only what shows.
template <typename Render>
void PaintBufferedParts(HWND hwnd, std::initializer_list<BufferedPart> parts, Render render) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    for (const BufferedPart& p : parts) {
        RECT shown;
        if (!IntersectRect(&shown, &p.rect, &ps.rcPaint) ||
            !p.canvas.Ensure(p.rect.right - p.rect.left, p.rect.bottom - p.rect.top))
            continue;
        SetViewportOrgEx(p.canvas.Dc(), -p.rect.left, -p.rect.top, nullptr);
        render(p.canvas.Dc());
        SetViewportOrgEx(p.canvas.Dc(), 0, 0, nullptr);
        BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
               p.canvas.Dc(), shown.left - p.rect.left, shown.top - p.rect.top, SRCCOPY);
    }
    EndPaint(hwnd, &ps);
}

// WM_PAINT through one canvas the size of the client area.
template <typename Render> void PaintBuffered(HWND hwnd, Canvas& canvas, Render render) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    PaintBufferedParts(hwnd, {BufferedPart{rc, canvas}}, render);
}

} // namespace w32
