// The clock's keys: which key message is which of the model's keys.
#include "clock_keys.h"

namespace clockwin {

// Shift+F10 comes as a system key; Alt with a key is the system's.
clk::Key KeyOf(UINT msg, WPARAM vk, LPARAM lp) {
    const bool alt = (lp & (1 << 29)) != 0;
    if (vk == VK_F10)
        return !alt && GetKeyState(VK_SHIFT) < 0 ? clk::Key::ContextMenu : clk::Key::None;
    if (msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP) return clk::Key::None;
    switch (vk) {
    case VK_UP:
        return clk::Key::Up;
    case VK_DOWN:
        return clk::Key::Down;
    case VK_LEFT:
        return clk::Key::Left;
    case VK_RIGHT:
        return clk::Key::Right;
    case VK_SPACE:
        return clk::Key::Space;
    case VK_RETURN:
        return clk::Key::Enter;
    case VK_APPS:
        return clk::Key::ContextMenu;
    default:
        return clk::Key::None;
    }
}

} // namespace clockwin
