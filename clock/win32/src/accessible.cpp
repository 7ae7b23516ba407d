// The clock's client object for screen readers, and its parts as read from
// the clock window.
#include "accessible.h"

#include <utility>

#include "clock_window.h"

namespace clockwin {

namespace {

std::wstring Wide(const std::string& ansi) {
    const int n =
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &w[0], n);
    return w;
}

RECT OnScreen(HWND hwnd, RECT r) {
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class ClockAccessible : public w32::ElementAccessible {
  public:
    ClockAccessible(HWND hwnd, std::function<ClockReading()> read)
        : ElementAccessible(hwnd), read_(std::move(read)) {}

  protected:
    long Count() override { return kAccPartCount; }

    // The names are the parts' tooltips.
    bool Read(long id, Element& e) override {
        const ClockReading r = read_();
        e.screen = r.screen[static_cast<std::size_t>(id)];
        switch (id) {
        case kAccTime:
            e.name = L"Current Time";
            e.value = Wide(r.timeText);
            e.hasValue = true;
            e.description = Wide(r.dateTip); // the date the face tells under the pointer
            e.state = STATE_SYSTEM_READONLY;
            break;
        case kAccAlarm:
            e.name = L"Alarm Set To";
            e.value = AlarmValue(r.alarm);
            e.hasValue = true;
            e.state = STATE_SYSTEM_READONLY | (r.alarm.AlarmArmed ? STATE_SYSTEM_CHECKED : 0);
            break;
        case kAccKnobBack:
        case kAccKnobForward: {
            const bool forward = id == kAccKnobForward;
            e.name = L"Set Alarm";
            e.role = ROLE_SYSTEM_PUSHBUTTON;
            e.description = forward ? L"Forward one minute" : L"Back one minute";
            e.defaultAction = L"Press";
            const clk::Knob turned = forward ? clk::Knob::TurnedRight : clk::Knob::TurnedLeft;
            e.state = r.knob == turned ? STATE_SYSTEM_PRESSED : 0;
            break;
        }
        case kAccSwitch:
            e.name = L"Alarm On/Off";
            e.role = ROLE_SYSTEM_CHECKBUTTON;
            e.state = r.switchOn ? STATE_SYSTEM_CHECKED : 0;
            e.defaultAction = r.switchOn ? L"Uncheck" : L"Check";
            break;
        case kAccMinimize:
            e.name = L"Minimize to Sys tray";
            e.role = ROLE_SYSTEM_PUSHBUTTON;
            e.defaultAction = L"Press";
            break;
        case kAccClose:
            e.name = L"Close";
            e.role = ROLE_SYSTEM_PUSHBUTTON;
            e.defaultAction = L"Press";
            break;
        default:
            return false;
        }
        // Any part can take the focus: a click or its key gives it.
        e.state |= STATE_SYSTEM_FOCUSABLE;
        if (r.hasKeyboard && PartOf(r.focus) == id) e.state |= STATE_SYSTEM_FOCUSED;
        return true;
    }

    long FocusedPart() override { return PartOf(read_().focus); }

    bool DoDefault(long id) override {
        if (id == kAccTime || id == kAccAlarm) return false;
        return PostMessageW(Window(), kPartDefaultAction, static_cast<WPARAM>(id), 0) != FALSE;
    }

  private:
    std::function<ClockReading()> read_;
};

} // namespace

// By hand: the C library's wide formatting would add some 17 KB to the
// program for two numbers.
std::wstring AlarmValue(const clk::Alarm& alarm) {
    std::wstring text;
    const int h = alarm.AlarmHour, m = alarm.AlarmMinute;
    if (h >= 10) text += static_cast<wchar_t>(L'0' + h / 10 % 10);
    text += static_cast<wchar_t>(L'0' + h % 10);
    text += L':';
    text += static_cast<wchar_t>(L'0' + m / 10 % 10);
    text += static_cast<wchar_t>(L'0' + m % 10);
    return text;
}

bool ClockAccessibility::OnGetObject(HWND hwnd, WPARAM wp, LPARAM lp, LRESULT& result) {
    return client_.OnGetObject(wp, lp, result, [&] { return new ClockAccessible(hwnd, read_); });
}

AccessiblePart PartOf(clk::FocusPart focus) {
    switch (focus) {
    case clk::FocusPart::Time:
        return kAccTime;
    case clk::FocusPart::Alarm:
        return kAccAlarm;
    case clk::FocusPart::KnobBack:
        return kAccKnobBack;
    case clk::FocusPart::KnobForward:
        return kAccKnobForward;
    case clk::FocusPart::Switch:
        return kAccSwitch;
    case clk::FocusPart::Minimize:
        return kAccMinimize;
    case clk::FocusPart::Close:
        return kAccClose;
    }
    return kAccAlarm;
}

namespace {

// The half a knob picture shows pressed, or 0.
long KnobHalf(clk::Knob knob) {
    if (knob == clk::Knob::TurnedRight) return kAccKnobForward;
    if (knob == clk::Knob::TurnedLeft) return kAccKnobBack;
    return 0;
}

} // namespace

void ClockAccessibility::Announce(HWND hwnd, const clk::ClockView& view, const clk::Alarm& alarm) {
    const std::wstring value = AlarmValue(alarm);
    const bool armed = alarm.AlarmArmed != 0;
    // A reader follows the focus of the window that has the keyboard; the
    // changes of a window without it are read when asked for. (Which window
    // has it is asked only when there is something to tell: a question to
    // the window server, and most ticks change nothing here.)
    const bool changed = view.focusMoves != focusMoves_ || value != alarmValue_ ||
                         armed != armed_ || view.switchOn != switchOn_ || view.knob != knob_;
    if (known_ && changed && hwnd && GetFocus() == hwnd) {
        const auto raise = [hwnd](DWORD event, long part) {
            NotifyWinEvent(event, hwnd, OBJID_CLIENT, part);
        };
        if (view.focusMoves != focusMoves_) raise(EVENT_OBJECT_FOCUS, PartOf(view.focus));
        if (value != alarmValue_) raise(EVENT_OBJECT_VALUECHANGE, kAccAlarm);
        if (armed != armed_) raise(EVENT_OBJECT_STATECHANGE, kAccAlarm);
        if (view.switchOn != switchOn_) raise(EVENT_OBJECT_STATECHANGE, kAccSwitch);
        if (view.knob != knob_) {
            if (const long was = KnobHalf(knob_)) raise(EVENT_OBJECT_STATECHANGE, was);
            if (const long now = KnobHalf(view.knob)) raise(EVENT_OBJECT_STATECHANGE, now);
        }
    }
    known_ = true;
    alarmValue_ = value;
    armed_ = armed;
    switchOn_ = view.switchOn;
    knob_ = view.knob;
    focusMoves_ = view.focusMoves;
}

ClockReading ReadClock(const AlarmClock& clock) {
    ClockReading r;
    HWND face = clock.Face().Hwnd();
    HWND window = clock.Hwnd();
    r.timeText = clock.Face().TimeText();
    r.dateTip = clock.Model().View().dateTip;
    r.focus = clock.Model().View().focus;
    r.hasKeyboard = window && GetFocus() == window;
    r.alarm = clock.Model().AlarmState();
    r.switchOn = clock.Model().View().switchOn;
    r.knob = clock.Model().View().knob;
    r.screen[kAccTime] = OnScreen(face, clock.Face().PartRect(LblTime));
    RECT alarm{};
    for (Ctl c : {AlarmHour, AlarmColon, AlarmMinute}) {
        const RECT part = clock.ControlRect(c);
        UnionRect(&alarm, &alarm, &part);
    }
    r.screen[kAccAlarm] = OnScreen(window, alarm);
    r.screen[kAccKnobBack] = OnScreen(window, clock.ControlRect(KnobLeftHalf));
    r.screen[kAccKnobForward] = OnScreen(window, clock.ControlRect(KnobRightHalf));
    r.screen[kAccSwitch] =
        OnScreen(window, clock.ControlRect(r.switchOn ? SwitchOnPicture : SwitchOffPicture));
    r.screen[kAccMinimize] = OnScreen(face, clock.Face().PartRect(LblClkMinimize));
    r.screen[kAccClose] = OnScreen(face, clock.Face().PartRect(LblCloseClk));
    return r;
}

} // namespace clockwin
