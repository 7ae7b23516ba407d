// The About box as a user starts it: on the delivered credits and on inline
// text, watched from outside: its window, the unroll, the scroll, the pause,
// the popup, the keys, the close button and the error box of a missing file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "harness.h"

namespace {

using namespace e2e;

// Two presses closer than this make a double click, which toggles only once.
DWORD ApartFromADoubleClick() {
    return GetDoubleClickTime() + 100;
}

// The default style's yellow, as the user sees it over the dark rose.
bool Yellow(COLORREF c) {
    return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 120;
}

std::vector<bool> YellowMask(const Shot& s) {
    std::vector<bool> m(s.pixels.size());
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            m[static_cast<std::size_t>(y) * s.width + x] = Yellow(s.At(x, y));
    return m;
}

int LowestYellowRow(const Shot& s) {
    for (int y = s.height - 1; y >= 0; --y)
        for (int x = 0; x < s.width; ++x)
            if (Yellow(s.At(x, y))) return y;
    return -1;
}

class AboutE2E : public ::testing::Test {
  protected:
    void Start(const std::string& dir, const std::string& args) {
        about = Program(dir + "\\about.exe", args, dir);
        ASSERT_TRUE(about.Started());
        window = about.WaitWindow("AboutWindow", 10000);
        ASSERT_NE(window, nullptr);
    }
    HWND PicOut() const { return GetDlgItem(GetDlgItem(window, 1), 2); }
    POINT PicOutPoint() const { return ClientToScreenPt(PicOut(), 60, 200); }
    // The text window: 285 x 196 at (16, 24) of picOut's drawable area.
    Shot TextWindow() const {
        const POINT tl = ClientToScreenPt(PicOut(), 16, 24);
        return Capture(RECT{tl.x, tl.y, tl.x + 285, tl.y + 196});
    }
    void WaitUnrolled() {
        ASSERT_TRUE(WaitUntil([&] { return Info(window).ClientHeight() == 306; }, 8000))
            << "it unrolls";
    }
    // Yellow credits show in the text window.
    bool WaitCredits() {
        return WaitUntil(
            [&] {
                const std::vector<bool> m = YellowMask(TextWindow());
                return std::count(m.begin(), m.end(), true) > 200;
            },
            10000);
    }
    // The scroll stands: the text window stays the same for ten frames' time.
    bool WaitPaused() {
        return WaitStill([&] { return TextWindow(); }, 150, 3000);
    }
    bool WaitMoving(const Shot& from) {
        return WaitUntil([&] { return !TextWindow().SameAs(from); }, 3000);
    }
    Program about;
    HWND window = nullptr;
};

TEST_F(AboutE2E, OpensATopmostToolWindowCentredForItsFullHeightAndUnrollsFromAStrip) {
    Start(DistDir(), "");
    // Watch the height while it grows: whole steps of 10 from 27, top fixed.
    std::vector<WindowInfo> seen;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 3000) {
        seen.push_back(Info(window));
        if (seen.back().ClientHeight() == 306 && seen.size() > 1 &&
            seen[seen.size() - 2].ClientHeight() == 306)
            break;
        Sleep(3);
    }
    ASSERT_GT(seen.size(), 5u);
    const WindowInfo full = seen.back();
    EXPECT_EQ(full.ClientWidth(), 370);
    EXPECT_EQ(full.ClientHeight(), 306);
    EXPECT_LE(seen.front().Height(), 47) << "it opens as a strip of 27 pixels";
    std::set<int> heights;
    for (const WindowInfo& w : seen) {
        EXPECT_EQ(w.window.top, full.window.top) << "the top edge stays";
        EXPECT_TRUE(w.Height() == full.Height() || (w.Height() - 27) % 10 == 0) << w.Height();
        EXPECT_LE(w.Height(), full.Height() + 9);
        heights.insert(w.Height());
    }
    EXPECT_GT(heights.size(), 10u) << "it grows step by step";
    EXPECT_NEAR(full.window.top, (GetSystemMetrics(SM_CYSCREEN) - full.Height()) / 2.0, 1.0);
    EXPECT_NEAR(full.window.left, (GetSystemMetrics(SM_CXSCREEN) - full.Width()) / 2.0, 1.0);

