// The clock model on its own: the tray states, the knob with its chords, the
// switch and the ring, the alarm across clock jumps and the twelve-hour turn,
// the menus' states, the face's pointer and the tray icon's messages. Each
// request is written out as a short line, so that a row reads as what the
// shell is asked to do.
#include "clock/clock_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using clk::ClockModel;
using clk::FaceSpot;
using clk::PanelPart;
using clk::Request;
using clk::Requests;
using clk::Surface;
using clk::TrayState;
using Lines = std::vector<std::string>;

std::string Line(const Request& r) {
    const std::string surface = r.surface == Surface::Panel ? "panel" : "face";
    switch (r.kind) {
    case Request::kStartTimer:
        return "start " + std::to_string(r.timer) + " " + std::to_string(r.ms);
    case Request::kStopTimer:
        return "stop " + std::to_string(r.timer);
    case Request::kShowWindow:
        return "show";
    case Request::kHideWindow:
        return "hide";
    case Request::kAddTrayIcon:
        return "add '" + r.text + "'";
    case Request::kDeleteTrayIcon:
        return "delete";
    case Request::kForgetKeyPresses:
        return "forget keys";
    case Request::kPlaySound:
        return "play " + r.text;
    case Request::kStopSound:
        return "stop sound";
    case Request::kShowMessage:
        return "box '" + r.text + "' '" + r.caption + "'";
    case Request::kStartProgram:
        return "start " + r.text;
    case Request::kShowClockMenu:
        return r.on ? "clock menu at face" : "clock menu";
    case Request::kShowTrayMenu:
        return "tray menu";
    case Request::kBringToFront:
        return "front";
    case Request::kCapturePointer:
        return "capture " + surface;
    case Request::kReleasePointer:
        return "release " + surface;
    case Request::kDragWindow:
        return "drag";
    case Request::kSetTopmost:
        return r.on ? "topmost" : "not topmost";
    case Request::kCloseWindow:
        return "close";
    case Request::kEndProgram:
        return "end";
    }
    return "?";
}

Lines LinesOf(const Requests& requests) {
    Lines lines;
    for (const Request& r : requests)
        lines.push_back(Line(r));
    return lines;
}

// Requests without the pointer's capture and release, where they are beside
// the point.
Lines Effects(const Requests& requests) {
    Lines lines;
    for (const Request& r : requests)
        if (r.kind != Request::kCapturePointer && r.kind != Request::kReleasePointer)
            lines.push_back(Line(r));
    return lines;
}

