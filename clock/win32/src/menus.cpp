// The clock's pop-up menus.
#include "menus.h"

namespace clockwin {

HMENU BuildClockMenu() {
    HMENU m = CreatePopupMenu();
    AppendMenuA(m, MF_STRING | MF_UNCHECKED, kMnuAlwaysOnTop, "Always On &Top");
    AppendMenuA(m, MF_STRING, kMnuToSysTray, "Mi&nimize to Sys tray");
    AppendMenuA(m, MF_STRING, kMnuAbout, "&About");
    AppendMenuA(m, MF_STRING, kMnuExit, "E&xit");
    return m;
}

HMENU BuildTrayMenu() {
    HMENU m = CreatePopupMenu();
    AppendMenuA(m, MF_STRING | MF_ENABLED, kMnuSysTrayRestore, "&Restore");
    AppendMenuA(m, MF_STRING, kMnuSysTrayAbout, "&About");
    AppendMenuA(m, MF_STRING, kMnuSysTrayExit, "E&xit");
    return m;
}

void MenuMarks::Show(HMENU clockMenu, HMENU trayMenu, const clk::ClockView& view) {
    if (clockMenu && (clockMenu != clockMenu_ || view.alwaysOnTop != onTop_))
        CheckMenuItem(clockMenu, kMnuAlwaysOnTop,
                      MF_BYCOMMAND | (view.alwaysOnTop ? MF_CHECKED : MF_UNCHECKED));
    if (trayMenu && (trayMenu != trayMenu_ || view.restoreEnabled != restore_))
        EnableMenuItem(trayMenu, kMnuSysTrayRestore,
                       MF_BYCOMMAND | (view.restoreEnabled ? MF_ENABLED : MF_GRAYED));
    clockMenu_ = clockMenu;
    trayMenu_ = trayMenu;
    onTop_ = view.alwaysOnTop;
    restore_ = view.restoreEnabled;
}

bool IsChecked(HMENU menu, UINT id) {
    const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED);
}

bool IsEnabled(HMENU menu, UINT id) {
    const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

} // namespace clockwin
