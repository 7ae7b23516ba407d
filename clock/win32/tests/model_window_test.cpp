// What the window tells the clock model of itself, in-process: whether the
// system shows it, however it was shown, since the alarm restores from the
// tray only a window that is not on screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "test_platform.h"

namespace {

using namespace clockwin;
using namespace clocktest;

TEST(ModelWindow, TheModelKnowsWhetherTheWindowIsOnScreen) {
    FakePlatform platform;
    AlarmClock clock(platform);
    ASSERT_TRUE(clock.Create());
    EXPECT_FALSE(clock.Model().WindowVisible()) << "created hidden";
    ShowWindow(clock.Hwnd(), SW_SHOWNORMAL); // as the program starts it, not through the model
    EXPECT_TRUE(clock.Model().WindowVisible());

    // Armed and due with the window on screen: it rings, and asks nothing of
    // the tray on the way.
    const POINT sw = Centre(clock.ControlRect(SwitchOffPicture));
    SendMessageA(clock.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(sw));
    SendMessageA(clock.Hwnd(), WM_LBUTTONUP, 0, At(sw));
    platform.log.clear();
    SendMessageA(clock.Hwnd(), WM_TIMER, kClockTick, 0);
    EXPECT_EQ(platform.player.Count("play"), 1);
    EXPECT_TRUE(platform.log.empty()) << platform.log.front();

    ShowWindow(clock.Hwnd(), SW_HIDE); // hidden by someone else
    EXPECT_FALSE(clock.Model().WindowVisible());
}

} // namespace
