// clock.exe: the analog alarm clock.
#include <windows.h>

#include "clock_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    clockwin::ClockPlatform platform;
    clockwin::AlarmClock clock(platform);
    if (!clock.Create(true)) return 1;
    ShowWindow(clock.Hwnd(), SW_SHOWNORMAL);
    UpdateWindow(clock.Hwnd());
    // A look at the queue puts the first frame on screen; then the tooltips
    // and the icons.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    clock.FinishStartUp();
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
