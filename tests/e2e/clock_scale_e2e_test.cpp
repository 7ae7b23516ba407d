// The clock at the display scale of its Wine prefix (CTest runs these at 96,
// 144, 192, 240 and 288 DPI and names the scale in TEST_DPI): it is its
// 96-DPI self scaled, with its pictures filling their places, as sharp as at
// 96 DPI, and its hot spots over them, as a user at 150 % to 300 % sees and
// uses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/drawing.h"
#include "bare_picture_areas.h"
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

// The part of `s` from (left, top), `width` x `height`.
Shot Crop(const Shot& s, int left, int top, int width, int height) {
    Shot part;
    part.width = width;
    part.height = height;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            part.pixels.push_back(s.pixels[static_cast<std::size_t>(y) * s.width + x]);
    return part;
}

// Each picture as the clock shows it, captured from the screen, against the
// generator's 96-DPI picture in the same bare areas. Above 200 % the pictures
// drawn for the scale replace the enlarged 200 % ones a moment after the
// first frame: each is measured once it shows.
TEST_F(ClockAtScale, ThePicturesAreAsSharpAsAt96Dpi) {
    using artdraw::ClockPicture;
    const double scale = dpi / 96.0;
    const POINT rightHalf = At(32, 176), leftHalf = At(16, 176), lever = At(125, 180);
    for (const clocktest::BarePicture& p : clocktest::BarePictures()) {
        SCOPED_TRACE(p.name);
        const std::vector<w32test::PixelArea> areas = clocktest::AreasAt(p, scale);
        int width = 0, height = 0;
        for (const w32test::PixelArea& a : areas) {
            width = std::max(width, a.right);
            height = std::max(height, a.bottom);
        }
        auto shoot = [&] {
            return Crop(CaptureClient(p.onFace ? face : window), S(p.left), S(p.top), width,
                        height);
        };
        // The knob turned while a half is held, the switch on after a click:
        // shown once its place no longer shows the picture at rest.
        const bool held =
            p.picture == ClockPicture::KnobRight || p.picture == ClockPicture::KnobLeft;
        const bool switched = p.picture == ClockPicture::SwitchOn;
        const POINT half = p.picture == ClockPicture::KnobRight ? rightHalf : leftHalf;
        const Shot atRest = shoot();
        if (held) MouseDown(half, 1);
        if (switched) {
            Click(lever);
            MoveMouse(POINT{5, 5});
        }
        if (held || switched) {
            EXPECT_TRUE(WaitUntil([&] { return !shoot().SameAs(atRest); }, 3000)) << "shown";
        }
        if (dpi > 192) {
            int w = 0, h = 0;
            std::vector<uint8_t> drawn;
            artdraw::DrawClockPicture(p.picture, scale, w, h, drawn);
            EXPECT_TRUE(WaitUntil([&] { return SameIn(shoot(), areas, drawn, w); }, 90000))
                << "still the 200 % picture enlarged";
        }
        const double figure = EdgeSharpness(shoot(), areas, scale);
        if (held) MouseUp(half, 1);
        if (switched) {
            Wait(GetDoubleClickTime() + 100); // a click, not the second half of a double click
            Click(lever);
            MoveMouse(POINT{5, 5});
        }
        if (held || switched) {
            EXPECT_TRUE(WaitUntil([&] { return shoot().SameAs(atRest); }, 3000)) << "and back";
        }

        const Shot at96 = ReadBmp(ArtDir() + "\\" + p.name + ".bmp");
        ASSERT_GT(at96.width, 0) << "no " << p.name << ".bmp in " << ArtDir();
        const double base = EdgeSharpness(at96, p.areas, 1);
        std::printf("%s at %d DPI: %.1f, at 96 DPI %.1f (%.2f)\n", p.name, dpi, figure, base,
                    figure / base);
        EXPECT_GE(figure, 0.8 * base) << figure << " against " << base << " at 96 DPI";
    }
}

} // namespace
