// frame_bench: the cost of one ReDrawTimer tick of the real About window
// (ScrollStep, the block copy into picOut and its refresh) on 500 styled
// lines, against the same frame drawn from only the lines that show. Both
// run in one process, frame by frame in turn, so the ratio holds on a noisy
// machine; every so often the two frame buffers are compared pixel for pixel
// to prove they drew the same frame. Prints "key value" lines.
//
//   frame_bench [--frames N] [--warmup SECONDS (8)] [--credits FILE]
// FILE instead of the 500 styled lines shows what a given credits file costs.
// Also what the slowest frames did (frame.*.tail: of the frames at or above
// the p99, how many made a band, let a kept image go, spent most of the
// frame in the copies to the screen, or none of these).
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "about/scroll.h"
#include "about/strip.h"
#include "about_window.h"
#include "picture_surface.h"
#include "w32/gdi.h"
#include "win32_platform.h"

namespace {

// ---- the credits ----------------------------------------------------------

// 500 lines in the credits markup: five faces, sizes from 8 to 20 points,
// weights, italic, underline and strike-through, a colour each; a few lines
// wider than the text window and a few blank ones, as real credits have.
std::string StyledCredits() {
    const char* faces[] = {"MS Sans Serif", "Arial", "Times New Roman", "Courier New", "Tahoma"};
    const char* names[] = {"Ada Lovelace",   "Alan Turing",  "Grace Hopper",  "Edsger Dijkstra",
                           "Barbara Liskov", "Donald Knuth", "Frances Allen", "Ken Thompson",
                           "Radia Perlman",  "John Backus"};
    const char* roles[] = {"Programming", "Artwork",     "Sound",
                           "Testing",     "Translation", "Documentation"};
    unsigned seed = 12345;
    auto next = [&](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    std::string text;
    for (int i = 1; i <= 500; ++i) {
        std::string line;
        const unsigned kind = next(20);
        if (kind == 0) {
            text += "\r\n"; // blank, as tall as the line above
            continue;
        }
        if (kind == 1)
            line = "A credit line far too long for the text window, cut off on both sides " +
                   std::to_string(i);
        else
            line = std::string(roles[next(6)]) + ": " + names[next(10)] + " " + std::to_string(i);
        line += "<F.NAMEX:" + std::string(faces[next(5)]) + ">";
        line += "<F.SIZEX:" + std::to_string(8 + next(13)) + ">";
        switch (next(4)) {
        case 0:
            line += "<F.BOLD>";
            break;
        case 1:
            line += "<F.WGHT: " + std::to_string(100 * (1 + next(9))) + ">";
            break;
        default:
            break;
        }
        if (next(5) == 0) line += "<F.ITALIC>";
        if (next(8) == 0) line += "<F.UNDERLINE>";
        if (next(16) == 0) line += "<F.STRIKETHROUGH>";
        char colour[32];
        std::snprintf(colour, sizeof colour, "<F.COLOR:&H%06X>",
                      (next(256) << 16) | (next(256) << 8) | next(256));
        line += colour;
        text += line + "\r\n";
    }
    return text;
}

std::string WriteCredits() {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const std::string path = std::string(dir) + "frame_bench_credits.txt";
    const std::string bytes = StyledCredits();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "";
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

// ---- the platform of the window under test --------------------------------

class BenchProcess : public about::ProcessInfo {
  public:
    explicit BenchProcess(std::string arguments) : arguments_(std::move(arguments)) {}
    std::string ArgumentText() override { return arguments_; }
    std::string ProgramFolder() override { return "C:\\"; }

  private:
    std::string arguments_;
};

// No box may block the benchmark; an error is a broken run.
class PrintedErrors : public about::ErrorReporter {
  public:
    void ShowError(const std::string& text) override {
        std::fprintf(stderr, "frame_bench: the credits did not load: %s\n", text.c_str());
        failed = true;
    }
    bool failed = false;
};

// ---- the frame drawn from only the lines that show -------------------------

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// A window laid out as the About box's picture: a picOut of 316 x 250 (at
// 96 DPI; scaled as the box is) with its border, a hidden background patch
// and frame buffer of the text window's size, all the library's own picture
// surfaces and font cache.
class Floor {
  public:
    bool Create(const aboutwin::AboutWindow& about) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "FrameBenchFloor";
        RegisterClassA(&wc);
        dpi_ = static_cast<int>(std::lround(1440.0 / about.TwipsPerPixelY()));
        const int dpi = dpi_;
        auto scaled = [dpi](int px) { return MulDiv(px, dpi, 96); };
        fonts_.SetDpi(dpi); // the box's fonts are realised for its scale
        host_ = CreateWindowExA(0, wc.lpszClassName, "floor", WS_POPUP | WS_VISIBLE, 0, 0,
                                scaled(340), scaled(280), nullptr, nullptr, wc.hInstance, nullptr);
        if (!host_) return false;
        const RECT area = about.TextArea();
        area_ = area;
        aboutwin::SurfaceDesign outDesign{scaled(10), scaled(10),   scaled(320), scaled(254),
                                          true,       RGB(0, 0, 0), true,        false};
        aboutwin::SurfaceDesign hidden{area.left,
                                       area.top,
                                       area.right - area.left,
                                       area.bottom - area.top,
                                       false,
                                       RGB(0, 0, 0),
                                       false,
                                       false};
        if (!out_.Create(host_, 1, outDesign, nullptr) ||
            !bg_.Create(out_.Hwnd(), 2, hidden, nullptr) ||
            !buffer_.Create(bg_.Hwnd(), 3, hidden, nullptr))
            return false;
        buffer_.Move(0, 0, area.right - area.left, area.bottom - area.top);
        BitBlt(out_.Dc(), 0, 0, out_.ScaleWidth(), out_.ScaleHeight(), about.picOut().Dc(), 0, 0,
               SRCCOPY);
        BitBlt(bg_.Dc(), 0, 0, bg_.ScaleWidth(), bg_.ScaleHeight(), about.picBgBuffer().Dc(), 0, 0,
               SRCCOPY);
        UpdateWindow(host_);
        return true;
    }
    ~Floor() {
        if (host_) DestroyWindow(host_);
    }

    // The entries of `full` whose cells touch the buffer at `scrollPos`.
    about::StripLayout Showing(const about::StripLayout& full, int32_t scrollPos) const {
        about::StripLayout shown = full;
        shown.Entries.clear();
        for (const auto& e : full.Entries) {
            const int64_t top = static_cast<int64_t>(scrollPos) + e.Top;
            if (top + e.Height > 0 && top < buffer_.ScaleHeight()) shown.Entries.push_back(e);
        }
        return shown;
    }

    struct Split {
        double clear, print, copy, refresh;
    };
    // One frame: clear, print the shown lines, copy into the picture, refresh.
    Split Draw(const about::StripLayout& shown, int32_t scrollPos,
               const about::SurfaceStyle& before) {
        Split s{};
        double t0 = Now();
        BitBlt(buffer_.Dc(), 0, 0, buffer_.ScaleWidth(), buffer_.ScaleHeight(), bg_.Dc(), 0, 0,
               SRCCOPY);
        double t1 = Now();
        about::DrawStrip(shown, scrollPos, buffer_.ScaleHeight(), before, buffer_);
        GdiFlush();
        double t2 = Now();
        BitBlt(out_.Dc(), area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top,
               buffer_.Dc(), 0, 0, SRCCOPY);
        GdiFlush();
        double t3 = Now();
        out_.Refresh(area_);
        double t4 = Now();
        s.clear = t1 - t0;
        s.print = t2 - t1;
        s.copy = t3 - t2;
        s.refresh = t4 - t3;
        return s;
    }

    // Where the time goes: the same refresh as one BitBlt straight to the
    // surface's window DC, without invalidating and painting.
    double DirectRefresh() {
        const double t0 = Now();
        {
            w32::WindowDc dc(out_.Hwnd());
            BitBlt(dc.Get(), area_.left, area_.top, area_.right - area_.left,
                   area_.bottom - area_.top, out_.Dc(), area_.left, area_.top, SRCCOPY);
        }
        GdiFlush();
        return Now() - t0;
    }

    // The background as the box has it now: above 100 % its rose drawn for
    // the scale arrives after the first frames, and the box draws on it from
    // then on. True when it had changed.
    bool FollowBackground(const aboutwin::AboutWindow& about);

    const aboutwin::PictureSurface& Buffer() const { return buffer_; }
    aboutwin::FontCache& Fonts() { return fonts_; }
    int Dpi() const { return dpi_; }

    static double Now() {
        static LARGE_INTEGER freq = [] {
            LARGE_INTEGER f;
            QueryPerformanceFrequency(&f);
            return f;
        }();
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(freq.QuadPart);
    }

  private:
    int dpi_ = 96;
    HWND host_ = nullptr;
    RECT area_{};
    aboutwin::FontCache fonts_;
    aboutwin::PictureSurface out_{fonts_};
    aboutwin::PictureSurface bg_{fonts_};
    aboutwin::PictureSurface buffer_{fonts_};
};

// The pixels of a surface's DIB, read in place.
bool SamePixels(const aboutwin::PictureSurface& a, const aboutwin::PictureSurface& b) {
    auto bits = [](const aboutwin::PictureSurface& s, DIBSECTION& ds) {
        GdiFlush();
        HGDIOBJ bitmap = GetCurrentObject(s.Dc(), OBJ_BITMAP);
        return bitmap && GetObjectA(bitmap, sizeof ds, &ds) == sizeof ds && ds.dsBm.bmBits;
    };
    DIBSECTION da{}, db{};
    if (!bits(a, da) || !bits(b, db)) return false;
    if (da.dsBm.bmWidth != db.dsBm.bmWidth || da.dsBm.bmHeight != db.dsBm.bmHeight) return false;
    const size_t bytes = static_cast<size_t>(da.dsBm.bmWidthBytes) * da.dsBm.bmHeight;
    return std::equal(static_cast<const char*>(da.dsBm.bmBits),
                      static_cast<const char*>(da.dsBm.bmBits) + bytes,
                      static_cast<const char*>(db.dsBm.bmBits));
}

bool Floor::FollowBackground(const aboutwin::AboutWindow& about) {
    if (SamePixels(bg_, about.picBgBuffer())) return false;
    BitBlt(bg_.Dc(), 0, 0, bg_.ScaleWidth(), bg_.ScaleHeight(), about.picBgBuffer().Dc(), 0, 0,
           SRCCOPY);
    return true;
}

void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < ms) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(5);
    }
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t at =
        std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
    return v[at];
}

