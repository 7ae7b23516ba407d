// AlarmClock: the clock's one window. Borderless, with the face (pbxclock) as a
// child window above the windowless labels and pictures of the bottom panel.
// It owns every control, timer, menu and value of the program, the alarm and
// the tray icon's record included.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <array>
#include <string>

#include "clock/alarm.h"
#include "clock/time_text.h"
#include "face_box.h"
#include "gdi.h"
#include "layout.h"
#include "menus.h"
#include "tooltip.h"
#include "wav_player.h"

namespace clockwin {

// Timer ids of the clock window.
enum TimerId : UINT_PTR {
    kTimer1 = 1,        // the one-second clock tick
    kTimer3 = 3,        // knob forward repeat
    kTimer4 = 4,        // knob backward repeat
    kTmrShowOrHide = 5, // F10 poll while in the tray
};

// What the clock asks of its surroundings: each call is the real Win32 one
// by default, and a test replaces those that would block or reach outside.
class ClockPlatform : public clk::TimeSource {
  public:
    // The system clock.
    clk::LocalTime Now() override;
    // The alarm's sound player.
    virtual SoundPlayer& Player() { return player_; }
    // The folder of the running executable, however long, without a
    // separator at the end; 0, or the system's error code when it cannot be
    // read (the clock then looks in no other folder).
    virtual DWORD ProgramFolder(std::wstring& folder);
    // A modal message box (MessageBoxA); returns the button pressed.
    virtual int ShowMessage(HWND owner, const std::string& text, const char* caption, UINT type);
    // Shell_NotifyIconA.
    virtual BOOL NotifyIcon(DWORD message, NOTIFYICONDATAA* data);
    // GetAsyncKeyState.
    virtual SHORT AsyncKeyState(int vk);
    // SetForegroundWindow.
    virtual BOOL SetForeground(HWND hwnd);
    // Opens `menu` as a pop-up at the pointer with the default placement,
    // items chosen with the left button; waits until it closes and returns
    // the chosen command, or 0 when it was cancelled.
    virtual UINT PopupMenu(HMENU menu, HWND owner);
    // Starts `path` with exactly `commandLine` and the show state `show`,
    // keeping no handle; 0, or the system's error code when it fails.
    virtual DWORD StartProgram(const std::wstring& path, const std::wstring& commandLine, int show);

  private:
    WavPlayer player_;
};

class AlarmClock : public FaceEvents, private clk::AlarmActions {
  public:
    explicit AlarmClock(ClockPlatform& platform);
    ~AlarmClock() override;
    AlarmClock(const AlarmClock&) = delete;
    AlarmClock& operator=(const AlarmClock&) = delete;

    // Creates the window (alarm start values) and loads it (size, date tooltip,
    // alarm display, clock tick); it is not shown yet.
    bool Create();
    HWND Hwnd() const { return hwnd_; }

    // Read-outs of the window's state.
    FaceBox& Face() { return face_; }
    const clk::Alarm& Alarm() const { return alarm_; }
    bool ControlVisible(Ctl c) const { return visible_[c]; }
    bool TimerRunning(TimerId id) const;
    const std::string& ControlText(Ctl c) const { return text_[c]; }
    RECT ControlRect(Ctl c) const { return rect_[c]; }
    int HitTest(POINT pt) const; // topmost visible control, or kNoCtl
    HMENU ClockMenu() const { return mnuquit_.Get(); }
    HMENU TrayMenu() const { return mnusystray_.Get(); }
    const NOTIFYICONDATAA& TrayIconData() const { return TrayIconData_; }
    std::string TooltipAt(HWND hwnd, POINT pt) const;

  private:
    template <typename T> friend LRESULT CALLBACK WindowThunk(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

    // Window events.
    void Form_Initialize();
    void Form_Load();
    void Form_Unload();
    void Timer1_Timer();
    void OnPaint();
    void Render(HDC dc);
    void OnMouseButton(UINT msg, POINT pt);
    void OnMouseMove(POINT pt);
    void OnCaptureLost();
    bool PressHeld() const;
    void OnSystemColorsChanged();
    void OnEndSession(bool ending);

    // Windowless controls' events.
    void OnControlMouseDown(int ctl, int button);
    void OnControlMouseUp(int ctl, int button);
    void OnControlClick(int ctl);

    // FaceEvents
    void OnFaceMouseDown(int part, int button) override;
    void OnFaceMouseUp(int part, int button) override;
    void OnFaceMouseMove(int part) override;
    void OnFaceClick(int part) override;

    // clk::AlarmActions: what a due alarm does.
    bool IsWindowVisible() override;
    void Restore() override;
    void RingAlarm() override;

    // The knob and the switch.
    void LblClkGearLft_MouseDown();
    void LblClkGearLft_MouseUp();
    void LblClkGearRgt_MouseDown();
    void LblClkGearRgt_MouseUp();
    void Timer3_Timer();
    void Timer4_Timer();
    void ImgSwitchOff_Click();
    void imgSwitchOn_Click();

    // The tray.
    void AddTrayIcon();
    void RemoveTrayIcon();
    void MinimizeToTray();
    void Form_MouseMove(int x);
    void ShowTrayMenu();
    void mnusystrayrestore_Click();
    void tmrshoworhide_Timer();

    // The face and the commands.
    void pbxclock_MouseDown(int button);
    void pbxclock_MouseMove();
    void ShowClockMenu();
    void RunCommand(UINT id);
    void MNUALWAYSONTOP_Click();
    void mnuabout_Click();
    void mnuexit_Click();

    void ShowAlarm();
    void StartTimer(TimerId id, UINT ms);
    void StopTimer(TimerId id);
    void SetControlText(Ctl c, const std::string& text);
    void SetControlVisible(Ctl c, bool visible);
    void InvalidateControl(Ctl c);

    ClockPlatform& platform_;
    HWND hwnd_ = nullptr;
    FaceBox face_;
    Tooltips tips_;
    Canvas canvas_;
    Font displayFont_;
    std::array<Bitmap, kCtlCount> picture_;
    std::array<RECT, kCtlCount> rect_{};
    std::array<bool, kCtlCount> visible_{};
    std::array<std::string, kCtlCount> text_{};
    clk::Alarm alarm_;
    clk::AlarmChecker checker_;
    Menu mnuquit_;
    Menu mnusystray_;
    NOTIFYICONDATAA TrayIconData_{}; // all zero until the first add
    unsigned runningTimers_ = 0; // bit per TimerId
    int pressedCtl_ = kNoCtl;
    int pressedButton_ = 0;
};

// The folder of `module` (nullptr: the running program), read whole however
// long its path, without a separator at the end; 0, or the system's error
// code when it cannot be read.
DWORD ModuleFolder(HMODULE module, std::wstring& folder);

// The system's description of an error code, without the line break.
std::string SystemErrorText(DWORD error);
// The program's title: its executable's name without the extension.
std::string ProgramTitle();

// Twips per pixel of the screen, horizontally and vertically.
double TwipsPerPixelX();
double TwipsPerPixelY();

} // namespace clockwin
