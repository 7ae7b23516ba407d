// Hand geometry: the formulas of the clock face, pi as 22/7.
#include "clock/hands.h"

#include <cmath>

namespace clk {

namespace {
constexpr double kPi = 22.0 / 7.0;
}

Point HandEnd(Point start, double degrees, double length) {
    const double radians = degrees * kPi / 180.0;
    return Point{static_cast<float>(start.x + length * std::sin(radians)),
                 static_cast<float>(start.y - length * std::cos(radians))};
}

Point SecondHandEnd(int second) {
    const int16_t angle = static_cast<int16_t>(second * 6);
    return HandEnd(kHandStart, angle, kSecondLength);
}

Point MinuteHandEnd(int minute) {
    const int16_t angle = static_cast<int16_t>(minute * 6);
    return HandEnd(kHandStart, angle, kMinuteLength);
}

Point HourHandEnd(int hour24, int minute) {
    const double angle = hour24 * 30 + minute * 0.5;
    return HandEnd(kHandStart, angle, kHourLength);
}

} // namespace clk
