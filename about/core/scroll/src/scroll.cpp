// The scroll and unroll arithmetic of the About window.
#include "about/scroll.h"

#include <algorithm>

#include <cmath>
#include <limits>

namespace about {

int32_t RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (value <= lo) return std::numeric_limits<int32_t>::min();
    if (value >= hi) return std::numeric_limits<int32_t>::max();
    const double down = std::floor(value);
    const double rest = value - down;
    double result = down;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) result = down + 1.0;
    return static_cast<int32_t>(result);
}

int32_t ScaledPixels(int32_t pixels96, int dpi) {
    const int64_t product = static_cast<int64_t>(pixels96) * dpi;
    const int64_t half = product < 0 ? -48 : 48;
    return static_cast<int32_t>((product + half) / 96);
}

int32_t NextScrollPos(int32_t scrollPos, int32_t textY, int dpi) {
    if (textY < ScaledPixels(kWrapBelow, dpi)) return ScaledPixels(kWrapTo, dpi);
    return scrollPos - 1;
}

UnrollTick Unroll(double heightTwips, int32_t designHeight) {
    if (heightTwips < static_cast<double>(designHeight))
        return {heightTwips + kUnrollStepTwips, false};
    return {static_cast<double>(designHeight), true};
}

Origin CenteredOrigin(double screenWidth, double screenHeight, double windowWidth,
                      double windowHeight) {
    // Half the screen less half the window each way, with no rounding here:
    // the caller passes twips and rounds once, to the pixel it moves to.
    // A window larger than the screen (1850 pixels wide at 500 %) keeps its
    // top and left on it: the caption, to move it by, and the system menu.
    const double top = std::max(0.0, screenHeight * 0.5 - windowHeight * 0.5);
    const double left = std::max(0.0, screenWidth * 0.5 - windowWidth * 0.5);
    return {left, top};
}

uint32_t RandomTextColor(double unit) {
    return static_cast<uint32_t>(RoundHalfEven(unit * 16777215.0));
}

} // namespace about
