// ClockKeys: key messages and a screen reader's default actions into the
// model's key presses.
#include "clock_keys.h"

#include "accessible.h"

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

// The menu key's release is swallowed too, or the system would send
// WM_CONTEXTMENU for it and open the menu a second time.
bool ClockKeys::OnKey(UINT msg, WPARAM wp, LPARAM lp) {
    const clk::Key key = KeyOf(msg, wp, lp);
    if (key == clk::Key::None) return false;
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) {
        follow_(model_.OnKeyDown(key, (lp & (1 << 30)) != 0));
    } else {
        model_.OnKeyUp(key);
        follow_({});
    }
    return true;
}

void ClockKeys::Press(clk::Key key) {
    follow_(model_.OnKeyDown(key, false));
    model_.OnKeyUp(key);
    follow_({});
}

// A part's default action is what its key does: a step, a flip; the hot
// labels run their commands.
void ClockKeys::OnPartDefaultAction(long part) {
    switch (part) {
    case kAccKnobBack:
        Press(clk::Key::Down);
        break;
    case kAccKnobForward:
        Press(clk::Key::Up);
        break;
    case kAccSwitch:
        Press(clk::Key::Space);
        break;
    case kAccMinimize:
        follow_(model_.OnMenuCommand(clk::kMnuToSysTray));
        break;
    case kAccClose:
        follow_(model_.OnMenuCommand(clk::kMnuExit));
        break;
    default:
        break;
    }
}

} // namespace clockwin
