// The clock against faults of its surroundings, as a user meets them: a sound
// file that another program holds, that is corrupt or empty; an about.exe that
// another program holds or that is no program; and two clocks at once, each
// with its own window and icon.
#include <gtest/gtest.h>

#include <memory>

#include "harness.h"

namespace {

using namespace e2e;

constexpr POINT kSwitch{125, 175}; // client point on the switch
const RECT kSwitchRect{112, 160, 138, 195};
const RECT kTimeRect{40, 112, 113, 129}; // the time label on the face
constexpr POINT kMinimizeLabel{127, 6};
constexpr POINT kFace{30, 40};

// The platform's description of an error, as a message box shows it.
std::string Description(DWORD error) {
    char text[512] = "";
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             error, 0, text, sizeof text, nullptr);
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' '))
        --n;
    return std::string(text, n);
}

// Another program's handle on a file, without sharing, for as long as it lives.
class Holder {
  public:
    explicit Holder(const std::string& path)
        : h_(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~Holder() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    bool Holds() const { return h_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE h_;
};

int IconCount() {
    return static_cast<int>(TrayIcons().size());
}
HWND TrayIcon(std::size_t i) {
    const std::vector<HWND> icons = TrayIcons();
    return i < icons.size() ? icons[i] : nullptr;
}

struct Clock {
    Program program;
    HWND window = nullptr;

    // Closed as a user closes it, so that an icon it has goes with it (the
    // notification area keeps the icons of a killed program).
    ~Clock() {
        if (!program.Running() || !IsWindow(window)) return;
        PostMessageA(window, WM_CLOSE, 0, 0);
        program.WaitExit(3000);
    }

    void Start(const std::string& folder) {
        program = Program(folder + "\\clock.exe", "", folder);
        ASSERT_TRUE(program.Started());
        window = program.WaitWindow("AlarmClock", 10000);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitDrawn(window, 5000));
    }
    POINT Screen(POINT client) const { return ClientToScreenPt(window, client.x, client.y); }
    bool Visible() const { return IsWindowVisible(window) != FALSE; }
    Shot Part(const RECT& r) const {
        const POINT tl = Screen(POINT{r.left, r.top});
        return Capture(RECT{tl.x, tl.y, tl.x + r.right - r.left, tl.y + r.bottom - r.top});
    }
    // The time label changes within a tick or two, `n` times over.
    bool Ticking(int n = 1) const {
        MoveMouse(POINT{5, 5}); // no tooltip over the face
        for (int i = 0; i < n; ++i) {
            const Shot before = Part(kTimeRect);
            if (!WaitUntil([&] { return !Part(kTimeRect).SameAs(before); }, 3000)) return false;
        }
        return true;
    }
    // Opens the clock menu on the face and picks the item of that underlined letter.
    void PickFromClockMenu(char mnemonic) {
        Click(Screen(kFace), 2);
        HWND menu = program.WaitWindow("#32768", 3000);
        ASSERT_NE(menu, nullptr) << "the clock menu opens";
        MenuChoose(menu, mnemonic);
        WaitUntil([&] { return !IsWindowVisible(menu); }, 2000);
    }
};

// Opens the menu of the first icon in the notification area and picks the
// item of that underlined letter.
bool PickFromIconMenu(char mnemonic) {
    Click(Centre(TrayIcon(0)), 2);
    HWND menu = nullptr;
    if (!WaitUntil([&] { return (menu = FindWindowA("#32768", nullptr)) && IsWindowVisible(menu); },
                   3000))
        return false;
    MenuChoose(menu, mnemonic);
    return WaitUntil([&] { return !IsWindowVisible(menu); }, 2000);
}

// Presses OK and waits for the box to go.
void Dismiss(HWND box) {
    PressOk(box);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 3000));
}

enum class SoundFault { Held, Corrupt, Empty };

