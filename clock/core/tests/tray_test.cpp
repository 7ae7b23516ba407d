// Tooltip text and its field in the record handed to the shell.
#include "clock/tray.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

clk::Alarm Set(int hour, int minute, int16_t armed) {
    clk::Alarm a;
    a.AlarmHour = static_cast<int16_t>(hour);
    a.AlarmMinute = static_cast<int16_t>(minute);
    a.AlarmArmed = armed;
    return a;
}

TEST(TrayTooltip, TellsTheAlarmWhenArmed) {
    const struct {
        clk::Alarm alarm;
        const char* tip;
    } cases[] = {
        {Set(7, 5, 0), "Alarm Clock"},
        {Set(12, 0, -1), "Alarm Set To: 12:0 "},
        {Set(7, 5, -1), "Alarm Set To: 7:5 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clk::TrayTooltip(c.alarm), c.tip);
}

TEST(TipField, TextNulThenSpacesToSixtyFourBytes) {
    for (const char* text : {"Alarm Clock", "Alarm Set To: 12:0 ", "Alarm Set To: 7:5 "}) {
        const auto f = clk::TipField(text);
        const std::size_t n = std::strlen(text);
        EXPECT_EQ(std::memcmp(f.data(), text, n), 0) << text;
        EXPECT_EQ(f[n], 0) << text;
        for (std::size_t i = n + 1; i < f.size(); ++i)
            ASSERT_EQ(f[i], ' ') << text << " @" << i;
    }
}

TEST(TipField, LongTextIsCutWithoutNul) {
    const std::string text(70, 'a');
    const auto f = clk::TipField(text);
    for (uint8_t b : f)
        ASSERT_EQ(b, 'a');
}

} // namespace
