// What the process monitor reads of another process from outside: CPU time,
// memory, GDI and USER object counts, and the pixels of a part of the screen.
// Each read works on Windows through the documented call and falls back,
// where Wine leaves that call unimplemented, on a count Wine can give.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// True when running under Wine.
bool RunningOnWine();

// Under Wine: the host's process id of the newest process named `exeName`
// (as "about.exe") that runs in this process's Wine prefix, found through
// the host's /proc on drive Z:; 0 when none. Call it right after starting
// the process, before starting another of the same name.
int NewestHostPid(const std::string& exeName);

// Kernel plus user time the process has used so far, in milliseconds; -1
// when it cannot be read. Wine answers GetProcessTimes for another process
// with zeros, so there `hostPid` (see NewestHostPid) is read from the host's /proc.
double CpuMillis(HANDLE process, int hostPid = 0);

struct Memory {
    uint64_t workingSet = 0;   // bytes
    uint64_t privateBytes = 0; // bytes committed for the process alone
    bool ok = false;
};
Memory ReadMemory(HANDLE process);

// Object counts of a process. `how` says where each came from, so a report
// can say what the figure means.
struct GuiObjects {
    long gdi = -1;  // -1: unknown
    long user = -1; // -1: unknown
    std::string gdiHow;
    std::string userHow;
};
// `process` needs PROCESS_QUERY_INFORMATION and PROCESS_VM_READ.
GuiObjects ReadGuiObjects(HANDLE process, DWORD pid);

// Windows of the process, top-level and child, hidden ones too.
long CountWindows(DWORD pid);
// Visible top-level windows of the process, in Z order.
std::vector<HWND> VisibleTopWindows(DWORD pid);

// Pixels of a screen rectangle, 0x00RRGGBB, top row first; empty when the
// rectangle is empty or the screen cannot be read.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
Pixels CaptureScreen(const RECT& screenRect);

// Pixels of `shot` whose colour differs from the reference by more than
// `tolerance` in some channel. The reference pixel of shot (x, y) is
// ref (x + dx, y + dy); shot pixels whose reference lies outside it do not
// count.
long CountChangedPixels(const Pixels& shot, const Pixels& ref, int dx, int dy, int tolerance);
// Pixels of exactly the colour `rgb` (0x00RRGGBB).
long CountColour(const Pixels& shot, uint32_t rgb);

// A 24- or 32-bit uncompressed bitmap file, or empty pixels.
Pixels LoadBitmapFile(const std::string& path);

} // namespace bench
