// The clock against faults of its surroundings, in-process: a sound file that
// is missing, held by another program, corrupt, empty or lying about its
// sizes, played by the real player; about.exe missing or unreadable, started for real; no
// notification area, or one that restarts while the clock is in it. (The alarm across jumps of the
// system clock is the model's: clock_model_test.cpp.)
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "system_words.h"
#include "test_platform.h"

namespace {

using namespace clockwin;
using namespace clocktest;

// The real player and the real program start in place of their recorders.
class RealFilesPlatform : public FakePlatform {
  public:
    bool realSound = true;
    WavPlayer wav;
    SoundPlayer& Player() override { return realSound ? static_cast<SoundPlayer&>(wav) : player; }
    DWORD StartProgram(const std::wstring& path, const std::wstring& commandLine,
                       int show) override {
        FakePlatform::StartProgram(path, commandLine, show);
        return ClockPlatform::StartProgram(path, commandLine, show);
    }
};

std::string Le32(uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
}

// 0.1 s of a quiet 16-bit mono tone at 8 kHz, its chunks in the order given.
std::string Wav(uint16_t format = 1, bool fmtFirst = true) {
    std::string data;
    for (int i = 0; i < 800; ++i)
        data += (i % 20 < 10) ? std::string("\x2C\x01", 2) : std::string("\xD4\xFE", 2);
    const std::string fmt = "fmt " + Le32(16) + std::string{static_cast<char>(format), 0, 1, 0} +
                            Le32(8000) + Le32(16000) + std::string("\x02\x00\x10\x00", 4);
    const std::string chunk = "data" + Le32(static_cast<uint32_t>(data.size())) + data;
    const std::string body = "WAVE" + (fmtFirst ? fmt + chunk : chunk + fmt);
    return "RIFF" + Le32(static_cast<uint32_t>(body.size())) + body;
}

class FaultWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmp[MAX_PATH];
        GetTempPathA(MAX_PATH, tmp);
        folder = std::string(tmp) + "clock_faults_test";
        CreateDirectoryA(folder.c_str(), nullptr);
        for (const char* name : {"alrmSnd.wav", "about.exe"}) {
            const std::string path = folder + "\\" + name;
            DeleteFileA(path.c_str());
            RemoveDirectoryA(path.c_str());
        }
        platform.folder = folder;
        clock = std::make_unique<AlarmClock>(platform);
        ASSERT_TRUE(clock->Create());
        ShowWindow(Hwnd(), SW_SHOW);
    }
    void TearDown() override {
        clock.reset();
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    }
    HWND Hwnd() { return hwnd_ ? hwnd_ : (hwnd_ = clock->Hwnd()); }
    std::string Path(const char* name) const { return folder + "\\" + name; }
    void Write(const char* name, const std::string& bytes) {
        HANDLE f =
            CreateFileA(Path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(f);
    }
    // Another program's handle on the file, kept for the rest of the test.
    void Hold(const char* name, DWORD access, DWORD share) {
        held = CreateFileA(Path(name).c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    void ClickAt(HWND target, POINT p) {
        SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, At(p));
        SendMessageA(target, WM_LBUTTONUP, 0, At(p));
    }
    void ClickOn(Ctl c) { ClickAt(Hwnd(), Centre(clock->ControlRect(c))); }
    void Minimize() {
        ClickAt(clock->Face().Hwnd(), Centre(clock->Face().PartRect(LblClkMinimize)));
    }
    void TickAt(const clk::LocalTime& t) {
        platform.now = t;
        SendMessageA(Hwnd(), WM_TIMER, kClockTick, 0);
    }
    void PollF10(SHORT state) {
        platform.f10 = state;
        SendMessageA(Hwnd(), WM_TIMER, kTrayPoll, 0);
        platform.f10 = 0;
    }
    bool Visible() { return IsWindowVisible(Hwnd()) != FALSE; }
    bool SwitchShowsOn() const {
        return clock->ControlVisible(SwitchOnPicture) && !clock->ControlVisible(SwitchOffPicture);
    }

    RealFilesPlatform platform;
    std::unique_ptr<AlarmClock> clock;
    std::string folder;
    HANDLE held = INVALID_HANDLE_VALUE;
    HWND hwnd_ = nullptr;
};

// --- The sound file ---------------------------------------------------------

enum class SoundFile { Missing, Bytes, Folder, HeldWithoutSharing, OpenInAWriterThatShares };

struct SoundCase {
    const char* what;
    SoundFile kind;
    std::string bytes;
    bool plays;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.what;
}

class SoundFaults : public FaultWindow, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundFaults, AnUnplayableFileShowsTheBoxOnceThenTheAlarmIsDisarmedAndTheClockTicksOn) {
    const SoundCase& c = GetParam();
    switch (c.kind) {
    case SoundFile::Missing:
        break;
    case SoundFile::Bytes:
        Write("alrmSnd.wav", c.bytes);
        break;
    case SoundFile::Folder:
        ASSERT_TRUE(CreateDirectoryA(Path("alrmSnd.wav").c_str(), nullptr));
        break;
    case SoundFile::HeldWithoutSharing:
        Write("alrmSnd.wav", Wav());
        Hold("alrmSnd.wav", GENERIC_READ, 0);
        break;
    case SoundFile::OpenInAWriterThatShares:
        Write("alrmSnd.wav", Wav());
        Hold("alrmSnd.wav", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
        break;
    }
    std::string timeInBox;
    platform.duringBox = [&] {
        TickAt(Time(13, 30, 17)); // the box is modal: the ticks go on inside it
        timeInBox = clock->Face().TimeText();
    };
    ClickOn(SwitchOffPicture); // the fresh alarm is 1:30, the time now
    TickAt(Time(13, 30, 16));

    if (c.plays) {
        EXPECT_TRUE(platform.boxes.empty()) << c.what;
    } else {
        ASSERT_EQ(platform.boxes.size(), 1u) << c.what;
        EXPECT_EQ(platform.boxes[0].text, "File 'alrmSnd.wav' Not Found");
        EXPECT_EQ(platform.boxes[0].caption, "Error");
        EXPECT_EQ(platform.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONHAND));
        EXPECT_NE(timeInBox.find(":30:17"), std::string::npos)
            << c.what << ": ticking inside the box";
    }
    EXPECT_EQ(clock->Alarm().AlarmArmed, clk::kFalse) << c.what;
    EXPECT_TRUE(SwitchShowsOn()) << c.what;
    platform.duringBox = nullptr;
    for (int s = 18; s < 22; ++s)
        TickAt(Time(13, 30, s));
    EXPECT_EQ(platform.boxes.size(), c.plays ? 0u : 1u) << c.what << ": no second box";
    EXPECT_NE(clock->Face().TimeText().find(":30:21"), std::string::npos)
        << c.what << ": still ticking";
    EXPECT_TRUE(clock->TimerRunning(kClockTick));
    ClickOn(SwitchOnPicture); // silences a sound, if any
    EXPECT_FALSE(SwitchShowsOn());
}

