// AlarmClock: messages into model events, model requests into Win32 calls.
#include "clock_window.h"

#include <cstring>

#include "clock/tray.h"
#include "clock_keys.h"
#include "window_base.h"

namespace clockwin {

namespace {

clk::PanelPart PanelPartOf(int ctl) {
    switch (ctl) {
    case kNoCtl:
        return clk::PanelPart::None;
    case LblClkGearLft:
        return clk::PanelPart::KnobLeft;
    case LblClkGearRgt:
        return clk::PanelPart::KnobRight;
    case ImgSwitchOff:
        return clk::PanelPart::SwitchOff;
    case ImgSwitchOn:
        return clk::PanelPart::SwitchOn;
    case AlarmHour:
    case AlarmColon:
    case AlarmMinute:
        return clk::PanelPart::AlarmDisplay;
    default:
        return clk::PanelPart::Other;
    }
}

// The model's file names are plain ASCII.
std::wstring Wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

clk::FaceSpot FaceSpotOf(int part) {
    switch (part) {
    case LblClkMinimize:
        return clk::FaceSpot::MinimizeLabel;
    case LblCloseClk:
        return clk::FaceSpot::CloseLabel;
    case LblTime:
        return clk::FaceSpot::TimeLabel;
    default:
        return clk::FaceSpot::Face;
    }
}

} // namespace

AlarmClock::AlarmClock(ClockPlatform& platform) : platform_(platform) {}

AlarmClock::~AlarmClock() {
    if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT AlarmClock::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    tips_.Relay(hwnd_, msg, wp, lp);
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
        Render(reinterpret_cast<HDC>(wp));
        return 0;
    case WM_TIMER:
        OnTimer(wp);
        return 0;
    case WM_NOTIFY:
        if (tips_.OnNotify(lp)) return 0;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        OnMouseButton(msg, PointOf(lp));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lp));
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (OnKey(msg, wp, lp)) return 0;
        break;
    case WM_CONTEXTMENU: // from the keyboard (no position) when not seen as a key
        if (lp == -1) {
            Apply(model_.OnKeyDown(clk::Key::ContextMenu, false));
            return 0;
        }
        break;
    case WM_SETFOCUS:
        model_.OnKeyboardTaken();
        Sync();
        break;
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
        model_.OnFocusLost();
        Sync();
        break;
    case WM_ACTIVATE:
        if (LOWORD(wp) == WA_INACTIVE) {
            model_.OnFocusLost();
            Sync();
        }
        break;
    // The wait for the next second was measured on the clock as it was.
    case WM_TIMECHANGE:
        OnClockTick();
        break;
    case WM_POWERBROADCAST:
        if (wp == PBT_APMRESUMEAUTOMATIC || wp == PBT_APMRESUMESUSPEND) OnClockTick();
        break;
    case WM_GETOBJECT: {
        LRESULT object = 0;
        if (access_.OnGetObject(hwnd_, wp, lp, object)) return object;
        break;
    }
    case kPartDefaultAction:
        OnPartDefaultAction(static_cast<long>(wp));
        return 0;
    case WM_CAPTURECHANGED:
        Apply(model_.OnPointerLost(clk::Surface::Panel));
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
        Apply(model_.OnEndSession(wp != FALSE));
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        access_.Disconnect();
        Apply(model_.OnUnload());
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
    Apply(model_.Load(now, DateTipText(now)));
}

void AlarmClock::CreateTooltips() {
    if (tips_.Hwnd() || !tips_.Create([this](HWND h, POINT pt) { return TooltipAt(h, pt); }))
        return;
    tips_.AddWindow(hwnd_);
    tips_.AddWindow(face_.Hwnd());
}

// The clock is read once, so the hands, the text and the alarm check see the
// same second.
void AlarmClock::OnClockTick() {
    const clk::LocalTime now = platform_.Now();
    Apply(model_.OnClockTick(now, LongTimeText(now)));
}

void AlarmClock::OnTimer(UINT_PTR id) {
    switch (id) {
    case kClockTick:
        OnClockTick();
        break;
    case kKnobForward:
    case kKnobBackward:
        Apply(model_.OnKnobRepeat(static_cast<TimerId>(id)));
        break;
    case kTrayPoll:
        Apply(model_.OnF10Polled(platform_.AsyncKeyState(VK_F10) != 0));
        break;
    default:
        break;
    }
}

void AlarmClock::OnMouseButton(UINT msg, POINT pt) {
    const clk::PanelPart part = PanelPartOf(HitTest(pt));
    if (IsButtonDown(msg))
        Apply(model_.OnPanelPress(part, ButtonOf(msg), IsDoubleClick(msg)));
    else
        Apply(model_.OnPanelRelease(part, ButtonOf(msg)));
}

// The icon's callback message is WM_MOUSEMOVE, so the shell's notifications
// arrive here with the mouse message over the icon where x would be.
void AlarmClock::OnMouseMove(POINT pt) {
    tips_.PartChanged(hwnd_, HitTest(pt));
    Apply(model_.OnPanelPointerMove(pt.x));
}

