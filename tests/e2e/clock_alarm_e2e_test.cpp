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
