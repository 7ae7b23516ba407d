// What the clock asks of its surroundings, and the few system readings its
// window needs: the program's folder, error texts, the program's title, the
// screen's twips per pixel.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "clock/time_text.h"
#include "w32/program_folder.h"
#include "w32/system_text.h"
#include "w32/units.h"
#include "wav_player.h"

namespace clockwin {

// Each call is the real Win32 one by default, and a test replaces those that
// would block or reach outside.
class ClockPlatform : public clk::TimeSource {
  public:
    // The system clock.
    clk::LocalTime Now() override;
    // The alarm's sound player.
    virtual SoundPlayer& Player() { return player_; }
    // The folder of the running executable, however long, without a
    // separator at the end; 0, or the system's error code when it cannot be
    // read (the clock then looks in no other folder).
    virtual DWORD ProgramFolder(std::wstring& folder);
    // A modal message box (MessageBoxA); returns the button pressed.
    virtual int ShowMessage(HWND owner, const std::string& text, const char* caption, UINT type);
    // Shell_NotifyIconA.
    virtual BOOL NotifyIcon(DWORD message, NOTIFYICONDATAA* data);
    // GetAsyncKeyState.
    virtual SHORT AsyncKeyState(int vk);
    // SetForegroundWindow.
    virtual BOOL SetForeground(HWND hwnd);
    // SetTimer on the window: arms (or arms afresh) its timer `id` for `ms`.
    virtual void ArmTimer(HWND hwnd, UINT_PTR id, UINT ms);
    // Opens `menu` as a pop-up at the pointer with the default placement,
    // items chosen with the left button; waits until it closes and returns
    // the chosen command, or 0 when it was cancelled.
    virtual UINT PopupMenu(HMENU menu, HWND owner);
    // The same at `at`, in screen pixels (opened from the keyboard).
    virtual UINT PopupMenuAt(HMENU menu, HWND owner, POINT at);
    // Starts `path` with exactly `commandLine` and the show state `show`,
    // keeping no handle; 0, or the system's error code when it fails.
    virtual DWORD StartProgram(const std::wstring& path, const std::wstring& commandLine, int show);

  private:
    WavPlayer player_;
};

// From the program's folder, never from the current folder or the search
// path: the alarm sound `name` played (false when it cannot be), and the
// program `name` started (0, or the system's error code).
bool PlayFromProgramFolder(ClockPlatform& platform, const std::string& name);
DWORD StartFromProgramFolder(ClockPlatform& platform, const std::string& name);

// `r` moved, as little as it takes, into the work area of the monitor
// nearest to it.
RECT OnMonitor(const RECT& r);
// Moves `hwnd` just far enough to show whole on its monitor's work area.
void KeepOnMonitor(HWND hwnd);

using w32::ModuleFolder;
using w32::SystemErrorText;
// The program's title: its executable's name without the extension.
std::string ProgramTitle();

// Twips per pixel of the screen, horizontally and vertically.
inline double TwipsPerPixelX() {
    return w32::TwipsPerPixel(LOGPIXELSX);
}
inline double TwipsPerPixelY() {
    return w32::TwipsPerPixel(LOGPIXELSY);
}

// The locale's long time, e.g. "9:30:15 PM", and the date tooltip
// "Thursday - December - 2026" of a time.
std::string LongTimeText(const clk::LocalTime& t);
std::string DateTipText(const clk::LocalTime& t);

} // namespace clockwin
