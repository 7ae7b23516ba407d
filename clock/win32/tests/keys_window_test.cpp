// The clock window's keys, in-process with real key messages: the arrows at
// the alarm's wrap edges, held and released, the focus going, Space and
// Enter on the switch and the ring, the menu key and Shift+F10, the mouse
// holding the pointer, and the focus when the window comes back from the
// notification area.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "test_platform.h"

namespace {

using namespace clockwin;
using namespace clocktest;

// lParam of a key message: a first press, an autorepeat, a release.
constexpr LPARAM kPress = 1;
constexpr LPARAM kRepeat = 1 | (1 << 30);
constexpr LPARAM kRelease = static_cast<LPARAM>(0xC0000001u);

class KeysWindow : public ::testing::Test {
  protected:
    void Start(int hour, int minute, int second = 10) {
        platform.now = Time(hour, minute, second);
        clock = std::make_unique<AlarmClock>(platform);
        ASSERT_TRUE(clock->Create());
    }
    HWND Hwnd() { return clock->Hwnd(); }
    void Key(UINT msg, WPARAM vk, LPARAM lp) { SendMessageA(Hwnd(), msg, vk, lp); }
    std::string Alarm() {
        return clock->ControlText(AlarmHour) + ":" + clock->ControlText(AlarmMinute);
    }
    Ctl ShownKnob() const { return clocktest::ShownKnob(*clock); }
    bool SwitchOn() const {
        return clock->ControlVisible(SwitchOnPicture) && !clock->ControlVisible(SwitchOffPicture);
    }

