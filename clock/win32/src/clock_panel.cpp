// AlarmClock's bottom panel: the window class, the controls laid out from
// their design, their hit test and tooltips, and the painting.
#include <cmath>
#include <vector>

#include "clock_window.h"
#include "resource.h"
#include "window_base.h"

namespace clockwin {

namespace {

constexpr char kClockClass[] = "AlarmClock";

constexpr double kTwipsPerPixel96 = 15;

// The pictures of the first frame: the face and the panel's images shown at
// start.
std::vector<int> FirstFramePictures() {
    std::vector<int> ids{IDB_FACE};
    for (const ControlDesign& d : kControls)
        if (d.kind == Kind::Image && d.visibleAtStart) ids.push_back(d.bitmap);
    return ids;
}

int TwipsToPixels(double twips, double perPixel) {
    return static_cast<int>(std::lround(twips / perPixel));
}

} // namespace

bool AlarmClock::Create(bool afterFirstFrame) {
    tooltipsLater_ = afterFirstFrame;
    iconsLater_ = afterFirstFrame;
    picturesLater_ = afterFirstFrame;
    // At the window's DPI as the system gives it before there is a window;
    // a window at another DPI unpacks its own.
    pictures_.UnpackAhead(FirstFramePictures(), w32::SystemDpi());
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

// The controls as designed, the face, and the window's size, at the
// window's DPI.
void AlarmClock::LoadPanel() {
    dpi_ = w32::WindowDpi(hwnd_);
    face_.Create(hwnd_, FaceRect(), this, dpi_, &pictures_);
    LayOut();
    const SIZE size = WindowSize();
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    KeepOnMonitor();
}

// The designed place, scaled, can leave part of the clock beyond the edge
// of a small screen at a large scale (1136 + 296 pixels at 200 % on a screen
// 1280 wide); it is moved just far enough to show whole. Wherever it fits, it
// stays where it was laid out.
void AlarmClock::KeepOnMonitor() {
    RECT r;
    if (!GetWindowRect(hwnd_, &r)) return;
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (!GetMonitorInfoA(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &mi)) return;
    const RECT& work = mi.rcWork;
    LONG x = r.left, y = r.top;
    if (r.right > work.right) x -= r.right - work.right;
    if (r.bottom > work.bottom) y -= r.bottom - work.bottom;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    if (x != r.left || y != r.top)
        SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The clock as laid out at 96 DPI (15 twips to a pixel), scaled by dpi / 96
// edge by edge; a picture takes its size at the scale.
void AlarmClock::LayOut() {
    displayFont_.Reset(MakeFont("MS Sans Serif", 13.5, false, dpi_));
    for (int c = 0; c < kCtlCount; ++c) {
        const ControlDesign& d = kControls[c];
        const int x = TwipsToPixels(d.left, kTwipsPerPixel96);
        const int y = TwipsToPixels(d.top, kTwipsPerPixel96);
        const w32::Edges e = w32::ScaleEdges({x, y, x + TwipsToPixels(d.width, kTwipsPerPixel96),
                                              y + TwipsToPixels(d.height, kTwipsPerPixel96)},
                                             dpi_);
        rect_[c] = RECT{e.left, e.top, e.right, e.bottom};
        if (!loaded_) {
            visible_[c] = d.visibleAtStart;
            text_[c] = d.text ? d.text : "";
        }
        if (d.kind == Kind::Image) {
            picture_[c].Reset();
            if (visible_[c] || !picturesLater_) LoadPicture(static_cast<Ctl>(c));
        }
    }
    loaded_ = true;
    if (!iconsLater_) LoadIcons();
    if (!picturesLater_) pictures_.DrawForScale(hwnd_, dpi_);
}

void AlarmClock::FinishStartUp() {
    CreateTooltips();
    if (iconsLater_) {
        iconsLater_ = false;
        LoadIcons();
    }
    if (picturesLater_) {
        picturesLater_ = false;
        for (int c = 0; c < kCtlCount; ++c)
            if (kControls[c].kind == Kind::Image && !picture_[c]) LoadPicture(static_cast<Ctl>(c));
        pictures_.DrawForScale(hwnd_, dpi_);
    }
}

// The pictures drawn for the window's scale take the enlarged ones' places.
void AlarmClock::OnPicturesDrawn(int dpi) {
    if (dpi != dpi_ || !pictures_.DrawnFor(dpi)) return; // drawn for a scale since left
    for (int c = 0; c < kCtlCount; ++c)
        if (kControls[c].kind == Kind::Image && picture_[c]) LoadPicture(static_cast<Ctl>(c));
    face_.SetDpi(dpi_, FaceRect());
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// An image at the window's scale; it takes its picture's size.
void AlarmClock::LoadPicture(Ctl c) {
    picture_[c].Reset(pictures_.Load(kControls[c].bitmap, dpi_));
    BITMAP bm{};
    if (picture_[c] && GetObject(picture_[c].Get(), sizeof bm, &bm)) {
        rect_[c].right = rect_[c].left + bm.bmWidth;
        rect_[c].bottom = rect_[c].top + bm.bmHeight;
    }
}

// The window's icons at its scale.
void AlarmClock::LoadIcons() {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    // The new icons are the window's before the old ones go.
    w32::OwnedIcon big(w32::LoadIconForDpi(inst, IDI_CLOCK, false, dpi_));
    w32::OwnedIcon smallOne(w32::LoadIconForDpi(inst, IDI_CLOCK, true, dpi_));
    if (big) SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.Get()));
    if (smallOne)
        SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallOne.Get()));
    bigIcon_ = std::move(big);
    smallIcon_ = std::move(smallOne);
}

