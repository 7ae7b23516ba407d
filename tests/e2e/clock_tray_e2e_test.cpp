// The clock's tray icon and commands as a user meets them: the icon in Wine's
// notification area, clicks on it, F10 from another program, the menus, the
// About command, and dragging the window by its face.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "harness.h"

namespace {

using namespace e2e;

constexpr POINT kMinimizeLabel{127, 6}; // "~" on the face
constexpr POINT kFace{30, 40};          // the face itself, away from every label
constexpr POINT kTimeLabel{76, 120};

class ClockTrayE2E : public ::testing::Test {
  protected:
    void Start(const std::string& folder) {
        clock = Program(folder + "\\clock.exe", "", folder);
        ASSERT_TRUE(clock.Started());
        window = clock.WaitWindow("AlarmClock", 10000);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitDrawn(window, 5000));
    }
    POINT Screen(POINT client) { return ClientToScreenPt(window, client.x, client.y); }
    bool Visible() { return IsWindowVisible(window) != FALSE; }
    // The clock's icon in Wine's notification area, or null.
    static HWND TrayIcon() {
        const std::vector<HWND> icons = TrayIcons();
        return icons.empty() ? nullptr : icons.front();
    }
    void PutAway() {
        Click(Screen(kMinimizeLabel));
        ASSERT_TRUE(WaitUntil([&] { return !Visible(); }, 3000)) << "the window goes";
        ASSERT_TRUE(WaitUntil([] { return TrayIcon() != nullptr; }, 3000)) << "the icon comes";
        // A message answered once the click's handler has run to its end.
        DWORD_PTR result = 0;
        ASSERT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result), 0);
    }
    // Opens a menu with `open`, then picks the item of that underlined letter.
    void Pick(const std::function<void()>& open, char mnemonic) {
        open();
        HWND menu = clock.WaitWindow("#32768", 3000);
        ASSERT_NE(menu, nullptr) << "the pop-up menu opens; " << DescribeInput();
        MenuChoose(menu, mnemonic);
        WaitUntil([&] { return !IsWindowVisible(menu); }, 2000);
    }
    void PickFromClockMenu(char mnemonic) {
        Pick([&] { Click(Screen(kFace), 2); }, mnemonic);
    }
    Program clock;
    HWND window = nullptr;
};

TEST_F(ClockTrayE2E, TheIconComesWhenPutAwayAndGoesOnRestore) {
    Start(DistDir());
    ASSERT_EQ(TrayIcon(), nullptr) << "no icon at start";
    PutAway();
    SaveScreen("clock-in-tray");
    // A left click opens the tray menu; its first item is "&Restore".
    Pick([&] { Click(Centre(TrayIcon()), 1); }, 'r');
    EXPECT_TRUE(WaitUntil([&] { return Visible(); }, 3000)) << "the window is back";
    EXPECT_TRUE(WaitUntil([] { return TrayIcon() == nullptr; }, 3000)) << "and the icon gone";
    EXPECT_EQ(Info(window).window.left, 568) << "where it was";
}

TEST_F(ClockTrayE2E, F10FromAnotherProgramBringsTheWindowBackAndTheIconStays) {
    Start(DistDir());
    PutAway();
    KeyPress(VK_F10);
    EXPECT_TRUE(WaitUntil([&] { return Visible(); }, 3500)) << "within about two seconds";
    EXPECT_NE(TrayIcon(), nullptr);
    // Restore from the icon's menu then takes the icon away.
    Pick([&] { Click(Centre(TrayIcon()), 1); }, 'r');
    EXPECT_TRUE(WaitUntil([] { return TrayIcon() == nullptr; }, 3000));
    EXPECT_TRUE(Visible());
}