std::string Cut(const std::string& s, std::size_t n) {
    return s.substr(0, n);
}

// Wav() with `width` bytes at `at` set to `value`: 22 channels, 24 rate,
// 28 byte rate, 32 block, 34 bits, 16 the format's size, 40 the samples'.
std::string Set(std::string s, std::size_t at, int width, uint32_t value) {
    for (int i = 0; i < width; ++i)
        s[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
    return s;
}

// Wav()'s bytes as mu-law, one channel at 8 kHz, claiming `byteRate`.
std::string MuLaw(uint32_t byteRate) {
    return Set(Set(Set(Wav(7), 32, 2, 1), 34, 2, 8), 28, 4, byteRate);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SoundFaults,
    ::testing::Values(
        SoundCase{"missing", SoundFile::Missing, "", false},
        SoundCase{"zero-length", SoundFile::Bytes, "", false},
        SoundCase{"text, not a sound", SoundFile::Bytes, "this is not a sound at all\r\n", false},
        SoundCase{"RIFF header only", SoundFile::Bytes, Cut(Wav(), 12), false},
        SoundCase{"cut inside the format chunk", SoundFile::Bytes, Cut(Wav(), 30), false},
        SoundCase{"cut before the first sample", SoundFile::Bytes, Cut(Wav(), 44), false},
        SoundCase{"compressed, not PCM", SoundFile::Bytes, Wav(2), false},
        SoundCase{"samples before the format", SoundFile::Bytes, Wav(1, false), false},
        SoundCase{"a folder of that name", SoundFile::Folder, "", false},
        SoundCase{"held by another program without sharing", SoundFile::HeldWithoutSharing, "",
                  false},
        // A program that merely has the file open (and lets others
        // read it) does not make the sound unplayable.
        SoundCase{"open in another program that shares it", SoundFile::OpenInAWriterThatShares, "",
                  true},
        SoundCase{"a good sound", SoundFile::Bytes, Wav(), true},
        // Headers that lie about their sizes ring, or are refused.
        SoundCase{"mu-law", SoundFile::Bytes, MuLaw(8000), true},
        SoundCase{"mu-law claiming 4 GB a second", SoundFile::Bytes, MuLaw(0xFFFFFFFFu), true},
        SoundCase{"mu-law of 65535 channels", SoundFile::Bytes, Set(MuLaw(8000), 22, 2, 0xFFFF),
                  false},
        SoundCase{"PCM claiming 4 GB a second", SoundFile::Bytes, Set(Wav(), 28, 4, 0xFFFFFFFFu),
                  false},
        SoundCase{"PCM at 0 samples a second", SoundFile::Bytes, Set(Wav(), 24, 4, 0), false},
        SoundCase{"PCM with a block of 65535", SoundFile::Bytes, Set(Wav(), 32, 2, 0xFFFF), false},
        SoundCase{"a format chunk claiming 4 GB", SoundFile::Bytes, Set(Wav(), 16, 4, 0xFFFFFFF0u),
                  false},
        // Windows plays what a cut or streamed file holds.
        SoundCase{"cut short at an odd length", SoundFile::Bytes, Cut(Wav(), 44 + 801), true},
        SoundCase{"streamed, its data size 0xFFFFFFFF", SoundFile::Bytes,
                  Set(Wav(), 40, 4, 0xFFFFFFFFu), true}));

// --- about.exe ----------------------------------------------------------------

enum class AboutFile { Missing, Bytes, HeldWithoutSharing };

TEST_F(FaultWindow, AnAboutExeThatCannotStartShowsThePlatformsDescriptionAndTheClockGoesOn) {
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const struct {
        const char* what;
        AboutFile kind;
        const char* bytes;
        bool inTray;
        DWORD error;
    } cases[] = {
        {"missing", AboutFile::Missing, "", false, ERROR_FILE_NOT_FOUND},
        {"missing, from the tray", AboutFile::Missing, "", true, ERROR_FILE_NOT_FOUND},
        {"zero-length", AboutFile::Bytes, "", false, ERROR_BAD_EXE_FORMAT},
        {"not a program", AboutFile::Bytes, "credits, not a program", false, ERROR_BAD_EXE_FORMAT},
        {"held by another program without sharing", AboutFile::HeldWithoutSharing, "", true,
         ERROR_SHARING_VIOLATION},
    };
    for (const auto& c : cases) {
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        held = INVALID_HANDLE_VALUE;
        DeleteFileA(Path("about.exe").c_str());
        if (c.kind == AboutFile::Bytes) Write("about.exe", c.bytes);
        if (c.kind == AboutFile::HeldWithoutSharing) {
            ASSERT_TRUE(CopyFileA(self, Path("about.exe").c_str(), FALSE));
            Hold("about.exe", GENERIC_READ, 0);
        }
        if (c.inTray && Visible()) Minimize();
        if (!c.inTray && !Visible()) SendMessageA(Hwnd(), WM_MOUSEMOVE, 0, WM_LBUTTONDBLCLK);
        platform.boxes.clear();
        const clk::LocalTime before = Time(13, 31, 0);
        TickAt(before);
        const std::string timeBefore = clock->Face().TimeText();
        platform.chooseFromMenu = [](HMENU) { return static_cast<UINT>(kMnuAbout); };
        SendMessageA(clock->Face().Hwnd(), WM_RBUTTONDOWN, 0, MAKELPARAM(30, 40));
        SendMessageA(clock->Face().Hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(30, 40));
        platform.chooseFromMenu = [](HMENU) { return 0u; };

        ASSERT_EQ(platform.boxes.size(), 1u) << c.what;
        EXPECT_TRUE(IsSystemWordsFor(c.error, platform.boxes[0].text))
            << c.what << ": " << platform.boxes[0].text;
        EXPECT_NE(platform.boxes[0].text.rfind("Error ", 0), 0u)
            << c.what << ": the platform has words for it";
        // The program's own name, which in-process is the test's.
        EXPECT_EQ(platform.boxes[0].caption, "clock_win32_tests") << c.what;
        EXPECT_EQ(platform.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONHAND)) << c.what;
        EXPECT_EQ(Visible(), !c.inTray) << c.what;
        EXPECT_EQ(platform.shell.present, c.inTray) << c.what << ": the icon stays";
        TickAt(Time(13, 31, 1));
        EXPECT_NE(clock->Face().TimeText(), timeBefore) << c.what << ": still ticking";
    }
}

