// AlarmClock: the clock's one window, the Win32 side of the clock model.
// Borderless, with the face (pbxclock) as a child window above the windowless
// labels and pictures of the bottom panel. It turns messages into the model's
// events and the model's requests into Win32 calls, and shows the model's
// view; it decides nothing itself.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <array>
#include <string>

#include "accessible.h"
#include "clock/clock_model.h"
#include "clock_platform.h"
#include "face_box.h"
#include "gdi.h"
#include "layout.h"
#include "menus.h"
#include "tooltip.h"
#include "w32/window_thunk.h"

namespace clockwin {

// The window's timers are the model's.
using clk::kClockTick;
using clk::kKnobBackward;
using clk::kKnobForward;
using clk::kTrayPoll;
using clk::TimerId;

class AlarmClock : public FaceEvents {
  public:
    explicit AlarmClock(ClockPlatform& platform);
    ~AlarmClock() override;
    AlarmClock(const AlarmClock&) = delete;
    AlarmClock& operator=(const AlarmClock&) = delete;

    // Creates the window (alarm start values) and loads it (size, date tooltip,
    // alarm display, clock tick); it is not shown yet. With
    // `afterFirstFrame` the tooltips (and the common controls library they
    // come from, some 40 ms to load under Wine) and the window's icons at its
    // scale (some 6 ms, handed to the window system) wait for FinishStartUp;
    // the class's icons stand in till then.
    bool Create(bool afterFirstFrame = false);
    // The tooltips of the panel and the face, once.
    void CreateTooltips();
    // What waited for the first frame: the tooltips, the icons and the
    // pictures not shown at first (the knob turned and the switch on), each of
    // which is also unpacked when it is first shown.
    void FinishStartUp();
    HWND Hwnd() const { return hwnd_; }

    // Read-outs of the window's state.
    FaceBox& Face() { return face_; }
    const FaceBox& Face() const { return face_; }
    const clk::Alarm& Alarm() const { return model_.AlarmState(); }
    const clk::ClockModel& Model() const { return model_; }
    bool ControlVisible(Ctl c) const { return visible_[c]; }
    bool TimerRunning(TimerId id) const { return model_.TimerRunning(id); }
    const std::string& ControlText(Ctl c) const { return text_[c]; }
    RECT ControlRect(Ctl c) const { return rect_[c]; }
    int Dpi() const { return dpi_; }
    // The small icon at the window's DPI (the tray's, away from 96 DPI).
    HICON SmallIcon() const { return smallIcon_.Get(); }
    int HitTest(POINT pt) const; // topmost visible control, or kNoCtl
    HMENU ClockMenu() const { return clockMenu_.Get(); }
    HMENU TrayMenu() const { return trayMenu_.Get(); }
    const NOTIFYICONDATAA& TrayIconData() const { return TrayIconData_; }
    std::string TooltipAt(HWND hwnd, POINT pt) const;

  private:
    template <typename T> friend LRESULT CALLBACK w32::WindowThunk(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

    // Messages in.
    void OnCreate();
    void OnClockTick();
    void OnTimer(UINT_PTR id);
    void OnMouseButton(UINT msg, POINT pt);
    void OnMouseMove(POINT pt);
    void OnSystemColorsChanged();
    bool OnKey(UINT msg, WPARAM wp, LPARAM lp);

    // FaceEvents
    void OnFacePress(int part, int button, bool secondOfDouble) override;
    void OnFaceRelease(int part, int button) override;
    void OnFaceMouseMove(int part) override;
    void OnFaceMouseMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnFaceCaptureLost() override;

    // Requests out, then the view shown.
    void Apply(const clk::Requests& requests);
    void Execute(const clk::Request& r);
    void Sync();
    void CapturePointer(clk::Surface surface);
    void ReleasePointer(clk::Surface surface);
    void AddTrayIcon(const std::string& tip);
    void PlaySound(const std::string& name);
    void ShowMessage(const clk::Request& r);
    void StartProgram(const std::string& name);

    // A screen reader's default action on a part.
    void OnPartDefaultAction(long part);

    // The panel, in clock_panel.cpp.
    void LoadPanel();
    void LayOut();
    void OnPicturesDrawn(int dpi);
    void LoadIcons();
    void LoadPicture(Ctl c);
    RECT FaceRect() const;
    SIZE WindowSize() const;
    void KeepOnMonitor();
    void OnDpiChanged(int dpi, const RECT& suggested);
    void OnPaint();
    void Render(HDC dc);
    void SetControlText(Ctl c, const std::string& text);
    void SetControlVisible(Ctl c, bool visible);
    void InvalidateControl(Ctl c);

    ClockPlatform& platform_;
    clk::ClockModel model_;
    HWND hwnd_ = nullptr;
    Pictures pictures_;
    FaceBox face_;
    Tooltips tips_;
    bool tooltipsLater_ = false;
    bool iconsLater_ = false;
    bool picturesLater_ = false;
    Canvas canvas_;
    int dpi_ = w32::kBaseDpi;
    bool loaded_ = false;
    w32::OwnedIcon bigIcon_, smallIcon_;
    Font displayFont_;
    std::array<Bitmap, kCtlCount> picture_;
    std::array<RECT, kCtlCount> rect_{};
    std::array<bool, kCtlCount> visible_{};
    std::array<std::string, kCtlCount> text_{};
    Menu clockMenu_;
    Menu trayMenu_;
    NOTIFYICONDATAA TrayIconData_{}; // all zero until the first add
    ClockAccessibility access_{[this] { return ReadClock(*this); }};
};

} // namespace clockwin
