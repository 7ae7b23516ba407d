// The clock at the display scale of its Wine prefix (CTest runs these at 96,
// 144 and 192 DPI and names the scale in TEST_DPI): it is its 96-DPI self
// scaled, with its pictures filling their places and its hot spots over
// them, as a user at 150 % or 200 % sees and uses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "harness.h"
#include "w32/scale.h"

namespace {

using namespace e2e;

int TestDpi() {
    const std::string dpi = EnvVar("TEST_DPI");
    return dpi.empty() ? 96 : std::atoi(dpi.c_str());
}

bool PlainBlue(COLORREF c) { // the face box's own background
    return c == RGB(0, 0, 255);
}

class ClockAtScale : public ::testing::Test {
  protected:
    void SetUp() override {
        dpi = TestDpi();
        HDC screen = GetDC(nullptr);
        const int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        ASSERT_EQ(screenDpi, dpi) << "the test runs in the prefix of its DPI";
        MoveMouse(POINT{5, 5}); // no tooltip over the clock
        clock = Program(DistDir() + "\\clock.exe", "", DistDir());
        ASSERT_TRUE(clock.Started());
        window = clock.WaitWindow("AlarmClock", 10000);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitDrawn(window, 5000));
        face = FindWindowExA(window, nullptr, "AlarmClockFace", nullptr);
        ASSERT_NE(face, nullptr);
    }
    void TearDown() override {
        if (clock.Running() && IsWindow(window)) {
            PostMessageA(window, WM_CLOSE, 0, 0);
            clock.WaitExit(3000);
        }
    }
    int S(int px96) const { return w32::ScaleToDpi(px96, dpi); }
    // A client point laid out at (x, y) at 96 DPI, on the screen.
    POINT At(int x, int y) const { return ClientToScreenPt(window, S(x), S(y)); }
    // A part of the client area laid out as `r` at 96 DPI.
    Shot Part(const RECT& r) const {
        const POINT tl = ClientToScreenPt(window, S(r.left), S(r.top));
        const POINT br = ClientToScreenPt(window, S(r.right), S(r.bottom));
        return Capture(RECT{tl.x, tl.y, br.x, br.y});
    }

    int dpi = 96;
    Program clock;
    HWND window = nullptr;
    HWND face = nullptr;
};

TEST_F(ClockAtScale, TheWindowAndTheFaceBoxAreTheir96DpiSizesScaled) {
    SaveScreen("clock-at-" + std::to_string(dpi) + "-dpi");
    const WindowInfo w = Info(window);
    EXPECT_EQ(w.Width(), S(148));
    EXPECT_EQ(w.Height(), S(195));
    // At its designed place, unless that would leave part of it off the
    // screen (at 192 DPI on the tests' 1280-pixel screen): then just inside.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_EQ(w.window.left, std::min(S(568), screenWidth - S(148)));
    EXPECT_EQ(w.window.top, S(84));
    EXPECT_LE(w.window.right, screenWidth);
    const WindowInfo f = Info(face);
    EXPECT_EQ(f.ClientWidth(), S(147));
    EXPECT_EQ(f.ClientHeight(), S(151));
}

TEST_F(ClockAtScale, TheFacePictureFillsTheFaceBox) {
    // The picture is 150 x 150 at 96 DPI in a box 147 wide and 151 high: it
    // reaches the box's right edge, and down to its own last row.
    const Shot s = CaptureClient(face);
    ASSERT_EQ(s.width, S(147));
    const int pictureBottom = S(150);
    int blue = 0;
    for (int y = 0; y < pictureBottom; ++y)
        blue += PlainBlue(s.At(s.width - 1, y)) + PlainBlue(s.At(s.width - 2, y));
    for (int x = 0; x < s.width; ++x)
        blue += PlainBlue(s.At(x, pictureBottom - 1)) + PlainBlue(s.At(x, pictureBottom - 2));
    EXPECT_EQ(blue, 0) << "the box's plain blue shows beside or below the picture";
}

TEST_F(ClockAtScale, ThePanelFillsTheWindowsWidth) {
    // Rows of the bare panel above its controls (at 96 DPI 144 to 159), from
    // the left edge to the panel's last column (146), then the window.
    const Shot s = CaptureClient(window);
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    int missing = 0;
    for (int y = S(146); y < S(158); ++y)
        for (int x = 0; x < S(147); ++x)
            missing += s.At(x, y) == background;
    EXPECT_EQ(missing, 0) << "pixels of the panel's place show the window instead";
    EXPECT_EQ(s.At(s.width - 1, S(150)), background) << "one column of window beside the panel";
}

TEST_F(ClockAtScale, APressOnTheScaledKnobStepsTheAlarm) {
    const RECT knob{8, 160, 45, 197}, display{48, 160, 105, 185};
    ASSERT_TRUE(WaitStill([&] { return Part(knob); }, 50, 5000));
    const Shot rest = Part(knob), shown = Part(display);
    const POINT rightHalf = At(32, 176);
    MouseDown(rightHalf, 1);
    const bool turned = WaitUntil([&] { return !Part(knob).SameAs(rest); }, 3000);
    const bool stepped = WaitUntil([&] { return !Part(display).SameAs(shown); }, 3000);
    MouseUp(rightHalf, 1);
    EXPECT_TRUE(turned) << "the knob turns while its right half is held";
    EXPECT_TRUE(stepped) << "the alarm display steps";
    EXPECT_TRUE(WaitUntil([&] { return Part(knob).SameAs(rest); }, 3000)) << "and comes back";
}

TEST_F(ClockAtScale, TheSwitchsScaledPlaceTogglesIt) {
    const RECT sw{112, 160, 138, 195};
    ASSERT_TRUE(WaitStill([&] { return Part(sw); }, 50, 5000));
    const Shot off = Part(sw);
    // The lamp's colour at the switch's top (red off, green on) is what a
    // user reads; the picture of the other position shows it.
    Click(At(125, 180));
    MoveMouse(POINT{5, 5});
    ASSERT_TRUE(WaitUntil([&] { return !Part(sw).SameAs(off); }, 3000)) << "the switch goes on";
    auto green = [&] {
        const Shot s = Part(sw);
        int n = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const COLORREF c = s.At(x, y);
                n += GetGValue(c) > 150 && GetRValue(c) < 120 && GetBValue(c) < 120;
            }
        return n;
    };
    EXPECT_GT(green(), S(4)) << "the green lamp of the on position";
    Wait(GetDoubleClickTime() + 100); // a click, not the second half of a double click
    Click(At(125, 180));
    MoveMouse(POINT{5, 5});
    EXPECT_TRUE(WaitUntil([&] { return Part(sw).SameAs(off); }, 3000)) << "and off again";
}

TEST_F(ClockAtScale, TheTrayIconShowsFromTheScaledMinimizeLabel) {
    Click(At(127, 6)); // the "~" at the face's top right
    ASSERT_TRUE(WaitUntil([] { return !TrayIcons().empty(); }, 5000)) << "the icon shows";
    HWND icon = TrayIcons().front();
    auto dial = [&] {
        const Shot s = CaptureWindow(icon);
        int n = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const COLORREF c = s.At(x, y);
                n += GetBValue(c) > 120 && GetBValue(c) > GetRValue(c) + 60;
            }
        return n;
    };
    EXPECT_TRUE(WaitUntil([&] { return dial() > 20; }, 3000)) << "the icon shows the blue dial";
    // The icon can show a moment before the window has gone.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); }, 3000)) << "the clock went away";
}

} // namespace