// The second hand is drawn in the window colour; the rest of the window reads
// its colours as it paints.
void AlarmClock::OnSystemColorsChanged() {
    face_.SystemColorsChanged();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void AlarmClock::OnFacePress(int part, int button, bool secondOfDouble) {
    Apply(model_.OnFacePress(FaceSpotOf(part), button, secondOfDouble));
}

void AlarmClock::OnFaceRelease(int part, int button) {
    Apply(model_.OnFaceRelease(FaceSpotOf(part), button));
}

void AlarmClock::OnFaceMouseMove(int part) {
    tips_.PartChanged(face_.Hwnd(), part);
    model_.OnFacePointerMove(FaceSpotOf(part));
    Sync();
}

void AlarmClock::OnFaceMouseMessage(UINT msg, WPARAM wp, LPARAM lp) {
    tips_.Relay(face_.Hwnd(), msg, wp, lp);
}

void AlarmClock::OnFaceCaptureLost() {
    Apply(model_.OnPointerLost(clk::Surface::Face));
}

// The view first, as the model now has it; then its requests in order. A
// request whose answer the model needs hands it back at once, and what that
// asks for runs before the rest.
void AlarmClock::Apply(const clk::Requests& requests) {
    Sync();
    for (const clk::Request& r : requests)
        Execute(r);
}

void AlarmClock::Execute(const clk::Request& r) {
    using R = clk::Request;
    switch (r.kind) {
    // Without the window a timer would be the thread's, with an id of its own.
    case R::kStartTimer:
        if (hwnd_) platform_.ArmTimer(hwnd_, r.timer, r.ms);
        break;
    case R::kStopTimer:
        if (hwnd_) KillTimer(hwnd_, r.timer);
        break;
    case R::kShowWindow:
        ShowWindow(hwnd_, SW_SHOW);
        break;
    case R::kHideWindow:
        ShowWindow(hwnd_, SW_HIDE);
        break;
    case R::kAddTrayIcon:
        AddTrayIcon(r.text);
        break;
    // Passed as the last add left it; deleting an icon that is not there
    // does nothing.
    case R::kDeleteTrayIcon:
        platform_.NotifyIcon(NIM_DELETE, &TrayIconData_);
        break;
    case R::kForgetKeyPresses:
        platform_.AsyncKeyState(VK_F10);
        break;
    case R::kPlaySound:
        PlaySound(r.text);
        break;
    case R::kStopSound:
        platform_.Player().Stop();
        break;
    case R::kShowMessage:
        ShowMessage(r);
        break;
    case R::kStartProgram:
        StartProgram(r.text);
        break;
    case R::kShowClockMenu: {
        const HMENU menu = clockMenu_.Get();
        RECT face{};
        GetWindowRect(face_.Hwnd(), &face);
        const POINT centre{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
        Apply(model_.OnMenuCommand(r.on ? platform_.PopupMenuAt(menu, hwnd_, centre)
                                        : platform_.PopupMenu(menu, hwnd_)));
        break;
    }
    case R::kShowTrayMenu:
        Apply(model_.OnMenuCommand(platform_.PopupMenu(trayMenu_.Get(), hwnd_)));
        break;
    case R::kBringToFront:
        platform_.SetForeground(hwnd_);
        break;
    case R::kCapturePointer:
        CapturePointer(r.surface);
        break;
    case R::kReleasePointer:
        ReleasePointer(r.surface);
        break;
    case R::kDragWindow:
        // The system moves the window as if its title bar were held, until
        // the button is let go.
        ReleaseCapture();
        SendMessageA(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        break;
    case R::kSetTopmost:
        SetWindowPos(hwnd_, r.on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE);
        break;
    case R::kCloseWindow:
        DestroyWindow(hwnd_);
        break;
    case R::kEndProgram:
        PostQuitMessage(0);
        break;
    }
}

// What the model shows, into the controls, the face and the menus; each
// repaints only what changed.
void AlarmClock::Sync() {
    const clk::ClockView& v = model_.View();
    SetControlText(AlarmHour, v.alarmHourText);
    SetControlText(AlarmMinute, v.alarmMinuteText);
    SetControlVisible(KnobAtRest, v.knob == clk::Knob::Rest);
    SetControlVisible(KnobTurnedRight, v.knob == clk::Knob::TurnedRight);
    SetControlVisible(KnobTurnedLeft, v.knob == clk::Knob::TurnedLeft);
    SetControlVisible(ImgSwitchOn, v.switchOn);
    SetControlVisible(ImgSwitchOff, !v.switchOn);
    face_.SetDateTip(v.dateTip);
    face_.SetTime(v.timeText, v.hands);
    face_.SetLabelColor(LblClkMinimize, v.minimizeColour);
    face_.SetLabelColor(LblCloseClk, v.closeColour);
    access_.Announce(hwnd_, v, model_.AlarmState());
    if (clockMenu_.Get())
        CheckMenuItem(clockMenu_.Get(), kMnuAlwaysOnTop,
                      MF_BYCOMMAND | (v.alwaysOnTop ? MF_CHECKED : MF_UNCHECKED));
    if (trayMenu_.Get())
        EnableMenuItem(trayMenu_.Get(), kMnuSysTrayRestore,
                       MF_BYCOMMAND | (v.restoreEnabled ? MF_ENABLED : MF_GRAYED));
}

// A capture the system does not give is lost at once.
void AlarmClock::CapturePointer(clk::Surface surface) {
    HWND target = surface == clk::Surface::Panel ? hwnd_ : face_.Hwnd();
    SetCapture(target);
    if (GetCapture() != target) Apply(model_.OnPointerLost(surface));
}

void AlarmClock::ReleasePointer(clk::Surface surface) {
    HWND target = surface == clk::Surface::Panel ? hwnd_ : face_.Hwnd();
    if (GetCapture() == target) ReleaseCapture();
}

// The tray record: filled whole on every add.
void AlarmClock::AddTrayIcon(const std::string& tip) {
    static_assert(sizeof(void*) != 4 || NOTIFYICONDATAA_V1_SIZE == clk::kTrayRecordBytes,
                  "the first form of the record is 88 bytes in a 32-bit program");
    const auto field = clk::TipField(tip);
    TrayIconData_ = NOTIFYICONDATAA{};
    TrayIconData_.cbSize = NOTIFYICONDATAA_V1_SIZE;
    TrayIconData_.hWnd = hwnd_;
    TrayIconData_.uID = clk::kTrayIconId;
    TrayIconData_.uFlags = clk::kTrayFlags;
    TrayIconData_.uCallbackMessage = clk::kTrayCallbackMsg;
    // At 96 DPI the window's own large icon, which the shell shrinks to the
    // tray's size; at other scales the small icon drawn for that scale.
    TrayIconData_.hIcon = dpi_ != w32::kBaseDpi && smallIcon_
                              ? smallIcon_.Get()
                              : reinterpret_cast<HICON>(GetClassLongPtrA(hwnd_, GCLP_HICON));
    std::memcpy(TrayIconData_.szTip, field.data(), field.size());
    platform_.NotifyIcon(NIM_ADD, &TrayIconData_);
}

// Runs inside the clock tick. Without the program's folder there is no
// sound to look for; never the current folder instead.
void AlarmClock::PlaySound(const std::string& name) {
    SoundPlayer& player = platform_.Player();
    std::wstring folder;
    const bool ok = platform_.ProgramFolder(folder) == 0 &&
                    player.SetFileName(folder + L"\\" + Wide(name)) && player.Play();
    Apply(model_.OnSoundStarted(ok));
}

// Modal: the clock's ticks go on arriving inside it.
void AlarmClock::ShowMessage(const clk::Request& r) {
    const std::string caption = r.caption.empty() ? ProgramTitle() : r.caption;
    platform_.ShowMessage(hwnd_, r.text, caption.c_str(), MB_OK | MB_ICONHAND);
    Apply(model_.OnMessageClosed(r.box));
}

// From the clock's own folder, never from the current directory or the
// search path (a folder that cannot be read fails as a start does).
void AlarmClock::StartProgram(const std::string& name) {
    const std::wstring wide = Wide(name);
    std::wstring folder;
    DWORD error = platform_.ProgramFolder(folder);
    if (error == 0) error = platform_.StartProgram(folder + L"\\" + wide, wide, SW_SHOWNORMAL);
    if (error != 0) Apply(model_.OnStartFailed(SystemErrorText(error)));
}

// The menu key's release is swallowed too, or the system would send
// WM_CONTEXTMENU for it and open the menu a second time.
bool AlarmClock::OnKey(UINT msg, WPARAM wp, LPARAM lp) {
    const clk::Key key = KeyOf(msg, wp, lp);
    if (key == clk::Key::None) return false;
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) {
        Apply(model_.OnKeyDown(key, (lp & (1 << 30)) != 0));
    } else {
        model_.OnKeyUp(key);
        Sync();
    }
    return true;
}

// A part's default action is what its key does: a step, a flip; the hot
// labels run their commands.
void AlarmClock::OnPartDefaultAction(long part) {
    const auto press = [this](clk::Key key) {
        Apply(model_.OnKeyDown(key, false));
        model_.OnKeyUp(key);
        Sync();
    };
    switch (part) {
    case kAccKnobBack:
        press(clk::Key::Down);
        break;
    case kAccKnobForward:
        press(clk::Key::Up);
        break;
    case kAccSwitch:
        press(clk::Key::Space);
        break;
    case kAccMinimize:
        Apply(model_.OnMenuCommand(clk::kMnuToSysTray));
        break;
    case kAccClose:
        Apply(model_.OnMenuCommand(clk::kMnuExit));
        break;
    default:
        break;
    }
}

} // namespace clockwin
