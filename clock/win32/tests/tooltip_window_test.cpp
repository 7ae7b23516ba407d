// The clock's tooltips learn of the pointer from the clock's own windows: a
// pointer resting on the face or on a panel part shows the tip of that window,
// and leaving the clock takes it away.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>

#include "clock_window.h"
#include "test_platform.h"

namespace {

using namespace clockwin;

BOOL CALLBACK FindTooltip(HWND hwnd, LPARAM lp) {
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (lstrcmpiA(name, "tooltips_class32") != 0) return TRUE;
    *reinterpret_cast<HWND*>(lp) = hwnd;
    return FALSE;
}

// The window whose tool the tip shows now, or nullptr.
HWND ToolShown(HWND tip) {
    if (!IsWindowVisible(tip)) return nullptr;
    TOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    if (!SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&ti))) return nullptr;
    return reinterpret_cast<HWND>(ti.uId);
}

// The pointer put at `client` of `hwnd`, with the move the window gets.
void RestPointer(HWND hwnd, POINT client) {
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageA(hwnd, WM_MOUSEMOVE, 0, clocktest::At(client));
}

TEST(ClockTooltips, APointerRestingOnTheFaceOrThePanelShowsThatWindowsTip) {
    clocktest::FakePlatform platform;
    auto clock = std::make_unique<AlarmClock>(platform);
    ASSERT_TRUE(clock->Create(true));
    ShowWindow(clock->Hwnd(), SW_SHOWNORMAL);
    UpdateWindow(clock->Hwnd());
    clock->FinishStartUp();
    HWND tip = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindTooltip, reinterpret_cast<LPARAM>(&tip));
    ASSERT_NE(tip, nullptr);

    HWND face = clock->Face().Hwnd();
    const RECT knob = clock->ControlRect(KnobLeftHalf);
    const struct {
        HWND hwnd;
        POINT at;
        const char* where;
    } cases[] = {
        {face, clocktest::Centre(clock->Face().PartRect(LblCloseClk)), "the face's close label"},
        {clock->Hwnd(), clocktest::Centre(knob), "the knob"},
        {face, POINT{30 * clock->Dpi() / 96, 30 * clock->Dpi() / 96}, "the face itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        RestPointer(c.hwnd, c.at);
        EXPECT_TRUE(clocktest::PumpUntil([&] { return ToolShown(tip) == c.hwnd; }, 10000));
    }
    SetCursorPos(0, 0);
    EXPECT_TRUE(clocktest::PumpUntil([&] { return !IsWindowVisible(tip); }, 10000))
        << "the tip goes with the pointer";
}

} // namespace
