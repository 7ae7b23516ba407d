// WindowIcons: the clock window's icons drawn for its scale, handed to the
// window and owned here, and the icon the tray shows.
#pragma once

#include <windows.h>

#include "w32/dpi.h"

namespace clockwin {

class WindowIcons {
  public:
    // The window's large and small icons at `dpi`; the new ones are the
    // window's before the old ones go.
    void Load(HWND hwnd, int dpi);
    HICON Small() const { return small_.Get(); }
    // At 96 DPI the window's own large icon, which the shell shrinks to the
    // tray's size; at other scales the small icon drawn for that scale.
    HICON ForTray(HWND hwnd, int dpi) const;

  private:
    w32::OwnedIcon big_, small_;
};

} // namespace clockwin
