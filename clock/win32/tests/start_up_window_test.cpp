// The clock's start-up order: the tooltips, and the library they come from,
// and the window's icons wait for the first frame when asked to; the tooltips
// then serve the panel and the face as they do when made with the window.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "clock_window.h"

namespace {

using namespace clockwin;

BOOL CALLBACK CountTooltips(HWND hwnd, LPARAM lp) {
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (lstrcmpiA(name, "tooltips_class32") == 0) ++*reinterpret_cast<int*>(lp);
    return TRUE;
}

int TooltipsOfThisThread() {
    int n = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountTooltips, reinterpret_cast<LPARAM>(&n));
    return n;
}

HICON WindowIcon(HWND hwnd, WPARAM which) {
    return reinterpret_cast<HICON>(SendMessageA(hwnd, WM_GETICON, which, 0));
}

TEST(ClockStartUp, TooltipsWaitForTheFirstFrameWhenAskedAndComeOnce) {
    struct Case {
        bool later;
        int beforeCreateTooltips;
    } cases[] = {{false, 1}, {true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.later ? "after the first frame" : "with the window");
        ClockPlatform platform;
        auto clock = std::make_unique<AlarmClock>(platform);
        ASSERT_TRUE(clock->Create(c.later));
        EXPECT_EQ(TooltipsOfThisThread(), c.beforeCreateTooltips);
        clock->FinishStartUp();
        clock->FinishStartUp(); // a second call makes no second tooltip
        EXPECT_EQ(TooltipsOfThisThread(), 1);
        EXPECT_EQ(clock->TooltipAt(clock->Face().Hwnd(), POINT{140, 12}), "Close");
    }
    EXPECT_EQ(TooltipsOfThisThread(), 0) << "each went with its window";
}

TEST(ClockStartUp, WindowIconsWaitForTheFirstFrameWhenAsked) {
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "after the first frame" : "with the window");
        ClockPlatform platform;
        auto clock = std::make_unique<AlarmClock>(platform);
        ASSERT_TRUE(clock->Create(later));
        EXPECT_EQ(WindowIcon(clock->Hwnd(), ICON_BIG) == nullptr, later);
        EXPECT_EQ(WindowIcon(clock->Hwnd(), ICON_SMALL) == nullptr, later);
        clock->FinishStartUp();
        EXPECT_NE(WindowIcon(clock->Hwnd(), ICON_BIG), nullptr);
        EXPECT_NE(WindowIcon(clock->Hwnd(), ICON_SMALL), nullptr);
    }
}

} // namespace
