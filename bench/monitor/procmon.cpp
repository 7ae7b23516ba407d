// procmon: starts a delivered program the way a user does and watches it from
// outside: how long until its first window and its first drawn frame, its
// CPU over a span (shown, then optionally in the tray), and its memory and
// GDI and USER objects sampled along the way. Prints "key value" lines that
// scripts/bench.sh sets beside their budgets.
//
//   procmon --watch about|aboutframe|clock|face|floor [--background rose.bmp|face.bmp] [--runs N]
//           [--seconds S] [--tray S] [--interval MS] [--settle S] [--after S]
//           [--cwd DIR] -- PROGRAM [ARGS...]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "probe.h"

namespace {

using bench::Pixels;

struct Options {
    std::string watch = "none";
    std::string background;
    std::string cwd;
    std::string program;
    std::string args;
    int runs = 1;
    double seconds = 0;     // watched after the first frame
    double traySeconds = 0; // clock: then watched in the tray
    double settle = 60;     // resources count as settled from here on
    double after = 0;       // CPU spans start this long after the first frame
    int intervalMs = 1000;
};

class Clock {
  public:
    Clock() {
        QueryPerformanceFrequency(&freq_);
        QueryPerformanceCounter(&start_);
    }
    double Ms() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 /
               static_cast<double>(freq_.QuadPart);
    }

  private:
    LARGE_INTEGER freq_{}, start_{};
};

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{};
    if (!IntersectRect(&r, &a, &b)) SetRectEmpty(&r);
    return r;
}

