// The clock's keys: which key message is which of the model's keys.
#pragma once

#include <windows.h>

#include "clock/clock_model.h"

namespace clockwin {

// The clock's key of a key message (WM_KEYDOWN, WM_SYSKEYDOWN and their
// releases), None for the keys it leaves alone.
clk::Key KeyOf(UINT msg, WPARAM vk, LPARAM lp);

} // namespace clockwin