TEST(ClockFaultsE2E, AnUnplayableSoundShowsTheBoxOnceAndTheClockTicksOnWithTheSwitchOn) {
    const struct {
        const char* what;
        SoundFault fault;
    } cases[] = {
        {"held by another program", SoundFault::Held},
        {"corrupt", SoundFault::Corrupt},
        {"zero-length", SoundFault::Empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder =
            FreshDir(std::string("clock-sound-") + std::to_string(static_cast<int>(c.fault)));
        ASSERT_TRUE(CopyDist(folder));
        const std::string wav = folder + "\\alrmSnd.wav";
        if (c.fault == SoundFault::Corrupt) {
            std::string bytes = ReadFile(wav);
            ASSERT_GT(bytes.size(), 64u);
            bytes.replace(8, 4, "AVI "); // no longer a WAVE file
            ASSERT_TRUE(WriteFile(wav, bytes.substr(0, bytes.size() / 2)));
        }
        if (c.fault == SoundFault::Empty) {
            ASSERT_TRUE(WriteFile(wav, ""));
        }
        std::unique_ptr<Holder> holder;
        if (c.fault == SoundFault::Held) holder = std::make_unique<Holder>(wav);
        ASSERT_TRUE(!holder || holder->Holds());

        // The fresh alarm is the minute of the start, due at once; the
        // checks below need it due until they end.
        const SYSTEMTIME due = WaitForMinuteWithTimeLeft(25);
        Clock clock;
        clock.Start(folder);
        const Shot off = clock.Part(kSwitchRect);
        Click(clock.Screen(kSwitch));
        MoveMouse(POINT{5, 5});
        HWND box = clock.program.WaitMessageBox(3000);
        ASSERT_NE(box, nullptr) << "the error box within about a second";
        EXPECT_EQ(MessageBoxText(box), "File 'alrmSnd.wav' Not Found");
        EXPECT_EQ(WindowText(box), "Error");
        EXPECT_TRUE(IsStopBoxWithOk(box));
        Dismiss(box);
        const Shot on = clock.Part(kSwitchRect);
        EXPECT_FALSE(on.SameAs(off)) << "the switch shows on";
        // Two ticks of the due minute: a second ring would show its box.
        EXPECT_TRUE(clock.Ticking(2));
        EXPECT_EQ(clock.program.WaitMessageBox(0), nullptr) << "no second box in the same minute";
        EXPECT_TRUE(SameMinute(Now(), due)) << "the ticks came within the due minute";
        EXPECT_TRUE(clock.Part(kSwitchRect).SameAs(on)) << "the switch still shows on";
        EXPECT_TRUE(clock.program.Running());
    }
}

TEST(ClockFaultsE2E, AnAboutExeThatCannotStartShowsThePlatformsDescriptionAndTheClockGoesOn) {
    const struct {
        const char* what;
        bool held;
        DWORD error;
    } cases[] = {
        {"held by another program", true, ERROR_SHARING_VIOLATION},
        {"not a program", false, ERROR_BAD_EXE_FORMAT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder =
            FreshDir(std::string("clock-about-") + (c.held ? "held" : "bad"));
        ASSERT_TRUE(CopyDist(folder));
        const std::string about = folder + "\\about.exe";
        if (!c.held) {
            ASSERT_TRUE(WriteFile(about, "credits, not a program\r\n"));
        }
        std::unique_ptr<Holder> holder;
        if (c.held) holder = std::make_unique<Holder>(about);
        ASSERT_TRUE(!holder || holder->Holds());

        Clock clock;
        clock.Start(folder);
        clock.PickFromClockMenu('a'); // Always On &Top, Mi&nimize, &About
        HWND box = clock.program.WaitMessageBox(3000);
        ASSERT_NE(box, nullptr);
        SaveScreen(std::string("clock-about-") + (c.held ? "held" : "not-a-program"));
        EXPECT_EQ(MessageBoxText(box), Description(c.error));
        EXPECT_FALSE(MessageBoxText(box).empty());
        EXPECT_EQ(WindowText(box), "clock");
        EXPECT_TRUE(IsStopBoxWithOk(box));
        Dismiss(box);
        EXPECT_TRUE(clock.Visible());
        EXPECT_TRUE(clock.Ticking());
        EXPECT_TRUE(clock.program.Running());
    }
}

TEST(ClockFaultsE2E, TwoClocksEachHaveTheirOwnWindowAndIconAndExitingOneLeavesTheOther) {
    Clock first, second;
    first.Start(DistDir());
    second.Start(DistDir());
    ASSERT_NE(first.window, second.window);
    EXPECT_NE(first.program.Pid(), second.program.Pid());
    EXPECT_EQ(first.program.Windows().size(), 1u);
    EXPECT_EQ(second.program.Windows().size(), 1u);
    ASSERT_EQ(IconCount(), 0);

    // Both open at the same place; the one on top goes first, then the other.
    for (Clock* c : {&second, &first}) {
        Click(c->Screen(kMinimizeLabel));
        ASSERT_TRUE(WaitUntil([&] { return !c->Visible(); }, 3000));
    }
    ASSERT_TRUE(WaitUntil([] { return IconCount() == 2; }, 3000)) << "one icon each";
    SaveScreen("clock-two-in-tray");

    // E&xit from one icon's menu ends that clock only.
    ASSERT_TRUE(PickFromIconMenu('x')); // &Restore, &About, E&xit
    ASSERT_TRUE(
        WaitUntil([&] { return !first.program.Running() || !second.program.Running(); }, 5000));
    Clock& other = first.program.Running() ? first : second;
    Clock& ended = first.program.Running() ? second : first;
    DWORD code = 1;
    EXPECT_TRUE(ended.program.WaitExit(100, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(WaitUntil([] { return IconCount() == 1; }, 3000)) << "its icon goes with it";
    EXPECT_FALSE(other.Visible()) << "the other stays in the tray";

    // The icon left belongs to the other clock and brings it back.
    ASSERT_TRUE(PickFromIconMenu('r'));
    EXPECT_TRUE(WaitUntil([&] { return other.Visible(); }, 3000));
    EXPECT_TRUE(WaitUntil([] { return IconCount() == 0; }, 3000));
    EXPECT_TRUE(other.Ticking());
    Click(other.Screen(POINT{140, 8})); // its close label
    EXPECT_TRUE(other.program.WaitExit(5000));
}

} // namespace
