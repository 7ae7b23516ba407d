// The clock as a passive model: everything the clock decides, with no window.
//
// The shell feeds it events (each with whatever it read from the system: the
// time, the key state, a menu's choice) and gets back what to do, as a list of
// requests to carry out in order; what to show is read from View(). Some
// requests have an answer, which the shell hands back as a further event (the
// sound started or not, the box closed, the menu's choice). Time is an input:
// the model never reads a clock.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "clock/alarm.h"
#include "clock/hands.h"
#include "clock/time_text.h"

namespace clk {

// The timers the shell runs; the values double as the window's timer ids.
enum TimerId : unsigned {
    kClockTick = 1,    // the one-second tick, just after each whole second
    kKnobForward = 3,  // repeat while the knob's right half is held
    kKnobBackward = 4, // repeat while its left half is held
    kTrayPoll = 5,     // the F10 poll while the clock is in the tray
};
constexpr unsigned kClockTickMs = 1000;
// Each tick comes this long after the system clock's whole second, so that
// what shows changes with the second and the tick never reads the second
// before it.
constexpr unsigned kTickPastSecondMs = 3;
// A tick that lands no later than this past the whole second keeps the timer
// as it runs, once a second: arming it again is a call to the window system
// each second for nothing.
constexpr unsigned kTickOnTimeMs = 30;
// The wait from `now` to the tick of the next whole second.
unsigned MsToNextTick(const LocalTime& now);
constexpr unsigned kKnobRepeatMs = 50;
constexpr unsigned kTrayPollMs = 2000;

// The menu items' commands; the values double as the items' ids.
enum MenuCommand : unsigned {
    kMnuAlwaysOnTop = 101, // clock menu
    kMnuToSysTray,
    kMnuSkin, // hidden, never put into the menu
    kMnuAbout,
    kMnuExit,
    kMnuSysTrayRestore = 201, // tray menu
    kMnuSysTrayAbout,
    kMnuSysTrayExit,
};

// Mouse buttons as the clock numbers them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;

// The parts of the bottom panel a press can land on, as far as they matter.
enum class PanelPart { None, KnobLeft, KnobRight, SwitchOff, SwitchOn, AlarmDisplay, Other };
// The parts of the face that take the mouse (the hands take none).
enum class FaceSpot { Face, MinimizeLabel, CloseLabel, TimeLabel };
// The two windows that take the pointer while a button is held.
enum class Surface { Panel, Face };

enum class Knob { Rest, TurnedRight, TurnedLeft };

// The part a screen reader is told has the focus: the one the keys last
// acted on, or the one last clicked.
enum class FocusPart { Time, Alarm, KnobBack, KnobForward, Switch, Minimize, Close };

// The keys the clock answers while its window has the focus: the arrows
// turn the knob, Space and Enter flip the switch, ContextMenu (the menu key
// or Shift+F10) opens the clock menu.
enum class Key { None, Up, Down, Left, Right, Space, Enter, ContextMenu };

// Where the window stands with the notification area. Hidden is the window
// not yet shown at all, before the shell first shows it.
enum class TrayState { Hidden, Shown, InTray, ShownWithIcon };

// Text colours of the hot labels (0x00BBGGRR; 0x800000NN is system colour NN).
constexpr uint32_t kOlive = 0x00008080;
constexpr uint32_t kHoverYellow = 0x0000FFFF;
constexpr uint32_t kSysButtonFace = 0x8000000F;

// The two boxes the clock can show, so that the shell can say which closed.
enum class Box { SoundNotFound, AboutFailed };

struct Request {
    enum Kind {
        kStartTimer,  // timer, ms
        kStopTimer,   // timer
        kShowWindow,  // shown where and as it was
        kHideWindow,  // leaves the screen; it keeps running
        kAddTrayIcon, // text: the tooltip; the icon is only ever added
        kDeleteTrayIcon,
        kForgetKeyPresses, // F10's "pressed since the last query" cleared
        kPlaySound,        // text: a file in the program's folder; answer OnSoundStarted
        kStopSound,
        kShowMessage,    // box, text, caption (empty: the program's title), stop icon
                         // and OK; answer OnMessageClosed
        kStartProgram,   // text: the program in the clock's folder, also its whole
                         // command line, shown normally; answer OnStartFailed
        kShowClockMenu,  // at the pointer, or at the face when `on`; answer OnMenuCommand
        kShowTrayMenu,   // at the pointer; answer OnMenuCommand
        kBringToFront,   // the clock window to the foreground
        kCapturePointer, // surface
        kReleasePointer, // surface
        kDragWindow,     // the system moves the window until the button is let go
        kSetTopmost,     // on
        kCloseWindow,    // unload the window (the shell then sends OnUnload)
        kEndProgram,     // no further handler or tick runs
    };
    Kind kind;
    TimerId timer = kClockTick;
    unsigned ms = 0;
    Surface surface = Surface::Panel;
    Box box = Box::SoundNotFound;
    bool on = false;
    std::string text;
    std::string caption;
};
using Requests = std::vector<Request>;

// What the shell shows.
struct ClockView {
    std::string timeText; // the locale's long time; empty until the first tick
    std::string dateTip;  // the face's tooltip, set at load
    std::array<Point, 3> hands{{kHandStart, kHandStart, kHandStart}}; // second, minute, hour
    std::string alarmHourText, alarmMinuteText;
    Knob knob = Knob::Rest;
    bool switchOn = false;
    uint32_t minimizeColour = kOlive;
    uint32_t closeColour = kOlive;
    bool restoreEnabled = true; // tray menu "&Restore"
    bool alwaysOnTop = false;   // the check mark of "Always On &Top", which is the state
    FocusPart focus = FocusPart::Alarm;
    unsigned focusMoves = 0; // one more each time the focus is to be told again
};

class ClockModel {
  public:
    // Creation and load: the alarm's start values from `now`, the face's
    // date tooltip, the alarm display; the clock tick starts, armed for just
    // after the next whole second.
    Requests Load(const LocalTime& now, const std::string& dateTip);

