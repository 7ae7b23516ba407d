// AlarmClock: creation, load, the clock tick, painting and mouse routing.
#include "clock_window.h"

#include <cmath>
#include <cstring>

#include "clock/hands.h"
#include "clock/tray.h"
#include "resource.h"
#include "window_base.h"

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

} // namespace

std::string SystemErrorText(DWORD error) {
    char* text = nullptr;
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string s = n && text ? std::string(text, n) : "Error " + std::to_string(error);
    if (text) LocalFree(text);
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

namespace {

// The whole path of `module`, in a buffer that grows until it fits.
DWORD ModulePath(HMODULE module, std::wstring& path) {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(module, &buf[0], static_cast<DWORD>(buf.size()));
        if (n == 0) {
            const DWORD error = GetLastError();
            return error ? error : ERROR_GEN_FAILURE;
        }
        if (n < buf.size()) {
            buf.resize(n);
            path = std::move(buf);
            return 0;
        }
        // Cut off: no path is longer than the system's longest, 32767.
        if (buf.size() > 32767) return ERROR_INSUFFICIENT_BUFFER;
        buf.resize(buf.size() * 2);
    }
}

} // namespace

DWORD ModuleFolder(HMODULE module, std::wstring& folder) {
    std::wstring path;
    if (const DWORD error = ModulePath(module, path)) return error;
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return ERROR_BAD_PATHNAME;
    folder = path.substr(0, slash);
    return 0;
}

std::string ProgramTitle() {
    std::wstring path;
    if (ModulePath(nullptr, path)) return std::string();
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    const std::size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos) name.resize(dot);
    // The message box takes its caption in the ANSI code page.
    const int n = WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string title(n > 0 ? static_cast<std::size_t>(n) : 1, '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, &title[0], n, nullptr, nullptr);
    title.resize(std::strlen(title.c_str()));
    return title;
}

namespace {
// `axis` is LOGPIXELSX or LOGPIXELSY.
double TwipsPerPixel(int axis) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, axis);
    ReleaseDC(nullptr, screen);
    return 1440.0 / (dpi > 0 ? dpi : 96);
}
} // namespace

double TwipsPerPixelX() { return TwipsPerPixel(LOGPIXELSX); }
double TwipsPerPixelY() { return TwipsPerPixel(LOGPIXELSY); }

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

DWORD ClockPlatform::ProgramFolder(std::wstring& folder) { return ModuleFolder(nullptr, folder); }

int ClockPlatform::ShowMessage(HWND owner, const std::string& text, const char* caption, UINT type) {
    return MessageBoxA(owner, text.c_str(), caption, type);
}

BOOL ClockPlatform::NotifyIcon(DWORD message, NOTIFYICONDATAA* data) {
    return Shell_NotifyIconA(message, data);
}

SHORT ClockPlatform::AsyncKeyState(int vk) { return GetAsyncKeyState(vk); }

BOOL ClockPlatform::SetForeground(HWND hwnd) { return SetForegroundWindow(hwnd); }

UINT ClockPlatform::PopupMenu(HMENU menu, HWND owner) {
    POINT at{};
    GetCursorPos(&at);
    return static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON,
                                            at.x, at.y, 0, owner, nullptr));
}

DWORD ClockPlatform::StartProgram(const std::wstring& path, const std::wstring& commandLine, int show) {
    std::wstring line = commandLine; // CreateProcessW may write into it
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(path.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        const DWORD error = GetLastError();
        return error ? error : ERROR_GEN_FAILURE;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 0;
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
        wc.lpfnWndProc = WindowThunk<AlarmClock>;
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
        case kTmrShowOrHide: tmrshoworhide_Timer(); break;
        default: break;
        }
        return 0;
    case WM_NOTIFY:
        if (tips_.OnNotify(lp)) return 0;
        break;
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
        OnMouseButton(msg, PointOf(lp));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lp));
        return 0;
    case WM_CAPTURECHANGED: OnCaptureLost(); return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE: OnSystemColorsChanged(); break;
    case WM_QUERYENDSESSION: return TRUE; // nothing to save: the clock may always end
    case WM_ENDSESSION: OnEndSession(wp != FALSE); return 0;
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

    tips_.Create([this](HWND h, POINT pt) { return TooltipAt(h, pt); });
    tips_.AddWindow(hwnd_);
    tips_.AddWindow(face_.Hwnd());

    mnuquit_.Reset(BuildClockMenu());
    mnusystray_.Reset(BuildTrayMenu());

    StartTimer(kTimer1, 1000);
}

