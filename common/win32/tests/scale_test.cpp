// Lengths laid out at 96 DPI, at the display scales from 100 % to 200 %.
#include "w32/scale.h"

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
    int px, dpi, expected;
};

TEST(ScaleToDpi, RoundsToTheNearestPixelWithHalvesAway) {
    const ScaleCase cases[] = {
        {148, 96, 148},  {148, 120, 185}, {148, 144, 222}, {148, 192, 296}, // the clock's width
        {195, 120, 244}, {195, 144, 293}, {195, 168, 341},                  // 243.75, 292.5, 341.25
        {1, 144, 2},     {3, 144, 5},     {5, 120, 6},     {0, 144, 0},
        {-3, 144, -5},   {-1, 120, -1},
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(w32::ScaleToDpi(c.px, c.dpi), c.expected) << c.px << " px at " << c.dpi;
}

TEST(ScaleToDpi, IsExactAt96) {
    for (int px = -300; px <= 300; ++px)
        ASSERT_EQ(w32::ScaleToDpi(px, 96), px);
}

TEST(ScaleEdges, KeepsTouchingRectanglesTouching) {
    // The knob's two hot spots overlap by one pixel at 96 DPI; scaled edge by
    // edge they still overlap, and a rectangle's right edge stays the next
    // one's left edge.
    const w32::Edges left{8, 160, 25, 193}, right{24, 160, 41, 193};
    for (int dpi : {96, 120, 144, 168, 192}) {
        const w32::Edges l = w32::ScaleEdges(left, dpi), r = w32::ScaleEdges(right, dpi);
        EXPECT_GT(l.right, r.left) << dpi;
        EXPECT_EQ(l.top, r.top) << dpi;
        const w32::Edges a = w32::ScaleEdges({0, 0, 10, 10}, dpi),
                         b = w32::ScaleEdges({10, 0, 20, 10}, dpi);
        EXPECT_EQ(a.right, b.left) << dpi;
    }
}

TEST(FontHeightForPoints, IsThePointSizeInPixelsAtTheDpi) {
    EXPECT_EQ(w32::FontHeightForPoints(8.25, 96), -11);
    EXPECT_EQ(w32::FontHeightForPoints(8.25, 144), -17); // 16.5
    EXPECT_EQ(w32::FontHeightForPoints(13.5, 96), -18);
    EXPECT_EQ(w32::FontHeightForPoints(13.5, 192), -36);
    EXPECT_EQ(w32::FontHeightForPoints(9.75, 120), -16); // 16.25
}

TEST(IconSideForDpi, GivesTheSizesWindowsAsksFor) {
    const int dpis[] = {96, 120, 144, 192};
    const int small[] = {16, 20, 24, 32}, large[] = {32, 40, 48, 64};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w32::IconSideForDpi(16, dpis[i]), small[i]);
        EXPECT_EQ(w32::IconSideForDpi(32, dpis[i]), large[i]);
    }
}

} // namespace
