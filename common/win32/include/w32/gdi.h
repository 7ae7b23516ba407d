// Owners for GDI handles and device contexts. Each handle has exactly one
// owner; the release order is select back, DeleteDC, then DeleteObject.
#pragma once

#include <windows.h>

#include <utility>

#include "w32/owned.h"

namespace w32 {

using Font = GdiObject<HFONT>;
using Bitmap = GdiObject<HBITMAP>;
using Pen = GdiObject<HPEN>;
using Brush = GdiObject<HBRUSH>;

// The header of a 32-bit top-down DIB section of `width` x `height`: rows
// from the top, one 0x00RRGGBB word a pixel.
inline BITMAPINFO TopDownDib32(int width, int height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

// A window's DC (the screen's for no window), released at the end of the scope.
class WindowDc {
  public:
    explicit WindowDc(HWND hwnd = nullptr) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(hwnd_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC Get() const { return dc_; }

  private:
    HWND hwnd_;
    HDC dc_;
};

// A memory DC compatible with `like` (the screen by default) that owns itself
// and puts back the objects it had before the first Select of each kind.
class MemoryDc {
  public:
    explicit MemoryDc(HDC like = nullptr) : dc_(CreateCompatibleDC(like)) {}
    ~MemoryDc() {
        if (!dc_) return;
        if (oldBitmap_) SelectObject(dc_, oldBitmap_);
        if (oldFont_) SelectObject(dc_, oldFont_);
        DeleteDC(dc_);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    HDC Get() const { return dc_; }
    void Select(HBITMAP bitmap) { Remember(oldBitmap_, SelectObject(dc_, bitmap)); }
    void Select(HFONT font) { Remember(oldFont_, SelectObject(dc_, font)); }

  private:
    static void Remember(HGDIOBJ& slot, HGDIOBJ previous) {
        if (!slot) slot = previous;
    }
    HDC dc_;
    HGDIOBJ oldBitmap_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
};

// Selects an object into a DC for one scope and puts the previous one back.
class SelectScope {
  public:
    SelectScope(HDC dc, HGDIOBJ obj) : dc_(dc), previous_(SelectObject(dc, obj)) {}
    ~SelectScope() { SelectObject(dc_, previous_); }
    SelectScope(const SelectScope&) = delete;
    SelectScope& operator=(const SelectScope&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

} // namespace w32
