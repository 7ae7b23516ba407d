// AlarmClock: the window, its set-up and layout, and messages into model events.
#include "clock_window.h"

#include "resource.h"
#include "w32/window_class.h"
#include "window_base.h"

namespace clockwin {

namespace {

constexpr char kClockClass[] = "AlarmClock";

} // namespace

AlarmClock::AlarmClock(ClockPlatform& platform) : platform_(platform) {}

AlarmClock::~AlarmClock() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool AlarmClock::Create(bool afterFirstFrame) {
    tooltipsLater_ = afterFirstFrame;
    iconsLater_ = afterFirstFrame;
    picturesLater_ = afterFirstFrame;
    // Enlarged above 200 %, the pictures take longer to unpack than the
    // window takes to be made and shown; they start now, and the window
    // system's start pays for the second thread instead of the first paint
    // waiting. At the DPI the system gives before there is a window; a
    // window at another DPI unpacks its own.
    const int systemDpi = w32::SystemDpi();
    if (Pictures::OutlastTheShow(systemDpi))
        pictures_.UnpackAhead(ClockPanel::FirstFramePictures(), systemDpi);
    HINSTANCE inst = GetModuleHandleA(nullptr);
    w32::RegisterClassOnce(inst, kClockClass, [](WNDCLASSEXA& wc) {
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = WindowThunk<AlarmClock>;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hIcon = static_cast<HICON>(LoadImageA(wc.hInstance, MAKEINTRESOURCEA(IDI_CLOCK),
                                                 IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
        wc.hIconSm = static_cast<HICON>(LoadImageA(wc.hInstance, MAKEINTRESOURCEA(IDI_CLOCK),
                                                   IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
        wc.hbrBackground = nullptr; // painted whole, double-buffered
    });
    const int left = TwipsToPixels(kWindowLeftTwips, TwipsPerPixelX());
    const int top = TwipsToPixels(kWindowTopTwips, TwipsPerPixelY());
    // Borderless: no caption, no frame. Made at its size and place for the
    // system's DPI, kept on the screen; the load corrects both for a window
    // that opens at another DPI.
    const SIZE size = WindowSizeAt(w32::SystemDpi());
    const RECT place = OnMonitor(RECT{left, top, left + size.cx, top + size.cy});
    hwnd_ = CreateWindowExA(0, kClockClass, "", WS_POPUP | WS_CLIPCHILDREN, place.left, place.top,
                            size.cx, size.cy, nullptr, nullptr, inst, this);
    return hwnd_ != nullptr;
}

LRESULT AlarmClock::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    tips_.Relay(hwnd_, msg, wp, lp);
    if (IsMouseButton(msg)) {
        OnMouseButton(msg, PointOf(lp));
        return 0;
    }
    switch (msg) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_PRINTCLIENT:
        panel_.LoadShownPictures();
        panel_.Render(reinterpret_cast<HDC>(wp));
        return 0;
    case WM_TIMER:
        OnTimer(wp);
        return 0;
    case WM_NOTIFY:
        if (tips_.OnNotify(lp)) return 0;
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lp));
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (keys_.OnKey(msg, wp, lp)) return 0;
        break;
    case WM_CONTEXTMENU: // from the keyboard (no position) when not seen as a key
        if (lp == -1) {
            Follow(model_.OnKeyDown(clk::Key::ContextMenu, false));
            return 0;
        }
        break;
    case WM_SETFOCUS:
        model_.OnKeyboardTaken();
        ShowView();
        break;
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
        model_.OnFocusLost();
        ShowView();
        break;
    case WM_ACTIVATE:
        if (LOWORD(wp) == WA_INACTIVE) {
            model_.OnFocusLost();
            ShowView();
        }
        break;
    // The wait for the next second was measured on the clock as it was.
    case WM_TIMECHANGE:
        OnClockTick(true);
        break;
    case WM_POWERBROADCAST:
        if (wp == PBT_APMRESUMEAUTOMATIC || wp == PBT_APMRESUMESUSPEND) OnClockTick(true);
        break;
    case WM_GETOBJECT: {
        LRESULT object = 0;
        if (access_.OnGetObject(hwnd_, wp, lp, object)) return object;
        break;
    }
    case kPartDefaultAction:
        keys_.OnPartDefaultAction(static_cast<long>(wp));
        return 0;
    case WM_CAPTURECHANGED:
        Follow(model_.OnPointerLost(clk::Surface::Panel));
        return 0;
    case WM_SHOWWINDOW:
        model_.OnWindowShown(wp != FALSE);
        break;
    case WM_DPICHANGED:
        OnDpiChanged(w32::DpiOfDpiChanged(wp), w32::SuggestedRectOfDpiChanged(lp));
        return 0;
    case kPicturesDrawn:
        OnPicturesDrawn(static_cast<int>(wp));
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        OnSystemColorsChanged();
        break;
    case WM_QUERYENDSESSION:
        return TRUE; // nothing to save: the clock may always end
    case WM_ENDSESSION:
        Follow(model_.OnEndSession(wp != FALSE));
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        access_.Disconnect();
        Follow(model_.OnUnload());
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd_, msg, wp, lp);
}

// Creation and load: the panel and the face laid out, the menus built, then
// the model's start values and the clock tick.
void AlarmClock::OnCreate() {
    LoadPanel();
    if (!tooltipsLater_) CreateTooltips();
    clockMenu_.Reset(BuildClockMenu());
    trayMenu_.Reset(BuildTrayMenu());
    const clk::LocalTime now = platform_.Now();
    Follow(model_.Load(now, DateTipText(now)));
}

// The controls as designed, the face, and the window's size, at the
// window's DPI.
void AlarmClock::LoadPanel() {
    dpi_ = w32::WindowDpi(hwnd_);
    // The window system has started: from here a second thread costs it
    // nothing, and the pictures are unpacked while the window is shown
    // (unless they started before).
    pictures_.UnpackAhead(ClockPanel::FirstFramePictures(), dpi_);
    face_.Create(hwnd_, FaceRectAt(dpi_), this, dpi_, &pictures_);
    LayOut();
    const SIZE size = WindowSizeAt(dpi_);
    RECT r{};
    GetWindowRect(hwnd_, &r);
    if (r.right - r.left == size.cx && r.bottom - r.top == size.cy) return; // made so
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    KeepOnMonitor(hwnd_);
}

void AlarmClock::LayOut() {
    panel_.LayOut(hwnd_, dpi_, picturesLater_);
    if (!iconsLater_) icons_.Load(hwnd_, dpi_);
    if (!picturesLater_) pictures_.DrawForScale(hwnd_, dpi_);
}

void AlarmClock::CreateTooltips() {
    if (tips_.Hwnd() || !tips_.Create([this](HWND h, POINT pt) { return TooltipAt(h, pt); }))
        return;
    tips_.AddWindow(hwnd_);
    tips_.AddWindow(face_.Hwnd());
}

void AlarmClock::FinishStartUp() {
    CreateTooltips();
    if (iconsLater_) {
        iconsLater_ = false;
        icons_.Load(hwnd_, dpi_);
    }
    if (picturesLater_) {
        picturesLater_ = false;
        panel_.LoadMissingPictures();
        pictures_.DrawForScale(hwnd_, dpi_);
    }
}

// The pictures drawn for the window's scale take the enlarged ones' places.
void AlarmClock::OnPicturesDrawn(int dpi) {
    if (dpi != dpi_ || !pictures_.DrawnFor(dpi)) return; // drawn for a scale since left
    panel_.ReloadPictures();
    face_.SetDpi(dpi_, FaceRectAt(dpi_));
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// The window has moved to a monitor of another scale (or the scale has
// changed): everything is laid out again, in the rectangle the system asks for.
void AlarmClock::OnDpiChanged(int dpi, const RECT& suggested) {
    if (dpi <= 0) return;
    dpi_ = dpi;
    LayOut();
    tray_.ChangeIcon(icons_.ForTray(hwnd_, dpi_)); // put away, the clock shows there
    face_.SetDpi(dpi_, FaceRectAt(dpi_));
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// The face covers the window's top: what shows of the panel is the strip
// below it and the column of a few pixels beside it. Each is drawn through a
// canvas of its own size, so that no buffer as large as the window is made
// for pixels the face hides.
void AlarmClock::OnPaint() {
    panel_.LoadShownPictures(); // the first paint waits here for the unpacking
    RECT client;
    GetClientRect(hwnd_, &client);
    const RECT face = face_.Hwnd() ? FaceRectAt(dpi_) : RECT{};
    PaintBufferedParts(hwnd_,
                       {BufferedPart{{0, face.bottom, client.right, client.bottom}, canvas_},
                        BufferedPart{{face.right, 0, client.right, face.bottom}, besideFace_}},
                       [this](HDC dc) { panel_.Render(dc); });
}

std::string AlarmClock::TooltipAt(HWND hwnd, POINT pt) const {
    if (hwnd == face_.Hwnd()) return face_.TooltipAt(pt);
    return panel_.TooltipAt(pt);
}

// The clock is read once, so the hands, the text and the alarm check see the
// same second.
void AlarmClock::OnClockTick(bool clockChanged) {
    const clk::LocalTime now = platform_.Now();
    Follow(model_.OnClockTick(now, LongTimeText(now), clockChanged));
}

void AlarmClock::OnTimer(UINT_PTR id) {
    switch (id) {
    case kClockTick:
        OnClockTick();
        break;
    case kKnobForward:
    case kKnobBackward:
        Follow(model_.OnKnobRepeat(static_cast<TimerId>(id)));
        break;
    case kTrayPoll:
        Follow(model_.OnF10Polled(platform_.AsyncKeyState(VK_F10) != 0));
        break;
    default:
        break;
    }
}

void AlarmClock::OnMouseButton(UINT msg, POINT pt) {
    const clk::PanelPart part = panel_.PartAt(pt);
    if (IsButtonDown(msg))
        Follow(model_.OnPanelPress(part, ButtonOf(msg), IsDoubleClick(msg)));
    else
        Follow(model_.OnPanelRelease(part, ButtonOf(msg)));
}

// The icon's callback message is WM_MOUSEMOVE, so the shell's notifications
// arrive here with the mouse message over the icon where x would be.
void AlarmClock::OnMouseMove(POINT pt) {
    tips_.PartChanged(hwnd_, HitTest(pt));
    Follow(model_.OnPanelPointerMove(pt.x));
}

// The second hand is drawn in the window colour; the rest of the window reads
// its colours as it paints.
void AlarmClock::OnSystemColorsChanged() {
    face_.SystemColorsChanged();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void AlarmClock::OnFacePress(int part, int button, bool secondOfDouble) {
    Follow(model_.OnFacePress(SpotOf(part), button, secondOfDouble));
}

void AlarmClock::OnFaceRelease(int part, int button) {
    Follow(model_.OnFaceRelease(SpotOf(part), button));
}

void AlarmClock::OnFaceMouseMove(int part) {
    tips_.PartChanged(face_.Hwnd(), part);
    model_.OnFacePointerMove(SpotOf(part));
    ShowView();
}

void AlarmClock::OnFaceMouseMessage(UINT msg, WPARAM wp, LPARAM lp) {
    tips_.Relay(face_.Hwnd(), msg, wp, lp);
}

void AlarmClock::OnFaceCaptureLost() {
    Follow(model_.OnPointerLost(clk::Surface::Face));
}

} // namespace clockwin
