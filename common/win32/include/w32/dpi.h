// The display scale of a window: its DPI (per monitor where the system has
// it), the window rectangle for a client size at a DPI, and icons and fonts
// made for a DPI. The per-monitor calls are loaded at run time, so the
// programs still start on systems without them; there the screen's
// LOGPIXELSY is the DPI of every window.
#pragma once

#include <windows.h>

#include <utility>

#include "w32/owned.h"
#include "w32/scale.h"

namespace w32 {

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

// The DPI the system draws `hwnd` at (GetDpiForWindow), or the system's.
int WindowDpi(HWND hwnd);
// The system's DPI (GetDpiForSystem), else the screen's LOGPIXELSY; 96 when
// neither says.
int SystemDpi();

// The outer size of a window of `style` and `exStyle` whose client area is
// `clientWidth` x `clientHeight` at `dpi` (its frame at that DPI too).
SIZE WindowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

// A system metric (SM_CXSMICON...) at `dpi`, or the 96-DPI value scaled.
int SystemMetricForDpi(int index, int dpi);

// The icon resource `id` at the size Windows asks for at `dpi`: small (`smallIcon`, 16 at
// 96 DPI) or large (32). Owned by the caller (DestroyIcon); null on failure.
HICON LoadIconForDpi(HINSTANCE instance, int id, bool smallIcon, int dpi);

// A font of `points` at `dpi`. Away from 96 DPI the bitmap face "MS Sans
// Serif", which has no strikes for the larger scales, is asked for as its
// outline twin "Microsoft Sans Serif".
HFONT MakeFontForDpi(const char* face, double points, bool bold, int dpi);

// The DPI and suggested rectangle a WM_DPICHANGED carries.
inline int DpiOfDpiChanged(WPARAM wp) {
    return HIWORD(wp);
}
inline RECT SuggestedRectOfDpiChanged(LPARAM lp) {
    return *reinterpret_cast<const RECT*>(lp);
}

} // namespace w32
