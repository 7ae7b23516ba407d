// The tray icon and the window's commands on the real clock window, driven
// with real messages; the shell, the key state, the pop-up menus and the
// program start are the test platform's recorders.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "clock/tray.h"
#include "system_words.h"
#include "test_platform.h"

namespace {

using namespace clockwin;
using namespace clocktest;

enum class State { Shown, InTray, ShownWithIcon, Ended };
enum class Event {
    Minimize,
    MenuMinimize,
    DoubleClickIcon,
    TrayRestore,
    AlarmDue,
    F10,
    TrayAbout,
    TrayExit,
    Unload
};

// The 88 bytes as the shell reads them: cbSize, hWnd, uID 1, uFlags 7 (message,
// icon, tip), uCallbackMessage WM_MOUSEMOVE and hIcon, little-endian 32 bits
// each, then the 64-byte tip field.
std::array<uint8_t, 88> ExpectedRecord(uint32_t hwnd, uint32_t hicon, const std::string& tip) {
    std::array<uint8_t, 88> rec{};
    const uint32_t head[6] = {88, hwnd, 1, 7, 0x200, hicon};
    for (int f = 0; f < 6; ++f)
        for (int i = 0; i < 4; ++i)
            rec[4 * f + i] = static_cast<uint8_t>(head[f] >> (8 * i));
    const auto field = clk::TipField(tip);
    std::copy(field.begin(), field.end(), rec.begin() + 24);
    return rec;
}

const char* Name(State s) {
    switch (s) {
    case State::Shown:
        return "Shown";
    case State::InTray:
        return "InTray";
    case State::ShownWithIcon:
        return "ShownWithIcon";
    default:
        return "Ended";
    }
}

class TrayWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        clock = std::make_unique<AlarmClock>(platform);
        ASSERT_TRUE(clock->Create());
        ShowWindow(Hwnd(), SW_SHOW);
    }
    HWND Hwnd() { return hwnd_ ? hwnd_ : (hwnd_ = clock->Hwnd()); }
    HWND Face() { return clock->Face().Hwnd(); }
    void FaceClick(FacePart part) {
        const POINT p = Centre(clock->Face().PartRect(part));
        SendMessageA(Face(), WM_LBUTTONDOWN, MK_LBUTTON, At(p));
        SendMessageA(Face(), WM_LBUTTONUP, 0, At(p));
    }
    void FacePress(POINT p, UINT down, UINT up) {
        SendMessageA(Face(), down, 0, At(p));
        SendMessageA(Face(), up, 0, At(p));
    }
    // The shell's callback: the mouse message over the icon in lParam.
    void Notify(UINT mouseMessage) {
        SendMessageA(Hwnd(), WM_MOUSEMOVE, clk::kTrayIconId, mouseMessage);
    }
    void Choose(UINT command, UINT open = WM_RBUTTONUP) {
        platform.chooseFromMenu = [command](HMENU) { return command; };
        Notify(open);
        platform.chooseFromMenu = [](HMENU) { return 0u; };
    }
    void PressF10AndPoll(SHORT state = static_cast<SHORT>(0x8001)) {
        platform.f10 = state;
        SendMessageA(Hwnd(), WM_TIMER, kTrayPoll, 0);
        platform.f10 = 0;
    }
    void ArmAndTick() {
        const POINT sw = Centre(clock->ControlRect(SwitchOffPicture));
        SendMessageA(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(sw));
        SendMessageA(Hwnd(), WM_LBUTTONUP, 0, At(sw));
        SendMessageA(Hwnd(), WM_TIMER, kClockTick, 0);
    }

    void Do(Event e) {
        switch (e) {
        case Event::Minimize:
            FaceClick(LblClkMinimize);
            break;
        case Event::MenuMinimize:
            platform.chooseFromMenu = [](HMENU) { return static_cast<UINT>(kMnuToSysTray); };
            FacePress(POINT{30, 40}, WM_RBUTTONDOWN, WM_RBUTTONUP);
            platform.chooseFromMenu = [](HMENU) { return 0u; };
            break;
        case Event::DoubleClickIcon:
            Notify(WM_LBUTTONDBLCLK);
            break;
        case Event::TrayRestore:
            Choose(kMnuSysTrayRestore, WM_LBUTTONUP);
            break;
        case Event::AlarmDue:
            ArmAndTick();
            break;
        case Event::F10:
            PressF10AndPoll();
            break;
        case Event::TrayAbout:
            Choose(kMnuSysTrayAbout);
            break;
        case Event::TrayExit:
            Choose(kMnuSysTrayExit);
            break;
        case Event::Unload:
            SendMessageA(Hwnd(), WM_CLOSE, 0, 0);
            break;
        }
    }
    void Reach(State s) {
        if (s == State::InTray || s == State::ShownWithIcon) Do(Event::Minimize);
        if (s == State::ShownWithIcon) Do(Event::F10);
    }
    State Seen() {
        if (!IsWindow(Hwnd())) return State::Ended;
        const bool visible = IsWindowVisible(Hwnd()) != FALSE;
        const bool poll = clock->TimerRunning(kTrayPoll);
        if (visible && !platform.shell.present && !poll) return State::Shown;
        if (!visible && platform.shell.present && poll) return State::InTray;
        if (visible && platform.shell.present && !poll) return State::ShownWithIcon;
        ADD_FAILURE() << "no state: visible=" << visible << " icon=" << platform.shell.present
                      << " poll=" << poll;
        return State::Ended;
    }
    bool RestoreEnabled() { return IsEnabled(clock->TrayMenu(), kMnuSysTrayRestore); }

    FakePlatform platform;
    std::unique_ptr<AlarmClock> clock;
    HWND hwnd_ = nullptr;
};

