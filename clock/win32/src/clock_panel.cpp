// AlarmClock's bottom panel: the window class, the controls laid out from
// their design, their hit test and tooltips, and the painting.
#include <cmath>

#include "art/packed_bitmap.h"
#include "clock_window.h"
#include "resource.h"
#include "window_base.h"

namespace clockwin {

namespace {

constexpr char kClockClass[] = "AlarmClock";

int TwipsToPixels(double twips, double perPixel) {
    return static_cast<int>(std::lround(twips / perPixel));
}

} // namespace

bool AlarmClock::Create() {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExA(inst, kClockClass, &wc)) {
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = WindowThunk<AlarmClock>;
        wc.hInstance = inst;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hIcon = static_cast<HICON>(
            LoadImageA(inst, MAKEINTRESOURCEA(IDI_CLOCK), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
        wc.hIconSm = static_cast<HICON>(
            LoadImageA(inst, MAKEINTRESOURCEA(IDI_CLOCK), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
        wc.hbrBackground = nullptr; // painted whole, double-buffered
        wc.lpszClassName = kClockClass;
        RegisterClassExA(&wc);
    }
    const int left = TwipsToPixels(kWindowLeftTwips, TwipsPerPixelX());
    const int top = TwipsToPixels(kWindowTopTwips, TwipsPerPixelY());
    // Borderless: no caption, no frame; the size comes with the load.
    hwnd_ = CreateWindowExA(0, kClockClass, "", WS_POPUP | WS_CLIPCHILDREN, left, top, 148, 195,
                            nullptr, nullptr, inst, this);
    return hwnd_ != nullptr;
}

// The controls as designed, the face, and the window's size.
void AlarmClock::LoadPanel() {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    displayFont_.Reset(MakeFont("MS Sans Serif", 13.5, false));
    for (int c = 0; c < kCtlCount; ++c) {
        const ControlDesign& d = kControls[c];
        int w = TwipsToPixels(d.width, tx), h = TwipsToPixels(d.height, ty);
        if (d.kind == Kind::Image) {
            picture_[c].Reset(artcodec::LoadPackedBitmap(inst, d.bitmap));
            BITMAP bm{};
            if (picture_[c] && GetObject(picture_[c].Get(), sizeof bm, &bm)) {
                w = bm.bmWidth; // an image takes its picture's size
                h = bm.bmHeight;
            }
        }
        const int x = TwipsToPixels(d.left, tx), y = TwipsToPixels(d.top, ty);
        rect_[c] = RECT{x, y, x + w, y + h};
        visible_[c] = d.visibleAtStart;
        text_[c] = d.text ? d.text : "";
    }

    const double faceWidthPx = kFaceWidthTwips / tx;
    const double faceHeightPx = kFaceHeightTwips / ty;
    const RECT faceRect{0, 0, static_cast<LONG>(std::lround(faceWidthPx)),
                        static_cast<LONG>(std::lround(faceHeightPx))};
    face_.Create(hwnd_, faceRect, this);

    // The window's outer size in twips is the face's size in pixels plus a
    // fixed allowance, as the clock was designed.
    const double widthTwips = faceWidthPx + 2080;
    const double heightTwips = faceHeightPx + 659 + 2110;
    SetWindowPos(hwnd_, nullptr, 0, 0, TwipsToPixels(widthTwips, tx),
                 TwipsToPixels(heightTwips, ty), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void AlarmClock::SetControlText(Ctl c, const std::string& text) {
    if (text_[c] == text) return;
    text_[c] = text;
    InvalidateControl(c);
}

void AlarmClock::SetControlVisible(Ctl c, bool visible) {
    if (visible_[c] == visible) return;
    visible_[c] = visible;
    InvalidateControl(c);
}

void AlarmClock::InvalidateControl(Ctl c) {
    if (hwnd_) InvalidateRect(hwnd_, &rect_[c], FALSE);
}

int AlarmClock::HitTest(POINT pt) const {
    for (int c = 0; c < kCtlCount; ++c)
        if (visible_[c] && PtInRect(&rect_[c], pt)) return c;
    return kNoCtl;
}

std::string AlarmClock::TooltipAt(HWND hwnd, POINT pt) const {
    if (hwnd == face_.Hwnd()) return face_.TooltipAt(pt);
    const int c = HitTest(pt);
    return c != kNoCtl && kControls[c].tooltip ? kControls[c].tooltip : "";
}

void AlarmClock::OnPaint() {
    PaintBuffered(hwnd_, canvas_, [this](HDC dc) { Render(dc); });
}

void AlarmClock::Render(HDC dc) {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
    MemoryDc src(dc);
    Brush blue(CreateSolidBrush(ResolveColor(kBlue)));
    SetBkMode(dc, TRANSPARENT);
    SelectScope font(dc, displayFont_.Get());
    SetTextColor(dc, ResolveColor(kYellow));
    // Bottom of the stack first.
    for (int c = kCtlCount - 1; c >= 0; --c) {
        if (!visible_[c]) continue;
        const ControlDesign& d = kControls[c];
        RECT r = rect_[c];
        if (d.kind == Kind::Image) {
            if (!picture_[c]) continue;
            SelectScope sel(src.Get(), picture_[c].Get());
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, src.Get(), 0, 0, SRCCOPY);
        } else {
            if (d.opaque) FillRect(dc, &r, blue.Get());
            if (!text_[c].empty())
                DrawTextA(dc, text_[c].c_str(), -1, &r,
                          (d.align == Align::Center ? DT_CENTER : DT_LEFT) | DT_TOP |
                              DT_SINGLELINE | DT_NOPREFIX);
        }
    }
}

} // namespace clockwin
