// The README's screenshots, taken the way a user sees the programs: the clock,
// the clock put away in the tray with its tooltip, and the About box
// scrolling. scripts/screenshots.sh turns them into docs/screenshots/*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/drawing.h"
#include "harness.h"
#include "w32/scale.h"

namespace {

using namespace e2e;

struct FindArgs {
    const char* cls;
    const char* title;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND h, LPARAM lp) {
    auto* f = reinterpret_cast<FindArgs*>(lp);
    if (!IsWindowVisible(h)) return TRUE;
    const WindowInfo w = Info(h);
    if ((f->cls && w.className != f->cls) || (f->title && w.text != f->title)) return TRUE;
    f->found = h;
    return FALSE;
}

// A visible top-level window of any process.
HWND VisibleWindow(const char* className, const char* title) {
    FindArgs find{className, title, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

HWND TrayIcon() {
    const std::vector<HWND> icons = TrayIcons();
    return icons.empty() ? nullptr : icons.front();
}

RECT Union(RECT a, const RECT& b) {
    UnionRect(&a, &a, &b);
    return a;
}

RECT Grow(RECT r, int by) {
    InflateRect(&r, by, by);
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    return r;
}

// Pixels of `s` inside the circle at (cx, cy) of radius r that `is` picks.
template <typename F> int CountIn(const Shot& s, int cx, int cy, int r, F is) {
    int n = 0;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) {
                const COLORREF c = s.At(x, y);
                n += c != CLR_INVALID && is(c);
            }
    return n;
}

bool HandYellow(COLORREF c) {
    return GetRValue(c) > 230 && GetGValue(c) > 230 && GetBValue(c) < 60;
}
bool DialBlue(COLORREF c) {
    return GetBValue(c) > 120 && GetBValue(c) > GetRValue(c) + 60;
}
bool Dark(COLORREF c) {
    return GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90;
}

// The display scale the test runs at (TEST_DPI, set by CTest), and a length
// laid out at 96 DPI at that scale.
int Dpi() {
    const std::string dpi = EnvVar("TEST_DPI");
    return dpi.empty() ? 96 : std::atoi(dpi.c_str());
}
int S(int px96) {
    return w32::ScaleToDpi(px96, Dpi());
}
// The shot's file name: "readme-clock", or "readme-clock-150" at 150 %.
std::string ShotName(const std::string& name) {
    const int dpi = Dpi();
    return dpi == 96 ? name : name + "-" + std::to_string(dpi * 100 / 96);
}

// What the README's picture of the clock shows: the blue dial, the yellow
// minute and hour hands and the second hand from its middle, and the time.
struct ClockFace {
    int blue, yellowHands, secondHand, timeText;
    bool Complete() const {
        return blue > 4000 && yellowHands > 80 && secondHand > 15 && timeText > 20;
    }
};

ClockFace Read(const Shot& s) {
    ClockFace f{};
    const int c = S(75);
    f.blue = CountIn(s, c, c, S(70), DialBlue);
    f.yellowHands = CountIn(s, c, c, S(42), HandYellow);
    const COLORREF hand = GetSysColor(COLOR_WINDOW);
    f.secondHand = CountIn(s, c, c, S(48), [&](COLORREF px) { return px == hand; });
    for (int y = S(112); y < S(129); ++y)
        for (int x = S(40); x < S(113); ++x) {
            const COLORREF px = s.At(x, y);
            f.timeText += GetRValue(px) > 190 && GetGValue(px) > 190 && GetBValue(px) > 60 &&
                          GetBValue(px) < 200;
        }
    return f;
}

TEST(ReadmeShots, TheClockShowsItsFaceWithItsHandsAndTheTime) {
    Program clock(DistDir() + "\\clock.exe", "", DistDir());
    HWND window = clock.WaitWindow("AlarmClock", 10000);
    ASSERT_NE(window, nullptr);
    MoveMouse(POINT{5, 5}); // no tooltip over the face
    ClockFace face{};
    WaitUntil([&] { return (face = Read(CaptureClient(window))).Complete(); }, 5000);
    if (Dpi() > 192) {
        // Above 200 % the pictures drawn for the scale replace the enlarged
        // ones soon after the first frame: the knob at rest shows it.
        int w = 0, h = 0;
        std::vector<uint8_t> knob;
        artdraw::DrawClockPicture(artdraw::ClockPicture::KnobRest, Dpi() / 96.0, w, h, knob);
        const int left = S(8), top = S(160);
        auto drawn = [&] {
            const Shot s = CaptureClient(window);
            if (s.width < left + w || s.height < top + h) return false;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint8_t* p = &knob[(static_cast<std::size_t>(y) * w + x) * 3];
                    if (s.At(left + x, top + y) != RGB(p[2], p[1], p[0])) return false;
                }
            return true;
        };
        EXPECT_TRUE(WaitUntil(drawn, 30000)) << "the knob drawn for the scale";
    }
    ASSERT_TRUE(
        CaptureWindow(window).SaveBmp(ShotsDir() + "\\" + ShotName("readme-clock") + ".bmp"));
    EXPECT_GT(face.blue, 4000) << "the blue dial";
    EXPECT_GT(face.yellowHands, 80) << "the minute and hour hands";
    EXPECT_GT(face.secondHand, 15) << "the second hand";
    EXPECT_GT(face.timeText, 20) << "the time of day";
}

TEST(ReadmeShots, TheClockInTheTrayShowsItsIconWithItsTooltip) {
    Program clock(DistDir() + "\\clock.exe", "", DistDir());
    HWND window = clock.WaitWindow("AlarmClock", 10000);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitDrawn(window, 5000));
    // The "~" label at the face's top right puts the clock away.
    Click(ClientToScreenPt(window, 127, 6));
    ASSERT_TRUE(WaitUntil([] { return TrayIcon() != nullptr; }, 5000)) << "the icon shows";
    HWND icon = TrayIcon();
    // The clock's own icon: the blue dial with its white hands.
    auto blueIcon = [&] {
        const Shot s = CaptureWindow(icon);
        return CountIn(s, s.width / 2, s.height / 2, 8, DialBlue);
    };
    EXPECT_TRUE(WaitUntil([&] { return blueIcon() > 20; }, 3000)) << "the icon shows the blue dial";
    const POINT at = Centre(icon);
    MoveMouse(at);
    MoveMouse(POINT{at.x + 1, at.y});
    HWND tip = nullptr;
    WaitUntil([&] { return (tip = VisibleWindow("tooltips_class32", nullptr)) != nullptr; }, 5000);
    ASSERT_NE(tip, nullptr) << "the tooltip shows";
    // Its text is drawn once it has its size: dark letters on its light face.
    const WindowInfo t = Info(tip);
    auto letters = [&] {
        const Shot s = CaptureWindow(tip);
        int n = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                n += Dark(s.At(x, y));
        return n;
    };
    EXPECT_TRUE(WaitUntil([&] { return letters() > 30; }, 3000)) << "the tooltip has its text";
    HWND tray = VisibleWindow(nullptr, "Wine System Tray");
    const RECT area = Grow(Union(Info(tray).window, Info(tip).window), 8);
    ASSERT_TRUE(Capture(area).SaveBmp(ShotsDir() + "\\readme-tray.bmp"));

