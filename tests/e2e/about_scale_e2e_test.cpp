// The About box on a display of the DPI the test was started for (TEST_DPI,
// the prefix's LogPixels): its window, picture and text window are the
// 96-DPI design scaled, the rose fills the picture as sharp as at 96 DPI and
// the credits are centred in the text window.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/drawing.h"
#include "harness.h"
#include "w32/scale.h"

namespace {

using namespace e2e;

int TestDpi() {
    const std::string dpi = EnvVar("TEST_DPI");
    return dpi.empty() ? 96 : std::atoi(dpi.c_str());
}

int Scaled(int px) {
    return w32::ScaleToDpi(px, TestDpi());
}

bool Yellow(COLORREF c) {
    return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 120;
}

TEST(AboutAtTheDisplaysScale, TheWindowAndTheTextWindowAreScaledAndTheCreditsCentred) {
    SCOPED_TRACE(TestDpi());
    Program about(DistDir() + "\\about.exe",
                  "Centred;Centred;Centred;Centred;Centred;Centred;Centred;Centred", DistDir());
    ASSERT_TRUE(about.Started());
    const HWND window = about.WaitWindow("AboutWindow", 10000);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Info(window).ClientHeight() == Scaled(306); }, 10000))
        << "it unrolls to its scaled height, " << Info(window).ClientHeight();
    EXPECT_EQ(Info(window).ClientWidth(), Scaled(370));

    const HWND picOut = GetDlgItem(GetDlgItem(window, 1), 2);
    const HWND textWindow = GetDlgItem(picOut, 3);
    ASSERT_NE(textWindow, nullptr);
    const WindowInfo out = Info(picOut);
    EXPECT_EQ(out.ClientWidth(), Scaled(316)) << "the picture";
    EXPECT_EQ(out.ClientHeight(), Scaled(250));
    const WindowInfo text = Info(textWindow);
    EXPECT_EQ(text.window.left - out.client.left, Scaled(16)) << "the text window";
    EXPECT_EQ(text.window.top - out.client.top, Scaled(24));
    EXPECT_EQ(text.Width(), Scaled(285));
    EXPECT_EQ(text.Height(), Scaled(196));

    // The rose at its scaled place: the bloom red, the text side dark.
    const Shot picture = CaptureClient(picOut);
    const COLORREF bloom = picture.At(Scaled(228), Scaled(84));
    EXPECT_GT(GetRValue(bloom), 2 * GetGValue(bloom) + 40) << std::hex << bloom;

    // The credits, centred: as many columns free left of the text as right.
    const RECT area{text.window.left, text.window.top, text.window.right, text.window.bottom};
    int left = -1, right = -1, rows = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const Shot shot = Capture(area);
            left = right = -1;
            rows = 0;
            for (int y = 0; y < shot.height; ++y) {
                bool row = false;
                for (int x = 0; x < shot.width; ++x) {
                    if (!Yellow(shot.At(x, y))) continue;
                    if (left < 0 || x < left) left = x;
                    if (x > right) right = x;
                    row = true;
                }
                rows += row;
            }
            return rows > Scaled(20);
        },
        10000))
        << "the credits show";
    const int freeRight = text.Width() - 1 - right;
    EXPECT_NEAR(left, freeRight, 1 + Scaled(2))
        << left << " free on the left, " << freeRight << " on the right";
    // A line fills about as much of its window as at 96 DPI ("Centred" in
    // the bold design font is about a fifth of its 285 pixels there).
    const double fill = double(right - left + 1) / text.Width();
    EXPECT_GT(fill, 0.14);
    EXPECT_LT(fill, 0.3);
    SaveScreen("about-at-" + std::to_string(TestDpi()));
}

// The rose's margins round the text window (at (16, 24), 285 x 196, where
// the credits pass) at `scale`, a 96-DPI pixel clear of it: nothing is drawn
// over them.
std::vector<w32test::PixelArea> RoseMargins(double scale) {
    return {w32test::ScaledArea(0, 0, 15, 250, scale), w32test::ScaledArea(0, 0, 316, 23, scale),
            w32test::ScaledArea(302, 0, 316, 250, scale),
            w32test::ScaledArea(0, 221, 316, 250, scale)};
}