struct Transition {
    State from;
    Event event;
    const char* what;
    State to;
    bool restoreEnabled;
};

class TrayTransitions : public TrayWindow, public ::testing::WithParamInterface<Transition> {};

TEST_P(TrayTransitions, EachEventTakesTheWindowToItsNextState) {
    const Transition& t = GetParam();
    Reach(t.from);
    ASSERT_EQ(Seen(), t.from);
    Do(t.event);
    EXPECT_EQ(Seen(), t.to) << Name(t.from) << " + " << t.what << " -> " << Name(Seen());
    if (t.to != State::Ended) {
        EXPECT_EQ(RestoreEnabled(), t.restoreEnabled);
    } else {
        EXPECT_FALSE(platform.shell.present) << "the icon is removed";
        EXPECT_FALSE(platform.shell.visibleAtLastDelete)
            << "the window is not shown on the way out";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TrayTransitions,
    ::testing::Values(
        Transition{State::Shown, Event::Minimize, "hot label", State::InTray, true},
        Transition{State::Shown, Event::MenuMinimize, "clock menu", State::InTray, true},
        Transition{State::InTray, Event::DoubleClickIcon, "double click", State::Shown, false},
        Transition{State::InTray, Event::TrayRestore, "&Restore", State::Shown, false},
        Transition{State::InTray, Event::AlarmDue, "the alarm", State::Shown, false},
        Transition{State::InTray, Event::F10, "F10", State::ShownWithIcon, true},
        Transition{State::InTray, Event::TrayAbout, "&About", State::InTray, true},
        Transition{State::InTray, Event::TrayExit, "E&xit", State::Ended, false},
        Transition{State::ShownWithIcon, Event::TrayExit, "E&xit", State::Ended, false},
        Transition{State::ShownWithIcon, Event::DoubleClickIcon, "double click", State::Shown,
                   false},
        Transition{State::ShownWithIcon, Event::TrayRestore, "&Restore", State::Shown, false},
        Transition{State::ShownWithIcon, Event::Minimize, "hot label", State::InTray, true},
        Transition{State::ShownWithIcon, Event::AlarmDue, "the alarm", State::ShownWithIcon, true},
        Transition{State::Shown, Event::Unload, "unload", State::Ended, false},
        Transition{State::InTray, Event::Unload, "unload", State::Ended, false}));

TEST_F(TrayWindow, TheRecordIsTheEightyEightBytesOfTheCoreWithTheTooltipOfThatMoment) {
    ArmAndTick(); // rings at once: disarmed again
    const POINT sw = Centre(clock->ControlRect(SwitchOnPicture));
    SendMessageA(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(sw)); // off
    SendMessageA(Hwnd(), WM_LBUTTONUP, 0, At(sw));
    for (int i = 0; i < 35; ++i)
        SendMessageA(Hwnd(), WM_TIMER, kKnobForward, 0);      // 1:30 -> 2:05
    SendMessageA(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(sw)); // on again
    SendMessageA(Hwnd(), WM_LBUTTONUP, 0, At(sw));
    Do(Event::Minimize);
    ASSERT_EQ(platform.shell.records.size(), 1u);
    EXPECT_STREQ(clock->TrayIconData().szTip, "Alarm Set To: 2:5 ");
    EXPECT_EQ(platform.shell.tip, "Alarm Set To: 2:5 ");
    EXPECT_EQ(clock->TrayIconData().hWnd, Hwnd());
    EXPECT_NE(clock->TrayIconData().hIcon, nullptr) << "the window's own icon";
    if (sizeof(void*) == 4) {
        const auto expected = ExpectedRecord(
            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Hwnd())),
            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clock->TrayIconData().hIcon)),
            "Alarm Set To: 2:5 ");
        EXPECT_EQ(std::memcmp(platform.shell.records[0].data(), expected.data(), expected.size()),
                  0);
    }
}

