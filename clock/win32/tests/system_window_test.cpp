// What the system tells the clock window, in-process: the end of the session,
// the F10 key's pressed-since state around a trip to the notification area,
// and a change of the system's colours.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "test_platform.h"

namespace {

using namespace clockwin;
using namespace clocktest;

// The shell and the key as the system keeps them: whether the window still
// existed when its icon went, and F10's "pressed since the last query" bit,
// which each query clears.
class SystemPlatform : public FakePlatform {
  public:
    bool windowAtDelete = false;
    bool f10PressedSince = false;
    BOOL NotifyIcon(DWORD message, NOTIFYICONDATAA* data) override {
        if (message == NIM_DELETE) windowAtDelete = IsWindow(data->hWnd) != FALSE;
        return FakePlatform::NotifyIcon(message, data);
    }
    SHORT AsyncKeyState(int vk) override {
        if (vk != VK_F10) return 0;
        const SHORT state = static_cast<SHORT>(f10 | (f10PressedSince ? 1 : 0));
        f10PressedSince = false;
        return state;
    }
};

class SystemWindow : public ::testing::Test {
  protected:
    void SetUp() override { Open(); }
    void Open() {
        clock = std::make_unique<AlarmClock>(platform);
        ASSERT_TRUE(clock->Create());
        hwnd = clock->Hwnd();
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        QuitPosted(); // by the clock this one replaced, or an earlier test's
    }
    void Minimize() {
        const POINT p = Centre(clock->Face().PartRect(LblClkMinimize));
        SendMessageA(clock->Face().Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(p));
        SendMessageA(clock->Face().Hwnd(), WM_LBUTTONUP, 0, At(p));
        ASSERT_FALSE(IsWindowVisible(hwnd));
        ASSERT_TRUE(platform.shell.present);
    }
    void PollF10() { SendMessageA(hwnd, WM_TIMER, kTrayPoll, 0); }
    // Takes WM_QUIT off the queue, if it was posted; nothing else is run.
    bool QuitPosted() {
        MSG msg;
        return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    }

    SystemPlatform platform;
    std::unique_ptr<AlarmClock> clock;
    HWND hwnd = nullptr;
};

// --- The end of the session -----------------------------------------------------

// Shut-down, log-off, and a close asked by the Restart Manager.
const LPARAM kEndReasons[] = {0, static_cast<LPARAM>(ENDSESSION_LOGOFF), ENDSESSION_CLOSEAPP};

TEST_F(SystemWindow, TheClockAgreesToEndTheSessionAndKeepsRunningUntilItEnds) {
    for (LPARAM why : kEndReasons) {
        SCOPED_TRACE(why);
        Minimize();
        EXPECT_EQ(SendMessageA(hwnd, WM_QUERYENDSESSION, 0, why), TRUE);
        EXPECT_TRUE(IsWindow(hwnd));
        EXPECT_TRUE(platform.shell.present) << "the session may yet go on";
        SendMessageA(hwnd, WM_ENDSESSION, FALSE, why); // it did
        EXPECT_TRUE(IsWindow(hwnd));
        EXPECT_TRUE(platform.shell.present);
        EXPECT_TRUE(clock->TimerRunning(kTrayPoll));
        EXPECT_FALSE(QuitPosted());
        SendMessageA(hwnd, WM_MOUSEMOVE, 1, WM_LBUTTONDBLCLK); // Restore, for the next row
    }
}

TEST_F(SystemWindow, TheEndOfTheSessionEndsTheClockAsExitDoesIconFirst) {
    for (LPARAM why : kEndReasons) {
        SCOPED_TRACE(why);
        Minimize();
        platform.windowAtDelete = false;
        const int deletes = platform.shell.deletes;
        EXPECT_EQ(SendMessageA(hwnd, WM_QUERYENDSESSION, 0, why), TRUE);
        SendMessageA(hwnd, WM_ENDSESSION, TRUE, why);
        EXPECT_FALSE(platform.shell.present) << "no icon left behind";
        EXPECT_EQ(platform.shell.deletes, deletes + 1);
        EXPECT_TRUE(platform.windowAtDelete) << "the icon goes before the window";
        EXPECT_FALSE(IsWindow(hwnd)) << "the window is unloaded before the handler returns";
        EXPECT_TRUE(QuitPosted()) << "the program ends";
        Open();
    }
}

// --- F10 ------------------------------------------------------------------------

TEST_F(SystemWindow, OnlyAnF10PressedWhileTheClockIsAwayBringsItBack) {
    platform.f10PressedSince = true; // pressed while the clock was on screen
    Minimize();
    PollF10();
    EXPECT_FALSE(IsWindowVisible(hwnd)) << "an earlier press does not count";
    EXPECT_TRUE(clock->TimerRunning(kTrayPoll));
    PollF10();
    EXPECT_FALSE(IsWindowVisible(hwnd));

    platform.f10PressedSince = true; // pressed and let go between two polls
    PollF10();
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_FALSE(clock->TimerRunning(kTrayPoll));
}

TEST_F(SystemWindow, AnF10HeldDownWhenTheClockGoesAwayStillBringsItBack) {
    platform.f10 = static_cast<SHORT>(0x8000);
    platform.f10PressedSince = true;
    Minimize();
    PollF10();
    EXPECT_TRUE(IsWindowVisible(hwnd));
}

// --- System colours -------------------------------------------------------------

// Changes the system's window colour while the clock hears nothing of it
// (SetSysColors would tell every window at once); the test then sends the
// one message it is about.
class ColourChange {
  public:
    ColourChange(HWND clock, COLORREF colour, int index = COLOR_WINDOW)
        : index_(index), old_(GetSysColor(index)) {
        const WNDPROC own = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(clock, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Deaf)));
        SetSysColors(1, &index_, &colour);
        SetWindowLongPtrA(clock, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    }
    ~ColourChange() { SetSysColors(1, &index_, &old_); }
    ColourChange(const ColourChange&) = delete;
    ColourChange& operator=(const ColourChange&) = delete;

