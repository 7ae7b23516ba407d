// The alarm: a time on the 12-hour clock (no AM/PM), the armed flag, the knob's
// forward and backward steps, and the due test of the once-a-second check
// (the check itself, with its ring, is the clock model's).
#pragma once

#include <cstdint>

#include "clock/time_text.h"

namespace clk {

constexpr int16_t kTrue = -1; // 16-bit boolean: all bits set
constexpr int16_t kFalse = 0;

struct Alarm {
    int16_t AlarmArmed = kFalse; // -1 armed, 0 disarmed; non-zero reads as armed
    int16_t AlarmHour = 12;      // 1..12
    int16_t AlarmMinute = 0;     // 0..59

    // Disarmed, at the hour and minute of `now`.
    static Alarm StartValues(const LocalTime& now);

    // One step of the knob: a minute forward or back, the hour wrapping
    // between 12 and 1 both ways. Neither touches the armed flag.
    void StepForward();
    void StepBackward();

    // Due when armed and the 12-hour hour and the minute match; seconds and
    // AM/PM are not compared, so 7:30 rings at 07:30 and at 19:30.
    bool IsDue(const LocalTime& now) const;
};

} // namespace clk