// The face box: 2200 x 2265 twips, 146.67 x 151 pixels at 96 DPI.
RECT AlarmClock::FaceRect() const {
    const double faceWidthPx = kFaceWidthTwips / kTwipsPerPixel96;
    const double faceHeightPx = kFaceHeightTwips / kTwipsPerPixel96;
    const w32::Edges e = w32::ScaleEdges({0, 0, static_cast<int>(std::lround(faceWidthPx)),
                                          static_cast<int>(std::lround(faceHeightPx))},
                                         dpi_);
    return RECT{e.left, e.top, e.right, e.bottom};
}

// The window's outer size in twips is the face's size in pixels plus a fixed
// allowance, as the clock was designed: 148 x 195 pixels at 96 DPI. At other
// scales that rule would not fit the scaled face and panel, so the 96-DPI
// size is scaled instead.
SIZE AlarmClock::WindowSize() const {
    const double widthTwips = kFaceWidthTwips / kTwipsPerPixel96 + 2080;
    const double heightTwips = kFaceHeightTwips / kTwipsPerPixel96 + 659 + 2110;
    return SIZE{w32::ScaleToDpi(TwipsToPixels(widthTwips, kTwipsPerPixel96), dpi_),
                w32::ScaleToDpi(TwipsToPixels(heightTwips, kTwipsPerPixel96), dpi_)};
}

// The window has moved to a monitor of another scale (or the scale has
// changed): everything is laid out again, in the rectangle the system asks for.
void AlarmClock::OnDpiChanged(int dpi, const RECT& suggested) {
    if (dpi <= 0) return;
    dpi_ = dpi;
    LayOut();
    face_.SetDpi(dpi_, FaceRect());
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void AlarmClock::SetControlText(Ctl c, const std::string& text) {
    if (text_[c] == text) return;
    text_[c] = text;
    InvalidateControl(c);
}

void AlarmClock::SetControlVisible(Ctl c, bool visible) {
    if (visible_[c] == visible) return;
    if (visible && kControls[c].kind == Kind::Image && !picture_[c]) LoadPicture(c);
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
