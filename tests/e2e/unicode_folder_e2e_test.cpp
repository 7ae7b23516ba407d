// The delivered folder unpacked into a folder whose name the ANSI code page
// cannot hold, as a user's own name in their profile may be: the clock rings
// the alarm.wav it finds there, and its About command starts the about.exe
// that lies beside it.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace {

using namespace e2e;

constexpr POINT kSwitch{125, 175}; // client point on the switch
constexpr POINT kFace{30, 40};

int SecondNow() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return st.wSecond;
}

// The fresh clock's alarm is the minute it starts in; a start with at least
// twenty seconds of that minute left leaves time to arm it within the minute.
bool MinuteHasTimeLeft() {
    return WaitUntil([] { return SecondNow() <= 40; }, 25000);
}

// A process that `parent` started from `exe`, if one is running.
DWORD ChildStartedFrom(DWORD parent, const std::wstring& exe) {
    DWORD found = 0;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32W pe{};
    pe.dwSize = sizeof pe;
    for (BOOL more = Process32FirstW(snap, &pe); more && !found; more = Process32NextW(snap, &pe)) {
        if (pe.th32ParentProcessID != parent) continue;
        HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pe.th32ProcessID);
        if (!p) continue;
        wchar_t image[1024] = L"";
        DWORD size = ARRAYSIZE(image);
        if (QueryFullProcessImageNameW(p, 0, image, &size) && lstrcmpiW(image, exe.c_str()) == 0)
            found = pe.th32ProcessID;
        CloseHandle(p);
    }
    CloseHandle(snap);
    return found;
}

class UnicodeFolderE2E : public ::testing::Test {
  protected:
    void Start(const std::wstring& folder, const std::wstring& cwd) {
        clock = Program(folder + L"\\clock.exe", L"", cwd);
        ASSERT_TRUE(clock.Started());
        window = clock.WaitWindow("AlarmClock", 10000);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (clock.Running() && IsWindow(window)) {
            PostMessageA(window, WM_CLOSE, 0, 0);
            clock.WaitExit(3000);
        }
    }
    Program clock;
    HWND window = nullptr;
};

TEST_F(UnicodeFolderE2E, TheClockRingsTheSoundBesideItInAFolderNamedLukaszLi) {
    const std::wstring folder = FreshUnicodeDist("unicode-ring");
    ASSERT_FALSE(folder.empty());
    const std::string wav = ReadFile(DistDir() + "\\alrmSnd.wav");
    const std::size_t data = wav.find("data");
    ASSERT_NE(data, std::string::npos);
    ASSERT_GT(wav.size(), data + 8 + 4096);
    const std::string samples = wav.substr(data + 8, 4096); // the sound's first samples
    const std::string out = AudioToFile("unicode-ring");
    if (out.empty())
        GTEST_SKIP() << "needs Wine and XDG_CONFIG_HOME (set by CTest) to point ALSA at a file";

    // Started from another folder, so that nothing is found by looking in the current one.
    ASSERT_TRUE(MinuteHasTimeLeft());
    Start(folder, FromAnsi(FreshDir("unicode-ring-elsewhere")));
    Click(ClientToScreenPt(window, kSwitch.x, kSwitch.y));
    MoveMouse(POINT{5, 5});

    HWND box = nullptr;
    const bool arrived = WaitUntil(
        [&] {
            box = clock.WaitMessageBox(0);
            return box || ReadFile(out).find(samples) != std::string::npos;
        },
        10000);
    SaveScreen("clock-unicode-folder-ringing");
    ASSERT_EQ(box, nullptr) << "box: " << MessageBoxText(box);
    EXPECT_TRUE(arrived) << ReadFile(out).size() << " bytes reached the device";
}

TEST_F(UnicodeFolderE2E, AboutStartsTheAboutExeBesideTheClockInAFolderNamedLukaszLi) {
    const std::wstring folder = FreshUnicodeDist("unicode-about");
    ASSERT_FALSE(folder.empty());
    Start(folder, folder);
    Click(ClientToScreenPt(window, kFace.x, kFace.y), 2);
    HWND menu = clock.WaitWindow("#32768", 3000);
    ASSERT_NE(menu, nullptr) << "the clock menu opens";
    MenuChoose(menu, 'a'); // Always On &Top, Mi&nimize, &About

    const std::wstring about = folder + L"\\about.exe";
    DWORD pid = 0;
    HWND box = nullptr;
    WaitUntil(
        [&] {
            box = clock.WaitMessageBox(0);
            return box || (pid = ChildStartedFrom(clock.Pid(), about)) != 0;
        },
        10000);
    EXPECT_EQ(box, nullptr) << "the clock's box: " << MessageBoxText(box);
    EXPECT_NE(pid, 0u) << "about.exe runs, started from the clock's own folder";
    if (HANDLE p = pid ? OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid) : nullptr) {
        TerminateProcess(p, 0); // the About box is not under test here
        WaitForSingleObject(p, 3000);
        CloseHandle(p);
    }
    EXPECT_TRUE(clock.Running());
}

} // namespace
