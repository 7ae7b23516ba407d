// Tray tooltip and record bytes.
#include "clock/tray.h"

#include <algorithm>

namespace clk {

std::string TrayTooltip(const Alarm& alarm) {
    if (alarm.AlarmArmed == kTrue) {
        return "Alarm Set To: " + DecimalText(alarm.AlarmHour) + ":" +
               DecimalText(alarm.AlarmMinute) + " ";
    }
    return "Alarm Clock";
}

std::array<uint8_t, kTipBytes> TipField(const std::string& text) {
    std::array<uint8_t, kTipBytes> tip;
    tip.fill(' ');
    const std::size_t n = std::min(text.size(), kTipBytes);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), tip.begin());
    if (n < kTipBytes) tip[n] = 0;
    return tip;
}

} // namespace clk
