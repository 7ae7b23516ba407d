// The clock's model: knob, switch, alarm ring, tray states, F10 poll, menus.
// The keys and the focus are in clock_model_keys.cpp.
#include "clock/clock_model.h"

#include "clock/tray.h"

namespace clk {

namespace {

constexpr char kSoundFile[] = "alrmSnd.wav";
constexpr char kSoundNotFound[] = "File 'alrmSnd.wav' Not Found";
constexpr char kAboutProgram[] = "about.exe";

// The tray icon's mouse messages, as its notifications carry them.
constexpr int kIconLeftUp = 0x202;     // WM_LBUTTONUP
constexpr int kIconLeftDouble = 0x203; // WM_LBUTTONDBLCLK
constexpr int kIconRightUp = 0x205;    // WM_RBUTTONUP

Request Make(Request::Kind kind) {
    Request r;
    r.kind = kind;
    return r;
}

Request Pointer(Request::Kind kind, Surface surface) {
    Request r = Make(kind);
    r.surface = surface;
    return r;
}

} // namespace

unsigned MsToNextTick(const LocalTime& now) {
    const int ms = now.millisecond < 0 ? 0 : now.millisecond > 999 ? 999 : now.millisecond;
    return kClockTickMs - static_cast<unsigned>(ms) + kTickPastSecondMs;
}

Requests ClockModel::Load(const LocalTime& now, const std::string& dateTip) {
    alarm_ = Alarm::StartValues(now);
    view_.dateTip = dateTip;
    ShowAlarm();
    Requests out;
    StartTimer(out, kClockTick, MsToNextTick(now));
    return out;
}

Requests ClockModel::OnClockTick(const LocalTime& now, const std::string& timeText,
                                 bool clockChanged) {
    view_.timeText = timeText;
    view_.hands = {SecondHandEnd(now.second), MinuteHandEnd(now.minute),
                   HourHandEnd(now.hour, now.minute)};
    Requests out;
    // First, so that the ticks go on inside a box the ring may open.
    const bool onTime = now.millisecond >= 0 &&
                        static_cast<unsigned>(now.millisecond) <= kTickOnTimeMs && !clockChanged;
    if (!onTime)
        StartTimer(out, kClockTick, MsToNextTick(now));
    else if (tickEvery_ != kClockTickMs)
        StartTimer(out, kClockTick, kClockTickMs);
    // A ring may open a modal box, and the ticks that arrive inside it find
    // the alarm still armed: one due alarm rings and reports once.
    if (ringing_ || !alarm_.IsDue(now)) return out;
    ringing_ = true;
    if (!visible_) Restore(out);
    Request play = Make(Request::kPlaySound);
    play.text = kSoundFile;
    out.push_back(play);
    return out;
}

Requests ClockModel::OnSoundStarted(bool ok) {
    Requests out;
    if (!ringing_) return out;
    if (ok) {
        FinishRing();
        return out;
    }
    Request box = Make(Request::kShowMessage);
    box.box = Box::SoundNotFound;
    box.text = kSoundNotFound;
    box.caption = "Error";
    HandOverKeyboard(out, box);
    return out;
}

Requests ClockModel::OnMessageClosed(Box box) {
    if (box == Box::SoundNotFound && ringing_) FinishRing();
    return {};
}

// The alarm is disarmed only once the ring is over, the switch left as it is.
void ClockModel::FinishRing() {
    alarm_.AlarmArmed = kFalse;
    ringing_ = false;
}

Requests ClockModel::OnKnobRepeat(TimerId timer) {
    if (timer == kKnobForward)
        alarm_.StepForward();
    else if (timer == kKnobBackward)
        alarm_.StepBackward();
    else
        return {};
    ShowAlarm();
    return {};
}

Requests ClockModel::OnPanelPress(PanelPart part, int button, bool secondOfDouble) {
    Requests out;
    EndKeyHold(); // the mouse takes over from a held key
    if (secondOfDouble || panelPress_.button != 0) return out;
    panelPress_.button = button;
    panelPress_.panel = part;
    switch (part) {
    case PanelPart::KnobLeft:
        FocusOn(FocusPart::KnobBack);
        break;
    case PanelPart::KnobRight:
        FocusOn(FocusPart::KnobForward);
        break;
    case PanelPart::SwitchOff:
    case PanelPart::SwitchOn:
        FocusOn(FocusPart::Switch);
        break;
    case PanelPart::AlarmDisplay:
        FocusOn(FocusPart::Alarm);
        break;
    case PanelPart::None:
    case PanelPart::Other:
        break;
    }
    KnobDown(out, part); // any button turns the knob
    // Last, so that a capture the shell cannot take ends the press after it.
    out.push_back(Pointer(Request::kCapturePointer, Surface::Panel));
    return out;
}

Requests ClockModel::OnPanelRelease(PanelPart under, int button) {
    Requests out;
    if (button == 0 || button != panelPress_.button) return out;
    const PanelPart part = panelPress_.panel;
    panelPress_.button = 0;
    out.push_back(Pointer(Request::kReleasePointer, Surface::Panel));
    KnobUp(out, part); // the release goes to the pressed part, even off it
    if (button != kLeftButton || part != under) return out;
    if (part == PanelPart::SwitchOff)
        Arm();
    else if (part == PanelPart::SwitchOn)
        Disarm(out);
    return out;
}

// What a click on the switch does to the picture that shows.
void ClockModel::FlipSwitch(Requests& out) {
    if (view_.switchOn)
        Disarm(out);
    else
        Arm();
}

Requests ClockModel::OnPointerLost(Surface surface) {
    Requests out;
    Press& press = surface == Surface::Panel ? panelPress_ : facePress_;
    if (press.button == 0) return out;
    press.button = 0;
    // A held knob half must not go on turning without its release.
    if (surface == Surface::Panel) KnobUp(out, press.panel);
    return out;
}

Requests ClockModel::OnPanelPointerMove(int x) {
    Requests out;
    // A move while a press holds the pointer belongs to the pressed part,
    // however far out it goes.
    if (panelPress_.button == 0) OnTrayIconMessage(out, x);
    return out;
}

// The icon's mouse message, read from an ordinary move's x.
void ClockModel::OnTrayIconMessage(Requests& out, int message) {
    switch (message) {
    case kIconLeftUp:
        HandOverKeyboard(out, Make(Request::kShowTrayMenu));
        break;
    case kIconLeftDouble:
        Restore(out);
        break;
    case kIconRightUp:
        // Without the foreground the menu would not close on a click elsewhere.
        out.push_back(Make(Request::kBringToFront));
        HandOverKeyboard(out, Make(Request::kShowTrayMenu));
        break;
    default:
        break;
    }
}

// The face has no double-click command, so a double click's second press is
// a press like any other, and a later press takes over the earlier one.
Requests ClockModel::OnFacePress(FaceSpot spot, int button, bool) {
    Requests out;
    EndKeyHold();
    facePress_.button = button;
    facePress_.face = spot;
    if (spot == FaceSpot::MinimizeLabel)
        FocusOn(FocusPart::Minimize);
    else if (spot == FaceSpot::CloseLabel)
        FocusOn(FocusPart::Close);
    else if (spot == FaceSpot::TimeLabel)
        FocusOn(FocusPart::Time);
    out.push_back(Pointer(Request::kCapturePointer, Surface::Face));
    if (spot != FaceSpot::Face) return out; // presses on its labels are theirs
    if (button == kLeftButton)
        out.push_back(Make(Request::kDragWindow));
    else if (button == kRightButton)
        HandOverKeyboard(out, Make(Request::kShowClockMenu));
    return out;
}

Requests ClockModel::OnFaceRelease(FaceSpot under, int button) {
    Requests out;
    if (button == 0 || button != facePress_.button) return out;
    const FaceSpot spot = facePress_.face;
    facePress_.button = 0;
    out.push_back(Pointer(Request::kReleasePointer, Surface::Face));
    if (button != kLeftButton || spot != under) return out;
    if (spot == FaceSpot::MinimizeLabel)
        MinimizeToTray(out);
    else if (spot == FaceSpot::CloseLabel)
        Exit(out);
    return out;
}

// A label turns yellow under the pointer and stays so until the pointer
// crosses the face itself.
void ClockModel::OnFacePointerMove(FaceSpot spot) {
    switch (spot) {
    case FaceSpot::MinimizeLabel:
        view_.minimizeColour = kHoverYellow;
        break;
    case FaceSpot::CloseLabel:
        view_.closeColour = kHoverYellow;
        break;
    case FaceSpot::Face:
        view_.minimizeColour = view_.closeColour = kSysButtonFace;
        break;
    case FaceSpot::TimeLabel:
        break;
    }
}

Requests ClockModel::OnMenuCommand(unsigned command) {
    Requests out;
    switch (command) {
    case kMnuAlwaysOnTop:
        ToggleAlwaysOnTop(out);
        break;
    case kMnuToSysTray:
        MinimizeToTray(out);
        break;
    case kMnuAbout:
    case kMnuSysTrayAbout:
        RunAbout(out);
        break;
    case kMnuExit:
    case kMnuSysTrayExit:
        Exit(out);
        break;
    case kMnuSysTrayRestore:
        Restore(out);
        break;
    default:
        break; // cancelled
    }
    return out;
}

// F10 brings the window back; the icon stays until Restore or Exit.
Requests ClockModel::OnF10Polled(bool pressed) {
    Requests out;
    if (!pressed) return out;
    ShowWindow(out);
    StopTimer(out, kTrayPoll);
    return out;
}

Requests ClockModel::OnStartFailed(const std::string& description) {
    Request box = Make(Request::kShowMessage);
    box.box = Box::AboutFailed;
    box.text = description;
    Requests out;
    HandOverKeyboard(out, box);
    return out;
}

// After this the system may end the process at any moment: unload now, as
// Exit does, so that the icon goes first.
Requests ClockModel::OnEndSession(bool ending) {
    Requests out;
    if (ending) Exit(out);
    return out;
}

// However the window goes, the icon goes with it.
Requests ClockModel::OnUnload() {
    Requests out;
    out.push_back(Make(Request::kDeleteTrayIcon));
    iconAdded_ = false;
    out.push_back(Make(Request::kEndProgram));
    return out;
}

TrayState ClockModel::Tray() const {
    if (!visible_) return iconAdded_ ? TrayState::InTray : TrayState::Hidden;
    return iconAdded_ ? TrayState::ShownWithIcon : TrayState::Shown;
}

void ClockModel::StartTimer(Requests& out, TimerId timer, unsigned ms) {
    Request r = Make(Request::kStartTimer);
    r.timer = timer;
    r.ms = ms;
    out.push_back(r);
    timers_ |= 1u << timer;
    if (timer == kClockTick) tickEvery_ = ms;
}

void ClockModel::StopTimer(Requests& out, TimerId timer) {
    Request r = Make(Request::kStopTimer);
    r.timer = timer;
    out.push_back(r);
    timers_ &= ~(1u << timer);
}

void ClockModel::ShowWindow(Requests& out) {
    out.push_back(Make(Request::kShowWindow));
    visible_ = true;
}

// The picture turns while a half is held, and that half's repeat timer steps
// the alarm every 50 ms, the first step 50 ms after the press.
void ClockModel::KnobDown(Requests& out, PanelPart part) {
    if (part == PanelPart::KnobLeft) {
        view_.knob = Knob::TurnedLeft;
        StartTimer(out, kKnobBackward, kKnobRepeatMs);
    } else if (part == PanelPart::KnobRight) {
        view_.knob = Knob::TurnedRight;
        StartTimer(out, kKnobForward, kKnobRepeatMs);
    }
}

void ClockModel::KnobUp(Requests& out, PanelPart part) {
    if (part == PanelPart::KnobLeft)
        StopTimer(out, kKnobBackward);
    else if (part == PanelPart::KnobRight)
        StopTimer(out, kKnobForward);
    else
        return;
    view_.knob = Knob::Rest;
}

void ClockModel::ShowAlarm() {
    view_.alarmHourText = DecimalText(alarm_.AlarmHour);
    view_.alarmMinuteText = DecimalText(alarm_.AlarmMinute);
}

void ClockModel::Arm() {
    alarm_.AlarmArmed = kTrue;
    view_.switchOn = true;
}

// Disarming is also how a ringing alarm is silenced.
void ClockModel::Disarm(Requests& out) {
    alarm_.AlarmArmed = kFalse;
    out.push_back(Make(Request::kStopSound));
    view_.switchOn = false;
}

void ClockModel::MinimizeToTray(Requests& out) {
    // The poll asks whether F10 was pressed since the last query: forget a
    // press made while the clock was on screen.
    out.push_back(Make(Request::kForgetKeyPresses));
    // The tooltip is that of this moment and is never updated.
    Request add = Make(Request::kAddTrayIcon);
    add.text = TrayTooltip(alarm_);
    out.push_back(add);
    iconAdded_ = true;
    StartTimer(out, kTrayPoll, kTrayPollMs);
    view_.restoreEnabled = true;
    out.push_back(Make(Request::kHideWindow));
    visible_ = false;
}

void ClockModel::Restore(Requests& out) {
    out.push_back(Make(Request::kDeleteTrayIcon));
    iconAdded_ = false;
    view_.restoreEnabled = false;
    if (visible_) return; // back already through F10
    ShowWindow(out);
    StopTimer(out, kTrayPoll);
}

// about.exe from the clock's own folder; its command line is the bare name.
void ClockModel::RunAbout(Requests& out) {
    Request r = Make(Request::kStartProgram);
    r.text = kAboutProgram;
    HandOverKeyboard(out, r);
}

// The check mark is the state; the band follows it.
void ClockModel::ToggleAlwaysOnTop(Requests& out) {
    view_.alwaysOnTop = !view_.alwaysOnTop;
    Request r = Make(Request::kSetTopmost);
    r.on = view_.alwaysOnTop;
    out.push_back(r);
}

// The unload (OnUnload) removes the icon.
void ClockModel::Exit(Requests& out) {
    out.push_back(Make(Request::kCloseWindow));
}

} // namespace clk