    EXPECT_EQ(full.text, "About");
    EXPECT_TRUE(full.exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(full.exStyle & WS_EX_TOOLWINDOW);
    EXPECT_EQ(full.style & WS_CAPTION, WS_CAPTION);
    EXPECT_FALSE(full.style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(about.Windows().size(), 1u);
}

TEST_F(AboutE2E, TheCreditsScrollOverTheRoseAndALeftClickPausesAndResumes) {
    Start(DistDir(), "");
    WaitUnrolled();
    ASSERT_TRUE(WaitCredits()) << "the credits show";
    SaveScreen("about-scrolling");
    CaptureWindow(window).SaveBmp(ShotsDir() + "\\about-window.bmp");

    Click(PicOutPoint());
    ASSERT_TRUE(WaitPaused()) << "the click pauses";
    const Shot paused = TextWindow();
    // The time that passes is what is checked: nothing moves, and the next
    // click is no double click.
    Wait(ApartFromADoubleClick());
    EXPECT_TRUE(TextWindow().SameAs(paused)) << "paused: nothing moves";
    Click(PicOutPoint());
    EXPECT_TRUE(WaitMoving(paused)) << "resumed";
    EXPECT_TRUE(about.Running());
}

TEST_F(AboutE2E, InlineTextMovesUpWholePixelsInTheDefaultYellow) {
    Start(DistDir(), "Alpha;Beta/B;Gamma;Delta;Epsilon;Zeta;Eta;Theta;Iota;Kappa;Lambda;/L");
    WaitUnrolled();
    ASSERT_TRUE(WaitCredits()) << "the text shows";
    Click(PicOutPoint());
    ASSERT_TRUE(WaitPaused()) << "the click pauses";
    const Shot before = TextWindow();
    Wait(ApartFromADoubleClick()); // no double click with the next
    Click(PicOutPoint());
    const DWORD resumed = GetTickCount();
    ASSERT_TRUE(WaitMoving(before)) << "resumed";
    Wait(ApartFromADoubleClick()); // no double click with the next, and a few pixels of rise
    Click(PicOutPoint());
    const DWORD ticks = (GetTickCount() - resumed) / 15;
    ASSERT_TRUE(WaitPaused()) << "the click pauses again";
    const Shot after = TextWindow();
    const std::vector<bool> a = YellowMask(before), b = YellowMask(after);
    ASSERT_GT(std::count(a.begin(), a.end(), true), 200) << "yellow text shows";
    // The shift that lays the later frame's text onto the earlier one.
    int best = -1, bestMismatch = 1 << 30;
    for (int d = 0; d < 150; ++d) {
        int mismatch = 0;
        for (int y = 0; y + d < 196; ++y)
            for (int x = 0; x < 285; ++x)
                mismatch += b[static_cast<std::size_t>(y) * 285 + x] !=
                            a[static_cast<std::size_t>(y + d) * 285 + x];
        if (mismatch < bestMismatch) {
            bestMismatch = mismatch;
            best = d;
        }
    }
    std::printf("text rose %d pixels in about %lu ticks\n", best,
                static_cast<unsigned long>(ticks));
    EXPECT_GE(best, 1) << "the text moved up";
    EXPECT_LT(bestMismatch, 40) << "by whole pixels, unchanged";
}

TEST_F(AboutE2E, AShortListComesRoundAgain) {
    const std::string dir = FreshDir("about-short");
    ASSERT_TRUE(CopyDist(dir));
    ASSERT_TRUE(WriteFile(dir + "\\short.txt", "One\r\nTwo\r\nThree\r\nFour\r\nFive\r\nSix\r\n"));
    Start(dir, "short.txt");
    // The lowest line of text, sampled until it has risen and come back
    // round twice.
    int rises = 0, returns = 0, last = LowestYellowRow(TextWindow());
    WaitUntil(
        [&] {
            const int lowest = LowestYellowRow(TextWindow());
            if (lowest < last && lowest >= 0) ++rises;
            if (last >= 0 && lowest > last + 10) ++returns;
            last = lowest;
            return rises > 20 && returns >= 2;
        },
        20000);
    EXPECT_GT(rises, 20);
    EXPECT_GE(returns, 2) << "the strip comes round, again and again";
}

TEST_F(AboutE2E, ARightClickShowsTheMenuAndCloseEndsAtOnce) {
    Start(DistDir(), "Hello;World");
    WaitUnrolled();
    Click(PicOutPoint(), 2);
    const HWND menu = about.WaitWindow("#32768", 3000);
    ASSERT_NE(menu, nullptr);
    const WindowInfo m = Info(menu);
    EXPECT_LT(m.Height(), 2 * GetSystemMetrics(SM_CYMENUSIZE)) << "one item";
    Wait(200); // what is checked is that a while passes with nothing done
    EXPECT_TRUE(about.Running()) << "the menu alone changes nothing";
    EXPECT_TRUE(IsWindowVisible(menu)) << "and stays open";
    Click(POINT{m.window.left + m.Width() / 2, m.window.top + m.Height() / 2});
    DWORD code = 99;
    EXPECT_TRUE(about.WaitExit(3000, &code));
    EXPECT_EQ(code, 0u);
}

TEST_F(AboutE2E, AKeyEndsItAtOnceEvenWhilePaused) {
    Start(DistDir(), "Hello;World");
    WaitUnrolled();
    Click(PicOutPoint());
    ASSERT_TRUE(WaitPaused()) << "the click pauses";
    EXPECT_TRUE(about.Running());
    KeyPress('Q');
    DWORD code = 99;
    EXPECT_TRUE(about.WaitExit(3000, &code));
    EXPECT_EQ(code, 0u);
}

// Wine's AnimateWindow hides at once (measured: the window is gone within
// 5 ms of WM_CLOSE), so the slide is checked in-process, where its call is
// seen; here what a user sees under Wine: the window goes and the program ends.
TEST_F(AboutE2E, TheCaptionsCloseButtonClosesTheWindowAndEndsTheProgram) {
    Start(DistDir(), "");
    WaitUnrolled();
    const WindowInfo w = Info(window);
    POINT close{-1, -1};
    for (int y = w.window.top + 1; y < w.client.top && close.x < 0; ++y)
        for (int x = w.window.right - 2; x > w.window.right - 60; --x) {
            DWORD_PTR hit = 0;
            SendMessageTimeoutA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 1000,
                                &hit);
            if (hit == HTCLOSE) {
                close = POINT{x - 3, y + 3};
                break;
            }
        }
    ASSERT_GE(close.x, 0) << "a close button in the caption bar";
    Click(close);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, 5000))
        << "the window goes";
    DWORD code = 99;
    EXPECT_TRUE(about.WaitExit(5000, &code));
    EXPECT_EQ(code, 0u);
}

