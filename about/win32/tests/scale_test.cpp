// The About window at display scales of 100 to 300 %: its geometry table at
// each, reached in-process the way Windows moves it to another display (a
// WM_DPICHANGED with the suggested rectangle), and back to 96 DPI unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "about/scroll.h"
#include "about/surface_style.h"
#include "about_layout.h"
#include "art/drawing.h"
#include "window_fixture.h"

namespace {

using aboutwin::AboutLayout;
using aboutwin::Place;

struct Geometry {
    int dpi;
    SIZE client;
    Place picture1;
    POINT picOutAt;
    SIZE picture;
    Place textArea;
};
// The 96-DPI design scaled by DPI / 96, each length to the nearest pixel.
const Geometry kTable[] = {
    {96, {370, 306}, {8, 8, 356, 292}, {16, 16}, {316, 250}, {16, 24, 285, 196}},
    {120, {463, 383}, {10, 10, 445, 365}, {20, 20}, {395, 313}, {20, 30, 356, 245}},
    {144, {555, 459}, {12, 12, 534, 438}, {24, 24}, {474, 375}, {24, 36, 428, 294}},
    {192, {740, 612}, {16, 16, 712, 584}, {32, 32}, {632, 500}, {32, 48, 570, 392}},
    {240, {925, 765}, {20, 20, 890, 730}, {40, 40}, {790, 625}, {40, 60, 713, 490}},
    {288, {1110, 918}, {24, 24, 1068, 876}, {48, 48}, {948, 750}, {48, 72, 855, 588}},
};

const Geometry& At(int dpi) {
    for (const Geometry& g : kTable)
        if (g.dpi == dpi) return g;
    return kTable[0];
}

// The scales in the order the window is moved through them: 100 % to 300 %
// in turn, then every change between 100 %, 200 % and 300 % both ways.
const int kVisits[] = {96, 120, 144, 192, 288, 96, 288, 192, 96};

void ExpectPlace(const Place& p, const Place& want) {
    EXPECT_EQ(p.left, want.left);
    EXPECT_EQ(p.top, want.top);
    EXPECT_EQ(p.width, want.width);
    EXPECT_EQ(p.height, want.height);
}

void ExpectRect(const RECT& r, const Place& want) {
    ExpectPlace(Place{r.left, r.top, r.right - r.left, r.bottom - r.top}, want);
}

TEST(AboutLayout, IsTheDesignScaledAtEachDpi) {
    for (const Geometry& g : kTable) {
        SCOPED_TRACE(g.dpi);
        const AboutLayout l = aboutwin::LayOutAbout(g.dpi, 3);
        EXPECT_EQ(l.dpi, g.dpi);
        EXPECT_EQ(l.client.cx, g.client.cx);
        EXPECT_EQ(l.client.cy, g.client.cy);
        ExpectPlace(l.picture1, g.picture1);
        ExpectPlace(l.picOut,
                    Place{g.picOutAt.x, g.picOutAt.y, g.picture.cx + 6, g.picture.cy + 6});
        EXPECT_EQ(l.picture.cx, g.picture.cx);
        EXPECT_EQ(l.picture.cy, g.picture.cy);
        ExpectPlace(l.textArea, g.textArea);
    }
}

class Scaled : public abouttest::WindowFixture {
  protected:
    // What Windows does when the window moves to a display of `dpi`.
    void MoveToDpi(int dpi) {
        RECT suggested = WindowRect();
        suggested.right = suggested.left + (suggested.right - suggested.left) * dpi / 96;
        suggested.bottom = suggested.top + (suggested.bottom - suggested.top) * dpi / 96;
        SendMessageA(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
    }
    void Unroll() {
        for (int i = 0; i < 200 && window->Unrolling(); ++i)
            Tick(aboutwin::AboutWindow::kUnroll);
    }
    int32_t DesignLineHeight() {
        return window->Fonts().LineHeight(about::PicBufferDesignStyle().Font);
    }
    // The columns of the text window where the frame differs from the saved
    // background: where the credits are drawn.
    struct Columns {
        int left = -1, right = -1;
    };
    Columns Ink() const {
        const aboutwin::Canvas& out = window->picOut().Picture();
        const aboutwin::Canvas& saved = window->picBgBuffer().Picture();
        const RECT t = window->TextArea();
        Columns c;
        for (int y = 0; y < t.bottom - t.top; ++y)
            for (int x = 0; x < t.right - t.left; ++x) {
                if (out.Pixel(t.left + x, t.top + y) == saved.Pixel(x, y)) continue;
                if (c.left < 0 || x < c.left) c.left = x;
                if (x > c.right) c.right = x;
            }
        return c;
    }
};

TEST_F(Scaled, EachDisplaysScaleLaysTheWindowOutAgainInTheSuggestedPlace) {
    Open("Centred;Centred;Centred;Centred;Centred;Centred", true);
    Unroll();
    const int32_t lineHeight96 = DesignLineHeight();
    const about::SurfaceFont design = about::PicBufferDesignStyle().Font;
    const std::string line = "Design and programming";
    const double fill96 = double(window->Fonts().TextWidth(design, line)) / 285;
    for (int dpi : kVisits) {
        const Geometry& g = At(dpi);
        SCOPED_TRACE(g.dpi);
        const RECT before = WindowRect();
        MoveToDpi(g.dpi);
        EXPECT_EQ(window->Layout().dpi, g.dpi);
        EXPECT_EQ(WindowRect().left, before.left) << "in the suggested place";
        EXPECT_EQ(WindowRect().top, before.top);
        RECT client{};
        GetClientRect(hwnd, &client);
        EXPECT_EQ(client.right, g.client.cx);
        EXPECT_EQ(client.bottom, g.client.cy);
        EXPECT_DOUBLE_EQ(window->TwipsPerPixelY(), 1440.0 / g.dpi);

        ExpectRect(window->Picture1().Geometry(), g.picture1);
        const RECT out = window->picOut().Geometry();
        EXPECT_EQ(out.left, g.picOutAt.x);
        EXPECT_EQ(out.top, g.picOutAt.y);
        EXPECT_EQ(window->picOut().ScaleWidth(), g.picture.cx) << "the rose fills the picture";
        EXPECT_EQ(window->picOut().ScaleHeight(), g.picture.cy);
        ExpectRect(window->picBgBuffer().Geometry(), g.textArea);
        ExpectRect(window->TextArea(), g.textArea);
        EXPECT_EQ(window->picBuffer().ScaleWidth(), g.textArea.width);
        EXPECT_EQ(window->picBuffer().ScaleHeight(), g.textArea.height);

        // The saved background is the picture's at the new scale: where the
        // two differ, the frame shows the credits' yellow over it.
        const aboutwin::Canvas& pic = window->picOut().Picture();
        const aboutwin::Canvas& saved = window->picBgBuffer().Picture();
        int same = 0;
        for (int y = 0; y < g.textArea.height; y += 3)
            for (int x = 0; x < g.textArea.width; x += 3) {
                const COLORREF shown = pic.Pixel(g.textArea.left + x, g.textArea.top + y);
                const COLORREF under = saved.Pixel(x, y);
                if (under == shown) {
                    ++same;
                    continue;
                }
                // Yellow over the rose: towards more red and green, less blue.
                ASSERT_TRUE(GetRValue(shown) >= GetRValue(under) &&
                            GetGValue(shown) >= GetGValue(under) &&
                            GetBValue(shown) <= GetBValue(under))
                    << x << "," << y << ": " << std::hex << shown << " over " << under;
            }
        EXPECT_GT(same, g.textArea.width * g.textArea.height / 9 * 9 / 10);
        EXPECT_NE(pic.Pixel(g.picture.cx * 3 / 4, g.picture.cy / 3), RGB(0, 0, 0))
            << "the bloom is where it was, scaled";

        // Fonts at their point sizes for the DPI: a line fills its text window
        // as at 96 DPI.
        EXPECT_NEAR(DesignLineHeight(), lineHeight96 * g.dpi / 96.0,
                    0.2 * lineHeight96 * g.dpi / 96.0);
        const double fill = double(window->Fonts().TextWidth(design, line)) / g.textArea.width;
        EXPECT_NEAR(fill, fill96, 0.12 * fill96);

        // The credits are centred in the text window.
        for (int i = 0; i < 400 && Ink().left < 0; ++i)
            Scroll();
        // A whole line in, not the top row of its letters alone.
        Scroll(DesignLineHeight() + about::ScaledPixels(about::kLineGap, g.dpi));
        const Columns ink = Ink();
        ASSERT_GT(ink.left, 0) << "the credits show";
        EXPECT_NEAR(ink.left, g.textArea.width - 1 - ink.right, 2 + g.dpi / 96);
    }
}

TEST_F(Scaled, UnrollsInTheNewScalesStepsToItsFullHeight) {
    Open("x;y");
    Tick(aboutwin::AboutWindow::kUnroll, 3);
    MoveToDpi(192);
    ASSERT_TRUE(window->Unrolling());
    int height = WindowRect().bottom - WindowRect().top, steps = 0;
    while (window->Unrolling() && steps < 200) {
        Tick(aboutwin::AboutWindow::kUnroll);
        const int now = WindowRect().bottom - WindowRect().top;
        if (window->Unrolling()) {
            ASSERT_EQ(now, height + 20) << "150 twips are 20 pixels at 200 %";
        }
        height = now;
        ++steps;
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 740);
    EXPECT_EQ(client.bottom, 612);
}

TEST_F(Scaled, BackAt96DpiEveryPixelIsAsAWindowThatNeverLeftIt) {
    const auto picture = [&] {
        std::vector<COLORREF> px;
        const aboutwin::Canvas& out = window->picOut().Picture();
        for (int y = 0; y < out.Height(); ++y)
            for (int x = 0; x < out.Width(); ++x)
                px.push_back(out.Pixel(x, y));
        return px;
    };
    Open("One;Two;Three;Four;Five");
    Unroll();
    Scroll(40);
    const int32_t pos = window->ScrollPos();
    const std::vector<COLORREF> stayed = picture();
    window.reset();

    Open("One;Two;Three;Four;Five");
    Unroll();
    Scroll(39);
    MoveToDpi(144);
    MoveToDpi(96);
    Scroll();
    EXPECT_EQ(window->ScrollPos(), pos) << "the strip is where it was";
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 370);
    EXPECT_EQ(client.bottom, 306);
    ASSERT_EQ(window->picOut().ScaleWidth(), 316);
    ASSERT_EQ(window->picOut().ScaleHeight(), 250);
    const std::vector<COLORREF> back = picture();
    int differ = 0;
    for (std::size_t i = 0; i < back.size(); ++i)
        differ += back[i] != stayed[i];
    EXPECT_EQ(differ, 0);
}

// Waits until the rose drawn for 300 % shows below the text window (which
// ends at row 660), where nothing covers it; false after a minute.
bool WaitRoseDrawnFor300(const aboutwin::AboutWindow& window) {
    int w = 0, h = 0;
    std::vector<uint8_t> rose;
    artdraw::DrawRose(3, w, h, rose);
    if (w != 948 || h != 750) return false;
    const auto shown = [&] {
        const w32::Canvas& out = window.picOut().Picture();
        for (int y = 665; y < h; y += 2)
            for (int x = 0; x < w; x += 2) {
                const uint8_t* p = &rose[(static_cast<std::size_t>(y) * w + x) * 3];
                if (out.Pixel(x, y) != RGB(p[2], p[1], p[0])) return false;
            }
        return true;
    };
    const DWORD start = GetTickCount();
    while (!shown() && GetTickCount() - start < 60000) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return shown();
}

TEST_F(Scaled, AboveTwoHundredPercentTheRoseIsDrawnForTheScale) {
    Open("x");
    Unroll();
    MoveToDpi(288);
    EXPECT_TRUE(WaitRoseDrawnFor300(*window)) << "still the 100 % rose enlarged";
}

// Paused before the rose drawn for the scale arrives: the lines stay over it.
TEST_F(Scaled, PausedTheLinesStayOverTheRoseDrawnForTheScale) {
    Open("x");
    Unroll();
    Scroll(40);
    Send(PicOut(), WM_LBUTTONDOWN);
    ASSERT_FALSE(window->Scrolling()) << "paused";
    MoveToDpi(288);
    ASSERT_GE(Ink().left, 0) << "the lines at the new scale";
    ASSERT_TRUE(WaitRoseDrawnFor300(*window));
    EXPECT_GE(Ink().left, 0) << "the lines went with the enlarged rose";
}

} // namespace
