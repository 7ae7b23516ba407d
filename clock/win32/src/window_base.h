// The plumbing every window of the clock shares: the thunk that binds the
// window object to its HWND at WM_NCCREATE and hands each message to its
// HandleMessage, the double-buffered paint, and the mouse-button decoding.
#pragma once

#include <windows.h>

#include "gdi.h"

namespace clockwin {

// T has a member `HWND hwnd_` and `LRESULT HandleMessage(UINT, WPARAM, LPARAM)`
// (private members are fine: T befriends this template).
template <typename T> LRESULT CALLBACK WindowThunk(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    T* self = reinterpret_cast<T*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        self = static_cast<T*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
    return self->HandleMessage(msg, wp, lp);
}

// WM_PAINT through an off-screen canvas: `render(dc)` draws the whole client
// area into it, and only the invalid part reaches the screen, in one copy.
template <typename Render> void PaintBuffered(HWND hwnd, Canvas& canvas, Render render) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (canvas.Ensure(rc.right, rc.bottom)) {
        render(canvas.Dc());
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, canvas.Dc(), ps.rcPaint.left, ps.rcPaint.top,
               SRCCOPY);
    }
    EndPaint(hwnd, &ps);
}

// The button of a mouse-button message: 1 left, 2 right, 4 middle.
inline int ButtonOf(UINT msg) {
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: return 1;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return 2;
    default: return 4;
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
