// The scroll position, the wrap, the unroll steps and the window's rounding.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "about/scroll.h"

namespace {

using about::NextScrollPos;

TEST(NextScrollPos, MovesUpOnePixelUntilTheStripHasRisenAbove25) {
    struct Case {
        int32_t pos, textY, next;
    } const cases[] = {
        {0, 300, -1},           {-10, 25, -11},
        {-10, 24, -59},         {-59, -59, -59}, // an empty list stands at -59
        {-32768, 1000, -32769},                  // no 16-bit freeze
        {-40000, -39990, -59},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextScrollPos(c.pos, c.textY), c.next) << c.pos << ", " << c.textY;
}

// Ticks a strip of `height` pixels from the first frame on.
std::vector<int32_t> Scroll(int32_t height, int ticks) {
    std::vector<int32_t> positions;
    int32_t pos = 0;
    for (int i = 0; i < ticks; ++i) {
        positions.push_back(pos);
        pos = NextScrollPos(pos, pos + height);
    }
    return positions;
}

TEST(NextScrollPos, EveryStripWrapsAndOnlyThoseOf84OrMoreScrollOn) {
    struct Case {
        int32_t height;
        int firstWrapTick; // the tick after which the position is -59
        int period;        // ticks per round after the wrap; 0: stands still
    } const cases[] = {
        {0, 1, 0},   {18, 1, 0},  {24, 1, 0},      {54, 31, 0},
        {83, 60, 0}, {84, 61, 2}, {200, 177, 118}, {40000, 39977, 39918}, // taller than 32,768
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const int ticks = c.firstWrapTick + 2 * c.period + 5;
        const std::vector<int32_t> pos = Scroll(c.height, ticks);
        for (int i = 0; i < c.firstWrapTick; ++i)
            ASSERT_EQ(pos[i], -i);
        ASSERT_EQ(pos[c.firstWrapTick], -59);
        if (c.period == 0) {
            for (int i = c.firstWrapTick; i < ticks; ++i)
                ASSERT_EQ(pos[i], -59);
        } else {
            for (int i = c.firstWrapTick; i + c.period < ticks; ++i)
                ASSERT_EQ(pos[i], pos[i + c.period]);
            EXPECT_EQ(pos[c.firstWrapTick + c.period - 1], 24 - c.height);
        }
    }
}

TEST(Unroll, GrowsBy150TwipsAndEndsExactlyAtTheDesignedHeight) {
    struct Case {
        int32_t design;
        int ticks;      // until done
        double tallest; // the overshoot of the crossing step
    } const cases[] = {
        {4920, 32, 5055},                // 405 -> 5055 in 31 ticks, the 32nd sets 4920
        {4925, 32, 5055},                // not 405 plus a multiple of 150
        {4905, 31, 4905},                // lands on it
        {405, 1, 405},    {300, 1, 405}, // smaller than the strip: set at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        double h = about::kCollapsedHeightTwips, tallest = h;
        int ticks = 0;
        for (bool done = false; !done && ticks < 1000; ++ticks) {
            const about::UnrollTick t = about::Unroll(h, c.design);
            if (!t.done) EXPECT_EQ(t.heightTwips, h + 150);
            h = t.heightTwips;
            done = t.done;
            if (h > tallest) tallest = h;
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(tallest, c.tallest);
        EXPECT_EQ(h, c.design);
    }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in;
        int32_t out;
    } const cases[] = {{4920.5, 4920},    {4921.5, 4922},    {4920.49, 4920}, {4920.51, 4921},
                       {-2.5, -2},        {-3.5, -4},        {0.5, 0},        {1.5, 2},
                       {3e10, INT32_MAX}, {-3e10, INT32_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(about::RoundHalfEven(c.in), c.out) << c.in;
}

TEST(RandomTextColor, ScalesTheUnitRangeOntoEveryColour) {
    EXPECT_EQ(about::RandomTextColor(0.0), 0u);
    EXPECT_EQ(about::RandomTextColor(0.5), 8388608u); // 8388607.5 to even
    EXPECT_EQ(about::RandomTextColor(0.99999999), 16777215u);
}

TEST(CenteredOrigin, CentresTheFullWindowOnTheScreen) {
    const about::Origin o = about::CenteredOrigin(19200, 15360, 5655, 4920);
    EXPECT_DOUBLE_EQ(o.left, 6772.5); // unrounded: the window system places it
    EXPECT_DOUBLE_EQ(o.top, 5220);
}

TEST(CenteredOrigin, AWindowLargerThanTheScreenKeepsItsCaptionAndLeftEdgeOnIt) {
    // 1280 x 1024 pixels at 500 % (3 twips a pixel), the About box 1870 x
    // 1560 there; then wider only, then taller only.
    const struct {
        double w, h, left, top;
    } cases[] = {{5610, 4680, 0, 0}, {5610, 1500, 0, 786}, {1500, 4680, 1170, 0}};
    for (const auto& c : cases) {
        const about::Origin o = about::CenteredOrigin(3840, 3072, c.w, c.h);
        EXPECT_DOUBLE_EQ(o.left, c.left) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(o.top, c.top) << c.w << "x" << c.h;
    }
}

} // namespace
