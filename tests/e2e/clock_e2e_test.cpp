// The clock as a user starts it: its window, and its first ticks on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "harness.h"

namespace {

using namespace e2e;

class ClockE2E : public ::testing::Test {
  protected:
    void Start(const std::string& dir) {
        clock = Program(dir + "\\clock.exe", "", dir);
        ASSERT_TRUE(clock.Started());
        window = clock.WaitWindow("AlarmClock", 10000);
        ASSERT_NE(window, nullptr);
    }
    Program clock;
    HWND window = nullptr;
};

TEST_F(ClockE2E, OpensBorderlessAtItsPlace) {
    Start(DistDir());
    const WindowInfo w = Info(window);
    EXPECT_TRUE(w.style & WS_POPUP);
    EXPECT_FALSE(w.style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER));
    EXPECT_EQ(w.window.left, 568);
    EXPECT_EQ(w.window.top, 84);
    EXPECT_EQ(w.Width(), 148);
    EXPECT_EQ(w.Height(), 195);
    EXPECT_EQ(w.text, "");
}

// Counts pixels that look like the pale yellow time text.
int TimeTextPixels(const Shot& s) {
    int n = 0;
    for (int y = 112; y < 129; ++y)
        for (int x = 40; x < 113; ++x) {
            const COLORREF c = s.At(x, y);
            n +=
                GetRValue(c) > 190 && GetGValue(c) > 190 && GetBValue(c) < 200 && GetBValue(c) > 60;
        }
    return n;
}

TEST_F(ClockE2E, WithinASecondTheTimeShowsAndTheSecondHandPointsAtTheSecond) {
    Start(DistDir());
    const Shot atStart = CaptureClient(window);
    // The first tick comes a second after the window is made, which is after
    // the start: a shot taken sooner than that still shows the empty label.
    if (clock.MillisSinceStart() < 900) {
        EXPECT_LT(TimeTextPixels(atStart), 5) << "the time label is empty until the first tick";
    }

    int timePixels = 0;
    const bool timeShown =
        WaitUntil([&] { return (timePixels = TimeTextPixels(CaptureClient(window))) > 20; }, 5000);
    if (!timeShown) SaveScreen("clock-no-time");
    ASSERT_TRUE(timeShown) << "the time label shows text: " << timePixels << " pixels";

    // The tick runs once a second from the start, so what it shows lags the
    // clock by up to a second: the hand is on the current second or the one
    // before. The second is read on both sides of each shot, so the hand is
    // known; a shot from a moment the clock was kept from its tick is taken
    // again.
    const COLORREF hand = GetSysColor(COLOR_WINDOW);
    Shot shot;
    auto onHand = [&](int second) {
        const double rad = second * 6 * (22.0 / 7.0) / 180.0;
        int on = 0;
        for (int r = 12; r <= 46; r += 2) {
            const int x = static_cast<int>(std::lround(75 + r * std::sin(rad)));
            const int y = static_cast<int>(std::lround(75 - r * std::cos(rad)));
            // A one-pixel line steps on whole pixels; allow the neighbour.
            bool hit = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    hit = hit || shot.At(x + dx, y + dy) == hand;
            on += hit;
        }
        return on;
    };
    const int samples = 18;
    SYSTEMTIME t1{}, t2{};
    int now = 0, before = 0;
    const bool pointed = WaitUntil(
        [&] {
            GetLocalTime(&t1);
            shot = CaptureClient(window);
            GetLocalTime(&t2);
            if (t1.wSecond != t2.wSecond || t1.wMilliseconds <= 150) return false;
            now = onHand(t1.wSecond);
            before = onHand((t1.wSecond + 59) % 60);
            return std::max(now, before) >= samples - 2;
        },
        5000);
    shot.SaveBmp(ShotsDir() + "\\clock-window.bmp");
    EXPECT_TRUE(pointed) << "second " << t1.wSecond << ": " << now << " (or " << before
                         << " for the second before) of " << samples << " samples on the hand";
}

} // namespace
