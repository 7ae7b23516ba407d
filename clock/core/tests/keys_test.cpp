// The clock's keys against the model: the arrows step the alarm once per
// press and per autorepeat with the knob's wrap rules and turn the knob until
// their release, Space and Enter do what a click on the switch does, the menu
// key opens the clock menu at the face, and no key means anything while a
// mouse press holds the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "clock/clock_model.h"

namespace {

using clk::ClockModel;
using clk::Key;
using clk::Knob;
using clk::PanelPart;
using clk::Request;
using clk::Requests;

clk::LocalTime At(int hour, int minute, int second = 0) {
    clk::LocalTime t;
    t.year = 2026;
    t.month = 12;
    t.day = 24;
    t.weekday = 4;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

// The alarm as the display reads it.
std::string Shown(const ClockModel& m) {
    return m.View().alarmHourText + ":" + m.View().alarmMinuteText;
}

std::vector<Request::Kind> Kinds(const Requests& out) {
    std::vector<Request::Kind> kinds;
    for (const Request& r : out)
        kinds.push_back(r.kind);
    return kinds;
}

// Loaded at `start` (the alarm takes its hour and minute) and shown.
ClockModel Loaded(const clk::LocalTime& start) {
    ClockModel m;
    m.Load(start, "Thursday - December - 2026");
    m.OnWindowShown(true);
    return m;
}

struct HoldRow {
    const char* what;
    clk::LocalTime start; // the alarm starts at its 12-hour hour and minute
    Key key;
    int repeats; // autorepeats after the press
    const char* after;
    Knob held;
};

// Names the row in the test's listing instead of dumping its bytes.
void PrintTo(const HoldRow& row, std::ostream* os) {
    *os << row.what;
}

class KeyHold : public ::testing::TestWithParam<HoldRow> {};

TEST_P(KeyHold, EachPressAndRepeatIsOneStepAndTheKnobTurnsUntilTheRelease) {
    const HoldRow& row = GetParam();
    ClockModel m = Loaded(row.start);
    EXPECT_TRUE(m.OnKeyDown(row.key, false).empty()) << "no timer: the keyboard repeats";
    EXPECT_EQ(m.View().knob, row.held);
    for (int i = 0; i < row.repeats; ++i)
        EXPECT_TRUE(m.OnKeyDown(row.key, true).empty());
    EXPECT_EQ(Shown(m), row.after);
    EXPECT_EQ(m.View().knob, row.held) << "still held";
    EXPECT_FALSE(m.TimerRunning(clk::kKnobForward));
    EXPECT_FALSE(m.TimerRunning(clk::kKnobBackward));
    m.OnKeyUp(row.key);
    EXPECT_EQ(m.View().knob, Knob::Rest);
    EXPECT_EQ(Shown(m), row.after) << "the release steps nothing";
    EXPECT_EQ(m.AlarmState().AlarmArmed, clk::kFalse);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyHold,
    ::testing::Values(
        HoldRow{"UpFrom1259", At(12, 59), Key::Up, 0, "1:0", Knob::TurnedRight},
        HoldRow{"RightFrom1259", At(0, 59), Key::Right, 0, "1:0", Knob::TurnedRight},
        HoldRow{"DownFrom100", At(13, 0), Key::Down, 0, "12:59", Knob::TurnedLeft},
        HoldRow{"LeftFrom100", At(1, 0), Key::Left, 0, "12:59", Knob::TurnedLeft},
        HoldRow{"LeftFrom101", At(1, 1), Key::Left, 0, "1:0", Knob::TurnedLeft},
        // Started at 23:59 the alarm reads 11:59; at midnight, 12:0.
        HoldRow{"UpFrom2359", At(23, 59), Key::Up, 0, "12:0", Knob::TurnedRight},
        HoldRow{"DownFromMidnight", At(0, 0), Key::Down, 0, "11:59", Knob::TurnedLeft},
        HoldRow{"RightFrom1200", At(12, 0), Key::Right, 0, "12:1", Knob::TurnedRight},
        HoldRow{"UpHeldAcrossTwoHours", At(11, 30), Key::Up, 90, "1:1", Knob::TurnedRight},
        HoldRow{"DownHeldAcross1", At(1, 30), Key::Down, 90, "11:59", Knob::TurnedLeft}),
    [](const auto& row) { return std::string(row.param.what); });

TEST(Keys, OnlyTheReleaseOfTheTurningKeyOrTheFocusGoingBringsTheKnobBack) {
    ClockModel m = Loaded(At(9, 41));
    m.OnKeyDown(Key::Up, false);
    m.OnKeyDown(Key::Left, false); // the later key takes over, as the repeat does
    EXPECT_EQ(m.View().knob, Knob::TurnedLeft);
    EXPECT_EQ(Shown(m), "9:41");
    m.OnKeyUp(Key::Up);
    EXPECT_EQ(m.View().knob, Knob::TurnedLeft) << "the earlier key's release";
    m.OnKeyUp(Key::Space);
    EXPECT_EQ(m.View().knob, Knob::TurnedLeft);
    m.OnFocusLost();
    EXPECT_EQ(m.View().knob, Knob::Rest);
    m.OnKeyUp(Key::Left);
    EXPECT_EQ(m.View().knob, Knob::Rest);
}

// The same story told with clicks and with keys gives the same requests and
// the same alarm at every step.
TEST(Keys, SpaceAndEnterDoWhatAClickOnTheSwitchDoes) {
    for (Key key : {Key::Space, Key::Enter}) {
        ClockModel clicked = Loaded(At(7, 5, 10));
        ClockModel keyed = Loaded(At(7, 5, 10));
        auto click = [&] {
            const PanelPart part =
                clicked.View().switchOn ? PanelPart::SwitchOn : PanelPart::SwitchOff;
            Requests out = clicked.OnPanelPress(part, clk::kLeftButton, false);
            const Requests up = clicked.OnPanelRelease(part, clk::kLeftButton);
            out.insert(out.end(), up.begin(), up.end());
            std::vector<Request::Kind> kinds;
            for (const Request& r : out)
                if (r.kind != Request::kCapturePointer && r.kind != Request::kReleasePointer)
                    kinds.push_back(r.kind);
            return kinds;
        };
        auto same = [&](const char* when) {
            EXPECT_EQ(keyed.View().switchOn, clicked.View().switchOn) << when;
            EXPECT_EQ(keyed.AlarmState().AlarmArmed, clicked.AlarmState().AlarmArmed) << when;
        };
        EXPECT_EQ(Kinds(keyed.OnKeyDown(key, false)), click()); // arm
        same("armed");
        EXPECT_TRUE(keyed.View().switchOn);
        EXPECT_TRUE(keyed.OnKeyDown(key, true).empty()) << "a held key flips once";
        keyed.OnKeyUp(key);
        EXPECT_EQ(Kinds(keyed.OnKeyDown(key, false)), click()); // disarm
        same("disarmed");
        EXPECT_EQ(Kinds(keyed.OnKeyDown(key, false)), click()); // arm again
        // It rings; the next press stops the sound and disarms.
        for (ClockModel* m : {&keyed, &clicked}) {
            const Requests ring = m->OnClockTick(At(7, 5, 11), "7:05:11 AM");
            ASSERT_EQ(Kinds(ring),
                      (std::vector<Request::Kind>{Request::kStartTimer, Request::kPlaySound}));
            m->OnSoundStarted(true);
        }
        same("rung");
        EXPECT_TRUE(keyed.View().switchOn);
        EXPECT_EQ(keyed.AlarmState().AlarmArmed, clk::kFalse);
        const auto stop = Kinds(keyed.OnKeyDown(key, false));
        EXPECT_EQ(stop, std::vector<Request::Kind>{Request::kStopSound});
        EXPECT_EQ(stop, click());
        same("stopped");
        EXPECT_FALSE(keyed.View().switchOn);
    }
}

TEST(Keys, TheMenuKeyOpensTheClockMenuAtTheFace) {
    ClockModel m = Loaded(At(9, 41));
    const Requests out = m.OnKeyDown(Key::ContextMenu, false);
    ASSERT_EQ(Kinds(out), std::vector<Request::Kind>{Request::kShowClockMenu});
    EXPECT_TRUE(out[0].on) << "at the face, not at the pointer";
    EXPECT_TRUE(m.OnKeyDown(Key::ContextMenu, true).empty());
    // A right press on the face opens it at the pointer.
    const Requests press = m.OnFacePress(clk::FaceSpot::Face, clk::kRightButton, false);
    ASSERT_EQ(press.size(), 2u);
    EXPECT_EQ(press[1].kind, Request::kShowClockMenu);
    EXPECT_FALSE(press[1].on);
}

TEST(Keys, NoKeyMeansAnythingWhileAMousePressHoldsThePointer) {
    const struct {
        const char* what;
        bool face;
        PanelPart part;
        int button;
    } holds[] = {
        {"right half held", false, PanelPart::KnobRight, clk::kLeftButton},
        {"switch held", false, PanelPart::SwitchOff, clk::kLeftButton},
        {"panel held by the middle button", false, PanelPart::Other, clk::kMiddleButton},
        {"face held", true, PanelPart::None, clk::kLeftButton},
    };
    for (const auto& hold : holds) {
        ClockModel m = Loaded(At(9, 41));
        if (hold.face)
            m.OnFacePress(clk::FaceSpot::TimeLabel, hold.button, false);
        else
            m.OnPanelPress(hold.part, hold.button, false);
        const Knob knob = m.View().knob;
        for (Key key : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Space, Key::Enter,
                        Key::ContextMenu}) {
            EXPECT_TRUE(m.OnKeyDown(key, false).empty()) << hold.what;
            m.OnKeyUp(key);
        }
        EXPECT_EQ(Shown(m), "9:41") << hold.what;
        EXPECT_FALSE(m.View().switchOn) << hold.what;
        EXPECT_EQ(m.View().knob, knob) << hold.what;
        // Let go, and the keys work again.
        if (hold.face)
            m.OnFaceRelease(clk::FaceSpot::TimeLabel, hold.button);
        else
            m.OnPanelRelease(hold.part, hold.button);
        m.OnKeyDown(Key::Up, false);
        EXPECT_EQ(Shown(m), "9:42") << hold.what;
    }
}

TEST(Keys, APressTakesTheKnobFromAHeldKeyAndKeepsItAfterTheKeysRelease) {
    ClockModel m = Loaded(At(9, 41));
    m.OnKeyDown(Key::Left, false);
    EXPECT_EQ(m.View().knob, Knob::TurnedLeft);
    m.OnPanelPress(PanelPart::KnobRight, clk::kLeftButton, false);
    EXPECT_EQ(m.View().knob, Knob::TurnedRight);
    EXPECT_TRUE(m.TimerRunning(clk::kKnobForward));
    m.OnKeyUp(Key::Left);
    EXPECT_EQ(m.View().knob, Knob::TurnedRight) << "the mouse's turn";
    m.OnPanelRelease(PanelPart::KnobRight, clk::kLeftButton);
    EXPECT_EQ(m.View().knob, Knob::Rest);
    EXPECT_FALSE(m.TimerRunning(clk::kKnobForward));
}

// Whatever takes the keyboard while an arrow is held gets the arrow's
// release: the hold ends when it is taken, and the knob is drawn (and read)
// at rest while the menu or the box is open.
struct TakenRow {
    const char* what;
    Request::Kind taker; // kStartTimer: nothing asked, the shell saw it go
    Requests (*take)(ClockModel&);
};

Requests RingWithoutSound(ClockModel& m) {
    m.OnKeyDown(Key::Space, false); // armed
    m.OnKeyUp(Key::Space);
    m.OnKeyDown(Key::Right, true);              // the hold goes on
    m.OnClockTick(At(9, 44, 30), "9:44:30 AM"); // due: 9:41 and three steps
    return m.OnSoundStarted(false);
}

// Named in the test list by what takes the keyboard.
void PrintTo(const TakenRow& row, std::ostream* os) {
    *os << row.what;
}

class KeyboardTaken : public ::testing::TestWithParam<TakenRow> {};

TEST_P(KeyboardTaken, EndsTheHeldArrow) {
    const TakenRow& row = GetParam();
    ClockModel m = Loaded(At(9, 41));
    m.OnKeyDown(Key::Right, false);
    m.OnKeyDown(Key::Right, true);
    ASSERT_EQ(m.View().knob, Knob::TurnedRight);
    const Requests out = row.take(m);
    if (row.taker != Request::kStartTimer) {
        bool asked = false;
        for (const Request& r : out)
            asked |= r.kind == row.taker;
        EXPECT_TRUE(asked) << row.what;
    }
    EXPECT_EQ(m.View().knob, Knob::Rest) << row.what;
    const std::string at = Shown(m);
    // The release went to the taker; the next key starts afresh.
    m.OnKeyDown(Key::Left, false);
    EXPECT_EQ(m.View().knob, Knob::TurnedLeft) << row.what;
    m.OnKeyUp(Key::Left);
    EXPECT_EQ(m.View().knob, Knob::Rest) << row.what;
    EXPECT_NE(Shown(m), at) << row.what << ": keys still step";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardTaken,
    ::testing::Values(TakenRow{"MenuKey", Request::kShowClockMenu,
                               [](ClockModel& m) { return m.OnKeyDown(Key::ContextMenu, false); }},
                      TakenRow{"RightPressOnTheFace", Request::kShowClockMenu,
                               [](ClockModel& m) {
                                   Requests out =
                                       m.OnFacePress(clk::FaceSpot::Face, clk::kRightButton, false);
                                   m.OnFaceRelease(clk::FaceSpot::Face, clk::kRightButton);
                                   return out;
                               }},
                      TakenRow{"TrayIconClicked", Request::kShowTrayMenu,
                               [](ClockModel& m) {
                                   m.OnMenuCommand(clk::kMnuToSysTray);
                                   m.OnWindowShown(false);
                                   return m.OnPanelPointerMove(0x202);
                               }},
                      TakenRow{"TrayIconRightClicked", Request::kShowTrayMenu,
                               [](ClockModel& m) {
                                   m.OnMenuCommand(clk::kMnuToSysTray);
                                   m.OnWindowShown(false);
                                   return m.OnPanelPointerMove(0x205);
                               }},
                      TakenRow{"AboutStarted", Request::kStartProgram,
                               [](ClockModel& m) { return m.OnMenuCommand(clk::kMnuAbout); }},
                      TakenRow{"AboutFailedBox", Request::kShowMessage,
                               [](ClockModel& m) {
                                   return m.OnStartFailed("The system cannot find it.");
                               }},
                      TakenRow{"SoundNotFoundBox", Request::kShowMessage, RingWithoutSound},
                      TakenRow{"FocusLost", Request::kStartTimer,
                               [](ClockModel& m) {
                                   m.OnFocusLost();
                                   return Requests{};
                               }}),
    [](const auto& row) { return std::string(row.param.what); });

// Loaded at any phase into the second, the tick is armed for just after the
// next whole second.
TEST(ClockTick, IsArmedForJustAfterTheNextWholeSecondOnLoad) {
    const struct {
        int second, millisecond;
        unsigned wait;
    } rows[] = {
        {0, 0, 1003},   {15, 1, 1002}, {15, 3, 1000}, {15, 250, 753},
        {15, 500, 503}, {15, 997, 6},  {59, 999, 4},  {30, 777, 226},
    };
    for (const auto& row : rows) {
        clk::LocalTime t = At(9, 41, row.second);
        t.millisecond = row.millisecond;
        ClockModel m;
        const Requests load = m.Load(t, "");
        ASSERT_EQ(load.size(), 1u);
        EXPECT_EQ(load[0].kind, Request::kStartTimer);
        EXPECT_EQ(load[0].timer, clk::kClockTick);
        EXPECT_EQ(load[0].ms, row.wait) << "loaded at ." << row.millisecond;
        EXPECT_TRUE(m.TimerRunning(clk::kClockTick));
    }
}

// A tick that came on time from a timer running once a second leaves it as
// it is; on time from a timer armed for another wait, it is armed to run once
// a second; early or late, it is armed again from where it landed, so the
// phase never drifts; after the clock was set, whenever it came.
TEST(ClockTick, RunsOnceASecondAndIsArmedAgainOnlyWhenOffTime) {
    constexpr unsigned kNone = 0;
    const struct {
        const char* what;
        bool runningEachSecond; // else as the load armed it, for .500
        int millisecond;
        bool clockChanged;
        unsigned armed; // kNone: no request
    } rows[] = {
        {"on time", true, 3, false, kNone},
        {"on the turn", true, 0, false, kNone},
        {"the last on time", true, 30, false, kNone},
        {"just too late", true, 31, false, 972},
        {"late", true, 250, false, 753},
        {"early", true, 997, false, 6},
        {"on time after the load", false, 3, false, 1000},
        {"late after the load", false, 40, false, 963},
        {"the clock set, on time", true, 3, true, 1000},
        {"the clock set, late", true, 10, true, 993},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        clk::LocalTime t = At(9, 41, 15);
        t.millisecond = 500;
        ClockModel m;
        m.Load(t, "");
        if (row.runningEachSecond) {
            t.second = 16;
            t.millisecond = 3;
            const Requests first = m.OnClockTick(t, "text");
            ASSERT_FALSE(first.empty());
            ASSERT_EQ(first[0].ms, clk::kClockTickMs);
        }
        t.second = 17;
        t.millisecond = row.millisecond;
        const Requests tick = m.OnClockTick(t, "text", row.clockChanged);
        if (row.armed == kNone) {
            EXPECT_TRUE(tick.empty());
        } else {
            ASSERT_FALSE(tick.empty());
            EXPECT_EQ(tick[0].kind, Request::kStartTimer);
            EXPECT_EQ(tick[0].timer, clk::kClockTick);
            EXPECT_EQ(tick[0].ms, row.armed);
        }
        EXPECT_TRUE(m.TimerRunning(clk::kClockTick));
    }
}

// An early tick (the second not yet turned) shows the second it read and
// comes again just after the turn; the late one after it keeps to the phase.
TEST(ClockTick, AnEarlyTickShowsItsSecondAndComesAgainJustAfterTheTurn) {
    ClockModel m = Loaded(At(9, 41, 10));
    clk::LocalTime early = At(9, 41, 10);
    early.millisecond = 996;
    Requests out = m.OnClockTick(early, "9:41:10 AM");
    EXPECT_EQ(m.View().timeText, "9:41:10 AM");
    EXPECT_EQ(m.View().hands[0].x, clk::SecondHandEnd(10).x);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0].ms, 7u);
    clk::LocalTime late = At(9, 41, 11);
    late.millisecond = 40; // the system kept it waiting
    out = m.OnClockTick(late, "9:41:11 AM");
    EXPECT_EQ(m.View().hands[0].x, clk::SecondHandEnd(11).x);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0].ms, 963u);
}

