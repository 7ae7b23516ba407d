// AlarmClock, carrying out the model: the view into the controls, the face
// and the menus, and each request (timers, the pointer, the tray, sound,
// boxes, programs) as the Win32 call it stands for.
#include "clock_window.h"

#include "resource.h"
#include "window_base.h"

namespace clockwin {

// The view first, as the model now has it; then its requests in order. A
// request whose answer the model needs hands it back at once, and what that
// asks for runs before the rest.
void AlarmClock::Follow(const clk::Requests& requests) {
    ShowView();
    for (const clk::Request& r : requests)
        Perform(r);
}

void AlarmClock::Perform(const clk::Request& r) {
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
        tray_.Add(hwnd_, icons_.ForTray(hwnd_, dpi_), r.text);
        break;
    case R::kDeleteTrayIcon:
        tray_.Delete();
        break;
    case R::kForgetKeyPresses:
        platform_.AsyncKeyState(VK_F10);
        break;
    case R::kPlaySound:
        Follow(model_.OnSoundStarted(PlayFromProgramFolder(platform_, r.text)));
        break;
    case R::kStopSound:
        platform_.Player().Stop();
        break;
    case R::kShowMessage:
        ShowMessage(r);
        break;
    case R::kStartProgram:
        if (const DWORD error = StartFromProgramFolder(platform_, r.text))
            Follow(model_.OnStartFailed(SystemErrorText(error)));
        break;
    case R::kShowClockMenu: {
        const HMENU menu = clockMenu_.Get();
        RECT face{};
        GetWindowRect(face_.Hwnd(), &face);
        const POINT centre{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
        Follow(model_.OnMenuCommand(r.on ? platform_.PopupMenuAt(menu, hwnd_, centre)
                                         : platform_.PopupMenu(menu, hwnd_)));
        break;
    }
    case R::kShowTrayMenu:
        Follow(model_.OnMenuCommand(platform_.PopupMenu(trayMenu_.Get(), hwnd_)));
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
void AlarmClock::ShowView() {
    const clk::ClockView& v = model_.View();
    panel_.SetText(AlarmHour, v.alarmHourText);
    panel_.SetText(AlarmMinute, v.alarmMinuteText);
    panel_.SetVisible(KnobAtRest, v.knob == clk::Knob::Rest);
    panel_.SetVisible(KnobTurnedRight, v.knob == clk::Knob::TurnedRight);
    panel_.SetVisible(KnobTurnedLeft, v.knob == clk::Knob::TurnedLeft);
    panel_.SetVisible(SwitchOnPicture, v.switchOn);
    panel_.SetVisible(SwitchOffPicture, !v.switchOn);
    face_.SetDateTip(v.dateTip);
    face_.SetTime(v.timeText, v.hands);
    face_.SetLabelColor(LblClkMinimize, v.minimizeColour);
    face_.SetLabelColor(LblCloseClk, v.closeColour);
    access_.Announce(hwnd_, v, model_.AlarmState());
    menuMarks_.Show(clockMenu_.Get(), trayMenu_.Get(), v);
}

// A capture the system does not give is lost at once.
void AlarmClock::CapturePointer(clk::Surface surface) {
    HWND target = surface == clk::Surface::Panel ? hwnd_ : face_.Hwnd();
    SetCapture(target);
    if (GetCapture() != target) Follow(model_.OnPointerLost(surface));
}

void AlarmClock::ReleasePointer(clk::Surface surface) {
    HWND target = surface == clk::Surface::Panel ? hwnd_ : face_.Hwnd();
    if (GetCapture() == target) ReleaseCapture();
}

// Modal: the clock's ticks go on arriving inside it.
void AlarmClock::ShowMessage(const clk::Request& r) {
    const std::string caption = r.caption.empty() ? ProgramTitle() : r.caption;
    platform_.ShowMessage(hwnd_, r.text, caption.c_str(), MB_OK | MB_ICONHAND);
    Follow(model_.OnMessageClosed(r.box));
}

} // namespace clockwin