    FakePlatform platform;
    std::unique_ptr<AlarmClock> clock;
};

struct ArrowRow {
    const char* what;
    int hour, minute; // the clock's start, which the alarm takes
    WPARAM vk;
    int repeats;
    const char* after;
    Ctl held; // the knob picture while the key is down
};

class Arrows : public KeysWindow, public ::testing::WithParamInterface<ArrowRow> {};

TEST_P(Arrows, EachPressAndAutorepeatStepsOnceAndTheKnobTurnsUntilTheRelease) {
    const ArrowRow& row = GetParam();
    Start(row.hour, row.minute);
    Key(WM_KEYDOWN, row.vk, kPress);
    EXPECT_EQ(ShownKnob(), row.held);
    for (int i = 0; i < row.repeats; ++i)
        Key(WM_KEYDOWN, row.vk, kRepeat);
    EXPECT_EQ(Alarm(), row.after);
    EXPECT_FALSE(clock->TimerRunning(kKnobForward)) << "the keyboard's repeat, not the knob's";
    EXPECT_FALSE(clock->TimerRunning(kKnobBackward));
    Key(WM_KEYUP, row.vk, kRelease);
    EXPECT_EQ(ShownKnob(), KnobAtRest);
    EXPECT_EQ(Alarm(), row.after);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Arrows,
    ::testing::Values(ArrowRow{"UpFrom1259", 12, 59, VK_UP, 0, "1:0", KnobTurnedRight},
                      ArrowRow{"RightFrom1259", 0, 59, VK_RIGHT, 0, "1:0", KnobTurnedRight},
                      ArrowRow{"DownFrom100", 13, 0, VK_DOWN, 0, "12:59", KnobTurnedLeft},
                      ArrowRow{"LeftFrom101", 1, 1, VK_LEFT, 0, "1:0", KnobTurnedLeft},
                      ArrowRow{"UpFrom2359", 23, 59, VK_UP, 0, "12:0", KnobTurnedRight},
                      ArrowRow{"DownFromMidnight", 0, 0, VK_DOWN, 0, "11:59", KnobTurnedLeft},
                      ArrowRow{"RightHeld", 12, 30, VK_RIGHT, 40, "1:11", KnobTurnedRight},
                      ArrowRow{"LeftHeld", 1, 10, VK_LEFT, 20, "12:49", KnobTurnedLeft}),
    [](const auto& row) { return std::string(row.param.what); });

TEST_F(KeysWindow, TheKnobComesBackWhenTheFocusGoesWhileAKeyIsHeld) {
    Start(9, 41);
    Key(WM_KEYDOWN, VK_LEFT, kPress);
    EXPECT_EQ(ShownKnob(), KnobTurnedLeft);
    SendMessageA(Hwnd(), WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(ShownKnob(), KnobAtRest);
    EXPECT_EQ(Alarm(), "9:40");
}

TEST_F(KeysWindow, SpaceAndEnterArmDisarmAndStopTheSound) {
    Start(7, 5);
    for (WPARAM vk : {static_cast<WPARAM>(VK_SPACE), static_cast<WPARAM>(VK_RETURN)}) {
        platform.player.calls.clear();
        Key(WM_KEYDOWN, vk, kPress);
        EXPECT_TRUE(SwitchOn());
        EXPECT_EQ(clock->Alarm().AlarmArmed, clk::kTrue);
        Key(WM_KEYDOWN, vk, kRepeat);
        Key(WM_KEYUP, vk, kRelease);
        EXPECT_TRUE(SwitchOn()) << "a held key flips once";
        SendMessageA(Hwnd(), WM_TIMER, kClockTick, 0); // due: 7:05
        EXPECT_EQ(platform.player.Count("play"), 1);
        EXPECT_EQ(clock->Alarm().AlarmArmed, clk::kFalse);
        EXPECT_TRUE(SwitchOn());
        Key(WM_KEYDOWN, vk, kPress);
        Key(WM_KEYUP, vk, kRelease);
        EXPECT_FALSE(SwitchOn());
        EXPECT_EQ(platform.player.Count("stop"), 1) << "the sound stopped";
    }
}

TEST_F(KeysWindow, TheMenuKeyAndShiftF10OpenTheClockMenuAtTheFaceOnce) {
    Start(9, 41);
    RECT face{};
    GetWindowRect(clock->Face().Hwnd(), &face);
    const auto opened = [&](auto press) {
        platform.log.clear();
        platform.menuAt = POINT{-1, -1};
        press();
        if (platform.log != std::vector<std::string>{"menu clock at"}) return false;
        return PtInRect(&face, platform.menuAt) != FALSE;
    };
    EXPECT_TRUE(opened([&] {
        Key(WM_KEYDOWN, VK_APPS, kPress);
        Key(WM_KEYUP, VK_APPS, kRelease);
        DefWindowProcA(Hwnd(), WM_KEYUP, VK_APPS, kRelease); // what the release alone would ask
        Pump(0);
    })) << "the menu key";
    EXPECT_TRUE(opened([&] {
        BYTE keys[256]{};
        GetKeyboardState(keys);
        const BYTE was = keys[VK_SHIFT];
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
        Key(WM_SYSKEYDOWN, VK_F10, kPress);
        Key(WM_SYSKEYUP, VK_F10, kRelease);
        keys[VK_SHIFT] = was;
        SetKeyboardState(keys);
    })) << "Shift+F10";
    EXPECT_TRUE(opened([&] { SendMessageA(Hwnd(), WM_CONTEXTMENU, (WPARAM)Hwnd(), -1); }))
        << "WM_CONTEXTMENU from the keyboard";
    platform.log.clear();
    Key(WM_SYSKEYDOWN, VK_F10, kPress); // F10 alone is the system's
    Key(WM_SYSKEYUP, VK_F10, kRelease);
    EXPECT_TRUE(platform.log.empty());

    // The menu's command runs as from the mouse.
    platform.chooseFromMenu = [](HMENU) { return static_cast<UINT>(kMnuAlwaysOnTop); };
    Key(WM_KEYDOWN, VK_APPS, kPress);
    EXPECT_TRUE(GetWindowLongA(Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(KeysWindow, KeysMeanNothingWhileAMousePressHoldsThePointer) {
    Start(9, 41);
    const POINT knob = Centre(clock->ControlRect(KnobRightHalf));
    SendMessageA(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(knob));
    EXPECT_EQ(ShownKnob(), KnobTurnedRight);
    for (WPARAM vk : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_SPACE, VK_RETURN, VK_APPS}) {
        Key(WM_KEYDOWN, vk, kPress);
        Key(WM_KEYUP, vk, kRelease);
    }
    EXPECT_EQ(Alarm(), "9:41") << "no timer tick ran: nothing stepped";
    EXPECT_FALSE(SwitchOn());
    EXPECT_TRUE(platform.log.empty());
    EXPECT_EQ(ShownKnob(), KnobTurnedRight) << "still the mouse's turn";
    SendMessageA(Hwnd(), WM_LBUTTONUP, 0, At(knob));
    EXPECT_EQ(ShownKnob(), KnobAtRest);
    Key(WM_KEYDOWN, VK_UP, kPress);
    EXPECT_EQ(Alarm(), "9:42");
}

// Shown as the program shows it, and back from the notification area.
TEST_F(KeysWindow, TheWindowHasTheFocusWhenShownAndWhenRestored) {
    Start(9, 41);
    ShowWindow(Hwnd(), SW_SHOWNORMAL);
    EXPECT_EQ(GetFocus(), Hwnd());
    platform.chooseFromMenu = [](HMENU) { return static_cast<UINT>(kMnuToSysTray); };
    Key(WM_KEYDOWN, VK_APPS, kPress);
    ASSERT_FALSE(IsWindowVisible(Hwnd()));
    SendMessageA(Hwnd(), WM_MOUSEMOVE, 0,
                 MAKELPARAM(WM_LBUTTONDBLCLK, 0)); // the icon's double click
    ASSERT_TRUE(IsWindowVisible(Hwnd()));
    EXPECT_EQ(GetFocus(), Hwnd());
    Key(WM_KEYDOWN, VK_UP, kPress);
    EXPECT_EQ(Alarm(), "9:42");
    // Unowned, no tool window: on the taskbar and in Alt+Tab.
    EXPECT_EQ(GetWindow(Hwnd(), GW_OWNER), nullptr);
    EXPECT_FALSE(GetWindowLongA(Hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
}

} // namespace
