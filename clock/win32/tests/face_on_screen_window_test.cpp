// The face on the screen, after each second's change drawn straight to it
// (the hands put from the pixels kept of their places, only the time's
// characters that changed redrawn), is the face painted whole by GDI: every
// hand's old place cleared, the time's text redrawn, at several scales.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "clock_window.h"
#include "test_platform.h"
#include "w32/gdi.h"

namespace {

using namespace clockwin;

// The face's pixels, 32 bits each, as `draw` puts them into a DC.
template <typename Draw> std::vector<uint32_t> FacePixels(SIZE size, Draw draw) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = size.cx;
    bi.bmiHeader.biHeight = -size.cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    w32::Bitmap dib(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    std::vector<uint32_t> out;
    if (!dib || !bits) return out;
    {
        w32::MemoryDc dc;
        dc.Select(dib.Get());
        draw(dc.Get());
    }
    GdiFlush();
    out.resize(static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy));
    std::memcpy(out.data(), bits, out.size() * sizeof(uint32_t));
    for (uint32_t& p : out)
        p &= 0xFFFFFFu;
    return out;
}

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size() || a.empty()) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

// The window moved to a scale as the system moves it, at the screen's
// corner, all of it on the screen whatever the scale.
void MoveToDpi(AlarmClock& clock, int dpi) {
    RECT suggested{0, 0, w32::ScaleToDpi(148, dpi), w32::ScaleToDpi(195, dpi)};
    SendMessageA(clock.Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    clocktest::Pump(0);
}

// A window's client area as it is on the screen and as it paints it whole.
struct Shots {
    SIZE size;
    std::vector<uint32_t> onScreen, whole;
};
Shots ScreenAndWhole(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    const SIZE size{rc.right, rc.bottom};
    return Shots{size,
                 FacePixels(size,
                            [&](HDC dc) {
                                const w32::WindowDc screen(hwnd);
                                BitBlt(dc, 0, 0, size.cx, size.cy, screen.Get(), 0, 0, SRCCOPY);
                            }),
                 FacePixels(size, [&](HDC dc) {
                     SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
                 })};
}

// The face on the screen and the face painted whole, pixel by pixel.
int FaceDifference(const AlarmClock& clock) {
    const Shots shots = ScreenAndWhole(clock.Face().Hwnd());
    return Differing(shots.onScreen, shots.whole);
}

// A clock shown and painted, its first paint with the pictures taken at it
// (`afterFirstFrame`, as the program starts) or loaded before; moved first
// to `dpi` unless 0.
std::unique_ptr<AlarmClock> ShownClock(clocktest::FakePlatform& platform,
                                       bool afterFirstFrame = false, int dpi = 0) {
    auto clock = std::make_unique<AlarmClock>(platform);
    if (!clock->Create(afterFirstFrame)) return nullptr;
    SetWindowPos(clock->Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (dpi) MoveToDpi(*clock, dpi);
    ShowWindow(clock->Hwnd(), SW_SHOWNOACTIVATE);
    UpdateWindow(clock->Hwnd());
    return clock;
}

// A run of seconds from a time, at a scale (0: the scale the test runs at;
// else the window is moved to it), and moved to another halfway (0: none).
struct Seconds {
    int dpi;
    int hour, minute, second;
    int count;
    const char* what;
    int laterDpi = 0;
};

void PrintTo(const Seconds& s, std::ostream* os) {
    *os << s.what << " at " << s.dpi;
    if (s.laterDpi) *os << " then " << s.laterDpi;
}

class ClockFaceOnScreen : public ::testing::TestWithParam<Seconds> {};

TEST_P(ClockFaceOnScreen, AfterEachSecondItIsTheFacePaintedWhole) {
    const Seconds& run = GetParam();
    clocktest::FakePlatform platform;
    platform.now = clocktest::Time(run.hour, run.minute, run.second);
    auto clock = ShownClock(platform);
    ASSERT_TRUE(clock);
    if (run.dpi && run.dpi != clock->Dpi()) {
        MoveToDpi(*clock, run.dpi);
        ASSERT_EQ(clock->Face().Dpi(), run.dpi);
    }
    for (int i = 0; i < run.count; ++i) {
        if (run.laterDpi && i == run.count / 2) {
            // The face's fonts are made again: the canvas lets go of the old.
            MoveToDpi(*clock, run.laterDpi);
            ASSERT_EQ(clock->Face().Dpi(), run.laterDpi);
        }
        int second = platform.now.second + 1, minute = platform.now.minute,
            hour = platform.now.hour;
        if (second == 60) second = 0, ++minute;
        if (minute == 60) minute = 0, ++hour;
        platform.now = clocktest::Time(hour % 24, minute, second);
        SendMessageA(clock->Hwnd(), WM_TIMER, kClockTick, 0);
        clocktest::Pump(0);
        ASSERT_EQ(FaceDifference(*clock), 0)
            << hour << ":" << minute << ":" << second << " " << clock->Face().TimeText();
    }
}

// The second hand once round with the minute and the hour changing; the
// text one character longer, one shorter, and changing inside; at the scale
// the test runs at and at 100 %, 200 % and 300 %.
constexpr Seconds kRuns[] = {
    {0, 10, 59, 50, 75, "a minute and a quarter"},
    {0, 9, 59, 56, 6, "the text one digit longer"},
    {0, 12, 59, 57, 5, "the text one digit shorter"},
    {0, 11, 59, 58, 4, "morning to afternoon"},
    {96, 10, 59, 50, 75, "a minute and a quarter"},
    {96, 9, 59, 56, 6, "the text one digit longer"},
    {192, 10, 59, 50, 75, "a minute and a quarter"},
    {192, 12, 59, 57, 5, "the text one digit shorter"},
    {288, 10, 59, 50, 75, "a minute and a quarter"},
    {288, 9, 59, 56, 6, "the text one digit longer"},
    {288, 11, 59, 58, 4, "morning to afternoon"},
    {96, 10, 59, 50, 12, "ten seconds", 288},
    {288, 10, 59, 50, 12, "ten seconds", 192},
};
INSTANTIATE_TEST_SUITE_P(Runs, ClockFaceOnScreen, ::testing::ValuesIn(kRuns));

// A time's text with letters beyond ASCII (as a locale's format may give)
// before its hour, where the second's change draws only ASCII characters,
// and beside its seconds, where it draws those letters too; each second
// drawn only where it changed.
TEST(ClockFaceOnScreenText, BeyondAsciiItIsTheFacePaintedWhole) {
    clocktest::FakePlatform platform;
    platform.now = clocktest::Time(10, 0, 0);
    auto clock = ShownClock(platform);
    ASSERT_TRUE(clock);
    FaceBox& face = clock->Face();
    const std::array<clk::Point, 3> hands{face.HandEnd(lineSec), face.HandEnd(lineMin),
                                          face.HandEnd(lineHour)};
    for (int dpi : {96, 288}) {
        MoveToDpi(*clock, dpi);
        for (int second = 0; second < 24; ++second) {
            const std::string digits = "10:00:" + std::to_string(10 + second % 12);
            const std::string text = second < 12 ? "\xC9\xB0 " + digits : digits + "\xB0\xE9";
            face.SetTime(text, hands);
            clocktest::Pump(0);
            ASSERT_EQ(FaceDifference(*clock), 0) << dpi << " DPI, " << text;
        }
    }
}

// The panel on the screen (what of the window the face leaves: the strip
// below it and the column beside it, each painted through a canvas of its
// own) and the panel painted whole, pixel by pixel.
int PanelDifference(const AlarmClock& clock) {
    const Shots shots = ScreenAndWhole(clock.Hwnd());
    if (shots.onScreen.size() != shots.whole.size() || shots.whole.empty()) return -1;
    RECT face;
    GetWindowRect(clock.Face().Hwnd(), &face);
    MapWindowPoints(nullptr, clock.Hwnd(), reinterpret_cast<POINT*>(&face), 2);
    int n = 0;
    for (int y = 0; y < shots.size.cy; ++y)
        for (int x = 0; x < shots.size.cx; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * shots.size.cx + x;
            if (!PtInRect(&face, POINT{x, y})) n += shots.onScreen[i] != shots.whole[i];
        }
    return n;
}

// The first paint, with the pictures taken at it (as the program starts) or
// loaded before, at the scale the test runs at and moved to others first.
TEST(ClockFirstPaint, IsTheWindowPaintedWhole) {
    for (bool afterFirstFrame : {true, false})
        for (int dpi : {0, 192, 288}) {
            SCOPED_TRACE(std::string(afterFirstFrame ? "pictures at the paint" : "loaded before") +
                         " at " + std::to_string(dpi));
            clocktest::FakePlatform platform;
            auto clock = ShownClock(platform, afterFirstFrame, dpi);
            ASSERT_TRUE(clock);
            EXPECT_EQ(PanelDifference(*clock), 0);
            EXPECT_EQ(FaceDifference(*clock), 0);
        }
}

} // namespace
