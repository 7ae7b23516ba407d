// A soak of the real clock window with its time sped up: each tick is twenty
// seconds of a simulated clock, the alarm is set with the knob, armed, rung
// and armed again, some alarms pass while disarmed, and the window goes into
// the tray and back, for many simulated hours. It must ring exactly once in
// every armed due minute and never otherwise, and its GDI and USER objects and
// memory must not grow.
//
// By default a simulated day (a few seconds). CLOCK_SOAK_SECONDS=N in the
// environment runs it for N seconds of real time instead (tests/soak).
#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "test_platform.h"

namespace {

using namespace clockwin;
using namespace clocktest;

constexpr int kSecondsPerTick = 20; // three ticks in every minute
constexpr int kTicksPerHour = 3600 / kSecondsPerTick;
constexpr int kDial = 720; // minutes round the 12-hour dial

struct Resources {
    long gdi = -1;  // GDI objects
    long user = -1; // USER objects (windows, where the count is not given)
    unsigned long long privateBytes = 0;
};

BOOL CALLBACK CountOwnWindow(HWND hwnd, LPARAM lp) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == GetCurrentProcessId()) {
        ++*reinterpret_cast<long*>(lp);
        EnumChildWindows(hwnd, CountOwnWindow, lp);
    }
    return TRUE;
}

// Wine answers GetGuiResources with 0; it keeps this process's GDI handles in
// the table its PEB points at (24-byte entries: type byte 14, 0 when free;
// bit 7 of byte 12 marks stock objects).
long WineGdiHandles() {
    struct BasicInfo {
        LONG_PTR exitStatus;
        const char* peb;
        ULONG_PTR affinity, basePriority, pid, parentPid;
    } info{};
    using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    if (!query || query(GetCurrentProcess(), 0, &info, sizeof info, nullptr) != 0 || !info.peb)
        return -1;
    const unsigned char* table = *reinterpret_cast<const unsigned char* const*>(
        info.peb + (sizeof(void*) == 8 ? 0xF8 : 0x94));
    if (!table) return -1;
    long count = 0;
    for (int i = 0; i < 0x10000; ++i) {
        const unsigned char* e = table + i * 24;
        if (e[14] != 0 && !(e[12] & 0x80)) ++count;
    }
    return count;
}

Resources OwnResources() {
    Resources r;
    const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (gdi != 0) {
        r.gdi = static_cast<long>(gdi);
        r.user = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    } else {
        r.gdi = WineGdiHandles();
        r.user = 0;
        EnumWindows(CountOwnWindow, reinterpret_cast<LPARAM>(&r.user));
    }
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof pmc;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc),
                             sizeof pmc))
        r.privateBytes = pmc.PrivateUsage ? pmc.PrivateUsage : pmc.PagefileUsage;
    return r;
}

// Counts instead of recording, so that the test itself does not grow. Every
// ring starts by setting the file, the failing ones too.
class CountingPlayer : public SoundPlayer {
  public:
    bool setOk = true;
    int sets = 0, plays = 0, stops = 0;
    std::function<void()> onRing;
    bool SetFileName(const std::wstring&) override {
        ++sets;
        if (onRing) onRing();
        return setOk;
    }
    bool Play() override { return ++plays, true; }
    void Stop() override { ++stops; }
};

// The simulated clock: seconds from Thursday 24 December 2026, 00:00.
class SpedUpPlatform : public ClockPlatform {
  public:
    long long seconds = 13 * 3600 + 30 * 60 + 15;
    CountingPlayer sound;
    int boxes = 0;
    std::function<void()> duringBox;
    bool iconPresent = false;
    int adds = 0;
    SHORT f10 = 0;

