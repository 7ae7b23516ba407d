// AlarmClock: the clock's one window, the Win32 side of the clock model.
// Borderless, with the face (FaceBox) as a child window above the windowless
// labels and pictures of the bottom panel. It turns messages into the model's
// events and the model's requests into Win32 calls, and shows the model's
// view; it decides nothing itself.
#pragma once

#include <windows.h>

#include <string>

#include "accessible.h"
#include "clock/clock_model.h"
#include "clock_keys.h"
#include "clock_panel.h"
#include "clock_platform.h"
#include "face_box.h"
#include "gdi.h"
#include "layout.h"
#include "menus.h"
#include "tooltip.h"
#include "tray_icon.h"
#include "w32/window_thunk.h"
#include "window_icons.h"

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
    bool ControlVisible(Ctl c) const { return panel_.Visible(c); }
    bool TimerRunning(TimerId id) const { return model_.TimerRunning(id); }
    const std::string& ControlText(Ctl c) const { return panel_.Text(c); }
    RECT ControlRect(Ctl c) const { return panel_.Rect(c); }
    int Dpi() const { return dpi_; }
    // The small icon at the window's DPI (the tray's, away from 96 DPI).
    HICON SmallIcon() const { return icons_.Small(); }
    int HitTest(POINT pt) const { return panel_.HitTest(pt); } // or kNoCtl
    HMENU ClockMenu() const { return clockMenu_.Get(); }
    HMENU TrayMenu() const { return trayMenu_.Get(); }
    const NOTIFYICONDATAA& TrayIconData() const { return tray_.Record(); }
    std::string TooltipAt(HWND hwnd, POINT pt) const;

  private:
    template <typename T> friend LRESULT CALLBACK w32::WindowThunk(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

    // Messages in.
    void OnCreate();
    // `clockChanged`: the system's clock was set, or it woke from sleep.
    void OnClockTick(bool clockChanged = false);
    void OnTimer(UINT_PTR id);
    void OnMouseButton(UINT msg, POINT pt);
    void OnMouseMove(POINT pt);
    void OnSystemColorsChanged();

    // FaceEvents
    void OnFacePress(int part, int button, bool secondOfDouble) override;
    void OnFaceRelease(int part, int button) override;
    void OnFaceMouseMove(int part) override;
    void OnFaceMouseMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnFaceCaptureLost() override;

    // The model's answer followed: its view shown, then each request
    // performed as a Win32 call.
    void Follow(const clk::Requests& requests);
    void Perform(const clk::Request& r);
    void ShowView();
    void CapturePointer(clk::Surface surface);
    void ReleasePointer(clk::Surface surface);
    void ShowMessage(const clk::Request& r);

    // The window's layout and look.
    void LoadPanel();
    void LayOut();
    void OnPicturesDrawn(int dpi);
    void OnDpiChanged(int dpi, const RECT& suggested);
    void OnPaint();

    ClockPlatform& platform_;
    clk::ClockModel model_;
    HWND hwnd_ = nullptr;
    Pictures pictures_;
    FaceBox face_;
    Tooltips tips_;
    bool tooltipsLater_ = false;
    bool iconsLater_ = false;
    bool picturesLater_ = false;
    ClockPanel panel_{pictures_};
    Canvas canvas_;     // the panel below the face
    Canvas besideFace_; // the column beside it
    int dpi_ = w32::kBaseDpi;
    WindowIcons icons_;
    Menu clockMenu_;
    Menu trayMenu_;
    MenuMarks menuMarks_;
    TrayIcon tray_{platform_};
    ClockAccessibility access_{[this] { return ReadClock(*this); }};
    ClockKeys keys_{model_, [this](const clk::Requests& r) { Follow(r); }};
};

} // namespace clockwin