clk::LocalTime At(int hour, int minute, int second = 0, int day = 24) {
    clk::LocalTime t;
    t.year = 2026;
    t.month = 12;
    t.day = day;
    t.weekday = 4;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

void Append(Requests& to, const Requests& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// A tick at a whole second, on time: of the tick's own timer it asks at most
// (the first time after the load) that it run once a second; what follows.
Requests TickOnTime(ClockModel& model, const clk::LocalTime& t, const std::string& text) {
    Requests out = model.OnClockTick(t, text);
    if (!out.empty() && out.front().kind == Request::kStartTimer &&
        out.front().timer == clk::kClockTick) {
        EXPECT_EQ(Line(out.front()), "start 1 1000");
        out.erase(out.begin());
    }
    return out;
}

// A model loaded at `start` and shown, as the program starts it.
class Model : public ::testing::Test {
  protected:
    void Start(const clk::LocalTime& start = At(13, 30, 15)) {
        model = ClockModel();
        const Requests load = model.Load(start, "Thursday - December - 2026");
        EXPECT_EQ(LinesOf(load), Lines{"start 1 1003"});
        model.OnWindowShown(true);
    }
    void SetUp() override { Start(); }

    Requests ClickPanel(PanelPart part, int button = clk::kLeftButton) {
        Requests out = model.OnPanelPress(part, button, false);
        Append(out, model.OnPanelRelease(part, button));
        return out;
    }
    Requests ClickFace(FaceSpot spot) {
        Requests out = model.OnFacePress(spot, clk::kLeftButton, false);
        Append(out, model.OnFaceRelease(spot, clk::kLeftButton));
        return out;
    }
    // A tick, with the sound answering as the shell would (and the box, if
    // the sound failed, closed at once).
    Requests Tick(const clk::LocalTime& t, bool soundOk = true) {
        Requests out = TickOnTime(model, t, "text");
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (out[i].kind == Request::kPlaySound) Append(out, model.OnSoundStarted(soundOk));
            if (out[i].kind == Request::kShowMessage)
                Append(out, model.OnMessageClosed(out[i].box));
        }
        return out;
    }
    static int Plays(const Requests& out) {
        int n = 0;
        for (const Request& r : out)
            n += r.kind == Request::kPlaySound;
        return n;
    }
    // Windows the shell shows or hides tell the model so.
    Requests Shell(Requests out) {
        for (const Request& r : out) {
            if (r.kind == Request::kShowWindow) model.OnWindowShown(true);
            if (r.kind == Request::kHideWindow) model.OnWindowShown(false);
        }
        return out;
    }

    ClockModel model;
};

// --- The tray states ------------------------------------------------------------

enum class Event {
    Minimize,
    MenuMinimize,
    DoubleClickIcon,
    TrayRestore,
    AlarmDue,
    F10,
    TrayAbout,
    TrayExit
};

struct TrayRow {
    TrayState from;
    Event event;
    const char* what;
    TrayState to;
    bool restoreEnabled;
    Lines effects;
};

TEST_F(Model, EachTrayEventTakesTheClockToItsNextState) {
    const TrayRow rows[] = {
        {TrayState::Shown,
         Event::Minimize,
         "hot label",
         TrayState::InTray,
         true,
         {"forget keys", "add 'Alarm Clock'", "start 5 2000", "hide"}},
        {TrayState::Shown,
         Event::MenuMinimize,
         "clock menu",
         TrayState::InTray,
         true,
         {"forget keys", "add 'Alarm Clock'", "start 5 2000", "hide"}},
        {TrayState::InTray,
         Event::DoubleClickIcon,
         "double click",
         TrayState::Shown,
         false,
         {"delete", "show", "stop 5"}},
        {TrayState::InTray,
         Event::TrayRestore,
         "&Restore",
         TrayState::Shown,
         false,
         {"delete", "show", "stop 5"}},
        {TrayState::InTray,
         Event::AlarmDue,
         "the alarm",
         TrayState::Shown,
         false,
         {"delete", "show", "stop 5", "play alrmSnd.wav"}},
        {TrayState::InTray, Event::F10, "F10", TrayState::ShownWithIcon, true, {"show", "stop 5"}},
        {TrayState::InTray,
         Event::TrayAbout,
         "&About",
         TrayState::InTray,
         true,
         {"start about.exe"}},
        {TrayState::InTray, Event::TrayExit, "E&xit", TrayState::InTray, true, {"close"}},
        {TrayState::ShownWithIcon,
         Event::TrayExit,
         "E&xit",
         TrayState::ShownWithIcon,
         true,
         {"close"}},
        {TrayState::ShownWithIcon,
         Event::DoubleClickIcon,
         "double click",
         TrayState::Shown,
         false,
         {"delete"}},
        {TrayState::ShownWithIcon,
         Event::TrayRestore,
         "&Restore",
         TrayState::Shown,
         false,
         {"delete"}},
        // The second add fails in the shell; the model asks all the same.
        {TrayState::ShownWithIcon,
         Event::Minimize,
         "hot label",
         TrayState::InTray,
         true,
         {"forget keys", "add 'Alarm Clock'", "start 5 2000", "hide"}},
        {TrayState::ShownWithIcon,
         Event::AlarmDue,
         "the alarm",
         TrayState::ShownWithIcon,
         true,
         {"play alrmSnd.wav"}},
    };
    for (const TrayRow& row : rows) {
        SCOPED_TRACE(row.what);
        Start();
        if (row.from != TrayState::Shown) Shell(ClickFace(FaceSpot::MinimizeLabel));
        if (row.from == TrayState::ShownWithIcon) Shell(model.OnF10Polled(true));
        ASSERT_EQ(model.Tray(), row.from);
        if (row.event == Event::AlarmDue)
            ClickPanel(PanelPart::SwitchOff); // the fresh alarm is due now

        Requests out;
        switch (row.event) {
        case Event::Minimize:
            out = ClickFace(FaceSpot::MinimizeLabel);
            break;
        case Event::MenuMinimize:
            out = model.OnMenuCommand(clk::kMnuToSysTray);
            break;
        case Event::DoubleClickIcon:
            out = model.OnPanelPointerMove(0x203);
            break;
        case Event::TrayRestore:
            out = model.OnMenuCommand(clk::kMnuSysTrayRestore);
            break;
        case Event::AlarmDue:
            out = Tick(At(13, 30, 16));
            break;
        case Event::F10:
            out = model.OnF10Polled(true);
            break;
        case Event::TrayAbout:
            out = model.OnMenuCommand(clk::kMnuSysTrayAbout);
            break;
        case Event::TrayExit:
            out = model.OnMenuCommand(clk::kMnuSysTrayExit);
            break;
        }
        Shell(out);
        EXPECT_EQ(Effects(out), row.effects);
        EXPECT_EQ(model.Tray(), row.to);
        EXPECT_EQ(model.View().restoreEnabled, row.restoreEnabled);
        EXPECT_EQ(model.TimerRunning(clk::kTrayPoll), row.to == TrayState::InTray);
    }
}

TEST_F(Model, TheUnloadRemovesTheIconAndEndsTheProgramInEveryState) {
    for (int state = 0; state < 3; ++state) {
        Start();
        if (state > 0) Shell(ClickFace(FaceSpot::MinimizeLabel));
        if (state > 1) Shell(model.OnF10Polled(true));
        EXPECT_EQ(LinesOf(model.OnUnload()), (Lines{"delete", "end"})) << state;
    }
}

TEST_F(Model, TheTooltipIsThatOfTheMomentTheIconIsAdded) {
    ClickPanel(PanelPart::SwitchOff);
    for (int i = 0; i < 35; ++i)
        model.OnKnobRepeat(clk::kKnobForward); // 1:30 -> 2:05
    EXPECT_EQ(Effects(Shell(ClickFace(FaceSpot::MinimizeLabel)))[1], "add 'Alarm Set To: 2:5 '");
    Shell(model.OnF10Polled(true));
    ClickPanel(PanelPart::SwitchOn);
    EXPECT_EQ(Effects(Shell(ClickFace(FaceSpot::MinimizeLabel)))[1], "add 'Alarm Clock'");
}

TEST_F(Model, F10NotPressedLeavesTheClockInTheTray) {
    Shell(ClickFace(FaceSpot::MinimizeLabel));
    EXPECT_TRUE(model.OnF10Polled(false).empty());
    EXPECT_EQ(model.Tray(), TrayState::InTray);
}

TEST_F(Model, TheTrayIconsMouseMessagesAndWhatTheyAsk) {
    const struct {
        int message;
        Lines effects;
    } rows[] = {
        {0x200, {}},                           // move
        {0x201, {}},                           // left press
        {0x202, {"tray menu"}},                // left release
        {0x203, {"delete", "show", "stop 5"}}, // left double click: Restore
        {0x204, {}},                           // right press
        {0x205, {"front", "tray menu"}},       // right release
        {0x207, {}},
        {0x208, {}},
        {0x209, {}}, // middle button
        {75, {}},    // an ordinary move over the window
    };
    for (const auto& row : rows) {
        Start();
        Shell(ClickFace(FaceSpot::MinimizeLabel));
        EXPECT_EQ(Effects(Shell(model.OnPanelPointerMove(row.message))), row.effects)
            << row.message;
    }
}

TEST_F(Model, AMoveWhileAPanelPressHoldsThePointerIsNoTrayMessage) {
    for (PanelPart part :
         {PanelPart::KnobLeft, PanelPart::KnobRight, PanelPart::SwitchOff, PanelPart::Other}) {
        Start();
        model.OnPanelPress(part, clk::kLeftButton, false);
        for (int x : {514, 515, 517})
            EXPECT_TRUE(model.OnPanelPointerMove(x).empty()) << x;
        EXPECT_EQ(model.Tray(), TrayState::Shown);
        EXPECT_TRUE(model.View().restoreEnabled) << "Restore was not run";
        model.OnPanelRelease(PanelPart::None, clk::kLeftButton);
        EXPECT_FALSE(model.View().switchOn) << "a release off the switch is no click";
        EXPECT_EQ(Effects(model.OnPanelPointerMove(514)), Lines{"tray menu"}) << "free again";
    }
}

// --- The knob and its chords ----------------------------------------------------

TEST_F(Model, AKnobHalfTurnsWhileHeldWithAnyButton) {
    const struct {
        PanelPart half;
        int button;
        clk::Knob picture;
        clk::TimerId repeat;
    } rows[] = {
        {PanelPart::KnobRight, clk::kLeftButton, clk::Knob::TurnedRight, clk::kKnobForward},
        {PanelPart::KnobLeft, clk::kRightButton, clk::Knob::TurnedLeft, clk::kKnobBackward},
        {PanelPart::KnobRight, clk::kMiddleButton, clk::Knob::TurnedRight, clk::kKnobForward},
    };
    for (const auto& row : rows) {
        const std::string repeat = std::to_string(row.repeat);
        EXPECT_EQ(LinesOf(model.OnPanelPress(row.half, row.button, false)),
                  (Lines{"start " + repeat + " 50", "capture panel"}));
        EXPECT_EQ(model.View().knob, row.picture);
        EXPECT_TRUE(model.TimerRunning(row.repeat));
        // The release belongs to the pressed half wherever the pointer is.
        EXPECT_EQ(LinesOf(model.OnPanelRelease(PanelPart::None, row.button)),
                  (Lines{"release panel", "stop " + repeat}));
        EXPECT_EQ(model.View().knob, clk::Knob::Rest);
        EXPECT_FALSE(model.TimerRunning(row.repeat));
    }
}

TEST_F(Model, EachRepeatStepsTheAlarmAndItsDisplayAndKeepsItArmed) {
    ClickPanel(PanelPart::SwitchOff);
    for (int i = 0; i < 31; ++i)
        model.OnKnobRepeat(clk::kKnobForward); // 1:30 -> 2:01
    EXPECT_EQ(model.View().alarmHourText, "2");
    EXPECT_EQ(model.View().alarmMinuteText, "1");
    for (int i = 0; i < 62; ++i)
        model.OnKnobRepeat(clk::kKnobBackward); // -> 12:59
    EXPECT_EQ(model.View().alarmHourText, "12");
    EXPECT_EQ(model.View().alarmMinuteText, "59");
    EXPECT_EQ(model.AlarmState().AlarmArmed, clk::kTrue);
    EXPECT_TRUE(model.View().switchOn);
}

enum class Order { SecondFirst, FirstFirst };

TEST_F(Model, AKnobHalfTurnsOnlyWhileTheButtonThatStartedItIsHeld) {
    const struct {
        const char* what;
        int firstButton;
        PanelPart firstOn;
        int secondButton;
        PanelPart secondOn;
        PanelPart turning; // the half turned by the first press
        bool arms;         // the first press is a click on the switch
    } rows[] = {
        {"left half, then right on the same half", 1, PanelPart::KnobLeft, 2, PanelPart::KnobLeft,
         PanelPart::KnobLeft, false},
        {"right half, then right on the same half", 1, PanelPart::KnobRight, 2,
         PanelPart::KnobRight, PanelPart::KnobRight, false},
        {"left half, then right on the other half", 1, PanelPart::KnobLeft, 2, PanelPart::KnobRight,
         PanelPart::KnobLeft, false},
        {"right half, then middle on the other half", 1, PanelPart::KnobRight, 4,
         PanelPart::KnobLeft, PanelPart::KnobRight, false},
        {"left half, then right on the face", 1, PanelPart::KnobLeft, 2, PanelPart::None,
         PanelPart::KnobLeft, false},
        {"right half with the right button, then left on the switch", 2, PanelPart::KnobRight, 1,
         PanelPart::SwitchOff, PanelPart::KnobRight, false},
        {"the switch, then right on a half", 1, PanelPart::SwitchOff, 2, PanelPart::KnobLeft,
         PanelPart::None, true},
    };
    auto expectKnob = [&](PanelPart turning, const char* when) {
        const clk::Knob picture = turning == PanelPart::KnobLeft    ? clk::Knob::TurnedLeft
                                  : turning == PanelPart::KnobRight ? clk::Knob::TurnedRight
                                                                    : clk::Knob::Rest;
        EXPECT_EQ(model.View().knob, picture) << when;
        EXPECT_EQ(model.TimerRunning(clk::kKnobBackward), turning == PanelPart::KnobLeft) << when;
        EXPECT_EQ(model.TimerRunning(clk::kKnobForward), turning == PanelPart::KnobRight) << when;
    };
    for (const auto& row : rows) {
        for (Order order : {Order::SecondFirst, Order::FirstFirst}) {
            SCOPED_TRACE(std::string(row.what) + (order == Order::SecondFirst
                                                      ? ", second released first"
                                                      : ", first released first"));
            Start();
            Requests out = model.OnPanelPress(row.firstOn, row.firstButton, false);
            expectKnob(row.turning, "first held");
            EXPECT_TRUE(model.OnPanelPress(row.secondOn, row.secondButton, false).empty())
                << "the second is ignored";
            expectKnob(row.turning, "both held");
            if (order == Order::SecondFirst) {
                EXPECT_TRUE(model.OnPanelRelease(row.secondOn, row.secondButton).empty());
                expectKnob(row.turning, "second let go, first still held");
                Append(out, model.OnPanelRelease(row.firstOn, row.firstButton));
            } else {
                Append(out, model.OnPanelRelease(row.firstOn, row.firstButton));
                expectKnob(PanelPart::None, "first let go, second still held");
                EXPECT_TRUE(model.OnPanelRelease(row.secondOn, row.secondButton).empty());
            }
            expectKnob(PanelPart::None, "both let go");
            EXPECT_EQ(model.View().switchOn, row.arms);
            EXPECT_EQ(model.AlarmState().AlarmArmed, row.arms ? clk::kTrue : clk::kFalse);
            for (const Request& r : out)
                EXPECT_TRUE(r.kind == Request::kCapturePointer ||
                            r.kind == Request::kReleasePointer || r.kind == Request::kStartTimer ||
                            r.kind == Request::kStopTimer)
                    << "nothing else run: " << Line(r);
        }
    }
}

TEST_F(Model, APressThatLosesThePointerEndsTheTurnWithoutAClick) {
    model.OnPanelPress(PanelPart::KnobLeft, clk::kLeftButton, false);
    EXPECT_EQ(LinesOf(model.OnPointerLost(Surface::Panel)), Lines{"stop 4"});
    EXPECT_EQ(model.View().knob, clk::Knob::Rest);
    EXPECT_TRUE(model.OnPanelRelease(PanelPart::KnobLeft, clk::kLeftButton).empty())
        << "its release comes to nothing";
    model.OnPanelPress(PanelPart::SwitchOff, clk::kLeftButton, false);
    model.OnPointerLost(Surface::Panel);
    model.OnPanelRelease(PanelPart::SwitchOff, clk::kLeftButton);
    EXPECT_FALSE(model.View().switchOn);
    EXPECT_FALSE(model.OnPanelPress(PanelPart::KnobRight, clk::kLeftButton, false).empty())
        << "a new press counts";
}

TEST_F(Model, TheSecondPressOfADoubleClickOnThePanelIsNoPress) {
    for (PanelPart part : {PanelPart::SwitchOff, PanelPart::KnobLeft, PanelPart::KnobRight}) {
        Start();
        ClickPanel(part);
        EXPECT_TRUE(model.OnPanelPress(part, clk::kLeftButton, true).empty());
        EXPECT_TRUE(model.OnPanelRelease(part, clk::kLeftButton).empty());
        EXPECT_EQ(model.View().switchOn, part == PanelPart::SwitchOff) << "switched once";
        EXPECT_EQ(model.View().knob, clk::Knob::Rest);
    }
}

// --- The switch and the ring ----------------------------------------------------

TEST_F(Model, TheSwitchArmsAndDisarmsAndOnlyALeftClickOnItCounts) {
    EXPECT_EQ(Effects(ClickPanel(PanelPart::SwitchOff, clk::kRightButton)), Lines{});
    EXPECT_FALSE(model.View().switchOn);
    EXPECT_EQ(Effects(ClickPanel(PanelPart::SwitchOff)), Lines{});
    EXPECT_TRUE(model.View().switchOn);
    EXPECT_EQ(model.AlarmState().AlarmArmed, clk::kTrue);
    // Released off the switch: no click.
    model.OnPanelPress(PanelPart::SwitchOn, clk::kLeftButton, false);
    model.OnPanelRelease(PanelPart::Other, clk::kLeftButton);
    EXPECT_TRUE(model.View().switchOn);
    EXPECT_EQ(Effects(ClickPanel(PanelPart::SwitchOn)), Lines{"stop sound"})
        << "sent although nothing plays";
    EXPECT_FALSE(model.View().switchOn);
    EXPECT_EQ(model.AlarmState().AlarmArmed, clk::kFalse);
}

TEST_F(Model, ADueAlarmRingsOnceAndIsDisarmedWithTheSwitchStillOn) {
    ClickPanel(PanelPart::SwitchOff);
    int plays = 0;
    for (int s = 16; s < 60; ++s)
        plays += Plays(Tick(At(13, 30, s)));
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(model.AlarmState().AlarmArmed, clk::kFalse);
    EXPECT_TRUE(model.View().switchOn);
    EXPECT_EQ(Effects(ClickPanel(PanelPart::SwitchOn)), Lines{"stop sound"}) << "silences it";
    ClickPanel(PanelPart::SwitchOff); // armed again within the minute
    EXPECT_EQ(Plays(Tick(At(13, 30, 59))), 1) << "rings again";
}

TEST_F(Model, ASoundThatFailsShowsOneBoxAndTicksInsideItRingNoMore) {
    ClickPanel(PanelPart::SwitchOff);
    const Requests ring = TickOnTime(model, At(13, 30, 16), "1:30:16 PM");
    EXPECT_EQ(LinesOf(ring), Lines{"play alrmSnd.wav"});
    const Requests box = model.OnSoundStarted(false);
    EXPECT_EQ(LinesOf(box), Lines{"box 'File 'alrmSnd.wav' Not Found' 'Error'"});
    // The box is modal: the ticks go on inside it, and move the hands.
    for (int s = 17; s < 20; ++s)
        EXPECT_TRUE(TickOnTime(model, At(13, 30, s), "inside").empty());
    EXPECT_EQ(model.View().timeText, "inside");
    EXPECT_EQ(model.AlarmState().AlarmArmed, clk::kTrue) << "disarmed only once the box is closed";
    EXPECT_TRUE(model.OnMessageClosed(box[0].box).empty());
    EXPECT_EQ(model.AlarmState().AlarmArmed, clk::kFalse);
    EXPECT_TRUE(model.View().switchOn);
    EXPECT_EQ(Plays(Tick(At(13, 30, 21))), 0) << "no box after OK";
}

TEST_F(Model, TheClosingOfAnotherBoxDoesNotEndARing) {
    ClickPanel(PanelPart::SwitchOff);
    model.OnClockTick(At(13, 30, 16), "");
    model.OnSoundStarted(false);
    EXPECT_TRUE(model.OnMessageClosed(clk::Box::AboutFailed).empty());
    EXPECT_EQ(model.AlarmState().AlarmArmed, clk::kTrue);
    EXPECT_TRUE(TickOnTime(model, At(13, 30, 17), "").empty()) << "still ringing";
}

TEST_F(Model, TheTickMovesTheHandsAndShowsTheTextItIsGiven) {
    const ClockModel fresh;
    for (const clk::Point& hand : fresh.View().hands) {
        EXPECT_FLOAT_EQ(hand.x, 75.0f);
        EXPECT_FLOAT_EQ(hand.y, 75.0f);
    }
    EXPECT_EQ(fresh.View().timeText, "");
    model.OnClockTick(At(13, 30, 15), "1:30:15 PM");
    EXPECT_EQ(model.View().timeText, "1:30:15 PM");
    EXPECT_NEAR(model.View().hands[0].x, 125.00f, 0.01f);
    EXPECT_NEAR(model.View().hands[0].y, 75.03f, 0.01f);
    EXPECT_NEAR(model.View().hands[1].x, 74.94f, 0.05f);
    EXPECT_NEAR(model.View().hands[1].y, 120.0f, 0.05f);
    EXPECT_NEAR(model.View().hands[2].x, 96.27f, 0.01f);
    EXPECT_NEAR(model.View().hands[2].y, 53.85f, 0.01f);
}

TEST_F(Model, LoadTakesTheAlarmFromTheStartTimeWithoutLeadingZeros) {
    const struct {
        int hour, minute;
        const char *hourText, *minuteText;
    } rows[] = {{0, 5, "12", "5"}, {9, 41, "9", "41"}, {12, 0, "12", "0"}, {21, 9, "9", "9"}};
    for (const auto& row : rows) {
        Start(At(row.hour, row.minute));
        EXPECT_EQ(model.View().alarmHourText, row.hourText);
        EXPECT_EQ(model.View().alarmMinuteText, row.minuteText);
        EXPECT_EQ(model.AlarmState().AlarmArmed, clk::kFalse);
        EXPECT_EQ(model.View().dateTip, "Thursday - December - 2026");
        EXPECT_FALSE(model.View().switchOn);
        EXPECT_EQ(model.View().knob, clk::Knob::Rest);
    }
}

// --- The alarm across clock jumps and the twelve-hour turn ---------------------

struct JumpRow {
    const char* what;
    clk::LocalTime alarm;              // the alarm's hour and minute, set at the start
    std::vector<clk::LocalTime> ticks; // the system clock at each tick after arming
    std::vector<int> rings;            // the ticks that ring
};

TEST_F(Model, TheAlarmRingsOnceAndOnlyInAMinuteTheClockShows) {
    const JumpRow rows[] = {
        {"forward over the alarm minute",
         At(7, 30),
         {At(7, 29, 58), At(7, 29, 59), At(7, 31, 0), At(7, 31, 1)},
         {}},
        {"forward by hours over the alarm minute", At(7, 30), {At(6, 0, 0), At(9, 15, 0)}, {}},
        {"forward into the alarm minute",
         At(7, 30),
         {At(7, 29, 59), At(7, 30, 45), At(7, 30, 46)},
         {1}},
        {"forward by hours into the alarm minute", At(7, 30), {At(1, 0, 0), At(7, 30, 10)}, {1}},
        {"back across the alarm minute after the ring",
         At(7, 30),
         {At(7, 30, 0), At(7, 29, 59), At(7, 30, 0), At(7, 30, 30), At(7, 31, 0)},
         {0}},
        {"back within the alarm minute after the ring",
         At(7, 30),
         {At(7, 30, 5), At(7, 30, 2), At(7, 30, 5)},
         {0}},
        {"back to before the alarm minute, not yet rung",
         At(7, 30),
         {At(7, 31, 0), At(7, 29, 59), At(7, 30, 0), At(7, 30, 1)},
         {2}},
        {"twelve hours on after the ring", At(7, 30), {At(7, 30, 0), At(19, 30, 0)}, {0}},
        {"the twelve-hour turn: a morning alarm rings in the evening",
         At(7, 30),
         {At(19, 29, 59), At(19, 30, 0)},
         {1}},
        {"noon and midnight are both twelve", At(12, 0), {At(11, 59, 59), At(0, 0, 0, 25)}, {1}},
        {"across midnight into a midnight alarm",
         At(0, 0),
         {At(23, 59, 58), At(23, 59, 59), At(0, 0, 0, 25), At(0, 0, 1, 25)},
         {2}},
        {"back across midnight after a midnight ring",
         At(0, 0),
         {At(0, 0, 0, 25), At(23, 59, 59), At(0, 0, 0, 25), At(0, 0, 30, 25)},
         {0}},
        {"forward over midnight, the midnight minute skipped",
         At(0, 0),
         {At(23, 59, 59), At(0, 1, 0, 25), At(0, 2, 0, 25)},
         {}},
        {"back across midnight into the alarm minute",
         At(23, 59),
         {At(0, 0, 30, 25), At(23, 59, 10), At(23, 59, 11), At(0, 0, 0, 25)},
         {1}},
        {"forward a day to the same minute", At(7, 30), {At(7, 29, 0), At(7, 30, 0, 25)}, {1}},
    };
    for (const JumpRow& row : rows) {
        Start(row.alarm); // a fresh alarm is set to the time of start
        ClickPanel(PanelPart::SwitchOff);
        std::vector<int> rang;
        for (std::size_t i = 0; i < row.ticks.size(); ++i)
            if (Plays(Tick(row.ticks[i])) > 0) rang.push_back(static_cast<int>(i));
        EXPECT_EQ(rang, row.rings) << row.what;
    }
}

// --- The face, the menus and the commands --------------------------------------

TEST_F(Model, APressOnTheFaceItselfDragsOrOpensTheClockMenuAndOnItsLabelsNothing) {
    const struct {
        FaceSpot spot;
        int button;
        Lines effects;
    } rows[] = {
        {FaceSpot::Face, clk::kLeftButton, {"drag"}},
        {FaceSpot::Face, clk::kRightButton, {"clock menu"}},
        {FaceSpot::Face, clk::kMiddleButton, {}},
        {FaceSpot::MinimizeLabel, clk::kRightButton, {}},
        {FaceSpot::CloseLabel, clk::kRightButton, {}},
        {FaceSpot::TimeLabel, clk::kRightButton, {}},
        {FaceSpot::TimeLabel, clk::kLeftButton, {}},
    };
    for (const auto& row : rows) {
        const Requests down = model.OnFacePress(row.spot, row.button, false);
        EXPECT_EQ(LinesOf(down).front(), "capture face");
        EXPECT_EQ(Effects(down), row.effects) << static_cast<int>(row.spot) << " " << row.button;
        EXPECT_EQ(Effects(model.OnFaceRelease(row.spot, row.button)), Lines{});
    }
}

TEST_F(Model, AClickOnAHotLabelRunsItsCommand) {
    EXPECT_EQ(Effects(ClickFace(FaceSpot::CloseLabel)), Lines{"close"});
    EXPECT_EQ(Effects(ClickFace(FaceSpot::TimeLabel)), Lines{});
    // Pressed on one label, released on the other: no click.
    model.OnFacePress(FaceSpot::MinimizeLabel, clk::kLeftButton, false);
    EXPECT_EQ(Effects(model.OnFaceRelease(FaceSpot::CloseLabel, clk::kLeftButton)), Lines{});
    EXPECT_EQ(Effects(ClickFace(FaceSpot::MinimizeLabel)).back(), "hide");
}

TEST_F(Model, HoverColoursFollowThePointerOverTheLabelsAndTheFace) {
    const struct {
        FaceSpot at;
        uint32_t minimizeColour, closeColour;
    } moves[] = {
        {FaceSpot::TimeLabel, clk::kOlive, clk::kOlive}, // the time label changes nothing
        {FaceSpot::CloseLabel, clk::kOlive, clk::kHoverYellow},
        {FaceSpot::MinimizeLabel, clk::kHoverYellow,
         clk::kHoverYellow}, // yellow until the face is crossed
        {FaceSpot::Face, clk::kSysButtonFace, clk::kSysButtonFace},
        {FaceSpot::MinimizeLabel, clk::kHoverYellow, clk::kSysButtonFace},
        {FaceSpot::TimeLabel, clk::kHoverYellow, clk::kSysButtonFace},
    };
    EXPECT_EQ(model.View().minimizeColour, clk::kOlive);
    EXPECT_EQ(model.View().closeColour, clk::kOlive);
    for (const auto& m : moves) {
        model.OnFacePointerMove(m.at);
        EXPECT_EQ(model.View().minimizeColour, m.minimizeColour) << static_cast<int>(m.at);
        EXPECT_EQ(model.View().closeColour, m.closeColour) << static_cast<int>(m.at);
    }
}

TEST_F(Model, AlwaysOnTopFlipsItsMarkAndAsksForThatBand) {
    EXPECT_FALSE(model.View().alwaysOnTop);
    EXPECT_EQ(LinesOf(model.OnMenuCommand(clk::kMnuAlwaysOnTop)), Lines{"topmost"});
    EXPECT_TRUE(model.View().alwaysOnTop);
    EXPECT_EQ(LinesOf(model.OnMenuCommand(clk::kMnuAlwaysOnTop)), Lines{"not topmost"});
    EXPECT_FALSE(model.View().alwaysOnTop);
}

TEST_F(Model, TheMenusCommands) {
    const struct {
        unsigned command;
        Lines effects;
    } rows[] = {
        {0, {}}, // cancelled
        {clk::kMnuSkin, {}},
        {clk::kMnuAbout, {"start about.exe"}},
        {clk::kMnuSysTrayAbout, {"start about.exe"}},
        {clk::kMnuExit, {"close"}},
        {clk::kMnuSysTrayExit, {"close"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(LinesOf(model.OnMenuCommand(row.command)), row.effects) << row.command;
}

TEST_F(Model, AFailedAboutIsReportedWithThePlatformsWordsAndTheProgramsTitle) {
    const Requests box = model.OnStartFailed("The system cannot find the file specified.");
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(Line(box[0]), "box 'The system cannot find the file specified.' ''");
    EXPECT_EQ(box[0].box, clk::Box::AboutFailed);
    EXPECT_TRUE(model.OnMessageClosed(clk::Box::AboutFailed).empty());
    EXPECT_EQ(model.Tray(), TrayState::Shown) << "the clock goes on";
}

TEST_F(Model, TheEndOfTheSessionClosesAsExitDoes) {
    EXPECT_TRUE(model.OnEndSession(false).empty()) << "the session goes on";
    EXPECT_EQ(LinesOf(model.OnEndSession(true)), Lines{"close"});
}

} // namespace
