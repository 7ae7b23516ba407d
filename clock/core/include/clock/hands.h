// Hand geometry of the analog clock face.
//
// Angles run clockwise from 12 o'clock in degrees; pi is taken as 22/7, the
// value the face's hand positions were worked out with (at 15 seconds the
// second hand dips 0.03 px below the horizontal). Screen y grows downwards.
#pragma once

#include <cstdint>

namespace clk {

struct Point {
    float x;
    float y;
};

// All hands start at the centre of the face, in the face's pixels.
constexpr Point kHandStart{75.0f, 75.0f};
constexpr double kSecondLength = 50.0;
constexpr double kMinuteLength = 45.0;
constexpr double kHourLength = 30.0;

// End point of a hand of `length` pixels from `start` at `degrees`; each
// coordinate computed in double and stored in single precision.
Point HandEnd(Point start, double degrees, double length);

// The three hands for a time of day: second and minute angles are whole
// degrees (6 per unit), the hour angle moves half a degree per minute and is
// not reduced (13:30 gives 405 degrees).
Point SecondHandEnd(int second);
Point MinuteHandEnd(int minute);
Point HourHandEnd(int hour24, int minute);

} // namespace clk
