// The monitor's reads, checked against a process whose objects we know: two
// holders that differ only in how many brushes, windows and megabytes they
// hold must differ by exactly that much (both hold at least one, so the
// objects a process makes on its first window count in both). Also the
// pixel comparisons and the picture file reader.
#include "probe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class Holder {
  public:
    explicit Holder(int n) {
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        ready_ = CreateEventA(&sa, TRUE, FALSE, nullptr);
        burn_ = CreateEventA(&sa, TRUE, FALSE, nullptr);
        std::string cmd = std::string("\"") + HOLDER_EXE + "\" " + std::to_string(n) + " " +
                          std::to_string(reinterpret_cast<uintptr_t>(ready_)) + " " +
                          std::to_string(reinterpret_cast<uintptr_t>(burn_));
        STARTUPINFOA si{};
        si.cb = sizeof si;
        if (CreateProcessA(HOLDER_EXE, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                           &pi_)) {
            ok_ = WaitForSingleObject(ready_, 20000) == WAIT_OBJECT_0;
            if (bench::RunningOnWine()) hostPid_ = bench::NewestHostPid(HOLDER_EXE);
        }
    }
    ~Holder() {
        if (pi_.hProcess) {
            TerminateProcess(pi_.hProcess, 0);
            WaitForSingleObject(pi_.hProcess, 5000);
            CloseHandle(pi_.hProcess);
            CloseHandle(pi_.hThread);
        }
        CloseHandle(ready_);
        CloseHandle(burn_);
    }
    // Has the holder burn its n * 10 ms of CPU; true once it has.
    bool Burn() {
        ResetEvent(ready_);
        SetEvent(burn_);
        return WaitForSingleObject(ready_, 20000) == WAIT_OBJECT_0;
    }
    bool Ok() const { return ok_; }
    HANDLE Process() const { return pi_.hProcess; }
    DWORD Pid() const { return pi_.dwProcessId; }
    // The host's pid under Wine, 0 on Windows.
    int HostPid() const { return hostPid_; }

  private:
    int hostPid_ = 0;
    HANDLE ready_ = nullptr;
    HANDLE burn_ = nullptr;
    PROCESS_INFORMATION pi_{};
    bool ok_ = false;
};

TEST(Probe, ObjectAndMemoryCountsFollowWhatTheProcessHolds) {
    for (int n : {16, 40}) {
        SCOPED_TRACE(n);
        Holder bare(1), held(1 + n);
        ASSERT_TRUE(bare.Ok());
        ASSERT_TRUE(held.Ok());
        const auto g0 = bench::ReadGuiObjects(bare.Process(), bare.Pid());
        const auto g1 = bench::ReadGuiObjects(held.Process(), held.Pid());
        ASSERT_GE(g0.gdi, 0);
        EXPECT_EQ(g1.gdi - g0.gdi, n) << g0.gdiHow;
        EXPECT_EQ(g1.user - g0.user, n) << g0.userHow;
        EXPECT_EQ(bench::CountWindows(held.Pid()) - bench::CountWindows(bare.Pid()), n);

        const auto m0 = bench::ReadMemory(bare.Process());
        const auto m1 = bench::ReadMemory(held.Process());
        ASSERT_TRUE(m0.ok && m1.ok);
        const long long mb = 1 << 20;
        // Two processes' own heaps differ by a few pages either way.
        EXPECT_GE(static_cast<long long>(m1.privateBytes - m0.privateBytes), (n - 1) * mb);
        EXPECT_LT(static_cast<long long>(m1.privateBytes - m0.privateBytes), (n + 8) * mb);
        // Resident pages move a little on their own; the touched block is there.
        EXPECT_GE(static_cast<long long>(m1.workingSet - m0.workingSet), (n - 1) * mb);

        if (bench::RunningOnWine()) {
            ASSERT_GT(bare.HostPid(), 0);
            ASSERT_NE(bare.HostPid(), held.HostPid());
        }
        const double before = bench::CpuMillis(held.Process(), held.HostPid());
        ASSERT_TRUE(held.Burn());
        const double cpu = bench::CpuMillis(held.Process(), held.HostPid()) - before;
        EXPECT_GE(cpu, n * 10 * 0.8); // the host counts in 10 ms steps
        EXPECT_LT(cpu, n * 10 * 2 + 100);
    }
}

