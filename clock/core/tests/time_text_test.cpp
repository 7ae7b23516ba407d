// The 12-hour hour, the date tooltip and the alarm display's numbers.
#include "clock/time_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Hour12, MapsTheTwentyFourHourClock) {
    const struct {
        int hour24;
        int expected;
    } cases[] = {{0, 12}, {1, 1}, {11, 11}, {12, 12}, {13, 1}, {23, 11}};
    for (const auto& c : cases)
        EXPECT_EQ(clk::Hour12(c.hour24), c.expected) << c.hour24;
}

TEST(DateTooltip, WeekdayMonthYearWithoutDayOfMonth) {
    EXPECT_EQ(clk::DateTooltip("Sunday", "December", 2026), "Sunday - December - 2026");
    EXPECT_EQ(clk::DateTooltip("Tuesday", "March", 2024), "Tuesday - March - 2024");
}

TEST(DecimalText, NoLeadingZeros) {
    EXPECT_EQ(clk::DecimalText(5), "5");
    EXPECT_EQ(clk::DecimalText(0), "0");
    EXPECT_EQ(clk::DecimalText(59), "59");
}

} // namespace
