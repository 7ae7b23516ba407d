// The alarm on the real clock window, driven with real messages: the knob's
// halves and their repeat timers, the switch, the ring and its error box, and
// the WAV player on real files.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "test_platform.h"

namespace {

using namespace clockwin;
using namespace clocktest;

class AlarmWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        clock = std::make_unique<AlarmClock>(platform);
        ASSERT_TRUE(clock->Create());
    }
    HWND Hwnd() { return clock->Hwnd(); }
    POINT Of(Ctl c) { return Centre(clock->ControlRect(c)); }
    void Press(Ctl c, UINT msg = WM_LBUTTONDOWN) { SendMessageA(Hwnd(), msg, 0, At(Of(c))); }
    void Release(POINT p, UINT msg = WM_LBUTTONUP) { SendMessageA(Hwnd(), msg, 0, At(p)); }
    void ClickOn(Ctl c) {
        Press(c);
        Release(Of(c));
    }
    void Tick() { SendMessageA(Hwnd(), WM_TIMER, kClockTick, 0); }
    // The alarm as minutes on the 12-hour dial, 0..719.
    int DialMinutes() const {
        return (clock->Alarm().AlarmHour % 12) * 60 + clock->Alarm().AlarmMinute;
    }
    Ctl ShownKnob() const { return clocktest::ShownKnob(*clock); }
    bool SwitchShowsOn() const {
        return clock->ControlVisible(SwitchOnPicture) && !clock->ControlVisible(SwitchOffPicture);
    }

    FakePlatform platform;
    std::unique_ptr<AlarmClock> clock;
};

struct HoldCase {
    const char* what;
    Ctl half;
    UINT down, up;
    Ctl picture;   // shown while held
    int direction; // +1 forward, -1 backward
};

class KnobHold : public AlarmWindow, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(KnobHold, HoldingAHalfForASecondMovesTheAlarmAboutTwentyMinutes) {
    const HoldCase& c = GetParam();
    const int before = DialMinutes();
    Press(c.half, c.down);
    EXPECT_EQ(ShownKnob(), c.picture);
    // Held for a second at least, and on until a dozen steps have come: a
    // loaded machine may deliver the 50 ms timer late, never early.
    const DWORD start = GetTickCount();
    auto steps = [&] { return ((DialMinutes() - before) * c.direction + 720) % 720; };
    do
        Pump(50);
    while ((GetTickCount() - start < 1000 || steps() < 12) && GetTickCount() - start < 5000);
    const DWORD held = GetTickCount() - start;
    EXPECT_EQ(ShownKnob(), c.picture) << "still held";
    Release(Of(c.half), c.up);
    EXPECT_EQ(ShownKnob(), KnobAtRest);
    const int stepped = steps();
    std::printf("[ figures  ] %s held %lu ms: %d steps\n", c.what, static_cast<unsigned long>(held),
                stepped);
    EXPECT_GE(stepped, 12) << "one step every 50 ms";
    EXPECT_LE(stepped, static_cast<int>(held / 50) + 1) << "no speed-up";
    // The displays follow every step.
    EXPECT_EQ(clock->ControlText(AlarmHour), std::to_string(clock->Alarm().AlarmHour));
    EXPECT_EQ(clock->ControlText(AlarmMinute), std::to_string(clock->Alarm().AlarmMinute));
    const int after = DialMinutes();
    Pump(200); // four steps' time passes, which is what is checked
    EXPECT_EQ(DialMinutes(), after) << "the timer stops with the release";
}

INSTANTIATE_TEST_SUITE_P(
    AnyButton, KnobHold,
    ::testing::Values(HoldCase{"right half, left button", KnobRightHalf, WM_LBUTTONDOWN,
                               WM_LBUTTONUP, KnobTurnedRight, +1},
                      HoldCase{"left half, right button", KnobLeftHalf, WM_RBUTTONDOWN,
                               WM_RBUTTONUP, KnobTurnedLeft, -1},
                      HoldCase{"right half, middle button", KnobRightHalf, WM_MBUTTONDOWN,
                               WM_MBUTTONUP, KnobTurnedRight, +1}));

