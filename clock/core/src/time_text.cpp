// Text rules of the clock: 12-hour hour, date tooltip, decimal numbers.
#include "clock/time_text.h"

namespace clk {

int Hour12(int hour24) {
    const int h = hour24 % 12;
    return h == 0 ? 12 : h;
}

std::string DateTooltip(const std::string& weekdayName, const std::string& monthName, int year) {
    return weekdayName + " - " + monthName + " - " + std::to_string(year);
}

std::string DecimalText(int value) {
    return std::to_string(value);
}

} // namespace clk
