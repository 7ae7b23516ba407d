// The alarm as a user meets it: arm the switch of a fresh clock and it rings
// at once (its alarm is the time of start); the sound's samples reach the
// audio device, or, without the sound file, the error box shows once. Each
// test starts in a minute with time left, so the alarm stays due throughout.
#include <gtest/gtest.h>

#include "clock/wav.h"
#include "harness.h"

namespace {

using namespace e2e;

constexpr POINT kSwitch{125, 175}; // client point on the switch
const RECT kSwitchRect{112, 160, 138, 195};
const RECT kTimeRect{40, 112, 113, 129}; // the time label on the face
// From the start to the last check: the start, the ring, the box and two ticks.
constexpr int kSecondsNeeded = 25;

class ClockAlarmE2E : public ::testing::Test {
  protected:
    // Starts the clock; its fresh alarm is the minute returned.
    SYSTEMTIME Start(const std::string& folder) {
        const SYSTEMTIME due = WaitForMinuteWithTimeLeft(kSecondsNeeded);
        clock = Program(folder + "\\clock.exe", "", folder);
        EXPECT_TRUE(clock.Started());
        window = clock.WaitWindow("AlarmClock", 10000);
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(WaitDrawn(window, 5000));
        return due;
    }
    Shot Part(const RECT& r) {
        const POINT tl = ClientToScreenPt(window, r.left, r.top);
        return Capture(RECT{tl.x, tl.y, tl.x + r.right - r.left, tl.y + r.bottom - r.top});
    }
    Shot SwitchShot() { return Part(kSwitchRect); }
    // Waits for `n` more ticks, each seen as a change of the time label.
    bool SeeTicks(int n) {
        for (int i = 0; i < n; ++i) {
            const Shot before = Part(kTimeRect);
            if (!WaitUntil([&] { return !Part(kTimeRect).SameAs(before); }, 3000)) return false;
        }
        return true;
    }
    Program clock;
    HWND window = nullptr;
};

void PointerAway() {
    MoveMouse(POINT{5, 5});
} // no tooltip over the switch

TEST_F(ClockAlarmE2E, ArmingAFreshClockRingsAndTheSoundReachesTheAudioDevice) {
    const std::string folder = FreshDir("alarm-rings");
    ASSERT_TRUE(CopyDist(folder));
    const std::string wav = ReadFile(folder + "\\alrmSnd.wav");
    const auto info = clk::ParseWav(wav);
    ASSERT_TRUE(info) << "the delivered alrmSnd.wav is a playable PCM WAV";
    EXPECT_EQ(info->bitsPerSample, 16);
    const double seconds =
        static_cast<double>(info->dataBytes) / (info->sampleRate * info->channels * 2);
    EXPECT_GE(seconds, 1.0);
    EXPECT_LE(seconds, 15.0);
    const std::string samples = wav.substr(info->dataOffset, info->dataBytes);

    const std::string out = AudioToFile("alarm-rings");
    if (out.empty())
        GTEST_SKIP() << "needs Wine and XDG_CONFIG_HOME (set by CTest) to point ALSA at a file";
    Start(folder);
    ASSERT_NE(window, nullptr);
    Click(ClientToScreenPt(window, kSwitch.x, kSwitch.y));
    PointerAway();

    // The device is not paced in real time: the whole sound arrives quickly.
    const bool arrived = WaitUntil([&] { return ReadFile(out).size() >= samples.size(); },
                                   static_cast<DWORD>(3000 + seconds * 1000));
    const std::string played = ReadFile(out);
    SaveScreen("clock-alarm-ringing");
    ASSERT_TRUE(arrived) << played.size() << " of " << samples.size()
                         << " bytes reached the device";
    EXPECT_NE(played.find(samples), std::string::npos) << "the file's samples, bit for bit";
    EXPECT_EQ(clock.WaitMessageBox(300), nullptr) << "no error box when the sound plays";
}

std::string Le32(uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
}

// A second of mu-law at 8 kHz (a square wave) whose header claims a byte rate
// of 4 GB a second.
std::string MuLawClaiming4GBASecond() {
    std::string data;
    for (int i = 0; i < 8000; ++i)
        data += (i / 20) % 2 ? '\x20' : '\xA0';
    const std::string fmt = "fmt " + Le32(18) + std::string("\x07\x00\x01\x00", 4) + Le32(8000) +
                            Le32(0xFFFFFFFFu) + std::string("\x01\x00\x08\x00\x00\x00", 6);
    const std::string body = "WAVE" + fmt + "data" + Le32(8000) + data;
    return "RIFF" + Le32(static_cast<uint32_t>(body.size())) + body;
}

// What a user may have in place of the shipped sound that Windows plays: a
// copy cut short, a recorder's streamed file, a header that lies about its
// byte rate. Each rings, and the clock goes on.
TEST_F(ClockAlarmE2E, ASoundCutShortStreamedOrLyingAboutItsByteRateRingsAndTheClockGoesOn) {
    const std::string folder = FreshDir("alarm-odd-sounds");
    ASSERT_TRUE(CopyDist(folder));
    const std::string shipped = ReadFile(folder + "\\alrmSnd.wav");
    const auto info = clk::ParseWav(shipped);
    ASSERT_TRUE(info);
    const std::size_t at = static_cast<std::size_t>(info->dataOffset);
    std::string streamed = shipped;
    streamed.replace(at - 4, 4, Le32(0xFFFFFFFFu));
    const struct {
        const char* what;
        std::string bytes;
        std::string samples; // what must reach the device bit for bit, if known
        std::size_t atLeast; // bytes that must reach the device
    } cases[] = {
        {"cut short by an interrupted copy", shipped.substr(0, 200000),
         shipped.substr(at, 200000 - at), 200000 - at},
        {"cut short at an odd length", shipped.substr(0, 100001), shipped.substr(at, 100000 - at),
         100000 - at},
        {"streamed: a data size of 0xFFFFFFFF", streamed, shipped.substr(at), shipped.size() - at},
        {"mu-law claiming 4 GB a second", MuLawClaiming4GBASecond(), "", 8000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFile(folder + "\\alrmSnd.wav", c.bytes));
        const std::string out = AudioToFile("alarm-odd-sounds");
        if (out.empty())
            GTEST_SKIP() << "needs Wine and XDG_CONFIG_HOME (set by CTest) to point ALSA at a file";
        Start(folder);
        ASSERT_NE(window, nullptr);
        Click(ClientToScreenPt(window, kSwitch.x, kSwitch.y));
        PointerAway();
        EXPECT_TRUE(WaitUntil([&] { return ReadFile(out).size() >= c.atLeast; }, 10000))
            << ReadFile(out).size() << " of " << c.atLeast << " bytes reached the device";
        if (!c.samples.empty()) {
            EXPECT_NE(ReadFile(out).find(c.samples), std::string::npos)
                << "the samples the file holds, bit for bit";
        }
        EXPECT_EQ(clock.WaitMessageBox(0), nullptr) << "no error box when the sound plays";
        EXPECT_TRUE(SeeTicks(2)) << "the clock ticks on";
        EXPECT_TRUE(clock.Running());
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(clock.WaitExit(5000));
    }
}

TEST_F(ClockAlarmE2E, WithoutTheSoundFileTheErrorBoxShowsOnceAndTheSwitchStaysOn) {
    const std::string folder = FreshDir("alarm-no-sound");
    ASSERT_TRUE(CopyDist(folder, {"alrmSnd.wav"}));
    const SYSTEMTIME due = Start(folder);
    ASSERT_NE(window, nullptr);
    const Shot off = SwitchShot();
    Click(ClientToScreenPt(window, kSwitch.x, kSwitch.y));
    PointerAway();

    HWND box = clock.WaitMessageBox(3000);
    ASSERT_NE(box, nullptr) << "the error box within about a second";
    SaveScreen("clock-alarm-sound-missing");
    EXPECT_EQ(MessageBoxText(box), "File 'alrmSnd.wav' Not Found");
    EXPECT_EQ(WindowText(box), "Error");
    EXPECT_TRUE(IsStopBoxWithOk(box));
    const Shot on = SwitchShot();
    EXPECT_FALSE(on.SameAs(off)) << "the switch shows on";

    PressOk(box);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 3000));
    // Two more ticks of the due minute: a second ring would show its box.
    ASSERT_TRUE(SeeTicks(2)) << "the clock ticks on";
    EXPECT_EQ(clock.WaitMessageBox(0), nullptr) << "no second box";
    ASSERT_TRUE(SameMinute(Now(), due)) << "the ticks came within the due minute";
    EXPECT_TRUE(SwitchShot().SameAs(on)) << "the switch still shows on after OK";
    EXPECT_TRUE(clock.Running());
}

} // namespace
