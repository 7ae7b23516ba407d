// The rose behind the credits at the window's scale: shipped at 100 % only;
// at any other scale drawn for it on a thread, the 100 % rose enlarged
// standing in till then. (A 200 % rose shipped as well would take 59 KB.)
#pragma once

#include <windows.h>

#include "w32/picture_drawing.h"

namespace aboutwin {

// Posted to the window once its rose is drawn for its scale; wParam is the
// DPI it is drawn for.
constexpr UINT kRoseDrawn = WM_APP + 21;

// The rose for `dpi`: drawn for it when `drawing` has it, else the shipped
// one. Above 100 % starts the drawing for `window` (once for a DPI); at 100 %
// gives up any drawing. Null when the resource is missing.
HBITMAP LoadRose(w32::PictureDrawing& drawing, HWND window, int dpi);

} // namespace aboutwin
