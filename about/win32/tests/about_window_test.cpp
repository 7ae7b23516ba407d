// The About window in-process: its frame and surfaces, the load handler, the
// unroll, and the user's commands.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "window_fixture.h"

namespace {

class Window : public abouttest::WindowFixture {};

TEST_F(Window, IsAFixedToolWindowCaptionedAboutWithItsNestedSurfaces) {
    Open("Hello;World");
    char caption[32] = "";
    GetWindowTextA(hwnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "About");
    const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    const LONG ex = GetWindowLongA(hwnd, GWL_EXSTYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(ex & WS_EX_APPWINDOW);
    EXPECT_EQ(GetMenu(hwnd), nullptr) << "the close menu never shows in a menu bar";

    struct Case {
        const aboutwin::PictureSurface& surface;
        RECT geometry; // in the parent's pixels
        int width, height;
        bool visible, sunken;
    } const cases[] = {
        {window->Picture1(), {8, 8, 364, 300}, 352, 288, true, true},
        {window->picOut(), {16, 16, 336, 270}, 316, 250, true, true},
        {window->picBgBuffer(), {16, 24, 301, 220}, 285, 196, false, false},
        {window->picBuffer(), {0, 0, 285, 196}, 285, 196, false, false},
    };
    for (const Case& c : cases) {
        const RECT g = c.surface.Geometry();
        EXPECT_EQ(g.left, c.geometry.left);
        EXPECT_EQ(g.top, c.geometry.top);
        EXPECT_EQ(g.right, c.geometry.right);
        EXPECT_EQ(g.bottom, c.geometry.bottom);
        EXPECT_EQ(c.surface.ScaleWidth(), c.width);
        EXPECT_EQ(c.surface.ScaleHeight(), c.height);
        EXPECT_EQ((GetWindowLongA(c.surface.Hwnd(), GWL_STYLE) & WS_VISIBLE) != 0, c.visible);
        EXPECT_EQ((GetWindowLongA(c.surface.Hwnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0,
                  c.sunken);
    }
    const RECT text = window->TextArea();
    EXPECT_EQ(text.left, 16);
    EXPECT_EQ(text.top, 24);
    EXPECT_EQ(text.right - text.left, 285);
    EXPECT_EQ(text.bottom - text.top, 196);
    EXPECT_EQ(window->Picture1().Picture().Pixel(0, 0), RGB(0x80, 0, 0));
}

TEST_F(Window, LoadCentresTheFullWindowRecordsItsHeightAndCollapsesIt) {
    Open("x;y");
    const double tpp = window->TwipsPerPixelY();
    // The designed client area is 370 x 306; the frame adds the rest.
    RECT design{0, 0, 370, 306};
    AdjustWindowRectEx(&design, GetWindowLongA(hwnd, GWL_STYLE), FALSE,
                       GetWindowLongA(hwnd, GWL_EXSTYLE));
    const int fullWidth = design.right - design.left;
    const int fullHeight = design.bottom - design.top;
    EXPECT_EQ(window->DesignHeight(), std::lround(fullHeight * tpp));

    const RECT r = WindowRect();
    EXPECT_EQ(r.bottom - r.top, std::lround(405 / tpp));
    EXPECT_NEAR(r.top, (GetSystemMetrics(SM_CYSCREEN) - fullHeight) / 2.0, 0.5);
    EXPECT_NEAR(r.left, (GetSystemMetrics(SM_CXSCREEN) - fullWidth) / 2.0, 0.5);
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(IsWindowVisible(hwnd)) << "the platform shows it once the load is over";
    EXPECT_TRUE(window->Scrolling());
    EXPECT_TRUE(window->Unrolling());
}

TEST_F(Window, TheLoadSavesTheBackgroundUnderTheTextWindow) {
    Open("x;y");
    const aboutwin::Canvas& out = window->picOut().Picture();
    const aboutwin::Canvas& saved = window->picBgBuffer().Picture();
    int differentFromBlack = 0;
    for (int y = 0; y < 196; y += 7)
        for (int x = 0; x < 285; x += 5) {
            ASSERT_EQ(saved.Pixel(x, y), out.Pixel(16 + x, 24 + y)) << x << "," << y;
            differentFromBlack += saved.Pixel(x, y) != RGB(0, 0, 0);
        }
    EXPECT_GT(differentFromBlack, 50) << "the rose is under the text window";
}

TEST_F(Window, UnrollsTenPixelsAtATimeWithItsTopFixedAndEndsAtTheDesignedHeight) {
    Open("x;y");
    const double tpp = window->TwipsPerPixelY();
    const int full = static_cast<int>(std::lround(window->DesignHeight() / tpp));
    const int top = WindowRect().top;
    int height = WindowRect().bottom - top, ticks = 0;
    while (window->Unrolling() && ticks < 100) {
        Tick(aboutwin::AboutWindow::kUnroll);
        ++ticks;
        const RECT r = WindowRect();
        ASSERT_EQ(r.top, top);
        const int now = r.bottom - r.top;
        if (window->Unrolling()) {
            ASSERT_EQ(now, height + 10);
        }
        height = now;
    }
    EXPECT_FALSE(window->Unrolling());
    EXPECT_EQ(height, full);
    EXPECT_EQ(ticks, (full - 27 + 9) / 10 + 1); // the crossing step, then the exact one
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 370);
    EXPECT_EQ(client.bottom, 306);
    Tick(aboutwin::AboutWindow::kUnroll); // a stray tick changes nothing
    EXPECT_EQ(WindowRect().bottom - WindowRect().top, full);
}

TEST_F(Window, CharacterKeysOnThePictureEndTheProgramAtOnce) {
    for (WPARAM key : {WPARAM('a'), WPARAM(' '), WPARAM('\r'), WPARAM(27), WPARAM(8), WPARAM(1)}) {
        SCOPED_TRACE(key);
        Open("x;y", true);
        if (key == 1) Send(PicOut(), WM_LBUTTONDOWN, MK_LBUTTON); // paused, too
        Send(PicOut(), WM_CHAR, key);
        EXPECT_EQ(shell.ends, 1);
        EXPECT_TRUE(shell.animations.empty()) << "no slide";
        shell.ends = 0;
        window.reset();
    }
}

TEST_F(Window, TabMovesTheFocusAndOnlyThePictureReactsToKeys) {
    Open("x;y", true);
    EXPECT_EQ(GetFocus(), PicOut()) << "the picture has the focus at open";
    Send(PicOut(), WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(GetFocus(), window->Picture1().Hwnd());
    Send(window->Picture1().Hwnd(), WM_CHAR, 'a');
    EXPECT_EQ(shell.ends, 0);
    Send(window->Picture1().Hwnd(), WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(GetFocus(), PicOut());
    Send(window->Picture1().Hwnd(), WM_KEYDOWN, VK_TAB);
    Send(PicOut(), WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_EQ(GetFocus(), PicOut()) << "a click gives the picture the focus";
}

TEST_F(Window, LeftAndMiddlePressesTogglePauseTheRightButtonNever) {
    Open("x;y");
    struct Step {
        UINT message;
        bool scrollingAfter;
    } const steps[] = {
        {WM_LBUTTONDOWN, false}, {WM_LBUTTONDOWN, true}, {WM_MBUTTONDOWN, false},
        {WM_RBUTTONDOWN, false}, {WM_MBUTTONDOWN, true}, {WM_RBUTTONDOWN, true},
    };
    for (const Step& s : steps) {
        Send(PicOut(), s.message);
        EXPECT_EQ(window->Scrolling(), s.scrollingAfter) << s.message;
    }
    EXPECT_EQ(shell.popups.size(), 2u);
    EXPECT_EQ(shell.ends, 0);
}

TEST_F(Window, APausedScrollKeepsItsPositionAndItsPicture) {
    Open("one;two;three;four;five", false);
    Scroll(30);
    Send(PicOut(), WM_LBUTTONDOWN);
    const int32_t pos = window->ScrollPos();
    EXPECT_EQ(pos, -30);
    Send(PicOut(), WM_LBUTTONDOWN);
    Scroll();
    EXPECT_EQ(window->ScrollPos(), pos - 1) << "resumes from where it stopped";
}

TEST_F(Window, TheRightButtonShowsAMenuWithTheOneItemClose) {
    Open("x;y");
    Send(PicOut(), WM_RBUTTONDOWN);
    ASSERT_EQ(shell.popups.size(), 1u);
    EXPECT_EQ(shell.popups[0], std::vector<std::string>{"Close"});
    EXPECT_EQ(shell.ends, 0) << "dismissed: nothing changes";
    shell.choice = aboutwin::AboutWindow::kMnuClose;
    Send(PicOut(), WM_RBUTTONDOWN);
    EXPECT_EQ(shell.ends, 1);
    EXPECT_TRUE(shell.animations.empty()) << "no slide";
}

TEST_F(Window, ADoubleClickTogglesThePauseOnceAndSetsARandomTextColour) {
    Open("x;y");
    const uint32_t before = window->picBuffer().Style.TextColor;
    // As the system delivers it: down, up, double click, up.
    Send(PicOut(), WM_LBUTTONDOWN);
    Send(PicOut(), WM_LBUTTONUP);
    Send(PicOut(), WM_LBUTTONDBLCLK);
    Send(PicOut(), WM_LBUTTONUP);
    EXPECT_FALSE(window->Scrolling());
    // Each double click draws a new colour: over a few, hardly one repeats.
    std::set<uint32_t> colours{window->picBuffer().Style.TextColor};
    for (int i = 0; i < 7; ++i) {
        Send(PicOut(), WM_LBUTTONDBLCLK);
        colours.insert(window->picBuffer().Style.TextColor);
    }
    EXPECT_FALSE(window->Scrolling()) << "a double click alone never toggles";
    colours.insert(before);
    EXPECT_GE(colours.size(), 8u) << "random colours, not one fixed colour";
}

TEST_F(Window, ClosingByTheWindowSystemSlidesOutUpwardsThenEnds) {
    Open("x;y", true);
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(shell.animations.size(), 1u);
    EXPECT_EQ(shell.animations[0].hwnd, hwnd);
    EXPECT_EQ(shell.animations[0].ms, 400u);
    EXPECT_EQ(shell.animations[0].flags, 0x50008u);
    EXPECT_TRUE(shell.animations[0].visibleBefore);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(shell.closed, 1);
    EXPECT_EQ(shell.ends, 0);
}

TEST_F(Window, TheErrorBoxOfAMissingDefaultFileComesBeforeTheWindowShows) {
    Open("");
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0], (dir / "dat.exe") + "\r53File not found");
    EXPECT_EQ(window->Credits().LineCount(), 0);
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) << "start-up went on";
}

} // namespace
