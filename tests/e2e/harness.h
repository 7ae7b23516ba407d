// End-to-end harness: starts a built program under Wine as a separate process,
// the way a user would, and watches it from outside: its windows, their styles,
// rectangles and pixels, message boxes, input, and how and when it ends.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "w32test/sharpness.h"

namespace e2e {

// The delivered folder (about.exe, clock.exe, dat.exe, alrmSnd.wav).
std::string DistDir();
// The pictures the art generator drew for the build (face.bmp, rose.bmp...).
std::string ArtDir();
// Where screenshots for people to look at are saved (created on demand).
std::string ShotsDir();
// A fresh, empty folder for one test.
std::string FreshDir(const std::string& name);
// Copies the delivered files into `dir`, leaving out those named in `skip`.
bool CopyDist(const std::string& dir, const std::vector<std::string>& skip = {});
bool WriteFile(const std::string& path, const std::string& bytes);
// The whole file, or empty when it cannot be read.
std::string ReadFile(const std::string& path);
// The Windows path of a host path under Wine, or empty when not under Wine.
std::string DosPath(const std::string& unixPath);
// A variable of this process's environment, or empty.
std::string EnvVar(const std::string& name);

// The harness's paths are in the ANSI code page; these are for the wide calls.
std::wstring FromAnsi(const std::string& text);
// Removes `dir` and everything in it, read-only files too.
void DeleteTreeW(const std::wstring& dir);
// A user's own name that the ANSI code page cannot hold: "Łukasz 李".
extern const wchar_t kUnicodeUserName[];
// A fresh folder of that name inside FreshDir(`name`), holding a copy of the
// delivered files; empty when it cannot be made.
std::wstring FreshUnicodeDist(const std::string& name);
// Points ALSA's default device at a file, so that every sample a program
// plays lands in it; the file's Windows path, or empty without Wine. The host
// side of Wine reads XDG_CONFIG_HOME from the environment CTest gives the test
// (a variable set here would not reach it).
std::string AudioToFile(const std::string& name);

struct WindowInfo {
    std::string className;
    std::string text;
    LONG style = 0;
    LONG exStyle = 0;
    RECT window{}; // screen coordinates
    RECT client{}; // screen coordinates
    bool visible = false;
    int Width() const { return window.right - window.left; }
    int Height() const { return window.bottom - window.top; }
    int ClientWidth() const { return client.right - client.left; }
    int ClientHeight() const { return client.bottom - client.top; }
};
WindowInfo Info(HWND hwnd);

// Pixels of a part of the screen, read as a user sees them.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;    // 0x00RRGGBB, top row first
    COLORREF At(int x, int y) const; // as a COLORREF (0x00BBGGRR)
    bool SameAs(const Shot& other) const { return width == other.width && pixels == other.pixels; }
    bool SaveBmp(const std::string& path) const;
};
// A 24-bit BMP file as a shot (empty when it is not one).
Shot ReadBmp(const std::string& path);
// The edge sharpness (w32test/sharpness.h) of `areas` of a shot at `scale`.
double EdgeSharpness(const Shot& shot, const std::vector<w32test::PixelArea>& areas, double scale);
// Whether `areas` of `shot` hold the pixels of `bgr` (8-bit blue, green,
// red, rows top first, `width` a row) at the same places.
bool SameIn(const Shot& shot, const std::vector<w32test::PixelArea>& areas,
            const std::vector<uint8_t>& bgr, int width);
Shot Capture(const RECT& screenRect);
Shot CaptureWindow(HWND hwnd);
Shot CaptureClient(HWND hwnd);
// Saves a shot of the whole screen into ShotsDir() under `name`.bmp.
void SaveScreen(const std::string& name);

