// about_floor: the least the About box must do under the window system, to
// measure it against: a 370 x 306 fixed tool window whose 15 ms timer makes
// the two block copies of 285 x 196 pixels every frame needs (the saved
// background into the frame buffer, the frame buffer onto the screen) and
// nothing else. Its frame is a flat colour that the process monitor knows,
// on the screen from the first paint, as the About box's first frame is: a
// floor whose first frame waited for its first tick would start slower than
// the least the program must do.
#include <windows.h>

#include "floor_common.h"

namespace {

// At 96 DPI; scaled by the screen's.
constexpr int kWidth = 285, kHeight = 196;
constexpr int kLeft = 40, kTop = 48; // where the About box's text window lies in its client area
constexpr UINT_PTR kFrameTimer = 1;

struct Surfaces {
    floorprog::Dib background;
    floorprog::Dib frame;
    int left = kLeft, top = kTop, width = kWidth, height = kHeight;
};

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* s = reinterpret_cast<Surfaces*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (msg) {
    case WM_TIMER:
        if (s && wp == kFrameTimer) {
            BitBlt(s->frame.Dc(), 0, 0, s->width, s->height, s->background.Dc(), 0, 0, SRCCOPY);
            HDC dc = GetDC(hwnd);
            BitBlt(dc, s->left, s->top, s->width, s->height, s->frame.Dc(), 0, 0, SRCCOPY);
            ReleaseDC(hwnd, dc);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (s) BitBlt(dc, s->left, s->top, s->width, s->height, s->frame.Dc(), 0, 0, SRCCOPY);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    const int dpi = floorprog::ScreenDpi();
    Surfaces s;
    s.left = floorprog::Scaled(kLeft, dpi);
    s.top = floorprog::Scaled(kTop, dpi);
    s.width = floorprog::Scaled(kWidth, dpi);
    s.height = floorprog::Scaled(kHeight, dpi);
    if (!s.background.Create(s.width, s.height, floorprog::kFrameColour) ||
        !s.frame.Create(s.width, s.height, floorprog::kFrameColour))
        return 1;
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "AboutFloor";
    if (!RegisterClassA(&wc)) return 1;
    const DWORD style = WS_CAPTION | WS_SYSMENU, exStyle = WS_EX_TOOLWINDOW;
    RECT r{0, 0, floorprog::Scaled(370, dpi), floorprog::Scaled(306, dpi)};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    HWND hwnd = CreateWindowExA(exStyle, wc.lpszClassName, "About floor", style, CW_USEDEFAULT,
                                CW_USEDEFAULT, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                                instance, nullptr);
    if (!hwnd) return 1;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&s));
    SetTimer(hwnd, kFrameTimer, 15, nullptr);
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    return floorprog::RunLoop();
}