    // A fresh clock's tip is "Alarm Clock": the tip is about as wide as that
    // text in the system's tooltip font, and near its icon.
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontIndirectA(&metrics.lfStatusFont);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE text{};
    GetTextExtentPoint32A(dc, "Alarm Clock", 11, &text);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    EXPECT_GT(t.Width(), text.cx) << "room for \"Alarm Clock\"";
    EXPECT_LT(t.Width(), text.cx + 40) << "and not much more";
    EXPECT_LT(std::abs(t.window.left - at.x), 100);
    EXPECT_LT(std::abs(t.window.top - at.y), 100);
    PostMessageA(window, WM_CLOSE, 0, 0); // the icon goes with the clock
    EXPECT_TRUE(clock.WaitExit(5000));
}

TEST(ReadmeShots, TheAboutBoxShowsCreditsOverTheRose) {
    Program about(DistDir() + "\\about.exe", "", DistDir());
    HWND window = about.WaitWindow("AboutWindow", 10000);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Info(window).ClientHeight() == 306; }, 8000))
        << "it unrolls";
    // The text window: 285 x 196 at (16, 24) of the picture inside.
    const HWND picture = GetDlgItem(GetDlgItem(window, 1), 2);
    ASSERT_NE(picture, nullptr);
    auto textWindow = [&] {
        const POINT tl = ClientToScreenPt(picture, 16, 24);
        return Capture(RECT{tl.x, tl.y, tl.x + 285, tl.y + 196});
    };
    // The credits' gold headings and light lines over the rose's dark red
    // and green, well under way.
    int credits = 0, rose = 0;
    WaitUntil(
        [&] {
            const Shot s = textWindow();
            credits = rose = 0;
            for (int y = 0; y < s.height; ++y)
                for (int x = 0; x < s.width; ++x) {
                    const COLORREF c = s.At(x, y);
                    credits += GetRValue(c) > 200 && GetGValue(c) > 180;
                    rose += !Dark(c) && GetRValue(c) < 200 &&
                            (GetRValue(c) > GetBValue(c) + 30 || GetGValue(c) > GetBValue(c) + 30);
                }
            return credits > 400 && rose > 1000;
        },
        10000);
    ASSERT_TRUE(CaptureWindow(window).SaveBmp(ShotsDir() + "\\readme-about.bmp"));
    EXPECT_GT(credits, 400) << "credit lines show";
    EXPECT_GT(rose, 1000) << "over the rose";
}

} // namespace