// However the window goes, the icon goes with it.
void AlarmClock::Form_Unload() { RemoveTrayIcon(); }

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
    // Without the program's folder there is no sound to look for; never the
    // current folder instead.
    std::wstring folder;
    if (platform_.ProgramFolder(folder) == 0 && player.SetFileName(folder + L"\\alrmSnd.wav") &&
        player.Play())
        return;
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
    PaintBuffered(hwnd_, canvas_, [this](HDC dc) { Render(dc); });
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
    // None of the window's controls has a double-click meaning: the second
    // press of a double click is no new press, and so its release no click.
    if (IsDoubleClick(msg)) return;
    if (IsButtonDown(msg)) {
        // The first press owns the pointer until its own release; another
        // button pressed meanwhile neither turns the knob nor takes that over.
        if (PressHeld()) return;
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

void AlarmClock::OnMouseMove(POINT pt) {
    tips_.PartChanged(hwnd_, HitTest(pt));
    // A move while a press holds the pointer belongs to the pressed control,
    // however far out it goes; only an ordinary move reaches the reading of
    // the icon's notifications, which come as moves too.
    if (PressHeld()) return;
    Form_MouseMove(pt.x);
}

// A press is held for as long as the window keeps the capture it took.
bool AlarmClock::PressHeld() const { return pressedButton_ != 0 && GetCapture() == hwnd_; }

// A press that loses the capture to someone else (a menu, another window)
// never sees its release; the pressed control gets it now, so that a held
// knob does not go on turning.
void AlarmClock::OnCaptureLost() {
    if (pressedButton_ == 0) return;
    const int button = pressedButton_;
    pressedButton_ = 0;
    OnControlMouseUp(pressedCtl_, button);
}

// The second hand is drawn in the window colour; the rest of the window reads
// its colours as it paints.
void AlarmClock::OnSystemColorsChanged() {
    face_.SystemColorsChanged();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// After this returns the system may end the process at any moment: unload
// now, as Exit does, so that the icon goes first.
void AlarmClock::OnEndSession(bool ending) {
    if (ending) mnuexit_Click();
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

// Presses on the labels that lie on the face belong to them.
void AlarmClock::OnFaceMouseDown(int part, int button) {
    if (part == kFaceItself) pbxclock_MouseDown(button);
}

void AlarmClock::OnFaceMouseUp(int, int) {}

void AlarmClock::OnFaceMouseMove(int part) {
    tips_.PartChanged(face_.Hwnd(), part);
    switch (part) {
    case LblClkMinimize: face_.SetLabelColor(LblClkMinimize, kYellow); break;
    case LblCloseClk: face_.SetLabelColor(LblCloseClk, kYellow); break;
    case kFaceItself: pbxclock_MouseMove(); break;
    default: break;
    }
}

void AlarmClock::OnFaceClick(int part) {
    if (part == LblClkMinimize) MinimizeToTray();
    else if (part == LblCloseClk) mnuexit_Click();
}

bool AlarmClock::IsWindowVisible() { return ::IsWindowVisible(hwnd_) != FALSE; }
void AlarmClock::Restore() { mnusystrayrestore_Click(); }

// The tray record: filled whole on every add, passed unchanged to delete.
void AlarmClock::AddTrayIcon() {
    static_assert(sizeof(void*) != 4 || NOTIFYICONDATAA_V1_SIZE == clk::kTrayRecordBytes,
                  "the first form of the record is 88 bytes in a 32-bit program");
    const auto tip = clk::TipField(clk::TrayTooltip(alarm_));
    TrayIconData_ = NOTIFYICONDATAA{};
    TrayIconData_.cbSize = NOTIFYICONDATAA_V1_SIZE;
    TrayIconData_.hWnd = hwnd_;
    TrayIconData_.uID = clk::kTrayIconId;
    TrayIconData_.uFlags = clk::kTrayFlags;
    TrayIconData_.uCallbackMessage = clk::kTrayCallbackMsg;
    TrayIconData_.hIcon = reinterpret_cast<HICON>(GetClassLongPtrA(hwnd_, GCLP_HICON));
    std::memcpy(TrayIconData_.szTip, tip.data(), tip.size());
    // Only ever added: a second add fails and the icon keeps its first tooltip.
    platform_.NotifyIcon(NIM_ADD, &TrayIconData_);
}

void AlarmClock::RemoveTrayIcon() { platform_.NotifyIcon(NIM_DELETE, &TrayIconData_); }

// Run by the hot label and by the clock menu.
void AlarmClock::MinimizeToTray() {
    // The poll asks whether F10 was pressed since the last query: forget a
    // press made while the clock was on screen, so that only one made while
    // it is away brings it back.
    platform_.AsyncKeyState(VK_F10);
    AddTrayIcon();
    StartTimer(kTmrShowOrHide, 2000);
    EnableMenuItem(mnusystray_.Get(), kMnuSysTrayRestore, MF_BYCOMMAND | MF_ENABLED);
    ShowWindow(hwnd_, SW_HIDE);
}

// The icon's callback message is WM_MOUSEMOVE, so the shell's notifications
// arrive here with the mouse message over the icon where x would be; an
// ordinary move over the window takes the same path with its real x.
void AlarmClock::Form_MouseMove(int x) {
    switch (x) {
    case WM_LBUTTONUP: ShowTrayMenu(); break;
    case WM_LBUTTONDBLCLK: mnusystrayrestore_Click(); break;
    case WM_RBUTTONUP:
        // Without the foreground the menu would not close when the user
        // clicks elsewhere.
        platform_.SetForeground(hwnd_);
        ShowTrayMenu();
        break;
    default: break;
    }
}

void AlarmClock::ShowTrayMenu() { RunCommand(platform_.PopupMenu(mnusystray_.Get(), hwnd_)); }

void AlarmClock::mnusystrayrestore_Click() {
    RemoveTrayIcon();
    if (::IsWindowVisible(hwnd_)) { // back already through F10
        EnableMenuItem(mnusystray_.Get(), kMnuSysTrayRestore, MF_BYCOMMAND | MF_GRAYED);
        return;
    }
    ShowWindow(hwnd_, SW_SHOW);
    EnableMenuItem(mnusystray_.Get(), kMnuSysTrayRestore, MF_BYCOMMAND | MF_GRAYED);
    StopTimer(kTmrShowOrHide);
}

// F10 pressed anywhere (now or since the last poll) brings the window back;
// the icon stays until Restore or Exit.
void AlarmClock::tmrshoworhide_Timer() {
    if (platform_.AsyncKeyState(VK_F10) == 0) return;
    ShowWindow(hwnd_, SW_SHOW);
    StopTimer(kTmrShowOrHide);
}

// Left: the system moves the window as if its title bar were held. Right:
// the clock menu.
void AlarmClock::pbxclock_MouseDown(int button) {
    if (button == 1) {
        ReleaseCapture();
        SendMessageA(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    } else if (button == 2) {
        ShowClockMenu();
    }
}

void AlarmClock::pbxclock_MouseMove() {
    face_.SetLabelColor(LblClkMinimize, kSysButtonFace);
    face_.SetLabelColor(LblCloseClk, kSysButtonFace);
}

void AlarmClock::ShowClockMenu() { RunCommand(platform_.PopupMenu(mnuquit_.Get(), hwnd_)); }

void AlarmClock::RunCommand(UINT id) {
    switch (id) {
    case kMnuAlwaysOnTop: MNUALWAYSONTOP_Click(); break;
    case kMnuToSysTray: MinimizeToTray(); break;
    case kMnuAbout: case kMnuSysTrayAbout: mnuabout_Click(); break;
    case kMnuExit: case kMnuSysTrayExit: mnuexit_Click(); break;
    case kMnuSysTrayRestore: mnusystrayrestore_Click(); break;
    default: break; // cancelled
    }
}

// The check mark is the state.
void AlarmClock::MNUALWAYSONTOP_Click() {
    HMENU m = mnuquit_.Get();
    CheckMenuItem(m, kMnuAlwaysOnTop, MF_BYCOMMAND | (IsChecked(m, kMnuAlwaysOnTop) ? MF_UNCHECKED : MF_CHECKED));
    SetWindowPos(hwnd_, IsChecked(m, kMnuAlwaysOnTop) ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
}

// about.exe is taken from the clock's own folder, never from the current
// directory or the search path (a folder that cannot be read fails as a start
// does); the About box still gets the bare name as its command line.
void AlarmClock::mnuabout_Click() {
    std::wstring folder;
    DWORD error = platform_.ProgramFolder(folder);
    if (error == 0) error = platform_.StartProgram(folder + L"\\about.exe", L"about.exe", SW_SHOWNORMAL);
    if (error == 0) return;
    platform_.ShowMessage(hwnd_, SystemErrorText(error), ProgramTitle().c_str(), MB_OK | MB_ICONHAND);
}

// The unload removes the icon; with the window gone no handler or tick runs.
void AlarmClock::mnuexit_Click() { DestroyWindow(hwnd_); }

} // namespace clockwin