struct FrameWork {
    std::size_t rendered = 0, evicted = 0;
    static FrameWork Of(const aboutwin::TextSprites& s) { return {s.Rendered(), s.Evicted()}; }
    FrameWork operator-(const FrameWork& o) const {
        return {rendered - o.rendered, evicted - o.evicted};
    }
};

// What the slowest frames did: of those at or above the p99, how many
// rasterised a band, let an image go, or (for the shown-only frame, whose
// parts are timed) spent most of their time in the copies to the screen;
// and the p99 of the frames that rasterised nothing.
void PrintTail(const char* name, const std::vector<double>& ms, const std::vector<FrameWork>& work,
               const std::vector<Floor::Split>* splits) {
    const double p99 = Percentile(ms, 0.99);
    std::vector<double> plain, rasterising;
    int tail = 0, tailRaster = 0, tailEvict = 0, tailCopy = 0, tailOther = 0;
    for (std::size_t i = 0; i < ms.size() && i < work.size(); ++i) {
        (work[i].rendered ? rasterising : plain).push_back(ms[i]);
        if (ms[i] < p99) continue;
        ++tail;
        const bool copySlow = splits && (*splits)[i].copy + (*splits)[i].refresh > 0.5 * ms[i];
        if (work[i].rendered)
            ++tailRaster;
        else if (work[i].evicted)
            ++tailEvict;
        else if (copySlow)
            ++tailCopy;
        else
            ++tailOther;
    }
    std::printf("frame.%s.rasterising_frames %zu\n", name, rasterising.size());
    std::printf("frame.%s.rasterising.median_ms %.4f\n", name, Percentile(rasterising, 0.5));
    std::printf("frame.%s.plain.p99_ms %.4f\n", name, Percentile(plain, 0.99));
    std::printf("frame.%s.tail %d:%d/%d/%d/%d\n", name, tail, tailRaster, tailEvict, tailCopy,
                tailOther);
}

} // namespace

