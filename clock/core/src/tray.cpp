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

namespace {
void Put32(std::array<uint8_t, kTrayRecordBytes>& rec, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) rec[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
} // namespace

std::array<uint8_t, kTrayRecordBytes> TrayRecord(uint32_t hwnd, uint32_t hicon,
                                                 const std::string& tip) {
    std::array<uint8_t, kTrayRecordBytes> rec{};
    Put32(rec, 0, static_cast<uint32_t>(kTrayRecordBytes));
    Put32(rec, 4, hwnd);
    Put32(rec, 8, kTrayIconId);
    Put32(rec, 12, kTrayFlags);
    Put32(rec, 16, kTrayCallbackMsg);
    Put32(rec, 20, hicon);
    const auto field = TipField(tip);
    std::copy(field.begin(), field.end(), rec.begin() + 24);
    return rec;
}

} // namespace clk
