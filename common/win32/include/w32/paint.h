// Flicker-free painting: an off-screen canvas, and WM_PAINT through it.
#pragma once

#include <windows.h>

#include "w32/gdi.h"

namespace w32 {

// An off-screen 32-bit canvas: draw into Dc(), then copy it to the screen in
// one BitBlt.
class Canvas {
  public:
    Canvas() = default;
    ~Canvas() { Release(); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // (Re)creates the canvas when the size changes; keeps it otherwise.
    bool Ensure(int width, int height) {
        if (dc_ && width == width_ && height == height_) return true;
        Release();
        if (width <= 0 || height <= 0) return false;
        {
            WindowDc screen;
            dc_ = CreateCompatibleDC(screen.Get());
        }
        BITMAPINFO bi = TopDownDib32(width, height);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!dc_ || !bitmap_) {
            Release();
            return false;
        }
        previous_ = SelectObject(dc_, bitmap_);
        width_ = width;
        height_ = height;
        return true;
    }
    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    void Release() {
        if (dc_) {
            SelectObject(dc_, previous_);
            DeleteDC(dc_);
        }
        if (bitmap_) DeleteObject(bitmap_);
        dc_ = nullptr;
        bitmap_ = nullptr;
        previous_ = nullptr;
        width_ = height_ = 0;
    }
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// WM_PAINT through an off-screen canvas: `render(dc)` draws the whole client
// area into it, and only the invalid part reaches the screen, in one copy.
template <typename Render> void PaintBuffered(HWND hwnd, Canvas& canvas, Render render) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (canvas.Ensure(rc.right, rc.bottom)) {
        render(canvas.Dc());
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, canvas.Dc(), ps.rcPaint.left, ps.rcPaint.top,
               SRCCOPY);
    }
    EndPaint(hwnd, &ps);
}

} // namespace w32
