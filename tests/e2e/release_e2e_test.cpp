// The release archive as a user gets it: unpacked into an empty folder (the
// folder comes in E2E_DIST), the clock starts and its About command starts the
// About box with the default credits scrolling.
#include <gtest/gtest.h>

#include <cstdio>

#include "harness.h"

namespace {

using namespace e2e;

HWND VisibleAbout() {
    for (HWND h = FindWindowA(nullptr, "About"); h; h = FindWindowExA(nullptr, h, nullptr, "About"))
        if (IsWindowVisible(h)) return h;
    return nullptr;
}

TEST(ReleaseArchive, TheClockStartsAndItsAboutCommandShowsTheDefaultCredits) {
    const std::string folder = DistDir();
    for (const char* name : {"about.exe", "clock.exe", "dat.exe", "alrmSnd.wav"})
        EXPECT_NE(GetFileAttributesA((folder + "\\" + name).c_str()), INVALID_FILE_ATTRIBUTES)
            << name;

    Program clock(folder + "\\clock.exe", "", folder);
    HWND window = clock.WaitWindow("AlarmClock", 10000);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitDrawn(window, 5000));

    // The clock menu opens on a right press over the face; &About is its third item.
    Click(ClientToScreenPt(window, 40, 40), 2);
    HWND menu = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (menu = FindWindowA("#32768", nullptr)) && IsWindowVisible(menu); }, 3000));
    MenuChoose(menu, 'a');
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }, 3000)) << "the menu closes";
    const DWORD asked = GetTickCount();
    HWND about = nullptr;
    const bool shown = WaitUntil([&] { return (about = VisibleAbout()) != nullptr; }, 8000);
    std::printf("the About box showed after %lu ms\n",
                static_cast<unsigned long>(GetTickCount() - asked));
    if (!shown) SaveScreen("release-no-about");
    ASSERT_TRUE(shown) << "the About box; the clock " << (clock.Running() ? "runs" : "has ended");
    DWORD pid = 0;
    GetWindowThreadProcessId(about, &pid);
    EXPECT_NE(pid, clock.Pid()) << "a program of its own";

    // Credits scroll over the picture: once unrolled, the window changes from
    // frame to frame, which the bare picture never does; and no error box came.
    ASSERT_TRUE(WaitUntil([&] { return Info(about).ClientHeight() == 306; }, 8000)) << "it unrolls";
    const Shot first = CaptureClient(about);
    first.SaveBmp(ShotsDir() + "\\release-about.bmp");
    EXPECT_TRUE(WaitUntil([&] { return !CaptureClient(about).SameAs(first); }, 3000))
        << "credits scroll in the About box";
    EXPECT_EQ(FindWindowA("#32770", "Error"), nullptr) << "dat.exe was read without an error";

    if (HANDLE p = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
        TerminateProcess(p, 0);
        WaitForSingleObject(p, 3000);
        CloseHandle(p);
    }
    EXPECT_TRUE(clock.Running());
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(clock.WaitExit(5000));
}

} // namespace