TEST_F(AlarmWindow, APressReleasedWithinFiftyMillisecondsChangesNothing) {
    for (Ctl half : {KnobRightHalf, KnobLeftHalf}) {
        const int before = DialMinutes();
        Press(half);
        EXPECT_NE(ShownKnob(), KnobAtRest) << "the knob turns";
        Release(Of(half));
        EXPECT_EQ(ShownKnob(), KnobAtRest) << "and returns";
        Pump(150); // three steps' time passes, which is what is checked
        EXPECT_EQ(DialMinutes(), before);
        EXPECT_FALSE(clock->TimerRunning(kKnobForward));
        EXPECT_FALSE(clock->TimerRunning(kKnobBackward));
    }
}

TEST_F(AlarmWindow, TheReleaseGoesToThePressedHalfWhereverThePointerIs) {
    // The shared pixel column belongs to the right half.
    const RECT left = clock->ControlRect(KnobLeftHalf);
    SendMessageA(Hwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(left.right - 1, left.top + 5));
    EXPECT_EQ(ShownKnob(), KnobTurnedRight);
    EXPECT_TRUE(clock->TimerRunning(kKnobForward));
    Release(POINT{300, -40}); // far outside the window, under the capture
    EXPECT_EQ(ShownKnob(), KnobAtRest);
    EXPECT_FALSE(clock->TimerRunning(kKnobForward));

    // A capture taken away mid-press ends the turn too.
    Press(KnobLeftHalf);
    EXPECT_TRUE(clock->TimerRunning(kKnobBackward));
    ReleaseCapture();
    EXPECT_FALSE(clock->TimerRunning(kKnobBackward));
    EXPECT_EQ(ShownKnob(), KnobAtRest);
}

TEST_F(AlarmWindow, TheSwitchArmsAndDisarmsAndDisarmingStopsThePlayer) {
    EXPECT_FALSE(SwitchShowsOn());
    ClickOn(SwitchOffPicture);
    EXPECT_EQ(clock->Alarm().AlarmArmed, clk::kTrue);
    EXPECT_TRUE(SwitchShowsOn());
    EXPECT_EQ(platform.player.Count("stop"), 0);
    ClickOn(SwitchOnPicture);
    EXPECT_EQ(clock->Alarm().AlarmArmed, clk::kFalse);
    EXPECT_FALSE(SwitchShowsOn());
    EXPECT_EQ(platform.player.Count("stop"), 1) << "stop is sent although nothing plays";
    // A right click is no click.
    Press(SwitchOffPicture, WM_RBUTTONDOWN);
    Release(Of(SwitchOffPicture), WM_RBUTTONUP);
    EXPECT_EQ(clock->Alarm().AlarmArmed, clk::kFalse);
}

TEST_F(AlarmWindow, ADueAlarmPlaysTheSoundFromTheProgramFolderOnce) {
    ClickOn(SwitchOffPicture); // the fresh alarm is the current hour and minute
    for (int s = 16; s < 20; ++s) {
        platform.now = Time(13, 30, s);
        Tick();
    }
    EXPECT_EQ(platform.player.calls,
              (std::vector<std::string>{"set C:\\clockdir\\alrmSnd.wav", "play"}));
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(clock->Alarm().AlarmArmed, clk::kFalse);
    EXPECT_TRUE(SwitchShowsOn()) << "the switch is not changed by a ring";
    ClickOn(SwitchOnPicture); // silences it
    EXPECT_EQ(platform.player.calls.back(), "stop");
    ClickOn(SwitchOffPicture); // armed again within the minute: rings again
    Tick();
    EXPECT_EQ(platform.player.Count("play"), 2);
}

