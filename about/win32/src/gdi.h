// The About window's GDI vocabulary: the shared handle owners, and the
// persistent off-screen image every picture surface draws into.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "w32/gdi.h"

namespace aboutwin {

using w32::Bitmap;
using w32::Font;
using w32::GdiObject;
using w32::MemoryDc;

// A 32-bit top-down DIB selected into its own memory DC: drawing and BitBlt
// work on it whether or not any window shows it, and its pixels can be read.
class Image {
  public:
    Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image() { Release(); }

    // A new image of the given size filled with `fill`; the old one goes.
    // False when GDI refuses (the image is then empty).
    bool Create(int width, int height, COLORREF fill) {
        Release();
        if (width <= 0 || height <= 0) return false;
        auto dc = std::make_unique<MemoryDc>();
        BITMAPINFO bi = w32::TopDownDib32(width, height);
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

    // The pixel at (x, y) as a COLORREF; CLR_INVALID outside the image.
    COLORREF Pixel(int x, int y) const {
        if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
        GdiFlush();
        const uint32_t p = bits_[static_cast<std::size_t>(y) * width_ + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

  private:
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

} // namespace aboutwin
