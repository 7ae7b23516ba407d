// AlarmClock: creation, load, the clock tick, painting and mouse routing.
#include "clock_window.h"

#include <cmath>

#include "clock/hands.h"
#include "resource.h"

namespace clockwin {

namespace {

constexpr char kClockClass[] = "AlarmClock";

SYSTEMTIME ToSystemTime(const clk::LocalTime& t) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(t.year);
    st.wMonth = static_cast<WORD>(t.month);
    st.wDay = static_cast<WORD>(t.day);
    st.wDayOfWeek = static_cast<WORD>(t.weekday);
    st.wHour = static_cast<WORD>(t.hour);
    st.wMinute = static_cast<WORD>(t.minute);
    st.wSecond = static_cast<WORD>(t.second);
    return st;
}

std::string FormatDate(const SYSTEMTIME& st, const char* picture) {
    char buf[128] = "";
    GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, picture, buf, sizeof buf);
    return buf;
}

// The locale's long time format, e.g. "9:30:15 PM".
std::string LongTime(const clk::LocalTime& t) {
    const SYSTEMTIME st = ToSystemTime(t);
    char buf[128] = "";
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, buf, sizeof buf);
    return buf;
}

int TwipsToPixels(double twips, double perPixel) {
    return static_cast<int>(std::lround(twips / perPixel));
}

int ButtonOf(UINT msg) {
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: return 1;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return 2;
    default: return 4;
    }
}

bool IsButtonDown(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
           msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

} // namespace

double TwipsPerPixelX() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return 1440.0 / (dpi > 0 ? dpi : 96);
}

double TwipsPerPixelY() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return 1440.0 / (dpi > 0 ? dpi : 96);
}

clk::LocalTime ClockPlatform::Now() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    clk::LocalTime t;
    t.year = st.wYear;
    t.month = st.wMonth;
    t.day = st.wDay;
    t.weekday = st.wDayOfWeek;
    t.hour = st.wHour;
    t.minute = st.wMinute;
    t.second = st.wSecond;
    return t;
}

std::string ClockPlatform::ProgramFolder() {
    char path[MAX_PATH] = "";
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string s(path, n < MAX_PATH ? n : 0);
    const std::size_t slash = s.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : s.substr(0, slash);
}

int ClockPlatform::ShowMessage(HWND owner, const std::string& text, const char* caption, UINT type) {
    return MessageBoxA(owner, text.c_str(), caption, type);
}

AlarmClock::AlarmClock(ClockPlatform& platform) : platform_(platform) {}

AlarmClock::~AlarmClock() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool AlarmClock::Create() {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExA(inst, kClockClass, &wc)) {
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = WndProc;
        wc.hInstance = inst;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hIcon = static_cast<HICON>(LoadImageA(inst, MAKEINTRESOURCEA(IDI_CLOCK), IMAGE_ICON,
                                                 32, 32, LR_DEFAULTCOLOR));
        wc.hIconSm = static_cast<HICON>(LoadImageA(inst, MAKEINTRESOURCEA(IDI_CLOCK), IMAGE_ICON,
                                                   16, 16, LR_DEFAULTCOLOR));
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

LRESULT CALLBACK AlarmClock::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    AlarmClock* self = reinterpret_cast<AlarmClock*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        self = static_cast<AlarmClock*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
    return self->HandleMessage(msg, wp, lp);
}

LRESULT AlarmClock::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE:
        Form_Initialize();
        Form_Load();
        return 0;
    case WM_ERASEBKGND: return 1; // the paint covers every pixel
    case WM_PAINT: OnPaint(); return 0;
    case WM_PRINTCLIENT: Render(reinterpret_cast<HDC>(wp)); return 0;
    case WM_TIMER:
        switch (wp) {
        case kTimer1: Timer1_Timer(); break;
        case kTimer3: Timer3_Timer(); break;
        case kTimer4: Timer4_Timer(); break;
        default: break;
        }
        return 0;
    case WM_NOTIFY:
        if (tips_.OnNotify(lp)) return 0;
        break;
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
        OnMouseButton(msg, POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
        return 0;
    case WM_CAPTURECHANGED: OnCaptureLost(); return 0;
    case WM_CLOSE: DestroyWindow(hwnd_); return 0;
    case WM_DESTROY:
        Form_Unload();
        PostQuitMessage(0);
        return 0;
    default: break;
    }
    return DefWindowProcA(hwnd_, msg, wp, lp);
}

