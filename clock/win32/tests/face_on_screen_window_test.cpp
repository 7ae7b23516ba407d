// The face on the screen, after each second's change drawn straight to it
// (the hands put from the pixels kept of their places, only the time's
// characters that changed redrawn), is the face painted whole by GDI: every
// hand's old place cleared, the time's text redrawn, at several scales.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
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

// A run of seconds from a time, at a scale (0: the scale the test runs at;
// else the window is moved to it as the system moves it).
struct Seconds {
    int dpi;
    int hour, minute, second;
    int count;
    const char* what;
};

void PrintTo(const Seconds& s, std::ostream* os) {
    *os << s.what << " at " << s.dpi;
}

class ClockFaceOnScreen : public ::testing::TestWithParam<Seconds> {};

TEST_P(ClockFaceOnScreen, AfterEachSecondItIsTheFacePaintedWhole) {
    const Seconds& run = GetParam();
    clocktest::FakePlatform platform;
    platform.now = clocktest::Time(run.hour, run.minute, run.second);
    auto clock = std::make_unique<AlarmClock>(platform);
    ASSERT_TRUE(clock->Create());
    SetWindowPos(clock->Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(clock->Hwnd(), SW_SHOWNOACTIVATE);
    UpdateWindow(clock->Hwnd());
    if (run.dpi && run.dpi != clock->Dpi()) {
        // At the screen's corner, all of it on the screen whatever the scale.
        RECT suggested{0, 0, w32::ScaleToDpi(148, run.dpi), w32::ScaleToDpi(195, run.dpi)};
        SendMessageA(clock->Hwnd(), WM_DPICHANGED, MAKEWPARAM(run.dpi, run.dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        ASSERT_EQ(clock->Face().Dpi(), run.dpi);
        clocktest::Pump(0);
    }
    HWND face = clock->Face().Hwnd();
    RECT rc;
    GetClientRect(face, &rc);
    const SIZE size{rc.right, rc.bottom};
    auto onScreen = [&] {
        return FacePixels(size, [&](HDC dc) {
            const w32::WindowDc screen(face);
            BitBlt(dc, 0, 0, size.cx, size.cy, screen.Get(), 0, 0, SRCCOPY);
        });
    };
    auto whole = [&] {
        return FacePixels(size, [&](HDC dc) {
            SendMessageA(face, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        });
    };
    for (int i = 0; i < run.count; ++i) {
        int second = platform.now.second + 1, minute = platform.now.minute,
            hour = platform.now.hour;
        if (second == 60) second = 0, ++minute;
        if (minute == 60) minute = 0, ++hour;
        platform.now = clocktest::Time(hour % 24, minute, second);
        SendMessageA(clock->Hwnd(), WM_TIMER, kClockTick, 0);
        clocktest::Pump(0);
        ASSERT_EQ(Differing(onScreen(), whole()), 0)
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
};
INSTANTIATE_TEST_SUITE_P(Runs, ClockFaceOnScreen, ::testing::ValuesIn(kRuns));

} // namespace