// A program started for a test; ended when the object goes, if still running.
class Program {
  public:
    Program() = default;
    Program(const std::string& exePath, const std::string& args, const std::string& cwd = "");
    // The same through the Unicode call, for paths the ANSI code page cannot hold.
    Program(const std::wstring& exePath, const std::wstring& args, const std::wstring& cwd);
    ~Program();
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return process_ != nullptr; }
    DWORD Pid() const { return pid_; }
    bool Running() const;
    // Waits for the end; true with its exit code when it ended in time.
    bool WaitExit(DWORD ms, DWORD* exitCode = nullptr) const;
    // Milliseconds from start to the end, once ended.
    DWORD MillisToExit() const;
    // Milliseconds since the start was asked for.
    DWORD MillisSinceStart() const { return GetTickCount() - startTick_; }
    void Kill();

    // Top-level windows of the process.
    std::vector<HWND> Windows(bool visibleOnly = true) const;
    // The first visible top-level window of `className` (any, if null), waited for.
    HWND WaitWindow(const char* className, DWORD ms) const;
    // A message box (class #32770) of the process, waited for.
    HWND WaitMessageBox(DWORD ms) const;

  private:
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
    DWORD startTick_ = 0;
};

std::string MessageBoxText(HWND box);
std::string WindowText(HWND hwnd);
// Presses the box's OK button.
void PressOk(HWND box);
// True when the box shows the stop icon and exactly one button, OK.
bool IsStopBoxWithOk(HWND box);

// Input as a user gives it, through the system's input queue.
void MoveMouse(POINT screen);
void MouseDown(POINT screen, int button); // 1 left, 2 right, 4 middle
void MouseUp(POINT screen, int button);
void Click(POINT screen, int button = 1);
void DoubleClick(POINT screen);
void KeyPress(WORD vk);
// Keys for an open pop-up menu (class #32768): posted, as its loop wants them.
// Arrow keys move from whatever item is highlighted: see MenuChoose.
void MenuKeys(HWND menu, const std::vector<WORD>& keys);
// Picks the item of an open pop-up menu by its underlined letter. Unlike
// arrow keys it does not depend on which item is highlighted, which a late
// pointer move over the menu can change under load.
void MenuChoose(HWND menu, char mnemonic);
// The icons shown in Wine's notification area ("Wine System Tray"), in order.
std::vector<HWND> TrayIcons();
// The middle of a window, in screen coordinates.
POINT Centre(HWND hwnd);

// A point of a window's client area in screen coordinates.
POINT ClientToScreenPt(HWND hwnd, int x, int y);

// A fixed pause: only for where the time that passes is itself what a test
// checks (nothing moves for a while, two clicks apart from a double click).
void Wait(DWORD ms);
// Waits until `done`, or false when the deadline passes first.
template <typename F> bool WaitUntil(F done, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms) return false;
        ::Sleep(10);
    }
    return true;
}
// Waits until `shoot()` gives one picture for `stillMs` in a row (a paused or
// bare frame), or false when the deadline passes first.
template <typename F> bool WaitStill(F shoot, DWORD stillMs, DWORD ms) {
    const DWORD start = GetTickCount();
    Shot held = shoot();
    DWORD since = GetTickCount();
    for (;;) {
        ::Sleep(10);
        const Shot now = shoot();
        if (!now.SameAs(held)) {
            held = now;
            since = GetTickCount();
        } else if (GetTickCount() - since >= stillMs) {
            return true;
        }
        if (GetTickCount() - start > ms) return false;
    }
}

// Waits until the window's thread answers and the window shows a picture
// (more than one colour): drawn and ready for input.
bool WaitDrawn(HWND hwnd, DWORD ms);

// Waits until an animated window (the About box) is drawn and shows a frame
// other than the first one seen: its program is past its start and reading
// its window events. Under Wine a program that started a moment ago may still
// take the keyboard back from a click or a menu elsewhere.
bool WaitMoving(HWND hwnd, DWORD ms);

// True while the thread of `hwnd` holds the pointer: a capture, or the
// system's move loop of a drag.
bool HoldsPointer(HWND hwnd);

// For a failure's message: the foreground window and what its thread holds
// (focus, capture, a menu or a move loop), and the window under the pointer.
std::string DescribeInput();

// Waits until `program` shows a top-level window of `className` or a
// message box, or ends; false only at the deadline. Each found one is set.
bool WaitWindowOrBox(const Program& program, const char* className, HWND& window, HWND& box,
                     DWORD ms);

// The local time.
SYSTEMTIME Now();
bool SameMinute(const SYSTEMTIME& a, const SYSTEMTIME& b);
// Waits until the local minute has at least `seconds` left and returns the
// time then, so that an alarm of this minute stays due while a test runs.
SYSTEMTIME WaitForMinuteWithTimeLeft(int seconds);

} // namespace e2e
