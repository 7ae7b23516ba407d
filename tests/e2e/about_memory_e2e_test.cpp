// The About box on credits with very large and very wide lines, watched from
// outside: it unrolls, answers, and its private memory stays under 64 MB
// however large a font a line asks for.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "probe.h"

namespace {

using namespace e2e;

constexpr uint64_t kMostPrivateBytes = 64ull << 20;

std::string Repeat(int n, const std::string& tags, bool numbered, const std::string& text) {
    std::string s;
    for (int i = 1; i <= n; ++i)
        s += (numbered ? std::to_string(i) + " " : "") + text + tags + "\r\n";
    return s;
}

// 500 lines of 42 CJK characters each, no character in two lines.
std::string DistinctCjkLines() {
    std::string s;
    for (int i = 0; i < 499; ++i) {
        for (int j = 0; j < 42; ++j) {
            const unsigned c = 0x4E00 + (i * 42 + j) % 20902;
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
        s += "<F.SIZEX:72>\r\n";
    }
    return s;
}

TEST(AboutMemoryE2E, LargeAndWideLinesScrollWithinSixtyFourMegabytes) {
    struct Case {
        const char* name;
        std::string lines;
        bool utf8 = false; // saved as UTF-8 with its mark, as an editor saves CJK names
    };
    const Case cases[] = {
        {"500 lines at 2000 points", Repeat(499, "<F.SIZEX:2000>", false, "AB")},
        {"a line at 32767 points", Repeat(1, "<F.SIZEX:32767>", false, "AB")},
        {"an Arial line at 32767 points", Repeat(1, "<F.NAMEX:Arial><F.SIZEX:32767>", false, "IW")},
        {"500 lines of 4,000 pixels",
         Repeat(499, "<F.NAMEX:Arial><F.SIZEX:72>", true, std::string(42, 'W'))},
        {"500 lines of ever new CJK letters at 72 points", DistinctCjkLines(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = FreshDir("about_memory");
        // A first line in the size of the default credits; the large lines
        // follow it at once, in the first frame (500 lines in all).
        const std::string file = dir + "\\credits.txt";
        ASSERT_TRUE(
            WriteFile(file, std::string(c.utf8 ? "\xEF\xBB\xBF" : "") + "Memory\r\n" + c.lines));
        Program about(DistDir() + "\\about.exe", file, DistDir());
        ASSERT_TRUE(about.Started());
        HWND window = about.WaitWindow("AboutWindow", 10000);
        ASSERT_NE(window, nullptr);
        // It scrolls from the first tick on, so once it has unrolled every
        // line asked for has been drawn many times over.
        ASSERT_TRUE(WaitUntil([&] { return Info(window).ClientHeight() == 306; }, 20000))
            << "it unrolls";
        DWORD_PTR answer = 0;
        EXPECT_TRUE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer))
            << "it answers";

        HANDLE process =
            OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, about.Pid());
        ASSERT_NE(process, nullptr);
        const bench::Memory memory = bench::ReadMemory(process);
        CloseHandle(process);
        ASSERT_TRUE(memory.ok);
        EXPECT_LT(memory.privateBytes, kMostPrivateBytes) << (memory.privateBytes >> 10) << " KB";
        about.Kill();
    }
}

} // namespace