    long long Minute() const { return seconds / 60; }
    clk::LocalTime Now() override {
        const long long day = seconds / 86400;
        clk::LocalTime t =
            Time(static_cast<int>(seconds / 3600 % 24), static_cast<int>(seconds / 60 % 60),
                 static_cast<int>(seconds % 60));
        t.day = static_cast<int>(1 + (23 + day) % 28);
        t.weekday = static_cast<int>((4 + day) % 7);
        return t;
    }
    SoundPlayer& Player() override { return sound; }
    DWORD ProgramFolder(std::wstring& folder) override {
        folder = L"C:\\clockdir";
        return 0;
    }
    int ShowMessage(HWND, const std::string&, const char*, UINT) override {
        ++boxes;
        if (duringBox) duringBox();
        return IDOK;
    }
    BOOL NotifyIcon(DWORD message, NOTIFYICONDATAA*) override {
        if (message == NIM_ADD) {
            ++adds;
            if (iconPresent) return FALSE;
            iconPresent = true;
            return TRUE;
        }
        const bool was = iconPresent;
        iconPresent = false;
        return was;
    }
    SHORT AsyncKeyState(int vk) override { return vk == VK_F10 ? f10 : 0; }
    BOOL SetForeground(HWND) override { return TRUE; }
    UINT PopupMenu(HMENU, HWND) override { return 0; }
    DWORD StartProgram(const std::wstring&, const std::wstring&, int) override { return 0; }
};

void PumpPending() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

double EnvSeconds(const char* name) {
    char value[32] = "";
    if (!GetEnvironmentVariableA(name, value, sizeof value)) return 0;
    return std::atof(value);
}

class ClockSoak : public ::testing::Test {
  protected:
    void SetUp() override {
        clock = std::make_unique<AlarmClock>(platform);
        ASSERT_TRUE(clock->Create());
        hwnd = clock->Hwnd();
        ShowWindow(hwnd, SW_SHOW);
        UpdateWindow(hwnd);
    }
    void Click(HWND target, POINT p) {
        SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, At(p));
        SendMessageA(target, WM_LBUTTONUP, 0, At(p));
    }
    void ClickSwitch() {
        Click(hwnd,
              Centre(clock->ControlRect(
                  clock->ControlVisible(SwitchOnPicture) ? SwitchOnPicture : SwitchOffPicture)));
    }
    // Holds a half of the knob for `steps` repeat ticks.
    void TurnKnob(int steps) {
        const Ctl half = steps > 0 ? KnobRightHalf : KnobLeftHalf;
        const POINT p = Centre(clock->ControlRect(half));
        SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(p));
        for (int i = 0; i < std::abs(steps); ++i)
            SendMessageA(hwnd, WM_TIMER, steps > 0 ? kKnobForward : kKnobBackward, 0);
        SendMessageA(hwnd, WM_LBUTTONUP, 0, At(p));
    }
    int AlarmDial() const {
        return clock->Alarm().AlarmHour % 12 * 60 + clock->Alarm().AlarmMinute;
    }
    // The first minute from `from` on whose 12-hour hour and minute are the alarm's.
    long long NextDue(long long from) const {
        return from + ((AlarmDial() - from % kDial) % kDial + kDial) % kDial;
    }
    void ToggleTray(int cycle) {
        if (IsWindowVisible(hwnd)) {
            Click(clock->Face().Hwnd(), Centre(clock->Face().PartRect(LblClkMinimize)));
        } else if (cycle % 2 == 0) {
            SendMessageA(hwnd, WM_MOUSEMOVE, 0, WM_LBUTTONDBLCLK);
        } else {
            platform.f10 = static_cast<SHORT>(0x8001);
            SendMessageA(hwnd, WM_TIMER, kTrayPoll, 0);
            platform.f10 = 0;
            SendMessageA(hwnd, WM_MOUSEMOVE, 0, WM_LBUTTONDBLCLK); // Restore takes the icon away
        }
    }

    SpedUpPlatform platform;
    std::unique_ptr<AlarmClock> clock;
    HWND hwnd = nullptr;
};

