// about.exe: the About box with scrolling credits.
#include <windows.h>

#include "about_window.h"
#include "win32_platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    aboutwin::Win32ProcessInfo process;
    aboutwin::Win32FileSystem files;
    aboutwin::Win32ErrorReporter errors;
    aboutwin::Win32SystemColors colors;
    aboutwin::AboutShell shell;
    aboutwin::AboutWindow window({process, files, errors, colors, shell});
    if (!window.Create(true)) return 1;
    // The load handler has set the normal state; the starter's show state
    // does not change it.
    window.Show(SW_SHOWNORMAL);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