// Above 100 % the rose drawn for the scale replaces the enlarged 100 % one a
// moment after the first frame: true once the picture's margins show it (at
// once at 100 %, the scale shipped). The deadline is long: on a loaded
// machine of two cores the low-priority drawing shares them with this test's
// own.
bool WaitRoseDrawnForTheScale(HWND picture, int dpi) {
    if (dpi <= 96) return true;
    const double scale = dpi / 96.0;
    int w = 0, h = 0;
    std::vector<uint8_t> drawn;
    artdraw::DrawRose(scale, w, h, drawn);
    const std::vector<w32test::PixelArea> margins = RoseMargins(scale);
    return WaitUntil([&] { return SameIn(CaptureClient(picture), margins, drawn, w); }, 90000);
}

TEST(AboutAtTheDisplaysScale, TheRoseIsAsSharpAsAt96Dpi) {
    const int dpi = TestDpi();
    SCOPED_TRACE(dpi);
    const double scale = dpi / 96.0;
    Program about(DistDir() + "\\about.exe", "", DistDir());
    const HWND window = about.WaitWindow("AboutWindow", 10000);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Info(window).ClientHeight() == Scaled(306); }, 10000));
    const HWND picture = GetDlgItem(GetDlgItem(window, 1), 2);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(WaitRoseDrawnForTheScale(picture, dpi)) << "still the 100 % rose enlarged";
    // Of the margins only the foot of the stem has edges. The area hugs it,
    // so that the measure takes the stem's lit side, crisp against the dark
    // ground, over its far side, which the stem's round shading darkens into
    // the ground (soft by design).
    const std::vector<w32test::PixelArea> at96{{240, 221, 290, 250}};
    const std::vector<w32test::PixelArea> areas{w32test::ScaledArea(240, 221, 290, 250, scale)};
    const double figure = EdgeSharpness(CaptureClient(picture), areas, scale);
    const Shot rose = ReadBmp(ArtDir() + "\\rose.bmp");
    ASSERT_GT(rose.width, 0) << "no rose.bmp in " << ArtDir();
    const double base = EdgeSharpness(rose, at96, 1);
    std::printf("rose at %d DPI: %.1f, at 96 DPI %.1f (%.2f)\n", dpi, figure, base, figure / base);
    EXPECT_GE(figure, 0.8 * base) << figure << " against " << base << " at 96 DPI";
}

// The README's pictures of the About box at 150 % and 300 %, beside the
// 100 % one: the default credits well under way over the rose, at 300 % the
// rose drawn for the scale.
TEST(AboutAtTheDisplaysScale, ShowsTheDefaultCreditsForTheReadmeAt150And300Percent) {
    const int dpi = TestDpi();
    if (dpi != 144 && dpi != 288) GTEST_SKIP() << "the README shows 150 % and 300 %";
    Program about(DistDir() + "\\about.exe", "", DistDir());
    const HWND window = about.WaitWindow("AboutWindow", 10000);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Info(window).ClientHeight() == Scaled(306); }, 10000));
    const HWND picture = GetDlgItem(GetDlgItem(window, 1), 2);
    const HWND text = GetDlgItem(picture, 3);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(WaitRoseDrawnForTheScale(picture, dpi)) << "still the 100 % rose enlarged";
    // As many lit pixels as the 100 % picture's 400, for the area at the scale.
    const int wanted = 400 * dpi * dpi / (96 * 96);
    int credits = 0;
    WaitUntil(
        [&] {
            const Shot s = Capture(Info(text).window);
            credits = 0;
            for (uint32_t p : s.pixels)
                credits += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 180;
            return credits > wanted;
        },
        10000);
    const std::string name = "readme-about-" + std::to_string(dpi * 100 / 96) + ".bmp";
    ASSERT_TRUE(CaptureWindow(window).SaveBmp(ShotsDir() + "\\" + name));
    EXPECT_GT(credits, wanted) << "credit lines show";
}

} // namespace