TEST_F(ClockTrayE2E, ExitFromTheTrayMenuWhileHiddenEndsTheProgramAndTheIconGoes) {
    Start(DistDir());
    PutAway();
    Pick([&] { Click(Centre(TrayIcon()), 2); }, 'x'); // &Restore, &About, E&xit
    DWORD code = 1;
    EXPECT_TRUE(clock.WaitExit(5000, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(WaitUntil([] { return TrayIcon() == nullptr; }, 3000));
}

TEST_F(ClockTrayE2E, AboutStartsTheAboutBoxEachTime) {
    const std::string folder = FreshDir("clock-about");
    ASSERT_TRUE(CopyDist(folder));
    ASSERT_NE(GetFileAttributesA((folder + "\\about.exe").c_str()), INVALID_FILE_ATTRIBUTES)
        << "about.exe is delivered beside clock.exe";
    Start(folder);
    auto aboutWindows = [] {
        std::vector<HWND> found;
        for (HWND h = FindWindowA(nullptr, "About"); h;
             h = FindWindowExA(nullptr, h, nullptr, "About"))
            if (IsWindowVisible(h)) found.push_back(h);
        return found;
    };
    PickFromClockMenu('a'); // Always On &Top, Mi&nimize, &About
    ASSERT_TRUE(WaitUntil([&] { return aboutWindows().size() == 1; }, 8000));
    ASSERT_TRUE(WaitMoving(aboutWindows().front(), 5000)) << "the first one runs";
    PickFromClockMenu('a');
    EXPECT_TRUE(WaitUntil([&] { return aboutWindows().size() == 2; }, 8000)) << "two About boxes";
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::vector<HWND> found = aboutWindows();
            return std::all_of(found.begin(), found.end(),
                               [](HWND h) { return Info(h).ClientHeight() == 306; });
        },
        8000))
        << "both unroll";
    SaveScreen("clock-about-twice");
    for (HWND h : aboutWindows()) {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        if (HANDLE p = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
            TerminateProcess(p, 0);
            WaitForSingleObject(p, 3000);
            CloseHandle(p);
        }
    }
    EXPECT_TRUE(clock.Running());
}

TEST_F(ClockTrayE2E, WithoutAboutExeTheErrorBoxShowsAndTheClockGoesOn) {
    const std::string folder = FreshDir("clock-no-about");
    ASSERT_TRUE(CopyDist(folder, {"about.exe"}));
    Start(folder);
    PickFromClockMenu('a');
    HWND box = clock.WaitMessageBox(3000);
    ASSERT_NE(box, nullptr);
    SaveScreen("clock-about-missing");
    EXPECT_FALSE(MessageBoxText(box).empty()) << "the system's description of the failure";
    EXPECT_EQ(WindowText(box), "clock");
    EXPECT_TRUE(IsStopBoxWithOk(box));
    PressOk(box);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 3000));
    MoveMouse(POINT{5, 5});
    const POINT tl = Screen(POINT{40, 112});
    const RECT timeRect{tl.x, tl.y, tl.x + 73, tl.y + 17};
    const Shot before = Capture(timeRect);
    EXPECT_TRUE(WaitUntil([&] { return !Capture(timeRect).SameAs(before); }, 2500))
        << "still ticking";
}

TEST_F(ClockTrayE2E, DraggingTheFaceMovesTheWindowAndAClickLeavesItInPlace) {
    Start(DistDir());
    const RECT start = Info(window).window;
    struct {
        const char* what;
        POINT from;
        POINT by;
        POINT moved;
    } cases[] = {
        {"click without moving", kFace, {0, 0}, {0, 0}},
        {"press on the time label", kTimeLabel, {40, 30}, {0, 0}},
        {"drag by the face", kFace, {40, 30}, {40, 30}},
    };
    for (const auto& c : cases) {
        const RECT before = Info(window).window;
        const POINT p = Screen(c.from);
        MoveMouse(p);
        MouseDown(p, 1);
        // Every press holds the pointer (a capture, or the drag's move loop)
        // until its release: the clock has seen the press, then the release.
        ASSERT_TRUE(WaitUntil([&] { return HoldsPointer(window); }, 3000)) << c.what;
        for (int i = 1; i <= 4; ++i)
            MoveMouse(POINT{p.x + c.by.x * i / 4, p.y + c.by.y * i / 4});
        MouseUp(POINT{p.x + c.by.x, p.y + c.by.y}, 1);
        auto moved = [&] {
            const RECT now = Info(window).window;
            return now.left - before.left == c.moved.x && now.top - before.top == c.moved.y;
        };
        EXPECT_TRUE(WaitUntil([&] { return !HoldsPointer(window) && moved(); }, 3000)) << c.what;
        const RECT after = Info(window).window;
        EXPECT_EQ(after.left - before.left, c.moved.x) << c.what;
        EXPECT_EQ(after.top - before.top, c.moved.y) << c.what;
        EXPECT_EQ(after.right - after.left, start.right - start.left) << c.what;
    }
    SaveScreen("clock-dragged");
}

} // namespace