int main(int argc, char** argv) {
    int frames = 3000;
    // Long enough for the rose drawn for a scale above 100 % to be done
    // (as for the CPU spans): the frames are timed in the steady state.
    DWORD warmupMs = 8000;
    std::string credits;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--frames")
            frames = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--warmup")
            warmupMs = static_cast<DWORD>(std::atof(argv[i + 1]) * 1000);
        else if (a == "--credits")
            credits = argv[i + 1];
    }
    const std::string path = credits.empty() ? WriteCredits() : credits;
    if (path.empty()) return 1;

    BenchProcess process(path);
    aboutwin::Win32FileSystem files;
    PrintedErrors errors;
    aboutwin::Win32SystemColors colors;
    aboutwin::AboutShell shell;
    aboutwin::AboutWindow about({process, files, errors, colors, shell});
    if (!about.Create() || errors.failed) return 1;
    about.Show(SW_SHOWNORMAL);
    // Let it unroll and scroll for a while as it does for a user, then stop
    // its timers: from here on each tick is sent and timed.
    PumpFor(warmupMs);
    KillTimer(about.Hwnd(), aboutwin::AboutWindow::kScroll);
    KillTimer(about.Hwnd(), aboutwin::AboutWindow::kUnroll);
    PumpFor(100);

    Floor floor;
    if (!floor.Create(about)) return 1;
    PumpFor(100);
    about::StripCache layouts(about.Credits(), about.picBuffer().ScaleWidth(), colors,
                              floor.Fonts(), floor.Dpi());

    std::vector<double> full, shown, direct;
    std::vector<Floor::Split> splits;
    // What each frame did besides blending: bands rasterised, images let go.
    std::vector<FrameWork> fullWork, shownWork;
    const aboutwin::TextSprites& fullSprites = about.picBuffer().Sprites();
    const aboutwin::TextSprites& shownSprites = floor.Buffer().Sprites();
    long linesShown = 0;
    int compared = 0, same = 0, backgroundChanges = 0;
    for (int i = 0; i < frames; ++i) {
        const int32_t pos = about.ScrollPos();
        const about::SurfaceStyle before = about.picBuffer().Style;
        const about::StripLayout visible = floor.Showing(layouts.For(before.Font), pos);
        linesShown += static_cast<long>(visible.Entries.size());
        auto tick = [&] {
            const FrameWork w0 = FrameWork::Of(fullSprites);
            const double t0 = Floor::Now();
            SendMessageA(about.Hwnd(), WM_TIMER, aboutwin::AboutWindow::kScroll, 0);
            GdiFlush();
            full.push_back(Floor::Now() - t0);
            fullWork.push_back(FrameWork::Of(fullSprites) - w0);
        };
        auto least = [&] {
            const FrameWork w0 = FrameWork::Of(shownSprites);
            const double t0 = Floor::Now();
            splits.push_back(floor.Draw(visible, pos, before));
            shown.push_back(Floor::Now() - t0);
            shownWork.push_back(FrameWork::Of(shownSprites) - w0);
        };
        // Each goes first every other frame, so neither always finds the
        // caches warmed by the other.
        if (i % 2) {
            tick();
            least();
        } else {
            least();
            tick();
        }
        direct.push_back(floor.DirectRefresh());
        if (i % 50 == 0) {
            ++compared;
            same += SamePixels(about.picBuffer(), floor.Buffer());
            backgroundChanges += floor.FollowBackground(about);
        }
        if (i % 200 == 199) {
            MSG msg; // keep the windows answering; no timer is left to fire
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
        }
    }

    auto part = [&](double Floor::Split::*m) {
        std::vector<double> v;
        for (const auto& s : splits)
            v.push_back(s.*m);
        return Percentile(v, 0.5);
    };
    const double fullMedian = Percentile(full, 0.5), shownMedian = Percentile(shown, 0.5);
    std::printf("frame.lines %d\n", about.Credits().LineCount());
    std::printf("frame.frames %d\n", frames);
    std::printf("frame.lines_shown_avg %.1f\n", static_cast<double>(linesShown) / frames);
    std::printf("frame.full.median_ms %.4f\n", fullMedian);
    std::printf("frame.full.p99_ms %.4f\n", Percentile(full, 0.99));
    std::printf("frame.shown.median_ms %.4f\n", shownMedian);
    std::printf("frame.shown.p99_ms %.4f\n", Percentile(shown, 0.99));
    std::printf("frame.ratio %.3f\n", shownMedian > 0 ? fullMedian / shownMedian : -1);
    std::printf("frame.shown.clear_ms %.4f\n", part(&Floor::Split::clear));
    std::printf("frame.shown.print_ms %.4f\n", part(&Floor::Split::print));
    std::printf("frame.shown.copy_ms %.4f\n", part(&Floor::Split::copy));
    std::printf("frame.shown.refresh_ms %.4f\n", part(&Floor::Split::refresh));
    std::printf("frame.probe.direct_refresh_ms %.4f\n", Percentile(direct, 0.5));
    PrintTail("full", full, fullWork, nullptr);
    PrintTail("shown", shown, shownWork, &splits);
    std::printf("frame.background_changes %d\n", backgroundChanges);
    std::printf("frame.same_pixels %d/%d\n", same, compared);
    if (credits.empty()) DeleteFileA(path.c_str());
    return same == compared ? 0 : 3;
}