// --- The notification area ----------------------------------------------------

TEST_F(FaultWindow, WithoutANotificationAreaTheAddFailsAndF10StillBringsTheWindowBack) {
    platform.shell.available = false;
    for (int round = 0; round < 2; ++round) {
        Minimize();
        EXPECT_EQ(platform.shell.adds, round + 1);
        EXPECT_FALSE(platform.shell.present);
        EXPECT_FALSE(Visible()) << "put away all the same";
        EXPECT_TRUE(clock->TimerRunning(kTrayPoll));
        PollF10(0);
        EXPECT_FALSE(Visible()) << "no key, no window";
        PollF10(static_cast<SHORT>(0x8000));
        EXPECT_TRUE(Visible()) << "round " << round;
        EXPECT_FALSE(clock->TimerRunning(kTrayPoll));
    }
    // A due alarm brings the window back by itself.
    Minimize();
    platform.realSound = false;
    ClickOn(SwitchOffPicture);
    TickAt(Time(13, 30, 40));
    EXPECT_TRUE(Visible());
    EXPECT_EQ(platform.player.Count("play"), 1);
    EXPECT_FALSE(clock->TimerRunning(kTrayPoll));
    EXPECT_TRUE(platform.boxes.empty()) << "a failed add is never reported";
}

TEST_F(FaultWindow, ANotificationAreaRestartedWhileInTheTrayGetsNoNewIconAndF10StillWorks) {
    const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    Minimize();
    ASSERT_TRUE(platform.shell.present);
    // The taskbar restarts: its icons are gone, and it tells every window.
    platform.shell.present = false;
    SendMessageA(HWND_BROADCAST, taskbarCreated, 0, 0);
    SendMessageA(Hwnd(), taskbarCreated, 0, 0);
    EXPECT_EQ(platform.shell.adds, 1) << "the icon is not added again";
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(clock->TimerRunning(kTrayPoll));
    PollF10(1);
    EXPECT_TRUE(Visible());
    // Put away again, the clock gets a fresh icon in the new area.
    Minimize();
    EXPECT_EQ(platform.shell.adds, 2);
    EXPECT_TRUE(platform.shell.present);
    SendMessageA(Hwnd(), WM_MOUSEMOVE, 0, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(Visible());
    EXPECT_FALSE(platform.shell.present);
}

} // namespace
