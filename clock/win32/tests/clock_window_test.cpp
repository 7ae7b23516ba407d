// The clock window created in-process and driven with real messages: layout,
// load, and the one-second tick, with the time set by the test.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "clock/hands.h"
#include "clock_window.h"
#include "test_platform.h"

namespace {

using namespace clockwin;

class FixedTime : public ClockPlatform {
  public:
    clk::LocalTime now;
    clk::LocalTime Now() override { return now; }
};

using clocktest::Time;

class ClockWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        platform.now = Time(13, 30, 15);
        clock = std::make_unique<AlarmClock>(platform);
        ASSERT_TRUE(clock->Create());
    }
    void Tick() { SendMessageA(clock->Hwnd(), WM_TIMER, kClockTick, 0); }

    // The face as it would be painted, read back pixel by pixel.
    COLORREF FacePixel(int x, int y) {
        return clocktest::ReadFacePrint(clock->Face().Hwnd(),
                                        [&](HDC dc) { return GetPixel(dc, x, y); });
    }

    FixedTime platform;
    std::unique_ptr<AlarmClock> clock;
};

TEST_F(ClockWindow, IsBorderlessAtItsDesignedPlaceAndSize) {
    HWND h = clock->Hwnd();
    const LONG style = GetWindowLongA(h, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME | WS_DLGFRAME));
    RECT r;
    GetWindowRect(h, &r);
    const double tx = TwipsPerPixelX();
    EXPECT_EQ(r.left, std::lround(8520 / tx));
    EXPECT_EQ(r.top, std::lround(1260 / TwipsPerPixelY()));
    if (tx == 15.0) {
        EXPECT_EQ(r.right - r.left, 148);
        EXPECT_EQ(r.bottom - r.top, 195);
        RECT face;
        GetWindowRect(clock->Face().Hwnd(), &face);
        EXPECT_EQ(face.right - face.left, 147);
        EXPECT_EQ(face.bottom - face.top, 151);
    }
    char title[8] = "x";
    GetWindowTextA(h, title, sizeof title);
    EXPECT_STREQ(title, "");
}

TEST_F(ClockWindow, ControlsSitWhereTheyWereLaidOut) {
    if (TwipsPerPixelX() != 15.0) GTEST_SKIP() << "layout checked at 96 dpi";
    const struct {
        Ctl ctl;
        RECT rect;
        bool visible;
    } cases[] = {
        {KnobRightHalf, {24, 160, 41, 193}, true},
        {SwitchOffPicture, {112, 160, 138, 195}, true},
        {SwitchOnPicture, {112, 160, 136, 194}, false},
        {AlarmColon, {72, 160, 81, 185}, true},
        {AlarmMinute, {80, 160, 105, 185}, true},
        {AlarmHour, {48, 160, 73, 185}, true},
        {KnobLeftHalf, {8, 160, 25, 193}, true},
        {KnobAtRest, {8, 160, 45, 195}, true},
        {KnobTurnedRight, {8, 160, 43, 197}, false},
        {KnobTurnedLeft, {8, 160, 43, 197}, false},
        {PanelBackground, {0, 144, 147, 203}, true},
    };
    for (const auto& c : cases) {
        const RECT r = clock->ControlRect(c.ctl);
        EXPECT_TRUE(EqualRect(&r, &c.rect)) << kControls[c.ctl].name << " at " << r.left << ","
                                            << r.top << " " << r.right << "," << r.bottom;
        EXPECT_EQ(clock->ControlVisible(c.ctl), c.visible) << kControls[c.ctl].name;
    }
}