TEST(Probe, NoReadsOfAProcessThatIsGone) {
    Holder h(0);
    ASSERT_TRUE(h.Ok());
    TerminateProcess(h.Process(), 0);
    WaitForSingleObject(h.Process(), 5000);
    EXPECT_EQ(bench::CountWindows(h.Pid()), 0);
    EXPECT_TRUE(bench::VisibleTopWindows(h.Pid()).empty());
}

bench::Pixels Solid(int w, int h, uint32_t rgb) {
    bench::Pixels p;
    p.width = w;
    p.height = h;
    p.rgb.assign(static_cast<size_t>(w) * h, rgb);
    return p;
}

TEST(Probe, ChangedPixelsCountOnlyBeyondTheToleranceAndInsideTheReference) {
    struct Case {
        const char* what;
        uint32_t shotColour;
        int dx, dy, tolerance;
        long expected;
    } cases[] = {
        {"same picture", 0x102030, 0, 0, 0, 0},
        {"one channel within tolerance", 0x102038, 0, 0, 8, 0},
        {"one channel beyond tolerance", 0x102039, 0, 0, 8, 12},
        {"red alone beyond tolerance", 0x402030, 0, 0, 8, 12},
        {"offset: a column falls outside the reference", 0xFFFFFF, 1, 0, 8, 9},
        {"offset up: a row falls outside the reference", 0xFFFFFF, 0, -1, 8, 8},
    };
    const auto ref = Solid(4, 3, 0x102030);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            bench::CountChangedPixels(Solid(4, 3, c.shotColour), ref, c.dx, c.dy, c.tolerance),
            c.expected);
    }
}

TEST(Probe, ColourCountIsExact) {
    auto shot = Solid(5, 2, 0xFFFF80);
    shot.rgb[3] = 0xFFFF7F;
    EXPECT_EQ(bench::CountColour(shot, 0xFFFF80), 9);
    EXPECT_EQ(bench::CountColour(shot, 0x000000), 0);
}

// A 3 x 2 picture: rows padded to four bytes, stored bottom-up or top-down.
std::string BitmapFile(int bpp, bool bottomUp) {
    const uint32_t rows[2][3] = {{0x112233, 0x445566, 0x778899}, {0xAABBCC, 0xDDEEFF, 0x010203}};
    const int stride = ((3 * bpp / 8) + 3) & ~3;
    std::string pixels;
    for (int r = 0; r < 2; ++r) {
        std::string row;
        for (uint32_t px : rows[bottomUp ? 1 - r : r]) {
            row += static_cast<char>(px & 0xFF);
            row += static_cast<char>((px >> 8) & 0xFF);
            row += static_cast<char>((px >> 16) & 0xFF);
            if (bpp == 32) row += '\0';
        }
        row.resize(stride, '\0');
        pixels += row;
    }
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    std::string f = "BM" + le(54 + static_cast<uint32_t>(pixels.size()), 4) + le(0, 4) + le(54, 4);
    f += le(40, 4) + le(3, 4) + le(bottomUp ? 2 : static_cast<uint32_t>(-2), 4) + le(1, 2) +
         le(bpp, 2);
    f += le(0, 4) + le(static_cast<uint32_t>(pixels.size()), 4) + le(2835, 4) + le(2835, 4) +
         le(0, 4) + le(0, 4);
    return f + pixels;
}

TEST(Probe, BitmapFilesReadTopRowFirst) {
    struct Case {
        int bpp;
        bool bottomUp;
    } cases[] = {{24, true}, {24, false}, {32, true}};
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const std::string path = std::string(dir) + "probe_test.bmp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bpp * 10 + c.bottomUp);
        const std::string bytes = BitmapFile(c.bpp, c.bottomUp);
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        const auto p = bench::LoadBitmapFile(path);
        ASSERT_EQ(p.width, 3);
        ASSERT_EQ(p.height, 2);
        EXPECT_EQ(p.At(0, 0), 0x112233u);
        EXPECT_EQ(p.At(2, 0), 0x778899u);
        EXPECT_EQ(p.At(1, 1), 0xDDEEFFu);
    }
    std::remove(path.c_str());
    EXPECT_TRUE(bench::LoadBitmapFile(path).rgb.empty());
}

TEST(Probe, ScreenCaptureHasTheRectanglesSize) {
    const auto shot = bench::CaptureScreen(RECT{10, 20, 30, 25});
    EXPECT_EQ(shot.width, 20);
    EXPECT_EQ(shot.height, 5);
    EXPECT_EQ(shot.rgb.size(), 100u);
    EXPECT_TRUE(bench::CaptureScreen(RECT{10, 10, 10, 20}).rgb.empty());
}

} // namespace