TEST_F(AlarmWindow, AnyPlayerFailureShowsOneErrorBoxAndDisarmsWithTheSwitchOn) {
    const struct {
        const char* what;
        bool setOk, playOk;
    } cases[] = {{"file cannot be set", false, true}, {"play fails", true, false}};
    for (const auto& c : cases) {
        platform.player.setOk = c.setOk;
        platform.player.playOk = c.playOk;
        platform.boxes.clear();
        int ringsDuringBox = 0;
        // The box is modal: the clock's ticks go on arriving inside it.
        platform.duringBox = [&] {
            for (int s = 20; s < 23; ++s) {
                platform.now = Time(13, 30, s);
                Tick();
            }
            ringsDuringBox = platform.player.Count("set");
        };
        if (!SwitchShowsOn()) ClickOn(SwitchOffPicture);
        platform.player.calls.clear();
        Tick();
        ASSERT_EQ(platform.boxes.size(), 1u) << c.what;
        EXPECT_EQ(platform.boxes[0].text, "File 'alrmSnd.wav' Not Found");
        EXPECT_EQ(platform.boxes[0].caption, "Error");
        EXPECT_EQ(platform.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONHAND));
        EXPECT_EQ(platform.boxes[0].owner, Hwnd());
        EXPECT_EQ(ringsDuringBox, 1) << c.what << ": no second ring inside the box";
        EXPECT_EQ(clock->Alarm().AlarmArmed, clk::kFalse) << c.what;
        EXPECT_TRUE(SwitchShowsOn()) << c.what;
        platform.duringBox = nullptr;
        Tick();
        EXPECT_EQ(platform.boxes.size(), 1u) << c.what << ": no box after OK";
        ClickOn(SwitchOnPicture);
    }
}

// The real player on real files.
class WavPlayerFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmp[MAX_PATH];
        GetTempPathA(MAX_PATH, tmp);
        dir = std::string(tmp) + "clock_wav_player_test";
        CreateDirectoryA(dir.c_str(), nullptr);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir + "\\" + name;
        HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(f);
        return path;
    }
    // 0.2 s of a quiet 16-bit mono tone at 8 kHz.
    static std::string ShortWav() {
        std::string data;
        for (int i = 0; i < 1600; ++i) {
            const int16_t v = static_cast<int16_t>((i % 20 < 10) ? 300 : -300);
            data += static_cast<char>(v & 0xFF);
            data += static_cast<char>((v >> 8) & 0xFF);
        }
        auto le32 = [](uint32_t v) {
            return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                               static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
        };
        const std::string fmt = std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(16000) +
                                std::string("\x02\x00\x10\x00", 4);
        const std::string body =
            "WAVEfmt " + le32(16) + fmt + "data" + le32(static_cast<uint32_t>(data.size())) + data;
        return "RIFF" + le32(static_cast<uint32_t>(body.size())) + body;
    }
    std::string dir;
};

TEST_F(WavPlayerFiles, SetFileNameAcceptsOnlyAPlayableWav) {
    const struct {
        const char* what;
        std::string path;
        bool ok;
    } cases[] = {
        {"missing file", dir + "\\nothing-here.wav", false},
        {"missing folder", dir + "\\no\\such\\alrmSnd.wav", false},
        {"text file", Write("text.wav", "not a sound at all"), false},
        {"truncated WAV", Write("cut.wav", ShortWav().substr(0, 40)), false},
        {"good WAV", Write("good.wav", ShortWav()), true},
    };
    for (const auto& c : cases) {
        WavPlayer player;
        EXPECT_EQ(player.SetFileName(Wide(c.path)), c.ok) << c.what;
        EXPECT_EQ(player.Play(), c.ok) << c.what << ": play follows the file";
        player.Stop();
    }
}

TEST_F(WavPlayerFiles, StopAlwaysSucceedsAndABadFileReplacesAGoodOne) {
    WavPlayer player;
    player.Stop(); // nothing set
    EXPECT_FALSE(player.Play());
    ASSERT_TRUE(player.SetFileName(Wide(Write("good.wav", ShortWav()))));
    EXPECT_TRUE(player.Play());
    EXPECT_TRUE(player.Play()); // a second play restarts it
    player.Stop();
    player.Stop();
    EXPECT_FALSE(player.SetFileName(Wide(dir + "\\missing.wav")));
    EXPECT_FALSE(player.Play());
}

} // namespace
