// Reads of another process and of the screen for the process monitor.
#include "probe.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "w32/gdi.h"

namespace bench {
namespace {

uint64_t Ticks100ns(const FILETIME& ft) {
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// Wine 8 keeps each process's GDI handles in a table that its PEB points at
// (GdiSharedHandleTable), as Windows once did. An entry is 24 bytes: the
// object, the owner, a byte whose top bit marks stock objects, a generation,
// and the type, 0 for a free slot.
constexpr size_t kGdiEntries = 0x10000;
constexpr size_t kGdiEntrySize = 24;
constexpr size_t kGdiStockByte = 12;
constexpr size_t kGdiTypeByte = 14;
constexpr size_t kPebGdiTable = sizeof(void*) == 8 ? 0xF8 : 0x94;

struct BasicInfo {
    LONG_PTR exitStatus;
    void* peb;
    ULONG_PTR affinity;
    LONG_PTR basePriority;
    ULONG_PTR pid;
    ULONG_PTR parentPid;
};
using QueryProcess = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);

long CountWineGdiHandles(HANDLE process) {
    auto query = reinterpret_cast<QueryProcess>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    if (!query) return -1;
    BasicInfo info{};
    if (query(process, 0, &info, sizeof info, nullptr) != 0 || !info.peb) return -1;
    void* table = nullptr;
    SIZE_T got = 0;
    if (!ReadProcessMemory(process, static_cast<char*>(info.peb) + kPebGdiTable, &table,
                           sizeof table, &got) ||
        !table)
        return -1;
    std::vector<unsigned char> entries(kGdiEntries * kGdiEntrySize);
    if (!ReadProcessMemory(process, table, entries.data(), entries.size(), &got) ||
        got != entries.size())
        return -1;
    long count = 0;
    for (size_t i = 0; i < kGdiEntries; ++i) {
        const unsigned char* e = &entries[i * kGdiEntrySize];
        if (e[kGdiTypeByte] != 0 && !(e[kGdiStockByte] & 0x80)) ++count;
    }
    return count;
}

struct WindowCount {
    DWORD pid;
    long count;
};

BOOL CALLBACK CountChild(HWND hwnd, LPARAM lp) {
    auto* wc = reinterpret_cast<WindowCount*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == wc->pid) ++wc->count;
    return TRUE;
}

BOOL CALLBACK CountTop(HWND hwnd, LPARAM lp) {
    auto* wc = reinterpret_cast<WindowCount*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != wc->pid) return TRUE;
    ++wc->count;
    EnumChildWindows(hwnd, CountChild, lp); // every descendant, not only children
    return TRUE;
}

struct TopWindows {
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectVisible(HWND hwnd, LPARAM lp) {
    auto* tw = reinterpret_cast<TopWindows*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == tw->pid && IsWindowVisible(hwnd)) tw->found.push_back(hwnd);
    return TRUE;
}

int Channel(uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFF);
}

std::string ReadWholeFile(const std::string& path) {
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    return text;
}

