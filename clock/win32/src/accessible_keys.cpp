// The clock window's keys: key messages into the model's key events.
#include "clock_window.h"

namespace clockwin {

namespace {

// The clock's key of a key message, None for the keys it leaves alone.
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

} // namespace

// The menu key's release is swallowed too, or the system would send
// WM_CONTEXTMENU for it and open the menu a second time.
bool AlarmClock::OnKey(UINT msg, WPARAM wp, LPARAM lp) {
    const clk::Key key = KeyOf(msg, wp, lp);
    if (key == clk::Key::None) return false;
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) {
        Apply(model_.OnKeyDown(key, (lp & (1 << 30)) != 0));
    } else {
        model_.OnKeyUp(key);
        Sync();
    }
    return true;
}

} // namespace clockwin