    // The one-second tick, with the clock read once: `timeText` is `now` in
    // the locale's long time format. First the tick: one that came on time
    // (up to kTickOnTimeMs past the second) from a timer running once a
    // second goes on as it is; one that came on time otherwise is armed to
    // run once a second; one that came early or late is armed for just after
    // the next whole second of `now`. Then the hands, the text and the alarm
    // check. `clockChanged` (the system's clock was set, or it woke from
    // sleep): the timer's phase was measured on the clock as it was, so it is
    // armed afresh whenever the tick came.
    Requests OnClockTick(const LocalTime& now, const std::string& timeText,
                         bool clockChanged = false);
    // A tick of kKnobForward or kKnobBackward: one step of the alarm.
    Requests OnKnobRepeat(TimerId timer);

    // The bottom panel's pointer. A press holds the pointer until the release
    // of its own button; presses of other buttons meanwhile are ignored, and
    // so is the second press of a double click (no control has a meaning for
    // it). `under` is the part below the pointer at the release.
    Requests OnPanelPress(PanelPart part, int button, bool secondOfDouble);
    Requests OnPanelRelease(PanelPart under, int button);
    // An ordinary pointer move over the panel; the tray icon's messages come
    // the same way, its mouse message where x would be.
    Requests OnPanelPointerMove(int x);

    // The face's pointer: the left button drags the window, the right opens
    // the clock menu; a click on a hot label runs its command.
    Requests OnFacePress(FaceSpot spot, int button, bool secondOfDouble);
    Requests OnFaceRelease(FaceSpot under, int button);
    void OnFacePointerMove(FaceSpot spot);

    // The surface lost the pointer to someone else (a menu, another window):
    // a held press ends without its release.
    Requests OnPointerLost(Surface surface);

    // A key went down while the window has the focus; `repeat` is the
    // system's autorepeat of a held key. Every press and every repeat of an
    // arrow is one step of the alarm, the knob turned until its release.
    // While a mouse press holds the pointer keys mean nothing.
    Requests OnKeyDown(Key key, bool repeat);
    void OnKeyUp(Key key);
    // The window took the keyboard: the alarm display has the focus, told
    // afresh even when it had it before.
    void OnKeyboardTaken();
    // The keyboard went elsewhere (the focus or the activation lost, a mode
    // cancelled): a held key ends without its release. Whatever the model
    // itself hands the keyboard to (a menu, a box, the About box) ends the
    // hold as it asks for it.
    void OnFocusLost();

    Requests OnMenuCommand(unsigned command);
    // A tick of kTrayPoll with F10's state: down now, or pressed since the
    // last query.
    Requests OnF10Polled(bool pressed);

    // Answers to requests.
    Requests OnSoundStarted(bool ok);
    Requests OnMessageClosed(Box box);
    Requests OnStartFailed(const std::string& description);

    // The window was shown or hidden (by the model's requests or otherwise).
    void OnWindowShown(bool visible) { visible_ = visible; }
    // The session ends (`ending`), or goes on after all.
    Requests OnEndSession(bool ending);
    // The window is being unloaded, however it was closed.
    Requests OnUnload();

    const ClockView& View() const { return view_; }
    const Alarm& AlarmState() const { return alarm_; }
    bool TimerRunning(TimerId timer) const { return (timers_ >> timer) & 1u; }
    TrayState Tray() const;
    bool WindowVisible() const { return visible_; }

  private:
    struct Press {
        int button = 0; // 0: nothing held
        PanelPart panel = PanelPart::None;
        FaceSpot face = FaceSpot::Face;
    };

    void StartTimer(Requests& out, TimerId timer, unsigned ms);
    void StopTimer(Requests& out, TimerId timer);
    void ShowWindow(Requests& out);
    bool PointerHeld() const { return panelPress_.button != 0 || facePress_.button != 0; }
    void KeyStep(Key key, bool forward);
    void EndKeyHold();
    void FocusOn(FocusPart part);
    void HandOverKeyboard(Requests& out, const Request& r);
    void FlipSwitch(Requests& out);
    void KnobDown(Requests& out, PanelPart part);
    void KnobUp(Requests& out, PanelPart part);
    void ShowAlarm();
    void Arm();
    void Disarm(Requests& out);
    void OnTrayIconMessage(Requests& out, int message);
    void ToggleAlwaysOnTop(Requests& out);
    void MinimizeToTray(Requests& out);
    void Restore(Requests& out);
    void RunAbout(Requests& out);
    void Exit(Requests& out);
    void FinishRing();

    Alarm alarm_;
    ClockView view_;
    unsigned timers_ = 0;    // a bit per TimerId
    unsigned tickEvery_ = 0; // what the clock tick was last armed with
    bool visible_ = false;
    bool iconAdded_ = false; // asked for and not deleted since; the shell's answer is not looked at
    bool ringing_ = false;   // a ring in progress (its box may be open)
    Press panelPress_;
    Press facePress_;
    Key heldKey_ = Key::None; // the arrow that turns the knob, until its release
};

} // namespace clk
