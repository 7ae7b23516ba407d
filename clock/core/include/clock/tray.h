// The tray icon's tooltip, its 64-byte tip field and the constants of its
// 88-byte ANSI NOTIFYICONDATA record (first form).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "clock/alarm.h"

namespace clk {

constexpr std::size_t kTipBytes = 64;
constexpr std::size_t kTrayRecordBytes = 88;
constexpr uint32_t kTrayIconId = 1;
constexpr uint32_t kTrayFlags = 7;           // NIF_MESSAGE | NIF_ICON | NIF_TIP
constexpr uint32_t kTrayCallbackMsg = 0x200; // WM_MOUSEMOVE

// "Alarm Clock", or "Alarm Set To: 7:5 " when armed.
std::string TrayTooltip(const Alarm& alarm);

// The text, one NUL, then spaces up to 64 bytes; a text of 64 or more is cut
// to 64 with no NUL.
std::array<uint8_t, kTipBytes> TipField(const std::string& text);

} // namespace clk
