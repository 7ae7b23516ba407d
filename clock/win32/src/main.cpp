// clock.exe: the analog alarm clock.
#include <windows.h>

#include <commctrl.h>

#include "clock_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    clockwin::ClockPlatform platform;
    clockwin::AlarmClock clock(platform);
    if (!clock.Create()) return 1;
    ShowWindow(clock.Hwnd(), SW_SHOWNORMAL);
    UpdateWindow(clock.Hwnd());
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
