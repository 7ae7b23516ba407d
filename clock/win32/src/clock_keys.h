// ClockKeys: the clock's keys. Which key message is which of the model's
// keys, and the key presses the keyboard and a screen reader's default
// actions hand the model.
#pragma once

#include <windows.h>

#include <functional>

#include "clock/clock_model.h"

namespace clockwin {

// The clock's key of a key message (WM_KEYDOWN, WM_SYSKEYDOWN and their
// releases), None for the keys it leaves alone.
clk::Key KeyOf(UINT msg, WPARAM vk, LPARAM lp);

class ClockKeys {
  public:
    // What the model asks for in answer goes to `follow`, which shows the
    // view first (an empty list only shows it).
    using Follow = std::function<void(const clk::Requests&)>;
    ClockKeys(clk::ClockModel& model, Follow follow) : model_(model), follow_(std::move(follow)) {}

    // A key message; false for the keys the clock leaves to the system.
    bool OnKey(UINT msg, WPARAM wp, LPARAM lp);
    // A screen reader's default action on an AccessiblePart.
    void OnPartDefaultAction(long part);

  private:
    void Press(clk::Key key);

    clk::ClockModel& model_;
    Follow follow_;
};

} // namespace clockwin