// Creation: the alarm's start values.
void AlarmClock::Form_Initialize() { alarm_ = clk::Alarm::StartValues(platform_.Now()); }

void AlarmClock::Form_Load() {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    displayFont_.Reset(MakeFont("MS Sans Serif", 13.5, false));
    for (int c = 0; c < kCtlCount; ++c) {
        const ControlDesign& d = kControls[c];
        int w = TwipsToPixels(d.width, tx), h = TwipsToPixels(d.height, ty);
        if (d.kind == Kind::Image) {
            picture_[c].Reset(static_cast<HBITMAP>(LoadImageA(
                inst, MAKEINTRESOURCEA(d.bitmap), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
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

    const clk::LocalTime now = platform_.Now();
    const SYSTEMTIME st = ToSystemTime(now);
    face_.SetDateTip(clk::DateTooltip(FormatDate(st, "dddd"), FormatDate(st, "MMMM"), now.year));
    ShowAlarm();

    tips_.Create(hwnd_, [this](HWND h, POINT pt) { return TooltipAt(h, pt); });
    tips_.AddWindow(hwnd_);
    tips_.AddWindow(face_.Hwnd());

    StartTimer(kTimer1, 1000);
}

void AlarmClock::Form_Unload() {}

void AlarmClock::Timer1_Timer() {
    // Each step reads the clock for itself.
    face_.SetTimeText(LongTime(platform_.Now()));
    face_.SetHandEnd(lineSec, clk::SecondHandEnd(platform_.Now().second));
    face_.SetHandEnd(lineMin, clk::MinuteHandEnd(platform_.Now().minute));
    const clk::LocalTime t = platform_.Now();
    face_.SetHandEnd(lineHour, clk::HourHandEnd(t.hour, t.minute));
    InvalidateRect(face_.Hwnd(), nullptr, FALSE);
    checker_.AlarmCheck(alarm_, platform_.Now(), *this);
}

// The knob: the picture turns while a half is held, and that half's repeat
// timer steps the alarm every 50 ms, the first step 50 ms after the press.
void AlarmClock::LblClkGearLft_MouseDown() {
    SetControlVisible(ClkGearImg2, false);
    SetControlVisible(ClkGearImg3, true);
    SetControlVisible(ClkGearImg1, false);
    StartTimer(kTimer4, 50);
}

void AlarmClock::LblClkGearLft_MouseUp() {
    StopTimer(kTimer4);
    SetControlVisible(ClkGearImg3, false);
    SetControlVisible(ClkGearImg2, false);
    SetControlVisible(ClkGearImg1, true);
}

void AlarmClock::LblClkGearRgt_MouseDown() {
    SetControlVisible(ClkGearImg1, false);
    SetControlVisible(ClkGearImg2, true);
    StartTimer(kTimer3, 50);
}

void AlarmClock::LblClkGearRgt_MouseUp() {
    StopTimer(kTimer3);
    SetControlVisible(ClkGearImg2, false);
    SetControlVisible(ClkGearImg1, true);
}

void AlarmClock::Timer3_Timer() {
    alarm_.StepForward();
    ShowAlarm();
}

void AlarmClock::Timer4_Timer() {
    alarm_.StepBackward();
    ShowAlarm();
}

void AlarmClock::ImgSwitchOff_Click() {
    alarm_.AlarmArmed = clk::kTrue;
    SetControlVisible(imgSwitchOn, true);
    SetControlVisible(ImgSwitchOff, false);
}

// Disarming is also how a ringing alarm is silenced.
void AlarmClock::imgSwitchOn_Click() {
    alarm_.AlarmArmed = clk::kFalse;
    platform_.Player().Stop();
    SetControlVisible(imgSwitchOn, false);
    SetControlVisible(ImgSwitchOff, true);
}

// Runs inside the clock tick. The box is modal, so ticks arrive nested while
// it is open; the checker keeps them from ringing this alarm again.
void AlarmClock::RingAlarm() {
    SoundPlayer& player = platform_.Player();
    const std::string path = platform_.ProgramFolder() + "\\alrmSnd.wav";
    if (player.SetFileName(path) && player.Play()) return;
    platform_.ShowMessage(hwnd_, "File 'alrmSnd.wav' Not Found", "Error", MB_OK | MB_ICONHAND);
}

void AlarmClock::StartTimer(TimerId id, UINT ms) {
    if (hwnd_ && SetTimer(hwnd_, id, ms, nullptr)) runningTimers_ |= 1u << id;
}

void AlarmClock::StopTimer(TimerId id) {
    if (hwnd_) KillTimer(hwnd_, id);
    runningTimers_ &= ~(1u << id);
}

bool AlarmClock::TimerRunning(TimerId id) const { return (runningTimers_ >> id) & 1u; }

void AlarmClock::ShowAlarm() {
    SetControlText(AlrmScreen1, clk::DecimalText(alarm_.AlarmHour));
    SetControlText(AlrmScreen2, clk::DecimalText(alarm_.AlarmMinute));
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
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT rc;
    GetClientRect(hwnd_, &rc);
    if (canvas_.Ensure(rc.right, rc.bottom)) {
        Render(canvas_.Dc());
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, canvas_.Dc(), ps.rcPaint.left, ps.rcPaint.top,
               SRCCOPY);
    }
    EndPaint(hwnd_, &ps);
}

void AlarmClock::Render(HDC dc) {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
    HDC src = CreateCompatibleDC(dc);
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
            SelectScope sel(src, picture_[c].Get());
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, src, 0, 0, SRCCOPY);
        } else {
            if (d.opaque) FillRect(dc, &r, blue.Get());
            if (!text_[c].empty())
                DrawTextA(dc, text_[c].c_str(), -1, &r,
                          (d.align == Align::Center ? DT_CENTER : DT_LEFT) | DT_TOP |
                              DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    DeleteDC(src);
}

void AlarmClock::OnMouseButton(UINT msg, POINT pt) {
    const int button = ButtonOf(msg);
    if (IsButtonDown(msg)) {
        pressedCtl_ = HitTest(pt);
        pressedButton_ = button;
        SetCapture(hwnd_);
        OnControlMouseDown(pressedCtl_, button);
        return;
    }
    if (button != pressedButton_) return;
    // The release goes to the control that was pressed, even off it.
    const int ctl = pressedCtl_;
    pressedButton_ = 0;
    if (GetCapture() == hwnd_) ReleaseCapture();
    OnControlMouseUp(ctl, button);
    if (button == 1 && ctl != kNoCtl && HitTest(pt) == ctl) OnControlClick(ctl);
}

void AlarmClock::OnMouseMove(POINT pt) { tips_.PartChanged(hwnd_, HitTest(pt)); }

// A press that loses the capture to someone else (a menu, another window)
// never sees its release; the pressed control gets it now, so that a held
// knob does not go on turning.
void AlarmClock::OnCaptureLost() {
    if (pressedButton_ == 0) return;
    const int button = pressedButton_;
    pressedButton_ = 0;
    OnControlMouseUp(pressedCtl_, button);
}

// Any button turns the knob.
void AlarmClock::OnControlMouseDown(int ctl, int) {
    if (ctl == LblClkGearLft) LblClkGearLft_MouseDown();
    else if (ctl == LblClkGearRgt) LblClkGearRgt_MouseDown();
}

void AlarmClock::OnControlMouseUp(int ctl, int) {
    if (ctl == LblClkGearLft) LblClkGearLft_MouseUp();
    else if (ctl == LblClkGearRgt) LblClkGearRgt_MouseUp();
}

void AlarmClock::OnControlClick(int ctl) {
    if (ctl == ImgSwitchOff) ImgSwitchOff_Click();
    else if (ctl == imgSwitchOn) imgSwitchOn_Click();
}

void AlarmClock::OnFaceMouseDown(int, int) {}
void AlarmClock::OnFaceMouseUp(int, int) {}
void AlarmClock::OnFaceMouseMove(int part) { tips_.PartChanged(face_.Hwnd(), part); }
void AlarmClock::OnFaceClick(int) {}

bool AlarmClock::IsWindowVisible() { return ::IsWindowVisible(hwnd_) != FALSE; }
void AlarmClock::Restore() {}

} // namespace clockwin
