// Where the hands end, for the times whose end points are known by heart.
#include "clock/hands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

struct HandCase {
    const char* what;
    clk::Point end;
    float x;
    float y;
    float tolerance;
};

void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.what;
}

class HandEnds : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandEnds, EndWhereThe22Over7FormulaPutsThem) {
    const HandCase& c = GetParam();
    EXPECT_NEAR(c.end.x, c.x, c.tolerance) << c.what;
    EXPECT_NEAR(c.end.y, c.y, c.tolerance) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Clock, HandEnds,
    ::testing::Values(HandCase{"second 0 points straight up", clk::SecondHandEnd(0), 75, 25, 1e-4f},
                      HandCase{"second 15 dips below horizontal", clk::SecondHandEnd(15), 125.00f,
                               75.03f, 0.005f},
                      HandCase{"second 30", clk::SecondHandEnd(30), 74.94f, 125.00f, 0.005f},
                      HandCase{"second 45", clk::SecondHandEnd(45), 25.00f, 74.91f, 0.005f},
                      HandCase{"minute 59", clk::MinuteHandEnd(59), 70.4f, 30.2f, 0.05f},
                      HandCase{"hour 13:30", clk::HourHandEnd(13, 30), 96.27f, 53.85f, 0.005f},
                      HandCase{"hour 23:59", clk::HourHandEnd(23, 59), 74.89f, 45.00f, 0.005f},
                      HandCase{"hour at midnight points up", clk::HourHandEnd(0, 0), 75, 45, 1e-4f},
                      // 360 degrees is not quite a full turn with pi as 22/7.
                      HandCase{"hour at noon", clk::HourHandEnd(12, 0), 75.08f, 45, 0.005f}),
    [](const ::testing::TestParamInfo<HandCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

} // namespace
