// clock_floor: the least the alarm clock must do under the window system, to
// measure it against: a small borderless window whose 1 s timer repaints an
// area of 150 x 151 pixels (the clock's face) through WM_PAINT from a kept
// picture, and nothing else. The picture is a flat colour that the process
// monitor knows.
#include <windows.h>

#include "floor_common.h"

namespace {

constexpr int kWidth = 150, kHeight = 151; // at 96 DPI; scaled by the screen's
int gWidth = kWidth, gHeight = kHeight;
constexpr UINT_PTR kSecondTimer = 1;

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* face = reinterpret_cast<floorprog::Dib*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (msg) {
    case WM_TIMER:
        if (wp == kSecondTimer) {
            RECT area{0, 0, gWidth, gHeight};
            InvalidateRect(hwnd, &area, FALSE);
        }
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (face) BitBlt(dc, 0, 0, gWidth, gHeight, face->Dc(), 0, 0, SRCCOPY);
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
    floorprog::Dib face;
    const int dpi = floorprog::ScreenDpi();
    gWidth = floorprog::Scaled(kWidth, dpi);
    gHeight = floorprog::Scaled(kHeight, dpi);
    if (!face.Create(gWidth, gHeight, floorprog::kFrameColour)) return 1;
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "ClockFloor";
    if (!RegisterClassA(&wc)) return 1;
    HWND hwnd =
        CreateWindowExA(0, wc.lpszClassName, "Clock floor", WS_POPUP, 100, 100, gWidth,
                        gHeight + floorprog::Scaled(40, dpi), nullptr, nullptr, instance, nullptr);
    if (!hwnd) return 1;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&face));
    SetTimer(hwnd, kSecondTimer, 1000, nullptr);
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    return floorprog::RunLoop();
}
