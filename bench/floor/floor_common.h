// What both floor programs share: a 32-bit DIB in its own memory DC, filled
// with one colour, and the message loop.
#pragma once

#include <windows.h>

#include <cstdint>

#include "w32/gdi.h"

namespace floorprog {

// The floors' frame colour, 0x00BBGGRR: the monitor sees the first frame by it.
constexpr COLORREF kFrameColour = RGB(0x12, 0x9A, 0x56);

class Dib {
  public:
    Dib() = default;
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;
    ~Dib() {
        if (dc_) {
            SelectObject(dc_, old_);
            DeleteDC(dc_);
        }
        if (bitmap_) DeleteObject(bitmap_);
    }
    bool Create(int width, int height, COLORREF fill) {
        BITMAPINFO bi = w32::TopDownDib32(width, height);
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!dc_ || !bitmap_) return false;
        old_ = SelectObject(dc_, bitmap_);
        const uint32_t px = (GetRValue(fill) << 16) | (GetGValue(fill) << 8) | GetBValue(fill);
        for (int i = 0; i < width * height; ++i)
            static_cast<uint32_t*>(bits)[i] = px;
        return true;
    }
    HDC Dc() const { return dc_; }

  private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// The screen's scale: the floors are sized as the programs are at the same
// display scale (the bench runs in prefixes of 96 and 192 DPI).
inline int ScreenDpi() {
    SetProcessDPIAware();
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}
inline int Scaled(int pixels, int dpi) {
    return MulDiv(pixels, dpi, 96);
}

inline int RunLoop() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

} // namespace floorprog