TEST_F(ClockSoak, EveryArmedDueMinuteRingsOnceAndNothingGrows) {
    const double realSeconds = EnvSeconds("CLOCK_SOAK_SECONDS");
    const long long minTicks = 24LL * kTicksPerHour; // a simulated day at least
    const DWORD started = GetTickCount();

    // The schedule: after each ring the alarm is moved by a varied number of
    // minutes (forward or back, now and then most of the dial) and armed
    // again; every third time it is left disarmed through its minute first.
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    long long due = -1;          // the armed alarm's due minute, -1 when disarmed
    long long passDisarmed = -1; // a disarmed alarm's minute, to arm after
    int arms = 0, rings = 0, wrongRings = 0, missed = 0, cycles = 0, failing = 0;
    int ringsThisArm = 0;
    bool hiddenAtRing = false;

    auto setAndArm = [&] {
        const int nowDial = static_cast<int>(platform.Minute() % kDial);
        const int span = cycles % 5 == 4 ? kDial - 2 : 60;
        const int target =
            (nowDial + 2 + static_cast<int>(next() % span)) % kDial; // at least 2 minutes on
        const int forward = (target - AlarmDial() + kDial) % kDial;
        TurnKnob(next() % 2 ? forward : -((kDial - forward) % kDial));
        if (++cycles % 3 == 0 && passDisarmed < 0) {
            passDisarmed = NextDue(platform.Minute() + 1);
            due = -1;
            return;
        }
        ClickSwitch(); // on
        ++arms;
        ringsThisArm = 0;
        due = NextDue(platform.Minute() + 1);
    };
    platform.sound.onRing = [&] {
        ++rings;
        if (!platform.sound.setOk) ++failing;
        if (platform.Minute() != due || ringsThisArm++ > 0) ++wrongRings;
        if (!IsWindowVisible(hwnd)) hiddenAtRing = true;
    };
    // A failing sound now and then: the error box, with ticks arriving inside it.
    platform.duringBox = [&] {
        SendMessageA(hwnd, WM_TIMER, kClockTick, 0);
        PumpPending();
    };

    setAndArm();
    Resources base, peak;
    long long tick = 0;
    for (;; ++tick) {
        if (tick >= minTicks &&
            (realSeconds <= 0 || (GetTickCount() - started) / 1000.0 >= realSeconds))
            break;
        platform.seconds += kSecondsPerTick;
        const int ringsBefore = rings;
        SendMessageA(hwnd, WM_TIMER, kClockTick, 0);
        PumpPending(); // paints, and the real timers' own ticks
        if (due >= 0 && platform.Minute() > due && ringsThisArm == 0) {
            ++missed;
            due = -1;
        }
        if (rings != ringsBefore) {
            ClickSwitch(); // off: silences it
            platform.sound.setOk = (rings % 5) != 4;
            setAndArm();
        } else if (passDisarmed >= 0 && platform.Minute() > passDisarmed) {
            setAndArm(); // its minute went by in silence
            passDisarmed = -1;
        }
        if (tick % 37 == 0) ToggleTray(static_cast<int>(tick / 37));

        if (tick % kTicksPerHour == 0 &&
            tick >= 2 * kTicksPerHour) { // settled after the first hours
            const Resources now = OwnResources();
            if (base.gdi < 0) {
                base = now;
                peak = now;
            } else {
                peak.gdi = std::max(peak.gdi, now.gdi);
                peak.user = std::max(peak.user, now.user);
                peak.privateBytes = std::max(peak.privateBytes, now.privateBytes);
            }
        }
    }
    if (due >= 0 && ringsThisArm == 0 && platform.Minute() > due) ++missed;
    const int expectedRings = arms - (due >= 0 && ringsThisArm == 0 ? 1 : 0);

    std::printf("[ figures  ] %.1f simulated hours in %lld ticks (%.1f s): %d arms, %d rings (%d "
                "with the error box), "
                "%d tray cycles\n",
                static_cast<double>(tick) / kTicksPerHour, tick,
                (GetTickCount() - started) / 1000.0, arms, rings, failing,
                static_cast<int>(tick / 37));
    std::printf(
        "[ figures  ] GDI %ld -> peak %ld, USER %ld -> peak %ld, private bytes %llu -> peak %llu\n",
        base.gdi, peak.gdi, base.user, peak.user, base.privateBytes, peak.privateBytes);

    EXPECT_EQ(wrongRings, 0) << "a ring outside its due minute, or a second one";
    EXPECT_EQ(missed, 0) << "an armed due minute passed without a ring";
    EXPECT_EQ(rings, expectedRings);
    EXPECT_GE(arms, tick / (6 * kTicksPerHour))
        << "the schedule got going: an arm every six hours at least";
    EXPECT_FALSE(hiddenAtRing) << "a ring in the tray brings the window back first";
    EXPECT_EQ(platform.boxes, failing) << "one box per failing ring";
    ASSERT_GE(base.gdi, 0) << "GDI objects could not be counted";
    EXPECT_LE(peak.gdi, base.gdi + 2) << "GDI objects grow";
    EXPECT_LE(peak.user, base.user) << "USER objects grow";
    EXPECT_LE(peak.privateBytes, base.privateBytes + (1u << 20)) << "memory grows";
}

} // namespace
