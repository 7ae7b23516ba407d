// The clock's two pop-up menus, built once with the window: the clock menu
// (opened by a right press on the face) and the tray menu (opened from the
// tray icon). Neither is ever a menu bar.
#pragma once

#include <windows.h>

#include <utility>

#include "clock/clock_model.h"
#include "w32/menu.h"

namespace clockwin {

// The menu items' ids are the model's commands.
using clk::kMnuAbout;
using clk::kMnuAlwaysOnTop;
using clk::kMnuExit;
using clk::kMnuSkin;
using clk::kMnuSysTrayAbout;
using clk::kMnuSysTrayExit;
using clk::kMnuSysTrayRestore;
using clk::kMnuToSysTray;
using clk::MenuCommand;

// Owns one pop-up menu.
using Menu = w32::OwnedMenu;

// "Always On &Top" (unchecked), "Mi&nimize to Sys tray", "&About", "E&xit".
// "Change &Skin" is a hidden item with no command, so it is left out.
HMENU BuildClockMenu();
// "&Restore" (enabled), "&About", "E&xit".
HMENU BuildTrayMenu();

// The view's marks on the menus: "Always On Top" checked, "Restore"
// enabled; each set when it changes or the menu is another, not every
// second the view is shown.
class MenuMarks {
  public:
    void Show(HMENU clockMenu, HMENU trayMenu, const clk::ClockView& view);

  private:
    HMENU clockMenu_ = nullptr, trayMenu_ = nullptr;
    bool onTop_ = false, restore_ = false;
};

bool IsChecked(HMENU menu, UINT id);
bool IsEnabled(HMENU menu, UINT id);

} // namespace clockwin
