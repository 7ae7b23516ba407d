// The window procedure that binds a window object to its HWND.
#pragma once

#include <windows.h>

namespace w32 {

// Binds `this` at WM_NCCREATE and hands every message to T::HandleMessage;
// at WM_NCDESTROY the binding and T's `hwnd_` are cleared, so no message
// after it reaches an object that may already be gone. T has a member
// `HWND hwnd_` and `LRESULT HandleMessage(UINT, WPARAM, LPARAM)` (private is
// fine when T befriends this template).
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

} // namespace w32