RECT ClientOnScreen(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

struct PicOutSearch {
    int scaledWidth = 316, scaledHeight = 250;
    HWND found = nullptr;
};

// The screen's DPI: the prefix's, which the programs and this monitor share.
int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// picOut is the one surface whose drawable area is the picture's 316 x 250,
// or that scaled by the screen's DPI.
BOOL CALLBACK FindPicOut(HWND hwnd, LPARAM lp) {
    auto* s = reinterpret_cast<PicOutSearch*>(lp);
    RECT r{};
    GetClientRect(hwnd, &r);
    if ((r.right == 316 && r.bottom == 250) ||
        (r.right == s->scaledWidth && r.bottom == s->scaledHeight)) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND PicOut(HWND top) {
    PicOutSearch s;
    s.scaledWidth = MulDiv(316, ScreenDpi(), 96);
    s.scaledHeight = MulDiv(250, ScreenDpi(), 96);
    EnumChildWindows(top, FindPicOut, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// The About box's text window: 285 x 196 at (16, 24) of picOut's drawable
// area (at 96 DPI; scaled as picOut is). True once its visible part differs
// from the bare picture there.
bool AboutShowsCredits(HWND top, const Pixels& rose) {
    HWND picOut = PicOut(top);
    if (!picOut) return false;
    const RECT pic = ClientOnScreen(picOut);
    const int w = pic.right - pic.left;
    if (w != rose.width) return false; // the picture of another scale
    const RECT text{pic.left + MulDiv(16, w, 316), pic.top + MulDiv(24, w, 316),
                    pic.left + MulDiv(16 + 285, w, 316), pic.top + MulDiv(24 + 196, w, 316)};
    const RECT seen = Intersect(text, ClientOnScreen(top)); // the window unrolls
    if (IsRectEmpty(&seen)) return false;
    const Pixels shot = bench::CaptureScreen(seen);
    if (shot.rgb.empty()) return false;
    // A few stray pixels are not a line of text.
    return bench::CountChangedPixels(shot, rose, seen.left - pic.left, seen.top - pic.top, 24) > 20;
}

// The About window's first painted frame. It opens as a strip whose client
// shows only the form's black (Picture1 comes in with the first unroll tick),
// which a window not painted yet shows as well; so the frame counts as drawn
// once the strip's caption is, which the window gets in the same show and
// paint as its client.
bool AboutShowsFrame(HWND top) {
    RECT window{};
    GetWindowRect(top, &window);
    const RECT client = ClientOnScreen(top);
    const RECT caption{client.left, window.top + 1, client.right, client.top - 1};
    if (IsRectEmpty(&caption)) return false;
    const Pixels shot = bench::CaptureScreen(caption);
    if (shot.rgb.empty()) return false;
    const long black = bench::CountColour(shot, 0x000000);
    return black < static_cast<long>(shot.rgb.size()) / 2;
}

// The designed opening: a strip of 405 twips growing by 150 every 50 ms. The
// 50 ms ticks until the text window's top row is inside the window, from the
// window's frame and the text window's place in it.
int UnrollTicksToTextWindow(HWND top) {
    HWND picOut = PicOut(top);
    if (!picOut) return -1;
    RECT window{};
    GetWindowRect(top, &window);
    const RECT pic = ClientOnScreen(picOut);
    const int textTop = pic.top + MulDiv(24, pic.right - pic.left, 316) - window.top;
    const double twipsPerPixel = 1440.0 / ScreenDpi();
    const double needed = (textTop + 1) * twipsPerPixel; // the window's height in twips
    int ticks = 0;
    while (405 + 150.0 * ticks < needed)
        ++ticks;
    return ticks;
}

// The clock's time label, client (40..113, 112..129), shows pale yellow
// once the first tick has drawn the time.
bool ClockShowsTime(HWND top) {
    const RECT c = ClientOnScreen(top);
    const RECT label{c.left + 40, c.top + 112, c.left + 114, c.top + 130};
    return bench::CountColour(bench::CaptureScreen(label), 0xFFFF80) > 0;
}

// The clock's face, 150 x 150 at the client's top left, once it is painted:
// a patch of the dial's upper left, 32 pixels square at its face pixel
// (20, 20) scaled, where no hand and no label ever comes, as the face picture
// has it. A look at the whole face costs more at each poll than the floor's
// look at its patch, and the face would be seen later than the floor's frame.
bool ClockShowsFace(HWND top, const Pixels& face) {
    if (face.rgb.empty()) return false;
    const RECT c = ClientOnScreen(top);
    const int x = face.width * 20 / 150, y = face.height * 20 / 150, side = 32;
    const RECT patch{c.left + x, c.top + y, c.left + x + side, c.top + y + side};
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The part on the screen (a clock laid out for another scale may stand
    // partly past its edge).
    const RECT area = Intersect(patch, screen);
    if (IsRectEmpty(&area)) return false;
    const Pixels shot = bench::CaptureScreen(area);
    if (shot.rgb.empty()) return false;
    return bench::CountChangedPixels(shot, face, area.left - c.left, area.top - c.top, 24) <
           static_cast<long>(shot.rgb.size()) / 3;
}

// A floor program's first frame: its flat frame colour on screen, looked for
// in a patch at the client's centre, which both floors' frames cover. A look
// at the whole client costs more at each poll than the look at the About
// box's caption, and the floor's frame would be seen later than the box's.
bool FloorShowsFrame(HWND top) {
    const RECT c = ClientOnScreen(top);
    const int x = (c.left + c.right) / 2, y = (c.top + c.bottom) / 2, half = 16;
    const RECT patch{x - half, y - half, x + half, y + half};
    return bench::CountColour(bench::CaptureScreen(patch), 0x129A56) > half * half * 3;
}

HWND LargestChild(HWND top) {
    HWND best = nullptr;
    long bestArea = -1;
    for (HWND c = GetWindow(top, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r{};
        GetClientRect(c, &r);
        const long area = static_cast<long>(r.right) * r.bottom;
        if (area > bestArea) best = c, bestArea = area;
    }
    return best;
}

// A left click on the face's "~" label, face pixels (120, 2) 14 x 9 of 150,
// scaled as the face is (`scaled`) or as at 96 DPI (a face window laid out
// for the scale around labels that are not yet).
void ClickMinimizeToTray(HWND top, bool scaled) {
    HWND face = LargestChild(top);
    if (!face) return;
    RECT r{};
    GetClientRect(face, &r);
    const int width = scaled ? r.right : 150;
    const LPARAM at = MAKELPARAM(MulDiv(127, width, 150), MulDiv(6, width, 150));
    PostMessageA(face, WM_MOUSEMOVE, 0, at);
    PostMessageA(face, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(face, WM_LBUTTONUP, 0, at);
}

struct Sample {
    double t = 0; // seconds since the first frame
    bench::Memory mem;
    bench::GuiObjects gui;
};

Sample Take(HANDLE process, DWORD pid, double t) {
    return Sample{t, bench::ReadMemory(process), bench::ReadGuiObjects(process, pid)};
}

void PrintSample(const char* name, const Sample& s) {
    std::printf("res.%s t=%.0f ws_kb=%llu private_kb=%llu gdi=%ld user=%ld\n", name, s.t,
                static_cast<unsigned long long>(s.mem.workingSet / 1024),
                static_cast<unsigned long long>(s.mem.privateBytes / 1024), s.gui.gdi, s.gui.user);
}

// Of the runs that saw the event (a run that did not holds -1).
double Median(std::vector<double> v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Watched {
    double windowMs = -1;
    double frameMs = -1;
};

class Run {
  public:
    Run(const Options& o, const Pixels& rose) : o_(o), rose_(rose) {}
    ~Run() {
        if (pi_.hProcess) {
            TerminateProcess(pi_.hProcess, 0);
            WaitForSingleObject(pi_.hProcess, 5000);
            CloseHandle(pi_.hProcess);
            CloseHandle(pi_.hThread);
        }
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    bool Start() {
        std::string cmd = "\"" + o_.program + "\"" + (o_.args.empty() ? "" : " " + o_.args);
        STARTUPINFOA si{};
        si.cb = sizeof si;
        clock_ = Clock();
        if (!CreateProcessA(o_.program.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr,
                            o_.cwd.empty() ? nullptr : o_.cwd.c_str(), &si, &pi_)) {
            std::fprintf(stderr, "procmon: cannot start %s (error %lu)\n", o_.program.c_str(),
                         GetLastError());
            pi_ = {};
            return false;
        }
        if (bench::RunningOnWine()) {
            const size_t slash = o_.program.find_last_of("\\/");
            const std::string name =
                slash == std::string::npos ? o_.program : o_.program.substr(slash + 1);
            for (int i = 0; i < 100 && !hostPid_; ++i, Sleep(10))
                hostPid_ = bench::NewestHostPid(name);
            if (!hostPid_)
                std::fprintf(stderr, "procmon: the process is not in the host's /proc\n");
        }
        return true;
    }

    // Polls until the first visible window, then until the first frame.
    Watched WaitFirstFrame(DWORD timeoutMs) {
        Watched w;
        while (clock_.Ms() < timeoutMs && Alive()) {
            const auto tops = bench::VisibleTopWindows(pi_.dwProcessId);
            if (!tops.empty()) {
                if (w.windowMs < 0) w.windowMs = clock_.Ms();
                top_ = tops.front();
                if (Drawn()) {
                    w.frameMs = clock_.Ms();
                    break;
                }
            }
            Sleep(2);
        }
        frameAt_ = clock_.Ms();
        return w;
    }

    // Watches a span: CPU from its start to its end, resources sampled.
    double WatchCpu(double seconds, std::vector<Sample>& samples) {
        const double startMs = clock_.Ms();
        const double cpu0 = bench::CpuMillis(pi_.hProcess, hostPid_);
        double nextSample = startMs;
        while (clock_.Ms() - startMs < seconds * 1000 && Alive()) {
            if (clock_.Ms() >= nextSample) {
                samples.push_back(
                    Take(pi_.hProcess, pi_.dwProcessId, (clock_.Ms() - frameAt_) / 1000));
                nextSample += o_.intervalMs;
            }
            Sleep(std::min<DWORD>(50, static_cast<DWORD>(o_.intervalMs)));
        }
        const double wall = clock_.Ms() - startMs;
        const double cpu = bench::CpuMillis(pi_.hProcess, hostPid_) - cpu0;
        return wall > 0 ? 100.0 * cpu / wall : -1;
    }

    bool ToTray() {
        if (!top_) return false;
        for (bool scaled : {true, false}) {
            ClickMinimizeToTray(top_, scaled);
            for (int i = 0; i < 150 && IsWindowVisible(top_); ++i)
                Sleep(20);
            if (!IsWindowVisible(top_)) return true;
        }
        return false;
    }

    HWND Top() const { return top_; }
    bool Alive() const { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }
    HANDLE Process() const { return pi_.hProcess; }
    DWORD Pid() const { return pi_.dwProcessId; }

  private:
    bool Drawn() {
        if (o_.watch == "about") return AboutShowsCredits(top_, rose_);
        if (o_.watch == "aboutframe") return AboutShowsFrame(top_);
        if (o_.watch == "clock") return ClockShowsTime(top_);
        if (o_.watch == "face") return ClockShowsFace(top_, rose_);
        if (o_.watch == "floor") return FloorShowsFrame(top_);
        return true;
    }

    const Options& o_;
    const Pixels& rose_;
    PROCESS_INFORMATION pi_{};
    Clock clock_;
    HWND top_ = nullptr;
    int hostPid_ = 0;
    double frameAt_ = 0;
};

void ReportResources(const std::vector<Sample>& samples, double settle) {
    if (samples.empty()) return;
    const Sample& start = samples.front();
    auto settled = std::find_if(samples.begin(), samples.end(),
                                [&](const Sample& s) { return s.t >= settle; });
    if (settled == samples.end()) settled = samples.end() - 1;
    Sample most = *settled; // the largest of each figure from settling on
    for (auto it = settled; it != samples.end(); ++it) {
        most.mem.workingSet = std::max(most.mem.workingSet, it->mem.workingSet);
        most.mem.privateBytes = std::max(most.mem.privateBytes, it->mem.privateBytes);
        most.gui.gdi = std::max(most.gui.gdi, it->gui.gdi);
        most.gui.user = std::max(most.gui.user, it->gui.user);
    }
    most.t = samples.back().t;
    PrintSample("start", start);
    PrintSample("settled", *settled);
    PrintSample("end", samples.back());
    PrintSample("max_after_settled", most);
    auto kb = [](uint64_t a, uint64_t b) {
        return (static_cast<long long>(a) - static_cast<long long>(b)) / 1024;
    };
    std::printf("res.growth.ws_kb %lld\n", kb(most.mem.workingSet, settled->mem.workingSet));
    std::printf("res.growth.private_kb %lld\n",
                kb(most.mem.privateBytes, settled->mem.privateBytes));
    std::printf("res.growth.gdi %ld\n", most.gui.gdi - settled->gui.gdi);
    std::printf("res.growth.user %ld\n", most.gui.user - settled->gui.user);
    std::printf("res.gdi_source %s\n", start.gui.gdiHow.c_str());
    std::printf("res.user_source %s\n", start.gui.userHow.c_str());
    std::printf("res.samples %zu\n", samples.size());
}

bool Parse(int argc, char** argv, Options& o) {
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--watch")
            o.watch = value();
        else if (a == "--background")
            o.background = value();
        else if (a == "--cwd")
            o.cwd = value();
        else if (a == "--runs")
            o.runs = std::atoi(value().c_str());
        else if (a == "--seconds")
            o.seconds = std::atof(value().c_str());
        else if (a == "--tray")
            o.traySeconds = std::atof(value().c_str());
        else if (a == "--settle")
            o.settle = std::atof(value().c_str());
        else if (a == "--after")
            o.after = std::atof(value().c_str());
        else if (a == "--interval")
            o.intervalMs = std::atoi(value().c_str());
        else
            return false;
    }
    if (i >= argc) return false;
    o.program = argv[i++];
    for (; i < argc; ++i)
        o.args += (o.args.empty() ? "" : " ") + std::string(argv[i]);
    return o.runs > 0 && o.intervalMs > 0;
}

} // namespace

int main(int argc, char** argv) {
    SetProcessDPIAware(); // the screen's own pixels at every scale
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: procmon --watch about|aboutframe|clock|face|floor [--background BMP] "
                     "[--runs N] [--seconds S]\n"
                     "               [--tray S] [--interval MS] [--settle S] [--after S] "
                     "[--cwd DIR] -- PROGRAM [ARGS]\n");
        return 2;
    }
    Pixels rose;
    if (o.watch == "about" || o.watch == "face") {
        rose = bench::LoadBitmapFile(o.background);
        if (rose.rgb.empty()) {
            std::fprintf(stderr, "procmon: cannot read the background picture %s\n",
                         o.background.c_str());
            return 2;
        }
    }

    std::vector<double> windowMs, frameMs;
    int unrollTicks = -1;
    for (int r = 0; r < o.runs; ++r) {
        Run run(o, rose);
        if (!run.Start()) return 1;
        const Watched w = run.WaitFirstFrame(30000);
        windowMs.push_back(w.windowMs);
        frameMs.push_back(w.frameMs);
        if (w.frameMs < 0) std::fprintf(stderr, "procmon: run %d: no frame seen\n", r + 1);
        if (o.watch == "about" && w.frameMs >= 0 && run.Top())
            unrollTicks = UnrollTicksToTextWindow(run.Top());
        if (r + 1 < o.runs || (o.seconds <= 0 && o.traySeconds <= 0)) continue;

        std::vector<Sample> samples;
        // Past the start-up (the About box's unroll, say): the steady state.
        if (o.after > 0) Sleep(static_cast<DWORD>(o.after * 1000));
        if (o.seconds > 0) {
            const double pct = run.WatchCpu(o.seconds, samples);
            std::printf("cpu.shown.pct %.3f\n", pct);
            std::printf("cpu.shown.seconds %.0f\n", o.seconds);
        }
        if (o.traySeconds > 0) {
            const bool inTray = run.ToTray();
            std::printf("tray.entered %d\n", inTray ? 1 : 0);
            Sleep(500); // let the hide and the tray icon settle before measuring
            const double pct = run.WatchCpu(o.traySeconds, samples);
            std::printf("cpu.tray.pct %.3f\n", pct);
            std::printf("cpu.tray.seconds %.0f\n", o.traySeconds);
        }
        std::printf("alive.at_end %d\n", run.Alive() ? 1 : 0);
        ReportResources(samples, o.settle);
    }
    auto list = [](const char* key, const std::vector<double>& v) {
        std::printf("%s", key);
        for (double x : v)
            std::printf(" %.0f", x);
        std::printf("\n");
    };
    std::printf("startup.runs %d\n", o.runs);
    std::printf("screen.dpi %d\n", ScreenDpi());
    if (unrollTicks >= 0) std::printf("startup.unroll_ticks %d\n", unrollTicks);
    std::printf("startup.window_ms %.0f\n", Median(windowMs));
    std::printf("startup.frame_ms %.0f\n", Median(frameMs));
    list("startup.window_ms.all", windowMs);
    list("startup.frame_ms.all", frameMs);
    return 0;
}
