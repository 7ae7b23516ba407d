// Who owns the pointer on the clock window, in-process: two buttons held at
// once on the knob, the switch and the face; double clicks on the switch and
// the knob; and drags from a control far out of the window, where a move's x
// would otherwise be read as a notification of the tray icon.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "test_platform.h"

namespace {

using namespace clockwin;
using namespace clocktest;

constexpr POINT kOnFace{30, 40};

UINT DownOf(int button) {
    return button == 1 ? WM_LBUTTONDOWN : button == 2 ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
}
UINT UpOf(int button) {
    return button == 1 ? WM_LBUTTONUP : button == 2 ? WM_RBUTTONUP : WM_MBUTTONUP;
}
UINT DoubleOf(int button) {
    return button == 1 ? WM_LBUTTONDBLCLK : button == 2 ? WM_RBUTTONDBLCLK : WM_MBUTTONDBLCLK;
}
WPARAM MaskOf(int button) {
    return button == 1 ? MK_LBUTTON : button == 2 ? MK_RBUTTON : MK_MBUTTON;
}

class PointerWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        clock = std::make_unique<AlarmClock>(platform);
        ASSERT_TRUE(clock->Create());
        ShowWindow(Hwnd(), SW_SHOWNOACTIVATE);
    }
    void TearDown() override {
        if (GetCapture()) ReleaseCapture();
    }
    HWND Hwnd() { return clock->Hwnd(); }
    POINT Of(Ctl c) { return Centre(clock->ControlRect(c)); }

    // A mouse message as the system routes it: to the window holding the
    // capture, else to the window under the point (the face over the top).
    void Deliver(UINT msg, POINT client) {
        HWND target = GetCapture();
        if (!target) target = ChildWindowFromPointEx(Hwnd(), client, CWP_SKIPINVISIBLE);
        if (!target) target = Hwnd();
        POINT p = client;
        MapWindowPoints(Hwnd(), target, &p, 1);
        SendMessageA(target, msg, held, At(p));
    }
    void Down(int button, POINT at, bool secondOfDouble = false) {
        held |= MaskOf(button);
        Deliver(secondOfDouble ? DoubleOf(button) : DownOf(button), at);
    }
    void Up(int button, POINT at) {
        held &= ~MaskOf(button);
        Deliver(UpOf(button), at);
    }
    void Move(POINT at) { Deliver(WM_MOUSEMOVE, at); }

    Ctl ShownKnob() const { return clocktest::ShownKnob(*clock); }
    // The knob as the user sees it and the repeat that goes with it: a half
    // held (KnobLeftHalf or KnobRightHalf), or at rest (kNoCtl).
    void ExpectKnob(int turning, const std::string& when) {
        const Ctl picture = turning == KnobLeftHalf    ? KnobTurnedLeft
                            : turning == KnobRightHalf ? KnobTurnedRight
                                                       : KnobAtRest;
        EXPECT_EQ(ShownKnob(), picture) << when;
        EXPECT_EQ(clock->TimerRunning(kKnobBackward), turning == KnobLeftHalf)
            << when << ": backward repeat";
        EXPECT_EQ(clock->TimerRunning(kKnobForward), turning == KnobRightHalf)
            << when << ": forward repeat";
    }
    bool SwitchShowsOn() const {
        return clock->ControlVisible(SwitchOnPicture) && !clock->ControlVisible(SwitchOffPicture);
    }
    int DialMinutes() const {
        return (clock->Alarm().AlarmHour % 12) * 60 + clock->Alarm().AlarmMinute;
    }
    // Runs the thread's messages until the alarm has moved, or the deadline.
    bool AlarmMovesWithin(DWORD ms) {
        const int before = DialMinutes();
        return PumpUntil([&] { return DialMinutes() != before; }, ms);
    }

    FakePlatform platform;
    std::unique_ptr<AlarmClock> clock;
    WPARAM held = 0;
};

// --- Two buttons at once --------------------------------------------------------

enum class Order { SecondFirst, FirstFirst };

struct ChordCase {
    const char* what;
    int firstButton;
    Ctl firstOn;
    int secondButton;
    Ctl secondOn; // kNoCtl: on the face
    int turning;  // the half turned by the first press, or kNoCtl
    bool arms;    // the first press is a click on the switch
};

