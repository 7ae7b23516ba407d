// WindowIcons: the clock window's icons at its scale.
#include "window_icons.h"

#include <utility>

#include "resource.h"

namespace clockwin {

void WindowIcons::Load(HWND hwnd, int dpi) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    w32::OwnedIcon big(w32::LoadIconForDpi(inst, IDI_CLOCK, false, dpi));
    w32::OwnedIcon smallOne(w32::LoadIconForDpi(inst, IDI_CLOCK, true, dpi));
    if (big) SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.Get()));
    if (smallOne)
        SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallOne.Get()));
    big_ = std::move(big);
    small_ = std::move(smallOne);
}

HICON WindowIcons::ForTray(HWND hwnd, int dpi) const {
    return dpi != w32::kBaseDpi && small_
               ? small_.Get()
               : reinterpret_cast<HICON>(GetClassLongPtrA(hwnd, GCLP_HICON));
}

} // namespace clockwin