  private:
    static LRESULT CALLBACK Deaf(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_SYSCOLORCHANGE || msg == WM_SETTINGCHANGE) return 0;
        return DefWindowProcA(h, msg, wp, lp);
    }
    int index_;
    COLORREF old_;
};

COLORREF FacePixel(HWND face, int x, int y) {
    return ReadFacePrint(face, [&](HDC dc) { return GetPixel(dc, x, y); });
}

// How many pixels of `area` of the face are `colour`.
int FacePixels(HWND face, RECT area, COLORREF colour) {
    return ReadFacePrint(face, [&](HDC dc) {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += GetPixel(dc, x, y) == colour;
        return n;
    });
}

TEST_F(SystemWindow, TheSecondHandFollowsAChangeOfTheSystemColours) {
    const struct {
        const char* what;
        UINT msg;
        WPARAM wp;
        const char* area;
    } cases[] = {
        {"colours changed", WM_SYSCOLORCHANGE, 0, nullptr},
        {"high contrast switched", WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, nullptr},
        {"a theme applied", WM_SETTINGCHANGE, 0, "ImmersiveColorSet"},
    };
    const COLORREF start = GetSysColor(COLOR_WINDOW);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        platform.now = Time(10, 10, 0); // the second hand straight up, alone
        SendMessageA(hwnd, WM_TIMER, kClockTick, 0);
        HWND face = clock->Face().Hwnd();
        ASSERT_EQ(FacePixel(face, 75, 40), start);

        const COLORREF theme = start == RGB(10, 200, 30) ? RGB(200, 10, 30) : RGB(10, 200, 30);
        ColourChange change(hwnd, theme);
        ASSERT_EQ(GetSysColor(COLOR_WINDOW), theme);
        ASSERT_EQ(FacePixel(face, 75, 40), start) << "the window has not heard yet";
        ValidateRect(face, nullptr);
        SendMessageA(hwnd, c.msg, c.wp, reinterpret_cast<LPARAM>(c.area));
        EXPECT_EQ(FacePixel(face, 75, 40), theme) << "the hand in the new window colour";
        EXPECT_EQ(FacePixel(face, 75, 70), theme);
        RECT update{};
        EXPECT_TRUE(GetUpdateRect(face, &update, FALSE)) << "and it is repainted on screen";
    }
}

// Once the pointer has moved over the face, the two corner labels are drawn
// in the button face colour: a change of it reaches them too.
TEST_F(SystemWindow, TheCornerLabelsAtRestFollowAChangeOfTheButtonFaceColour) {
    Open();
    HWND face = clock->Face().Hwnd();
    SendMessageA(face, WM_MOUSEMOVE, 0, MAKELPARAM(30, 100));
    const RECT labels{118, 0, 150, 20}; // "~" and "x" in the top right corner
    const COLORREF start = GetSysColor(COLOR_BTNFACE);
    ASSERT_GT(FacePixels(face, labels, start), 0) << "the labels at rest";

    const COLORREF theme = start == RGB(220, 30, 120) ? RGB(30, 220, 120) : RGB(220, 30, 120);
    ColourChange change(hwnd, theme, COLOR_BTNFACE);
    ASSERT_EQ(GetSysColor(COLOR_BTNFACE), theme);
    SendMessageA(hwnd, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_GT(FacePixels(face, labels, theme), 0) << "the labels in the new colour";
    EXPECT_EQ(FacePixels(face, labels, start), 0) << "none left in the old one";
}

} // namespace
