// The clock's parts for screen readers (MSAA): the window's client object
// lists the time text, the alarm display, the knob's halves, the switch and
// the face's two hot labels, each named by its tooltip, and announces the
// alarm's changes through the standard events.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include "clock/alarm.h"
#include "clock/clock_model.h"
#include "w32/accessible.h"

namespace clockwin {

// The parts as children of the client object, topmost first where they
// overlap; the values are the child ids.
enum AccessiblePart : long {
    kAccTime = 1,
    kAccAlarm,
    kAccKnobBack,
    kAccKnobForward,
    kAccSwitch,
    kAccMinimize,
    kAccClose,
    kAccPartCount = kAccClose
};

// What the window shows, read when a client asks; rectangles in screen
// pixels, indexed by part id.
struct ClockReading {
    std::string timeText;
    std::string dateTip; // the face's tooltip
    clk::FocusPart focus = clk::FocusPart::Alarm;
    bool hasKeyboard = false;
    clk::Alarm alarm;
    bool switchOn = false;
    clk::Knob knob = clk::Knob::Rest;
    std::array<RECT, kAccPartCount + 1> screen{};
};

// A part's default action is posted to the clock window as this message,
// with the part in wParam, so that it runs from the window's own loop and
// not inside a client's call.
constexpr UINT kPartDefaultAction = WM_APP + 1;

class AlarmClock;
// What the clock window shows, as its parts read it.
ClockReading ReadClock(const AlarmClock& clock);

// The alarm as a screen reader says it: "7:05".
std::wstring AlarmValue(const clk::Alarm& alarm);

// The part that is the model's focus.
AccessiblePart PartOf(clk::FocusPart focus);

class ClockAccessibility {
  public:
    explicit ClockAccessibility(std::function<ClockReading()> read) : read_(std::move(read)) {}
    ClockAccessibility(const ClockAccessibility&) = delete;
    ClockAccessibility& operator=(const ClockAccessibility&) = delete;

    // WM_GETOBJECT: the client object for OBJID_CLIENT; false for the
    // objects the system makes itself.
    bool OnGetObject(HWND hwnd, WPARAM wp, LPARAM lp, LRESULT& result);
    // After the view changed, while the window has the keyboard: the focus
    // told first when it moved (or is to be told again), then a new alarm
    // time as a value change of the display, arming or disarming a state
    // change of it, the switch turning a state change of the switch, and a
    // knob half turned or let go a state change of that half.
    void Announce(HWND hwnd, const clk::ClockView& view, const clk::Alarm& alarm);
    // The window is going: clients still holding the object get nothing.
    void Disconnect() { client_.Disconnect(); }

  private:
    std::function<ClockReading()> read_;
    w32::ClientObject client_;
    bool known_ = false; // nothing is announced before the first view
    std::wstring alarmValue_;
    bool armed_ = false;
    bool switchOn_ = false;
    clk::Knob knob_ = clk::Knob::Rest;
    unsigned focusMoves_ = 0;
};

} // namespace clockwin
