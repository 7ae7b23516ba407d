// Time values and the small text rules of the clock: the 12-hour hour, the
// date tooltip and the plain decimal numbers of the alarm display.
#pragma once

#include <cstdint>
#include <string>

namespace clk {

// A local time of day as the clock reads it; the platform fills it in (or a
// test sets it).
struct LocalTime {
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int weekday = 6; // 0 Sunday .. 6 Saturday
    int hour = 0;    // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0; // 0..999 into the second
};

// Where the clock gets the time; the Win32 shell reads the system clock.
class TimeSource {
  public:
    virtual ~TimeSource() = default;
    virtual LocalTime Now() = 0;
};

// The hour on the 12-hour clock, 1..12: midnight and noon give 12.
int Hour12(int hour24);

// The date tooltip "dddd - Mmmm - yyyy" from the locale's full weekday and
// month names: "Sunday - December - 2026". No day of the month.
std::string DateTooltip(const std::string& weekdayName, const std::string& monthName, int year);

// Plain decimal text, no leading zeros: 5 -> "5".
std::string DecimalText(int value);

} // namespace clk
