// The alarm's state, steps and due test.
#include "clock/alarm.h"

namespace clk {

Alarm Alarm::StartValues(const LocalTime& now) {
    Alarm a;
    a.AlarmArmed = kFalse;
    a.AlarmHour = static_cast<int16_t>(Hour12(now.hour));
    a.AlarmMinute = static_cast<int16_t>(now.minute);
    return a;
}

void Alarm::StepForward() {
    AlarmMinute = static_cast<int16_t>(AlarmMinute + 1);
    if (AlarmMinute > 59) {
        AlarmMinute = 0;
        AlarmHour = static_cast<int16_t>(AlarmHour + 1);
        if (AlarmHour > 12) AlarmHour = 1;
    }
}

void Alarm::StepBackward() {
    AlarmMinute = static_cast<int16_t>(AlarmMinute - 1);
    if (AlarmMinute < 0) {
        AlarmMinute = 59;
        AlarmHour = static_cast<int16_t>(AlarmHour - 1);
    }
    if (AlarmHour < 1) AlarmHour = 12;
}

bool Alarm::IsDue(const LocalTime& now) const {
    return now.minute == AlarmMinute && Hour12(now.hour) == AlarmHour && AlarmArmed == kTrue;
}

} // namespace clk