TEST_F(AboutE2E, AMissingDatExeShowsTheErrorBoxThenTheBareBackground) {
    const std::string dir = FreshDir("about-missing");
    ASSERT_TRUE(CopyDist(dir, {"dat.exe"}));
    about = Program(dir + "\\about.exe", "", dir);
    ASSERT_TRUE(about.Started());
    const HWND box = about.WaitMessageBox(10000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowText(box), "Error");
    EXPECT_TRUE(IsStopBoxWithOk(box));
    std::string text = MessageBoxText(box);
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    const std::size_t cr = text.find('\r');
    ASSERT_NE(cr, std::string::npos) << text;
    EXPECT_EQ(lstrcmpiA(text.substr(0, cr).c_str(), (dir + "\\dat.exe").c_str()), 0) << text;
    EXPECT_EQ(text.substr(cr + 1), "53File not found");
    EXPECT_EQ(about.WaitWindow("AboutWindow", 300), nullptr) << "the box comes before the window";

    PressOk(box);
    window = about.WaitWindow("AboutWindow", 10000);
    ASSERT_NE(window, nullptr);
    WaitUnrolled();
    auto roseLit = [](const Shot& s) {
        int lit = 0;
        for (uint32_t p : s.pixels)
            lit += p != 0;
        return lit;
    };
    EXPECT_TRUE(WaitUntil([&] { return roseLit(TextWindow()) > 1000; }, 3000)) << "the rose shows";
    const Shot first = TextWindow();
    Wait(300); // the time that passes is what is checked: nothing moves in it
    EXPECT_TRUE(TextWindow().SameAs(first)) << "no credits move";
    const std::vector<bool> yellow = YellowMask(first);
    EXPECT_EQ(std::count(yellow.begin(), yellow.end(), true), 0);
}

} // namespace
