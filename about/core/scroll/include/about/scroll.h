// The About window's scroll and unroll arithmetic: where the next frame starts,
// when the strip comes round, how the window grows from its strip, where it is
// centred, and the rounding the window uses for its recorded height.
// Pure functions; the Win32 window calls them from its timer ticks.
#pragma once

#include <cstdint>

namespace about {

// Pixels of gap above every position of the strip, at 96 DPI.
constexpr int32_t kLineGap = 2;
// The strip comes round once the text position after a frame is above this...
constexpr int32_t kWrapBelow = 25;
// ...and then starts again this far above the text window's top edge.
constexpr int32_t kWrapTo = -59;

// Height of the window while it is still rolled up, and the growth per tick.
constexpr int32_t kCollapsedHeightTwips = 405;
constexpr int32_t kUnrollStepTwips = 150;

// Nearest integer, a half going to the even neighbour; saturates at the ends
// of the 32-bit range.
int32_t RoundHalfEven(double value);

// `pixels96` of the 96-DPI design at `dpi`, to the nearest pixel (halves away
// from zero), as the window scales its own lengths.
int32_t ScaledPixels(int32_t pixels96, int dpi);

// The scroll position of the next frame, given this frame's position and the
// text position `textY` the frame left just below its last line. 32 bits wide,
// so a strip taller than 32,768 pixels still scrolls through and comes round.
// At `dpi` the wrap's two places are the design's scaled; the strip still
// moves one pixel a frame.
int32_t NextScrollPos(int32_t scrollPos, int32_t textY, int dpi = 96);

// One tick of the opening animation. Below `designHeight` the window grows by
// one step (the step that crosses it is not clipped); at or above it, the
// window takes exactly `designHeight` and the animation is done.
struct UnrollTick {
    double heightTwips;
    bool done;
};
UnrollTick Unroll(double heightTwips, int32_t designHeight);

// Top-left corner that centres a window of the given size on a screen of the
// given size, all in twips, unrounded; in a direction where the window is
// larger than the screen, its edge at the screen's (0).
struct Origin {
    double left;
    double top;
};
Origin CenteredOrigin(double screenWidth, double screenHeight, double windowWidth,
                      double windowHeight);

// The random text colour of a double click: `unit` in [0, 1) scaled to
// 0..0xFFFFFF, halves to even.
uint32_t RandomTextColor(double unit);

} // namespace about
