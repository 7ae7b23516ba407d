// The clock's own folder, in-process: read whole from a folder whose path is
// longer than MAX_PATH or holds characters no ANSI code page has, and, when
// it cannot be read, reported as the sound and About failures are, with no
// look into the current folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "test_platform.h"

namespace {

using namespace clockwin;
using namespace clocktest;

std::wstring TempFolder() {
    wchar_t buf[MAX_PATH + 1] = L"";
    const DWORD n = GetTempPathW(MAX_PATH + 1, buf);
    std::wstring dir(buf, n);
    while (!dir.empty() && dir.back() == L'\\')
        dir.pop_back();
    return dir;
}

std::wstring ThisProgram() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size())));
    return path;
}

// A copy of this test program loaded as a module from `folder` (made, with
// its parents, under the temporary folder), and gone again at the end.
class ModuleIn {
  public:
    explicit ModuleIn(const std::vector<std::wstring>& names) {
        std::wstring dir = L"\\\\?\\" + TempFolder();
        for (const std::wstring& name : names) {
            dir += L"\\" + name;
            CreateDirectoryW(dir.c_str(), nullptr);
            made_.push_back(dir);
        }
        folder_ = dir.substr(4);
        file_ = dir + L"\\copy.exe";
        if (CopyFileW(ThisProgram().c_str(), file_.c_str(), FALSE))
            module_ = LoadLibraryW(file_.c_str());
    }
    ~ModuleIn() {
        if (module_) FreeLibrary(module_);
        DeleteFileW(file_.c_str());
        for (auto d = made_.rbegin(); d != made_.rend(); ++d)
            RemoveDirectoryW(d->c_str());
    }
    ModuleIn(const ModuleIn&) = delete;
    ModuleIn& operator=(const ModuleIn&) = delete;
    HMODULE Get() const { return module_; }
    const std::wstring& Folder() const { return folder_; } // without the \\?\ prefix

  private:
    std::vector<std::wstring> made_;
    std::wstring folder_, file_;
    HMODULE module_ = nullptr;
};

std::wstring WithoutLongPrefix(const std::wstring& path) {
    return path.rfind(L"\\\\?\\", 0) == 0 ? path.substr(4) : path;
}

TEST(ModuleFolder, IsReadWholeHoweverLongOrWhateverItsCharacters) {
    const struct {
        const char* what;
        std::vector<std::wstring> names;
    } cases[] = {
        {"a path past MAX_PATH",
         {L"clock path test 0123456789 0123456789 0123456789 0123456789 0123456789",
          L"a folder name of some seventy characters, 0123456789 0123456789 01234",
          L"and another one just as long, to pass 260: 0123456789 0123456789 0123",
          L"the last one, for good measure: 0123456789 0123456789 0123456789 0123"}},
        {"a name no ANSI code page holds", {L"clock path test \u0141ukasz \u674E"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ModuleIn module(c.names);
        ASSERT_NE(module.Get(), nullptr) << "the copy loads";
        std::wstring folder;
        EXPECT_EQ(ModuleFolder(module.Get(), folder), 0u);
        EXPECT_EQ(WithoutLongPrefix(folder), module.Folder()) << Utf8(folder);
    }
    EXPECT_GT(TempFolder().size() + 4 * 71, static_cast<std::size_t>(MAX_PATH))
        << "the first case is long enough";
}

TEST(ModuleFolder, OfThisProgramIsWhereItRuns) {
    std::wstring folder;
    ASSERT_EQ(ModuleFolder(nullptr, folder), 0u);
    const std::wstring self = ThisProgram();
    EXPECT_EQ(self.substr(0, self.find_last_of(L'\\')), folder);
    EXPECT_NE(folder.back(), L'\\');
}

// The system's own words for an error, as a message box shows them.
std::string Description(DWORD error) {
    char text[512] = "";
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             error, 0, text, sizeof text, nullptr);
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' '))
        --n;
    return std::string(text, n);
}

class UnreadableFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        platform.folderError = ERROR_INSUFFICIENT_BUFFER;
        clock = std::make_unique<AlarmClock>(platform);
        ASSERT_TRUE(clock->Create());
    }
    FakePlatform platform;
    std::unique_ptr<AlarmClock> clock;
};

TEST_F(UnreadableFolder, TheAlarmShowsItsNotFoundBoxAndLooksNowhereElse) {
    const POINT sw = Centre(clock->ControlRect(SwitchOffPicture));
    SendMessageA(clock->Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(sw));
    SendMessageA(clock->Hwnd(), WM_LBUTTONUP, 0, At(sw));
    SendMessageA(clock->Hwnd(), WM_TIMER, kClockTick, 0); // the fresh alarm is due
    EXPECT_EQ(platform.player.Count("set"), 0) << "no sound file is looked for";
    EXPECT_EQ(platform.player.Count("play"), 0);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, "File 'alrmSnd.wav' Not Found");
    EXPECT_EQ(platform.boxes[0].caption, "Error");
    EXPECT_EQ(platform.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONHAND));
    EXPECT_EQ(clock->Alarm().AlarmArmed, clk::kFalse);
}

TEST_F(UnreadableFolder, AboutReportsTheFailureAndStartsNothing) {
    platform.chooseFromMenu = [](HMENU) { return static_cast<UINT>(kMnuAbout); };
    SendMessageA(clock->Face().Hwnd(), WM_RBUTTONDOWN, 0, MAKELPARAM(30, 40));
    SendMessageA(clock->Face().Hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(30, 40));
    EXPECT_TRUE(platform.starts.empty()) << platform.starts.front().path;
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, Description(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_FALSE(platform.boxes[0].text.empty());
    EXPECT_EQ(platform.boxes[0].caption, "clock_win32_tests");
    EXPECT_EQ(platform.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONHAND));
    EXPECT_TRUE(IsWindow(clock->Hwnd())) << "the clock goes on";
}

} // namespace