TEST_F(PointerWindow, AKnobHalfTurnsOnlyWhileTheButtonThatStartedItIsHeld) {
    const ChordCase cases[] = {
        {"left half, then right on the same half", 1, KnobLeftHalf, 2, KnobLeftHalf, KnobLeftHalf,
         false},
        {"right half, then right on the same half", 1, KnobRightHalf, 2, KnobRightHalf,
         KnobRightHalf, false},
        {"left half, then right on the other half", 1, KnobLeftHalf, 2, KnobRightHalf, KnobLeftHalf,
         false},
        {"right half, then middle on the other half", 1, KnobRightHalf, 4, KnobLeftHalf,
         KnobRightHalf, false},
        {"left half, then right on the face", 1, KnobLeftHalf, 2, kNoCtl, KnobLeftHalf, false},
        {"right half with the right button, then left on the switch", 2, KnobRightHalf, 1,
         SwitchOffPicture, KnobRightHalf, false},
        {"the switch, then right on a half", 1, SwitchOffPicture, 2, KnobLeftHalf, kNoCtl, true},
    };
    for (const ChordCase& c : cases) {
        for (Order order : {Order::SecondFirst, Order::FirstFirst}) {
            const std::string what =
                std::string(c.what) + (order == Order::SecondFirst ? ", second released first"
                                                                   : ", first released first");
            SCOPED_TRACE(what);
            clock = std::make_unique<AlarmClock>(platform);
            ASSERT_TRUE(clock->Create());
            ShowWindow(Hwnd(), SW_SHOWNOACTIVATE);
            platform.log.clear();
            const POINT first = Of(c.firstOn);
            const POINT second = c.secondOn == kNoCtl ? kOnFace : Of(c.secondOn);

            Down(c.firstButton, first);
            ExpectKnob(c.turning, "first held");
            Down(c.secondButton, second);
            ExpectKnob(c.turning, "both held");
            if (order == Order::SecondFirst) {
                Up(c.secondButton, second);
                ExpectKnob(c.turning, "second let go, first still held");
                Up(c.firstButton, first);
                ExpectKnob(kNoCtl, "both let go");
            } else {
                Up(c.firstButton, first);
                ExpectKnob(kNoCtl, "first let go, second still held");
                Up(c.secondButton, second);
                ExpectKnob(kNoCtl, "both let go");
            }
            EXPECT_EQ(SwitchShowsOn(), c.arms);
            EXPECT_EQ(clock->Alarm().AlarmArmed, c.arms ? clk::kTrue : clk::kFalse);
            EXPECT_TRUE(platform.log.empty())
                << "no menu opened, nothing else run: " << platform.log.front();
            EXPECT_EQ(GetCapture(), nullptr) << "the pointer is free again";
            const int after = DialMinutes();
            EXPECT_FALSE(AlarmMovesWithin(200)) << "the alarm stays at " << after;
        }
    }
}

// --- Double clicks --------------------------------------------------------------

TEST_F(PointerWindow, ADoubleClickOnTheSwitchSwitchesOnce) {
    const POINT off = Of(SwitchOffPicture);
    Down(1, off);
    Up(1, off);
    Down(1, off, true);
    Up(1, off);
    EXPECT_TRUE(SwitchShowsOn());
    EXPECT_EQ(clock->Alarm().AlarmArmed, clk::kTrue);

    const POINT on = Of(SwitchOnPicture);
    Down(1, on);
    Up(1, on);
    Down(1, on, true);
    Up(1, on);
    EXPECT_FALSE(SwitchShowsOn());
    EXPECT_EQ(clock->Alarm().AlarmArmed, clk::kFalse);
    EXPECT_EQ(platform.player.Count("stop"), 1) << "one disarm";
}

TEST_F(PointerWindow, ADoubleClickOnAKnobHalfStepsAsOnePressDoes) {
    for (Ctl half : {KnobLeftHalf, KnobRightHalf}) {
        for (int button : {1, 2, 4}) {
            SCOPED_TRACE(std::string(kControls[half].name) + " button " + std::to_string(button));
            const POINT at = Of(half);
            Down(button, at);
            ExpectKnob(half, "first press");
            ASSERT_TRUE(AlarmMovesWithin(3000)) << "it turns while held";
            Up(button, at);
            ExpectKnob(kNoCtl, "first release");
            Down(button, at, true);
            ExpectKnob(kNoCtl, "second press of the double click");
            Up(button, at);
            ExpectKnob(kNoCtl, "second release");
            EXPECT_FALSE(AlarmMovesWithin(200));
        }
    }
}

// --- Drags from a control -------------------------------------------------------

TEST_F(PointerWindow, ADragFromAControlFarOutOfTheWindowIsNoTrayNotification) {
    const struct {
        Ctl pressed;
        bool turns;
    } cases[] = {{KnobLeftHalf, true},
                 {KnobRightHalf, true},
                 {SwitchOffPicture, false},
                 {AlarmHour, false},
                 {AlarmMinute, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(kControls[c.pressed].name);
        platform.log.clear();
        const POINT at = Of(c.pressed);
        Down(1, at);
        // The shell's notifications would read as: 514 release (menu), 515
        // double click (Restore), 517 right release (foreground and menu).
        for (int x : {514, 515, 517, 514, 515, 517}) {
            Move(POINT{x, at.y});
            EXPECT_TRUE(platform.log.empty()) << "x=" << x << ": " << platform.log.front();
            if (c.turns) ExpectKnob(c.pressed, "held at x=" + std::to_string(x));
        }
        EXPECT_TRUE(IsWindowVisible(Hwnd()));
        const UINT restore = GetMenuState(clock->TrayMenu(), kMnuSysTrayRestore, MF_BYCOMMAND);
        EXPECT_FALSE(restore & MF_GRAYED) << "Restore was not run";
        if (c.turns) {
            EXPECT_TRUE(AlarmMovesWithin(3000)) << "the knob keeps turning";
        }
        Up(1, POINT{515, at.y});
        ExpectKnob(kNoCtl, "released out of the window");
        EXPECT_FALSE(SwitchShowsOn()) << "a release off the switch is no click";
        EXPECT_TRUE(platform.log.empty());
    }
}

} // namespace