// The focus a reader is told of: the part the keys last acted on or the
// part last pressed; every move counts once, and taking the keyboard counts
// even where the focus already was.
TEST(Keys, TheFocusFollowsThePartTheKeysActOnAndTheLastPress) {
    using clk::FaceSpot;
    using clk::FocusPart;
    ClockModel m = Loaded(At(9, 41));
    struct Step {
        const char* what;
        std::function<void()> act;
        FocusPart focus;
        unsigned moves; // told since the step before
    };
    const Step steps[] = {
        {"keyboard taken", [&] { m.OnKeyboardTaken(); }, FocusPart::Alarm, 1},
        {"taken again", [&] { m.OnKeyboardTaken(); }, FocusPart::Alarm, 1},
        {"Space", [&] { m.OnKeyDown(Key::Space, false); }, FocusPart::Switch, 1},
        {"Space repeat", [&] { m.OnKeyDown(Key::Space, true); }, FocusPart::Switch, 0},
        {"Enter", [&] { m.OnKeyDown(Key::Enter, false); }, FocusPart::Switch, 0},
        {"Down", [&] { m.OnKeyDown(Key::Down, false); }, FocusPart::Alarm, 1},
        {"Right", [&] { m.OnKeyDown(Key::Right, false); }, FocusPart::Alarm, 0},
        {"menu key", [&] { m.OnKeyDown(Key::ContextMenu, false); }, FocusPart::Alarm, 0},
        {"knob's left half",
         [&] {
             m.OnPanelPress(PanelPart::KnobLeft, clk::kLeftButton, false);
             m.OnPanelRelease(PanelPart::KnobLeft, clk::kLeftButton);
         },
         FocusPart::KnobBack, 1},
        {"right half by the middle button",
         [&] {
             m.OnPanelPress(PanelPart::KnobRight, clk::kMiddleButton, false);
             m.OnPanelRelease(PanelPart::KnobRight, clk::kMiddleButton);
         },
         FocusPart::KnobForward, 1},
        {"switch pressed", [&] { m.OnPanelPress(PanelPart::SwitchOn, clk::kLeftButton, false); },
         FocusPart::Switch, 1},
        {"an arrow while the press holds",
         [&] {
             m.OnKeyDown(Key::Up, false);
             m.OnPanelRelease(PanelPart::SwitchOn, clk::kLeftButton);
         },
         FocusPart::Switch, 0},
        {"alarm display",
         [&] {
             m.OnPanelPress(PanelPart::AlarmDisplay, clk::kLeftButton, false);
             m.OnPanelRelease(PanelPart::AlarmDisplay, clk::kLeftButton);
         },
         FocusPart::Alarm, 1},
        {"the panel's background",
         [&] {
             m.OnPanelPress(PanelPart::Other, clk::kLeftButton, false);
             m.OnPanelRelease(PanelPart::Other, clk::kLeftButton);
         },
         FocusPart::Alarm, 0},
        {"time label",
         [&] {
             m.OnFacePress(FaceSpot::TimeLabel, clk::kLeftButton, false);
             m.OnFaceRelease(FaceSpot::TimeLabel, clk::kLeftButton);
         },
         FocusPart::Time, 1},
        {"the face itself", [&] { m.OnFacePress(FaceSpot::Face, clk::kLeftButton, false); },
         FocusPart::Time, 0},
        {"close label", [&] { m.OnFacePress(FaceSpot::CloseLabel, clk::kLeftButton, false); },
         FocusPart::Close, 1},
        {"minimize label", [&] { m.OnFacePress(FaceSpot::MinimizeLabel, clk::kLeftButton, false); },
         FocusPart::Minimize, 1},
    };
    unsigned moves = m.View().focusMoves;
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(m.View().focus, step.focus) << step.what;
        EXPECT_EQ(m.View().focusMoves - moves, step.moves) << step.what;
        moves = m.View().focusMoves;
    }
}

} // namespace