// utime + stime of a /proc stat file in milliseconds (the kernel counts in
// hundredths of a second on every Linux Wine runs on).
double StatCpuMillis(const std::string& path) {
    const std::string stat = ReadWholeFile(path);
    const size_t close = stat.rfind(')'); // the name in brackets may hold blanks
    if (close == std::string::npos) return -1;
    unsigned long long utime = 0, stime = 0;
    // Fields after the name: state, ppid, pgrp, session, tty, tpgid, flags,
    // minflt, cminflt, majflt, cmajflt, utime, stime.
    if (std::sscanf(stat.c_str() + close + 1,
                    " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
        return -1;
    return static_cast<double>(utime + stime) * 10.0;
}

// The whole process's: its threads' that ended as well.
double HostCpuMillis(int pid) {
    return StatCpuMillis("Z:\\proc\\" + std::to_string(pid) + "\\stat");
}

} // namespace

bool RunningOnWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// The variable that names the Wine prefix, as it stands in a host process's
// environment: processes of one prefix share it.
std::string PrefixEntry(const std::string& env) {
    for (size_t at = 0; at < env.size(); at += std::strlen(env.c_str() + at) + 1)
        if (env.compare(at, 11, "WINEPREFIX=") == 0) return env.c_str() + at;
    return "";
}

int NewestHostPid(const std::string& exeName) {
    const std::string prefix = PrefixEntry(ReadWholeFile("Z:\\proc\\self\\environ"));
    // The kernel keeps 15 characters of a process's name.
    const std::string comm = exeName.substr(0, 15);
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA("Z:\\proc\\*", &fd);
    if (find == INVALID_HANDLE_VALUE) return 0;
    int found = 0;
    unsigned long long newest = 0;
    do {
        const std::string name = fd.cFileName;
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string dir = "Z:\\proc\\" + name + "\\";
        std::string own = ReadWholeFile(dir + "comm");
        while (!own.empty() && own.back() == '\n')
            own.pop_back();
        if (_stricmp(own.c_str(), comm.c_str()) != 0) continue;
        if (PrefixEntry(ReadWholeFile(dir + "environ")) != prefix) continue;
        const std::string stat = ReadWholeFile(dir + "stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        // Field 22, the start time, is the 20th after the name.
        unsigned long long start = 0;
        if (std::sscanf(
                stat.c_str() + close + 1,
                " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                &start) != 1)
            continue;
        if (!found || start >= newest) found = std::atoi(name.c_str()), newest = start;
    } while (FindNextFileA(find, &fd));
    FindClose(find);
    return found;
}

// The time on a CPU of every thread of the host process, in milliseconds,
// from the scheduler's own nanosecond count (/proc/<pid>/task/*/schedstat);
// -1 when the kernel keeps no such count. Finer than the 10 ms steps of
// /proc/<pid>/stat, which a clock that costs a tenth of a percent needs. A
// thread that ended takes its count with it (a program's drawing thread ends
// after its picture): once one has, the time of the threads gone is the
// process's /proc/<pid>/stat less its live threads' (in its 10 ms steps),
// kept until another ends.
static double HostSchedMillis(int pid) {
    const std::string tasks = "Z:\\proc\\" + std::to_string(pid) + "\\task\\";
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA((tasks + "*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return -1;
    unsigned long long ns = 0;
    std::set<std::string> live;
    do {
        const std::string name = fd.cFileName;
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        unsigned long long run = 0;
        if (std::sscanf(ReadWholeFile(tasks + name + "\\schedstat").c_str(), "%llu", &run) == 1) {
            ns += run;
            live.insert(name);
        }
    } while (FindNextFileA(find, &fd));
    FindClose(find);
    if (live.empty()) return -1;
    struct Seen {
        std::set<std::string> threads;
        double goneMs = 0;
    };
    static std::map<int, Seen> seen;
    Seen& s = seen[pid];
    const bool someEnded = std::any_of(s.threads.begin(), s.threads.end(),
                                       [&](const std::string& t) { return !live.count(t); });
    if (someEnded) {
        double liveMs = 0;
        for (const std::string& t : live)
            liveMs += std::max(0.0, StatCpuMillis(tasks + t + "\\stat"));
        s.goneMs = std::max(s.goneMs, HostCpuMillis(pid) - liveMs);
    }
    s.threads = live;
    return static_cast<double>(ns) / 1e6 + s.goneMs;
}

double CpuMillis(HANDLE process, int hostPid) {
    if (hostPid > 0) {
        const double sched = HostSchedMillis(hostPid);
        return sched >= 0 ? sched : HostCpuMillis(hostPid);
    }
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(process, &created, &ended, &kernel, &user)) return -1;
    return static_cast<double>(Ticks100ns(kernel) + Ticks100ns(user)) / 10000.0;
}

Memory ReadMemory(HANDLE process) {
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof pmc;
    Memory m;
    if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc),
                              sizeof pmc))
        return m;
    m.workingSet = pmc.WorkingSetSize;
    // The same commit charge on Windows; Wine fills only the older field for
    // another process.
    m.privateBytes = pmc.PrivateUsage ? pmc.PrivateUsage : pmc.PagefileUsage;
    m.ok = true;
    return m;
}

GuiObjects ReadGuiObjects(HANDLE process, DWORD pid) {
    GuiObjects g;
    SetLastError(0);
    const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
    const bool implemented = gdi != 0 || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
    if (implemented && !RunningOnWine()) {
        g.gdi = static_cast<long>(gdi);
        g.user = static_cast<long>(GetGuiResources(process, GR_USEROBJECTS));
        g.gdiHow = g.userHow = "GetGuiResources";
        return g;
    }
    // Wine's GetGuiResources is a stub that answers 0.
    g.gdi = CountWineGdiHandles(process);
    g.gdiHow = "GDI handle table";
    g.user = CountWindows(pid);
    g.userHow = "windows";
    return g;
}

long CountWindows(DWORD pid) {
    WindowCount wc{pid, 0};
    EnumWindows(CountTop, reinterpret_cast<LPARAM>(&wc));
    return wc.count;
}

std::vector<HWND> VisibleTopWindows(DWORD pid) {
    TopWindows tw{pid, {}};
    EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&tw));
    return tw.found;
}