TEST_F(TrayWindow, MinimizeF10MinimizeLeavesOneIconWithTheFirstTooltip) {
    Do(Event::Minimize);
    Do(Event::F10);
    ArmAndTick(); // the tooltip would now read otherwise (and the alarm rings with the icon
                  // present)
    EXPECT_EQ(Seen(), State::ShownWithIcon);
    Do(Event::Minimize);
    EXPECT_EQ(Seen(), State::InTray);
    EXPECT_EQ(platform.shell.adds, 2);
    EXPECT_EQ(platform.shell.failedAdds, 1);
    EXPECT_EQ(platform.shell.tip, "Alarm Clock");
    // F10's low bit alone (pressed since the last poll) is enough.
    PressF10AndPoll(1);
    EXPECT_EQ(Seen(), State::ShownWithIcon);
    Do(Event::TrayRestore);
    EXPECT_EQ(Seen(), State::Shown);
}

TEST_F(TrayWindow, TheAlarmInTheTrayRestoresTheWindowBeforeTheSoundStarts) {
    Do(Event::Minimize);
    bool visibleAtPlay = false, iconAtPlay = true;
    platform.player.onPlay = [&] {
        visibleAtPlay = IsWindowVisible(Hwnd()) != FALSE;
        iconAtPlay = platform.shell.present;
    };
    ArmAndTick();
    EXPECT_EQ(platform.player.Count("play"), 1);
    EXPECT_TRUE(visibleAtPlay);
    EXPECT_FALSE(iconAtPlay);
}

TEST_F(TrayWindow, TheIconsMouseMessagesAndWhatTheyDo) {
    const struct {
        UINT message;
        std::vector<std::string> log; // after the minimize's "add"
        State to;
    } cases[] = {
        {WM_MOUSEMOVE, {}, State::InTray},
        {WM_LBUTTONDOWN, {}, State::InTray},
        {WM_LBUTTONUP, {"menu tray"}, State::InTray},
        {WM_LBUTTONDBLCLK, {"delete"}, State::Shown},
        {WM_RBUTTONDOWN, {}, State::InTray},
        {WM_RBUTTONUP, {"foreground", "menu tray"}, State::InTray},
        {WM_MBUTTONDOWN, {}, State::InTray},
        {WM_MBUTTONUP, {}, State::InTray},
        {WM_MBUTTONDBLCLK, {}, State::InTray},
    };
    for (const auto& c : cases) {
        if (Seen() != State::InTray) Do(Event::Minimize);
        platform.log.clear();
        Notify(c.message);
        EXPECT_EQ(platform.log, c.log) << "0x" << std::hex << c.message;
        EXPECT_EQ(Seen(), c.to) << "0x" << std::hex << c.message;
    }
}

