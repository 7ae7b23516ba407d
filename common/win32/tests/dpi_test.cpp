// The display scale as the programs read it, in the Wine prefix of each DPI
// the tests run at (TEST_DPI names it).
#include "w32/dpi.h"

#include "w32/gdi.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int PrefixDpi() {
    const char* dpi = std::getenv("TEST_DPI");
    return dpi ? std::atoi(dpi) : 96;
}

TEST(Dpi, WindowsAndTheSystemAreAtThePrefixDpi) {
    const int dpi = PrefixDpi();
    EXPECT_EQ(w32::SystemDpi(), dpi);
    HWND hwnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(w32::WindowDpi(hwnd), dpi);
    DestroyWindow(hwnd);
    EXPECT_EQ(w32::WindowDpi(nullptr), dpi);
}

TEST(Dpi, IconSizesFollowTheDpiAskedFor) {
    for (int dpi : {96, 120, 144, 168, 192, 240, 288, 384, 480}) {
        EXPECT_EQ(w32::SystemMetricForDpi(SM_CXSMICON, dpi), w32::IconSideForDpi(16, dpi)) << dpi;
        EXPECT_EQ(w32::SystemMetricForDpi(SM_CXICON, dpi), w32::IconSideForDpi(32, dpi)) << dpi;
    }
}

TEST(Dpi, ABorderlessWindowIsItsClientArea) {
    const SIZE s = w32::WindowSizeForClient(222, 293, WS_POPUP, 0, 144);
    EXPECT_EQ(s.cx, 222);
    EXPECT_EQ(s.cy, 293);
    // A framed window's frame grows with the scale.
    const SIZE f96 = w32::WindowSizeForClient(100, 100, WS_OVERLAPPEDWINDOW, 0, 96);
    const SIZE f192 = w32::WindowSizeForClient(100, 100, WS_OVERLAPPEDWINDOW, 0, 192);
    EXPECT_GT(f96.cy, 100);
    EXPECT_GT(f192.cy, f96.cy);
}

TEST(Dpi, FontsHaveTheirPointSizeAtTheDpi) {
    for (int dpi : {96, 144, 192}) {
        w32::Font font(w32::MakeFontForDpi("Arial", 8.25, true, dpi));
        ASSERT_TRUE(font);
        LOGFONTA lf{};
        ASSERT_TRUE(GetObjectA(font.Get(), sizeof lf, &lf));
        EXPECT_EQ(lf.lfHeight, w32::FontHeightForPoints(8.25, dpi));
        EXPECT_EQ(lf.lfWeight, FW_BOLD);
    }
}

} // namespace
