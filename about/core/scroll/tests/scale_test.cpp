// The scroll at a display scale: the wrap's places scaled, the strip still one
// pixel a frame, and a move to another display's scale mid-way.
#include <gtest/gtest.h>

#include <cstdint>

#include "about/about_model.h"
#include "about/scroll.h"

namespace {

using about::AboutModel;
using about::NextScrollPos;

TEST(ScrollAtAScale, TheWrapsPlacesScaleAndTheStripStillMovesOnePixel) {
    struct Case {
        int dpi;
        int32_t wrapBelow, wrapTo;
    } const cases[] = {
        {96, 25, -59}, {120, 31, -74}, {144, 38, -89}, {168, 44, -103}, {192, 50, -118},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(about::ScaledPixels(25, c.dpi), c.wrapBelow);
        EXPECT_EQ(about::ScaledPixels(-59, c.dpi), c.wrapTo);
        EXPECT_EQ(NextScrollPos(-10, c.wrapBelow, c.dpi), -11) << "one pixel a frame";
        EXPECT_EQ(NextScrollPos(-10, c.wrapBelow - 1, c.dpi), c.wrapTo);
        EXPECT_EQ(NextScrollPos(0, 1000, c.dpi), -1);
    }
}

TEST(ScrollAtAScale, TheModelWrapsAtItsDisplaysScale) {
    AboutModel model;
    model.Load(7000, 192);
    model.Start();
    model.OnFrameDrawn(49); // the last line's bottom is above 50 at 200 %
    EXPECT_EQ(model.ScrollPos(), -118);
    model.OnFrameDrawn(60);
    EXPECT_EQ(model.ScrollPos(), -119);
}

TEST(ScrollAtAScale, AnotherDisplaysScaleKeepsTheStripsPlaceAndEndsTheUnrollAtTheNewHeight) {
    AboutModel model;
    model.Load(4995, 96);
    model.Start();
    for (int i = 0; i < 40; ++i)
        model.OnFrameDrawn(1000);
    ASSERT_EQ(model.ScrollPos(), -40);
    model.OnDpiChanged(5100, 144);
    EXPECT_EQ(model.ScrollPos(), -60) << "the same place in the credits, in the new pixels";
    EXPECT_EQ(model.DesignHeight(), 5100);
    model.OnFrameDrawn(37); // and the wrap is the new scale's
    EXPECT_EQ(model.ScrollPos(), -89);

    double height = about::kCollapsedHeightTwips;
    int ticks = 0;
    while (model.TimerRunning(about::kUnroll) && ticks < 100) {
        height = model.OnUnrollTick(height)[0].heightTwips;
        ++ticks;
    }
    EXPECT_EQ(height, 5100);
}

} // namespace
