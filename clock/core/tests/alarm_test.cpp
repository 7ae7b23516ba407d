// The alarm's start values, knob steps and due test; the ring is the model's
// (clock_model_test.cpp).
#include "clock/alarm.h"

#include <gtest/gtest.h>

namespace {

clk::LocalTime At(int hour, int minute, int second = 0) {
    clk::LocalTime t;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

clk::Alarm Set(int hour, int minute, bool armed) {
    clk::Alarm a;
    a.AlarmHour = static_cast<int16_t>(hour);
    a.AlarmMinute = static_cast<int16_t>(minute);
    a.AlarmArmed = armed ? clk::kTrue : clk::kFalse;
    return a;
}

TEST(AlarmStart, DisarmedAtTheTimeOfStart) {
    const struct {
        int hour, minute, expHour;
    } cases[] = {{0, 5, 12}, {12, 0, 12}, {13, 41, 1}, {9, 41, 9}, {23, 59, 11}};
    for (const auto& c : cases) {
        const clk::Alarm a = clk::Alarm::StartValues(At(c.hour, c.minute));
        EXPECT_EQ(a.AlarmArmed, 0);
        EXPECT_EQ(a.AlarmHour, c.expHour) << c.hour;
        EXPECT_EQ(a.AlarmMinute, c.minute);
    }
}

struct StepCase {
    int hour, minute;
    bool forward;
    int expHour, expMinute;
};

TEST(AlarmSteps, WrapBetweenTwelveAndOne) {
    const StepCase cases[] = {
        {12, 59, true, 1, 0},  {1, 0, false, 12, 59},  {1, 1, false, 1, 0},
        {11, 59, true, 12, 0}, {12, 0, false, 11, 59}, {9, 5, true, 9, 6},
    };
    for (const auto& c : cases) {
        clk::Alarm a = Set(c.hour, c.minute, false);
        c.forward ? a.StepForward() : a.StepBackward();
        EXPECT_EQ(a.AlarmHour, c.expHour) << c.hour << ":" << c.minute << " fwd=" << c.forward;
        EXPECT_EQ(a.AlarmMinute, c.expMinute) << c.hour << ":" << c.minute << " fwd=" << c.forward;
    }
}

TEST(AlarmSteps, StayInRangeAndKeepArmed) {
    clk::Alarm a = Set(6, 30, true);
    for (int i = 0; i < 2000; ++i) {
        (i / 700) % 2 ? a.StepBackward() : a.StepForward();
        ASSERT_GE(a.AlarmHour, 1);
        ASSERT_LE(a.AlarmHour, 12);
        ASSERT_GE(a.AlarmMinute, 0);
        ASSERT_LE(a.AlarmMinute, 59);
    }
    EXPECT_EQ(a.AlarmArmed, clk::kTrue);
}

TEST(AlarmDue, TwelveHourMatchIgnoringSecondsAndHalfOfDay) {
    const struct {
        int hour, minute, second;
        clk::Alarm alarm;
        bool due;
    } cases[] = {
        {7, 30, 0, Set(7, 30, true), true},   {19, 30, 59, Set(7, 30, true), true},
        {7, 30, 0, Set(7, 30, false), false}, {7, 31, 0, Set(7, 30, true), false},
        {8, 30, 0, Set(7, 30, true), false},  {0, 0, 0, Set(12, 0, true), true},
        {12, 0, 0, Set(12, 0, true), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.alarm.IsDue(At(c.hour, c.minute, c.second)), c.due)
            << c.hour << ":" << c.minute << " armed=" << c.alarm.AlarmArmed;
}

} // namespace