TEST_F(ClockWindow, TopmostVisibleControlTakesTheMouseAndTellsTheTooltip) {
    if (TwipsPerPixelX() != 15.0) GTEST_SKIP() << "layout checked at 96 dpi";
    const struct {
        POINT pt;
        int ctl;
        const char* tip;
    } cases[] = {
        {{24, 170}, KnobRightHalf, "Set Alarm"}, // the shared pixel column goes right
        {{23, 170}, KnobLeftHalf, "Set Alarm"},
        {{42, 170}, KnobAtRest, ""},
        {{60, 165}, AlarmHour, "Alarm Set To"},
        {{80, 165}, AlarmColon, ""}, // the colon covers the minutes' first column
        {{90, 165}, AlarmMinute, "Alarm Set To"},
        {{120, 170}, SwitchOffPicture, "Alarm On/Off"},
        {{140, 150}, PanelBackground, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clock->HitTest(c.pt), c.ctl) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(clock->TooltipAt(clock->Hwnd(), c.pt), c.tip) << c.pt.x << "," << c.pt.y;
    }
    HWND face = clock->Face().Hwnd();
    EXPECT_EQ(clock->TooltipAt(face, POINT{125, 5}), "Minimize to Sys tray");
    EXPECT_EQ(clock->TooltipAt(face, POINT{140, 12}), "Close");
    EXPECT_EQ(clock->TooltipAt(face, POINT{75, 120}), "Current Time");
    EXPECT_EQ(clock->TooltipAt(face, POINT{30, 30}), clock->Face().DateTip());
}

TEST_F(ClockWindow, LoadShowsTheDateTipAndTheAlarmOfTheStartTime) {
    LCID lcid = GetUserDefaultLCID();
    if (PRIMARYLANGID(LANGIDFROMLCID(lcid)) == LANG_ENGLISH) {
        EXPECT_EQ(clock->Face().DateTip(), "Thursday - December - 2026");
    }
    EXPECT_EQ(clock->Alarm().AlarmArmed, 0);
    EXPECT_EQ(clock->ControlText(AlarmHour), "1");
    EXPECT_EQ(clock->ControlText(AlarmMinute), "30");
}

TEST(ClockWindowStart, AlarmDisplayHasNoLeadingZeros) {
    FixedTime platform;
    const struct {
        int hour, minute;
        const char *hourText, *minuteText;
    } cases[] = {{0, 5, "12", "5"}, {9, 41, "9", "41"}, {12, 0, "12", "0"}, {21, 9, "9", "9"}};
    for (const auto& c : cases) {
        platform.now = Time(c.hour, c.minute, 0);
        AlarmClock clock(platform);
        ASSERT_TRUE(clock.Create());
        EXPECT_EQ(clock.ControlText(AlarmHour), c.hourText);
        EXPECT_EQ(clock.ControlText(AlarmMinute), c.minuteText);
    }
}

TEST_F(ClockWindow, HandsArePointsAndTimeIsEmptyUntilTheFirstTick) {
    for (FacePart hand : {lineSec, lineMin, lineHour}) {
        EXPECT_FLOAT_EQ(clock->Face().HandEnd(hand).x, 75.0f);
        EXPECT_FLOAT_EQ(clock->Face().HandEnd(hand).y, 75.0f);
    }
    EXPECT_EQ(clock->Face().TimeText(), "");
}

TEST_F(ClockWindow, TickShowsTheLongTimeAndMovesTheHands) {
    Tick();
    char fmt[80] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, fmt, sizeof fmt);
    if (std::string(fmt) == "h:mm:ss tt") {
        EXPECT_EQ(clock->Face().TimeText(), "1:30:15 PM");
    }
    EXPECT_FALSE(clock->Face().TimeText().empty());
    const clk::Point sec = clock->Face().HandEnd(lineSec);
    EXPECT_NEAR(sec.x, 125.00f, 0.01f);
    EXPECT_NEAR(sec.y, 75.03f, 0.01f);
    const clk::Point hour = clock->Face().HandEnd(lineHour);
    EXPECT_NEAR(hour.x, 96.27f, 0.01f);
    EXPECT_NEAR(hour.y, 53.85f, 0.01f);
    const clk::Point min = clock->Face().HandEnd(lineMin);
    EXPECT_NEAR(min.x, 74.94f, 0.05f); // 30 minutes: straight down, 45 px
    EXPECT_NEAR(min.y, 120.0f, 0.05f);
}

