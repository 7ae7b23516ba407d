// The clock without a mouse, from another process: the alarm moved with the
// arrows and armed with Space, the ring's box closed with Enter, the sound
// stopped with Space, the clock put away from its menu opened with the menu
// key and brought back with F10, and ended from the same menu. Every key goes
// through the system's input queue; the test starts in a minute with time
// left, so the fresh alarm stays due while it runs.
#include <gtest/gtest.h>

#include "harness.h"

namespace {

using namespace e2e;

// Client rectangles at 96 dpi, as the other clock tests read them.
const RECT kAlarmRect{48, 160, 105, 185}; // hour, colon and minute
const RECT kKnobRect{8, 160, 45, 197};
const RECT kSwitchRect{112, 160, 138, 195};
// From the start to the box: the start, a dozen keys each waited for, the ring.
constexpr int kSecondsNeeded = 30;

void KeyDown(WORD vk, bool up = false) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}

class ClockKeysE2E : public ::testing::Test {
  protected:
    Shot Part(const RECT& r) {
        const POINT tl = ClientToScreenPt(window, r.left, r.top);
        return Capture(RECT{tl.x, tl.y, tl.x + r.right - r.left, tl.y + r.bottom - r.top});
    }
    // Presses `vk` and waits until the part shows something else.
    bool PressAndSee(WORD vk, const RECT& part) {
        const Shot before = Part(part);
        KeyPress(vk);
        return WaitUntil([&] { return !Part(part).SameAs(before); }, 3000);
    }
    bool Foreground() { return GetForegroundWindow() == window; }
    Program clock;
    HWND window = nullptr;
};

