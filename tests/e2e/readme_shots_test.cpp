// The README's screenshots, taken the way a user sees the programs: the clock,
// the clock put away in the tray with its tooltip, and the About box
// scrolling. scripts/screenshots.sh turns them into docs/screenshots/*.png.
#include <gtest/gtest.h>

#include <algorithm>

#include "harness.h"

namespace {

using namespace e2e;

struct FindArgs {
    const char* cls;
    const char* title;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND h, LPARAM lp) {
    auto* f = reinterpret_cast<FindArgs*>(lp);
    if (!IsWindowVisible(h)) return TRUE;
    const WindowInfo w = Info(h);
    if ((f->cls && w.className != f->cls) || (f->title && w.text != f->title)) return TRUE;
    f->found = h;
    return FALSE;
}

// A visible top-level window of any process.
HWND VisibleWindow(const char* className, const char* title) {
    FindArgs find{className, title, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

HWND TrayIcon() {
    const std::vector<HWND> icons = TrayIcons();
    return icons.empty() ? nullptr : icons.front();
}

RECT Union(RECT a, const RECT& b) {
    UnionRect(&a, &a, &b);
    return a;
}

RECT Grow(RECT r, int by) {
    InflateRect(&r, by, by);
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    return r;
}

TEST(ReadmeShots, TheClock) {
    Program clock(DistDir() + "\\clock.exe", "", DistDir());
    HWND window = clock.WaitWindow("AlarmClock", 10000);
    ASSERT_NE(window, nullptr);
    Wait(2500); // a couple of ticks: time and hands on the face
    ASSERT_TRUE(CaptureWindow(window).SaveBmp(ShotsDir() + "\\readme-clock.bmp"));
}

TEST(ReadmeShots, TheClockInTheTrayWithItsTooltip) {
    Program clock(DistDir() + "\\clock.exe", "", DistDir());
    HWND window = clock.WaitWindow("AlarmClock", 10000);
    ASSERT_NE(window, nullptr);
    Wait(1200);
    // The "~" label at the face's top right puts the clock away.
    Click(ClientToScreenPt(window, 127, 6));
    ASSERT_TRUE(WaitUntil([] { return TrayIcon() != nullptr; }, 5000)) << "the icon shows";
    const POINT icon = Centre(TrayIcon());
    MoveMouse(icon);
    MoveMouse(POINT{icon.x + 1, icon.y});
    HWND tip = nullptr;
    WaitUntil([&] { return (tip = VisibleWindow("tooltips_class32", nullptr)) != nullptr; }, 5000);
    ASSERT_NE(tip, nullptr) << "the tooltip shows";
    Wait(300);
    HWND tray = VisibleWindow(nullptr, "Wine System Tray");
    const RECT area = Grow(Union(Info(tray).window, Info(tip).window), 8);
    ASSERT_TRUE(Capture(area).SaveBmp(ShotsDir() + "\\readme-tray.bmp"));
}

TEST(ReadmeShots, TheAboutBoxScrolling) {
    Program about(DistDir() + "\\about.exe", "", DistDir());
    HWND window = about.WaitWindow(nullptr, 10000);
    ASSERT_NE(window, nullptr);
    Wait(3500); // unrolled, and the credits well under way
    ASSERT_TRUE(CaptureWindow(window).SaveBmp(ShotsDir() + "\\readme-about.bmp"));
}

} // namespace