Pixels CaptureScreen(const RECT& r) {
    Pixels p;
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return p;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = w32::TopDownDib32(w, h);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && mem && screen) {
        HGDIOBJ old = SelectObject(mem, dib);
        if (BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY)) {
            GdiFlush();
            const auto* src = static_cast<const uint32_t*>(bits);
            p.width = w;
            p.height = h;
            p.rgb.assign(src, src + static_cast<size_t>(w) * h);
            for (auto& px : p.rgb)
                px &= 0xFFFFFF;
        }
        SelectObject(mem, old);
    }
    if (mem) DeleteDC(mem);
    if (dib) DeleteObject(dib);
    if (screen) ReleaseDC(nullptr, screen);
    return p;
}

long CountChangedPixels(const Pixels& shot, const Pixels& ref, int dx, int dy, int tolerance) {
    long changed = 0;
    for (int y = 0; y < shot.height; ++y) {
        const int ry = y + dy;
        if (ry < 0 || ry >= ref.height) continue;
        for (int x = 0; x < shot.width; ++x) {
            const int rx = x + dx;
            if (rx < 0 || rx >= ref.width) continue;
            const uint32_t a = shot.At(x, y), b = ref.At(rx, ry);
            for (int shift : {0, 8, 16}) {
                if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) {
                    ++changed;
                    break;
                }
            }
        }
    }
    return changed;
}

long CountColour(const Pixels& shot, uint32_t rgb) {
    long n = 0;
    for (uint32_t px : shot.rgb)
        n += px == rgb;
    return n;
}

Pixels LoadBitmapFile(const std::string& path) {
    Pixels p;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return p;
    std::vector<unsigned char> data;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        data.insert(data.end(), buf, buf + n);
    std::fclose(f);
    if (data.size() < 54 || data[0] != 'B' || data[1] != 'M') return p;
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, &data[at], 4);
        return v;
    };
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(data[at] | (data[at + 1] << 8)); };
    const uint32_t offset = u32(10);
    const int32_t width = static_cast<int32_t>(u32(18));
    const int32_t rawHeight = static_cast<int32_t>(u32(22));
    const int bpp = u16(28);
    if (width <= 0 || rawHeight == 0 || (bpp != 24 && bpp != 32) || u32(30) != 0) return p;
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    const size_t stride = (static_cast<size_t>(width) * (bpp / 8) + 3) & ~size_t{3};
    if (offset + stride * height > data.size()) return p;
    p.width = width;
    p.height = height;
    p.rgb.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = &data[offset + stride * (bottomUp ? height - 1 - y : y)];
        for (int x = 0; x < width; ++x) {
            const unsigned char* px = row + x * (bpp / 8);
            p.rgb[static_cast<size_t>(y) * width + x] = (px[2] << 16) | (px[1] << 8) | px[0];
        }
    }
    return p;
}

} // namespace bench