TEST_F(ClockKeysE2E, SetArmHearStopPutAwayAndBringBackWithTheKeyboardAlone) {
    const std::string folder = FreshDir("clock-keys");
    ASSERT_TRUE(CopyDist(folder, {"alrmSnd.wav"})); // the ring shows its box
    const SYSTEMTIME due = WaitForMinuteWithTimeLeft(kSecondsNeeded);
    MoveMouse(POINT{5, 5}); // no tooltip over the clock
    clock = Program(folder + "\\clock.exe", "", folder);
    ASSERT_TRUE(clock.Started());
    window = clock.WaitWindow("AlarmClock", 10000);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitDrawn(window, 5000));
    ASSERT_TRUE(WaitUntil([&] { return Foreground(); }, 3000)) << "the clock has the keyboard";

    // Two minutes on, then back until the display shows the due minute again.
    const Shot dueAlarm = Part(kAlarmRect);
    ASSERT_TRUE(WaitStill([&] { return Part(kKnobRect); }, 150, 3000));
    const Shot rest = Part(kKnobRect);
    ASSERT_TRUE(PressAndSee(VK_UP, kAlarmRect)) << "Up steps the alarm";
    // The step shows at the key's press; the knob comes back at its release.
    ASSERT_TRUE(WaitUntil([&] { return Part(kKnobRect).SameAs(rest); }, 3000))
        << "the knob at rest after Up";
    KeyDown(VK_RIGHT);
    EXPECT_TRUE(WaitUntil([&] { return !Part(kKnobRect).SameAs(rest); }, 3000))
        << "the knob turns while Right is held";
    KeyDown(VK_RIGHT, true);
    EXPECT_TRUE(WaitUntil([&] { return Part(kKnobRect).SameAs(rest); }, 3000))
        << "and comes back at its release";
    EXPECT_FALSE(Part(kAlarmRect).SameAs(dueAlarm));
    for (int i = 0; i < 30 && !Part(kAlarmRect).SameAs(dueAlarm); ++i)
        ASSERT_TRUE(PressAndSee(VK_DOWN, kAlarmRect)) << "Down steps it back";
    ASSERT_TRUE(Part(kAlarmRect).SameAs(dueAlarm)) << "back at the minute of start";

    // Space arms; the alarm is due, so it rings at the next tick.
    ASSERT_TRUE(PressAndSee(VK_SPACE, kSwitchRect)) << "the switch shows on";
    HWND box = clock.WaitMessageBox(3000);
    ASSERT_NE(box, nullptr) << "the ring's box";
    ASSERT_TRUE(SameMinute(Now(), due)) << "rung within the due minute";
    EXPECT_EQ(MessageBoxText(box), "File 'alrmSnd.wav' Not Found");
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == box; }, 3000))
        << "the box has the keyboard";
    KeyPress(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 3000))
        << "Enter closes the box";
    ASSERT_TRUE(WaitUntil([&] { return Foreground(); }, 3000)) << "the keyboard back at the clock";
    ASSERT_TRUE(PressAndSee(VK_SPACE, kSwitchRect)) << "Space turns the switch off";
    EXPECT_EQ(clock.WaitMessageBox(0), nullptr);

    // Shift+F10 opens the menu too, and Escape closes it with nothing chosen.
    KeyDown(VK_SHIFT);
    KeyPress(VK_F10);
    KeyDown(VK_SHIFT, true);
    HWND menu = clock.WaitWindow("#32768", 3000);
    ASSERT_NE(menu, nullptr) << "Shift+F10 opens the clock menu";
    KeyPress(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }, 3000)) << "Escape closes it";
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) << "nothing chosen";

    // Away through the clock menu ("Mi&nimize to Sys tray"), back with F10.
    KeyPress(VK_APPS);
    menu = clock.WaitWindow("#32768", 3000);
    ASSERT_NE(menu, nullptr) << "the menu key opens the clock menu";
    RECT face{}, at{};
    GetWindowRect(window, &face);
    GetWindowRect(menu, &at);
    EXPECT_TRUE(PtInRect(&face, POINT{at.left, at.top})) << "at the face";
    KeyPress('N');
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); }, 3000)) << "put away";
    KeyPress(VK_F10);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 3500)) << "F10";
    ASSERT_TRUE(WaitUntil([&] { return Foreground(); }, 3000)) << "back with the keyboard";
    ASSERT_TRUE(PressAndSee(VK_UP, kAlarmRect)) << "and the keys work again";

    // Ended from the menu: E&xit.
    KeyPress(VK_APPS);
    menu = clock.WaitWindow("#32768", 3000);
    ASSERT_NE(menu, nullptr);
    KeyPress('X');
    DWORD code = 1;
    EXPECT_TRUE(clock.WaitExit(5000, &code));
    EXPECT_EQ(code, 0u);
}

// Another window takes the keyboard (the About box, started from the menu by
// its letter); a click on the clock's panel, off every control, gives it back.
TEST_F(ClockKeysE2E, AClickGivesTheKeyboardBackToTheClock) {
    MoveMouse(POINT{5, 5});
    clock = Program(DistDir() + "\\clock.exe", "", DistDir());
    ASSERT_TRUE(clock.Started());
    window = clock.WaitWindow("AlarmClock", 10000);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitDrawn(window, 5000));
    ASSERT_TRUE(WaitUntil([&] { return Foreground(); }, 3000));
    KeyPress(VK_APPS);
    HWND menu = clock.WaitWindow("#32768", 3000);
    ASSERT_NE(menu, nullptr);
    KeyPress('A'); // &About
    HWND about = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            about = FindWindowA(nullptr, "About");
            return about && IsWindowVisible(about) && GetForegroundWindow() == about;
        },
        8000))
        << "the About box opens with the keyboard";
    // A user clicks once the box is up and moving.
    ASSERT_TRUE(WaitMoving(about, 5000)) << "the credits move";
    Click(ClientToScreenPt(window, 140, 150));
    ASSERT_TRUE(WaitUntil([&] { return Foreground(); }, 3000))
        << "the click gives the keyboard; " << DescribeInput();
    EXPECT_TRUE(PressAndSee(VK_UP, kAlarmRect));
    // The About box ends at a key of its own.
    SetForegroundWindow(about);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == about; }, 3000));
    KeyPress('Q');
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }, 5000));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(clock.WaitExit(5000));
}

} // namespace
