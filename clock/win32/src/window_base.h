// The plumbing every window of the clock shares: the shared thunk and
// buffered paint, and the mouse-button decoding.
#pragma once

#include <windows.h>

#include "gdi.h"
#include "w32/paint.h"
#include "w32/window_thunk.h"

namespace clockwin {

using w32::BufferedPart;
using w32::PaintBuffered;
using w32::PaintBufferedParts;
using w32::WindowThunk;

// A press, the second press of a double click or a release, of the left,
// right or middle button.
inline bool IsMouseButton(UINT msg) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        return true;
    default:
        return false;
    }
}

// The button of a mouse-button message: 1 left, 2 right, 4 middle.
inline int ButtonOf(UINT msg) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return 2;
    default:
        return 4;
    }
}

// A press, the second press of a double click included.
inline bool IsButtonDown(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
           msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

// The second press of a double click (the class asks for CS_DBLCLKS).
inline bool IsDoubleClick(UINT msg) {
    return msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

inline POINT PointOf(LPARAM lp) {
    return POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
}

} // namespace clockwin
