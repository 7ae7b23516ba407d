// The face on the screen, after each second's change drawn straight to it,
// is the face painted whole: every hand's old place cleared, the time's text
// redrawn, at the scale the test runs at.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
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

TEST(ClockFaceOnScreen, AfterEachSecondItIsTheFacePaintedWhole) {
    clocktest::FakePlatform platform;
    platform.now = clocktest::Time(10, 59, 50); // the hour and the minute change too
    auto clock = std::make_unique<AlarmClock>(platform);
    ASSERT_TRUE(clock->Create());
    SetWindowPos(clock->Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(clock->Hwnd(), SW_SHOWNOACTIVATE);
    UpdateWindow(clock->Hwnd());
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
    // A minute and a quarter: the second hand once round.
    for (int i = 0; i < 75; ++i) {
        int second = platform.now.second + 1, minute = platform.now.minute,
            hour = platform.now.hour;
        if (second == 60) second = 0, ++minute;
        if (minute == 60) minute = 0, ++hour;
        platform.now = clocktest::Time(hour, minute, second);
        SendMessageA(clock->Hwnd(), WM_TIMER, kClockTick, 0);
        clocktest::Pump(0);
        ASSERT_EQ(Differing(onScreen(), whole()), 0) << hour << ":" << minute << ":" << second;
    }
}

} // namespace
