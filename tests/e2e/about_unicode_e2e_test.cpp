// The About box delivered into a folder whose name the ANSI code page cannot
// hold (a user's own name, "Łukasz 李", on a Western system), started there
// through the Unicode call the way the shell starts it: its own dat.exe, a
// credits file of that folder named on the command line, and the report of a
// missing dat.exe with the folder's name as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "harness.h"

namespace {

using namespace e2e;

// The harness's paths are in the ANSI code page.
std::wstring FromAnsi(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
    return wide;
}

void DeleteTreeW(const std::wstring& dir) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = dir + L"\\" + name;
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) DeleteTreeW(path);
            else DeleteFileW(path.c_str());
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryW(dir.c_str());
}

bool WriteFileW(const std::wstring& path, const std::string& bytes) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
    return ok && written == bytes.size();
}

// A fresh folder for the case, holding "Łukasz 李" with the delivered files.
struct UnicodeFolder {
    std::wstring parent;
    std::wstring path;

    explicit UnicodeFolder(const std::string& name) : parent(FromAnsi(FreshDir(name))) {
        path = parent + L"\\\x141ukasz \x674E";
        DeleteTreeW(path);
        CreateDirectoryW(path.c_str(), nullptr);
    }

    bool CopyDelivered() const {
        const std::wstring from = FromAnsi(DistDir());
        bool ok = true;
        for (const wchar_t* file : {L"about.exe", L"dat.exe", L"clock.exe", L"alrmSnd.wav"})
            ok = CopyFileW((from + L"\\" + file).c_str(), (path + L"\\" + file).c_str(), FALSE) && ok;
        return ok;
    }
};

bool IsYellow(uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r > 200 && g > 200 && b < 120;
}
bool IsCyan(uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r < 100 && g > 200 && b > 200;
}

// The text window: 285 x 196 at (16, 24) of picOut's drawable area.
Shot TextWindow(HWND window) {
    const HWND picOut = GetDlgItem(GetDlgItem(window, 1), 2);
    const POINT tl = ClientToScreenPt(picOut, 16, 24);
    return Capture(RECT{tl.x, tl.y, tl.x + 285, tl.y + 196});
}

bool Unrolled(HWND window) { return Info(window).ClientHeight() == 306; }

std::wstring WideText(HWND hwnd) {
    wchar_t buf[4096] = L"";
    SendMessageTimeoutW(hwnd, WM_GETTEXT, sizeof buf / sizeof buf[0], reinterpret_cast<LPARAM>(buf),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
    std::wstring text = buf;
    text.erase(std::remove(text.begin(), text.end(), L'\n'), text.end());
    return text;
}

// Waits for the About window or an error box; fails the test on a box.
HWND WindowWithoutBox(const Program& about) {
    HWND window = nullptr, box = nullptr;
    EXPECT_TRUE(WaitUntil(
        [&] {
            box = about.WaitMessageBox(0);
            window = about.WaitWindow("AboutWindow", 0);
            return box || window || !about.Running();
        },
        20000))
        << "neither the window nor the error box came";
    if (box) {
        ADD_FAILURE() << "an error box: " << MessageBoxText(box);
        PressOk(box);
        window = about.WaitWindow("AboutWindow", 10000);
    }
    return window;
}

const std::string kCyan = "<F.COLOR:16776960>";

TEST(AboutInAUnicodeFolder, ShowsItsOwnDatExe) {
    const UnicodeFolder folder("unicode-default");
    ASSERT_TRUE(folder.CopyDelivered());
    Program about(folder.path + L"\\about.exe", L"", folder.path);
    ASSERT_TRUE(about.Started());
    const HWND window = WindowWithoutBox(about);
    ASSERT_NE(window, nullptr);

    // The credits move over the rose; an empty list would leave it still.
    ASSERT_TRUE(WaitUntil([&] { return Unrolled(window); }, 10000));
    const Shot first = TextWindow(window);
    EXPECT_TRUE(WaitUntil([&] { return !TextWindow(window).SameAs(first); }, 5000))
        << "the text window never changes: no credits were read";
    SaveScreen("about-unicode-folder");
}

TEST(AboutInAUnicodeFolder, ReadsACreditsFileOfThatFolderNamedOnTheCommandLine) {
    const UnicodeFolder folder("unicode-named");
    ASSERT_TRUE(folder.CopyDelivered());
    std::string lines;
    for (int i = 1; i <= 14; ++i) lines += "line " + std::to_string(i) + kCyan + "\r\n";
    const std::wstring credits = folder.path + L"\\Zo\xEB \x674E.txt";
    ASSERT_TRUE(WriteFileW(credits, lines));

    // Started from elsewhere, so only the full path can find the file.
    Program about(folder.path + L"\\about.exe", credits, folder.parent);
    ASSERT_TRUE(about.Started());
    const HWND window = WindowWithoutBox(about);
    ASSERT_NE(window, nullptr);

    bool cyan = false, yellow = false;
    WaitUntil(
        [&] {
            for (uint32_t p : TextWindow(window).pixels) {
                cyan = cyan || IsCyan(p);
                yellow = yellow || IsYellow(p);
            }
            return cyan || yellow;
        },
        8000);
    EXPECT_TRUE(cyan) << "the file's lines show";
    EXPECT_FALSE(yellow) << "the path is not shown as inline text";
}

TEST(AboutInAUnicodeFolder, AMissingDatExeIsReportedWithTheFolderAsWritten) {
    const UnicodeFolder folder("unicode-missing");
    ASSERT_TRUE(folder.CopyDelivered());
    ASSERT_TRUE(DeleteFileW((folder.path + L"\\dat.exe").c_str()));
    Program about(folder.path + L"\\about.exe", L"", folder.path);
    ASSERT_TRUE(about.Started());
    const HWND box = about.WaitMessageBox(20000);
    ASSERT_NE(box, nullptr) << "no error box";
    EXPECT_TRUE(IsStopBoxWithOk(box));
    EXPECT_EQ(WideText(GetDlgItem(box, 0xFFFF)), folder.path + L"\\dat.exe\r53File not found");
    PressOk(box);
    EXPECT_NE(about.WaitWindow("AboutWindow", 10000), nullptr);
}

} // namespace