TEST_F(ClockWindow, SecondHandIsDrawnInTheWindowColourAlongItsLine) {
    platform.now = Time(10, 10, 0); // minute and hour hands well away from 12
    Tick();
    const COLORREF hand = GetSysColor(COLOR_WINDOW);
    for (int y = 28; y <= 70; y += 6)
        EXPECT_EQ(FacePixel(75, y), hand) << "y=" << y;
    platform.now = Time(10, 10, 30);
    Tick();
    EXPECT_NE(FacePixel(75, 40), hand); // the hand has moved on
    for (int y = 80; y <= 122; y += 6)
        EXPECT_EQ(FacePixel(75, y), hand) << "y=" << y;
}

TEST_F(ClockWindow, TheRealTimerTicksWhileTheWindowIsHidden) {
    ShowWindow(clock->Hwnd(), SW_HIDE);
    platform.now = Time(8, 0, 45);
    EXPECT_TRUE(clocktest::PumpUntil([&] { return !clock->Face().TimeText().empty(); }, 5000));
    EXPECT_NEAR(clock->Face().HandEnd(lineSec).x, 25.0f, 0.01f);
}

// The tick is armed through the window's timer for just after the next
// whole second of the clock it reads, from whatever phase the clock starts
// at; a tick on time arms it to run once a second, and the next on time arms
// nothing; a tick early or late arms the next from where it landed, and so
// does a change of the system's clock, whenever it comes.
TEST(ClockTickPhase, EachTickIsArmedForJustAfterTheNextWholeSecond) {
    const struct {
        int startMs;    // into the second at load
        UINT startWait; // the first tick's wait
        int tickMs;     // where a tick lands (late or early)
        UINT tickWait;
    } rows[] = {
        {0, 1003, 3, 1000},  // on the phase
        {1, 1002, 480, 523}, // a tick half a second late
        {617, 386, 996, 7},  // a tick just before the turn
        {999, 4, 12, 1000},  // kept waiting past the turn, still on time
        {999, 4, 45, 958},   // kept waiting too long
        {500, 503, 999, 4},
    };
    for (const auto& row : rows) {
        clocktest::FakePlatform platform;
        platform.now = Time(13, 30, 15);
        platform.now.millisecond = row.startMs;
        AlarmClock clock(platform);
        ASSERT_TRUE(clock.Create());
        EXPECT_EQ(platform.LastTickWait(), row.startWait) << "loaded at ." << row.startMs;
        platform.now = Time(13, 30, 16);
        platform.now.millisecond = row.tickMs;
        SendMessageA(clock.Hwnd(), WM_TIMER, kClockTick, 0);
        EXPECT_EQ(platform.LastTickWait(), row.tickWait) << "ticked at ." << row.tickMs;
        EXPECT_EQ(clock.Face().TimeText(), LongTimeText(platform.now)) << "the second it read";
        if (row.tickWait == 1000) {
            const std::size_t arms = platform.armed.size();
            platform.now = Time(13, 30, 17);
            platform.now.millisecond = 4;
            SendMessageA(clock.Hwnd(), WM_TIMER, kClockTick, 0);
            EXPECT_EQ(platform.armed.size(), arms) << "running once a second, on time";
            EXPECT_EQ(clock.Face().TimeText(), LongTimeText(platform.now));
        }
        // The clock set back, mid-second.
        platform.now = Time(9, 0, 0);
        platform.now.millisecond = 250;
        SendMessageA(clock.Hwnd(), WM_TIMECHANGE, 0, 0);
        EXPECT_EQ(platform.LastTickWait(), 753u) << "after the clock changed";
        EXPECT_EQ(clock.Face().TimeText(), LongTimeText(platform.now));
        // Set again, to just past a whole second: armed afresh all the same.
        const std::size_t arms = platform.armed.size();
        platform.now = Time(10, 0, 0);
        platform.now.millisecond = 10;
        SendMessageA(clock.Hwnd(), WM_TIMECHANGE, 0, 0);
        EXPECT_EQ(platform.armed.size(), arms + 1);
        EXPECT_EQ(platform.LastTickWait(), 993u) << "after the clock changed on time";
    }
}

} // namespace