TEST_F(TrayWindow, ARightPressOnTheFaceOpensTheClockMenuWithFourItems) {
    std::vector<std::string> items;
    platform.chooseFromMenu = [&](HMENU m) {
        items.clear();
        for (int i = 0; i < GetMenuItemCount(m); ++i) {
            char text[64] = "";
            GetMenuStringA(m, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            items.push_back(text);
        }
        return 0u; // cancelled: nothing happens
    };
    FacePress(POINT{30, 40}, WM_RBUTTONDOWN, WM_RBUTTONUP);
    EXPECT_EQ(items, (std::vector<std::string>{"Always On &Top", "Mi&nimize to Sys tray", "&About",
                                               "E&xit"}));
    EXPECT_EQ(Seen(), State::Shown);
    EXPECT_EQ(GetMenuState(clock->ClockMenu(), kMnuSkin, MF_BYCOMMAND), static_cast<UINT>(-1))
        << "Change &Skin is never shown";

    // Middle presses, and presses on the labels that lie on the face, open nothing.
    platform.log.clear();
    FacePress(POINT{30, 40}, WM_MBUTTONDOWN, WM_MBUTTONUP);
    for (FacePart label : {LblClkMinimize, LblCloseClk, LblTime})
        FacePress(Centre(clock->Face().PartRect(label)), WM_RBUTTONDOWN, WM_RBUTTONUP);
    EXPECT_TRUE(platform.log.empty());
}

TEST_F(TrayWindow, HoverColoursFollowThePointerOverTheLabelsAndTheFace) {
    const POINT minimize = Centre(clock->Face().PartRect(LblClkMinimize));
    const POINT close = Centre(clock->Face().PartRect(LblCloseClk));
    const POINT time = Centre(clock->Face().PartRect(LblTime));
    const POINT face{30, 40};
    const struct {
        POINT at;
        DWORD minimizeColour, closeColour;
    } moves[] = {
        {time, kOlive, kOlive}, // the time label changes nothing
        {close, kOlive, kYellow},
        {minimize, kYellow, kYellow}, // a label stays yellow until the face is crossed
        {face, kSysButtonFace, kSysButtonFace},
        {minimize, kYellow, kSysButtonFace},
        {time, kYellow, kSysButtonFace},
    };
    EXPECT_EQ(clock->Face().LabelColor(LblClkMinimize), kOlive);
    EXPECT_EQ(clock->Face().LabelColor(LblCloseClk), kOlive);
    for (const auto& m : moves) {
        SendMessageA(Face(), WM_MOUSEMOVE, 0, At(m.at));
        EXPECT_EQ(clock->Face().LabelColor(LblClkMinimize), m.minimizeColour)
            << m.at.x << "," << m.at.y;
        EXPECT_EQ(clock->Face().LabelColor(LblCloseClk), m.closeColour) << m.at.x << "," << m.at.y;
    }
}

TEST_F(TrayWindow, AlwaysOnTopTwiceLeavesTheWindowNotTopmost) {
    auto topmost = [&] { return (GetWindowLongA(Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    EXPECT_FALSE(topmost());
    const bool expected[] = {true, false};
    for (bool on : expected) {
        platform.chooseFromMenu = [](HMENU) { return static_cast<UINT>(kMnuAlwaysOnTop); };
        FacePress(POINT{30, 40}, WM_RBUTTONDOWN, WM_RBUTTONUP);
        EXPECT_EQ(IsChecked(clock->ClockMenu(), kMnuAlwaysOnTop), on);
        EXPECT_EQ(topmost(), on);
    }
}

TEST_F(TrayWindow, AboutStartsTheBareNameFromTheClocksFolderAndReportsAFailure) {
    const struct {
        const char* what;
        UINT command;
        bool inTray;
        DWORD error;
    } cases[] = {
        {"clock menu", kMnuAbout, false, 0},
        {"tray menu", kMnuSysTrayAbout, true, 0},
        {"not found", kMnuAbout, false, ERROR_FILE_NOT_FOUND},
        {"not found, from the tray", kMnuSysTrayAbout, true, ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        if (c.inTray && Seen() != State::InTray) Do(Event::Minimize);
        if (!c.inTray && Seen() != State::Shown) Do(Event::DoubleClickIcon);
        platform.starts.clear();
        platform.boxes.clear();
        platform.startError = c.error;
        platform.chooseFromMenu = [&](HMENU) { return c.command; };
        if (c.inTray)
            Notify(WM_RBUTTONUP);
        else
            FacePress(POINT{30, 40}, WM_RBUTTONDOWN, WM_RBUTTONUP);
        platform.chooseFromMenu = [](HMENU) { return 0u; };
        ASSERT_EQ(platform.starts.size(), 1u) << c.what;
        EXPECT_EQ(platform.starts[0].path, "C:\\clockdir\\about.exe") << c.what;
        EXPECT_EQ(platform.starts[0].commandLine, "about.exe") << c.what;
        EXPECT_EQ(platform.starts[0].show, SW_SHOWNORMAL) << c.what;
        if (c.error == 0) {
            EXPECT_TRUE(platform.boxes.empty()) << c.what;
        } else {
            ASSERT_EQ(platform.boxes.size(), 1u) << c.what;
            EXPECT_TRUE(IsSystemWordsFor(c.error, platform.boxes[0].text))
                << c.what << ": " << platform.boxes[0].text;
            EXPECT_FALSE(platform.boxes[0].text.empty());
            // The program's own name, which in-process is the test's.
            EXPECT_EQ(platform.boxes[0].caption, "clock_win32_tests") << c.what;
            EXPECT_EQ(platform.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONHAND));
        }
        // The clock goes on as it was.
        EXPECT_EQ(Seen(), c.inTray ? State::InTray : State::Shown) << c.what;
        EXPECT_TRUE(clock->TimerRunning(kClockTick));
    }
}

TEST_F(TrayWindow, TheCloseLabelEndsTheProgramAndRemovesTheIcon) {
    FaceClick(LblCloseClk);
    EXPECT_FALSE(IsWindow(Hwnd()));
    EXPECT_EQ(platform.shell.deletes, 1) << "deleting an icon never added is harmless";
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the message loop ends";
}

} // namespace
