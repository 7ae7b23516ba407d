// The About box started on hostile credits files and command lines, and with
// its surroundings broken (dat.exe missing, locked or a folder; two boxes at
// once). Each case is checked from outside for what the user gets: the error
// box with its exact text or none, then a window that keeps running and shows
// the file's lines, the inline text, or the bare rose. The exact lines each
// input yields are pinned by the core's hostile-input tests.
//
// The files' own lines are tagged cyan, so cyan on the screen means the file
// was read and yellow (the default colour) means the inline list was shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "harness.h"

namespace {

using namespace e2e;

constexpr char kCyan[] = "<F.COLOR:16776960>"; // 0xFFFF00: blue and green

std::string Cyan(const std::string& text) {
    return text + kCyan;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Ordinary cyan lines, enough to be seen while the window unrolls.
std::string CyanLines(int n) {
    std::string out;
    for (int i = 1; i <= n; ++i)
        out += Cyan("line " + std::to_string(i)) + "\r\n";
    return out;
}

std::string Write(const std::string& dir, const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(WriteFile(dir + "\\" + name, bytes)) << name;
    return name;
}

// A folder path longer than MAX_PATH, made through the long-path form.
std::string LongFolder(const std::string& dir) {
    std::string path = dir;
    for (int i = 0; i < 3; ++i) {
        path += "\\" + std::string(100, static_cast<char>('a' + i));
        const std::string wide = "\\\\?\\" + path;
        std::wstring w(wide.begin(), wide.end());
        CreateDirectoryW(w.c_str(), nullptr);
    }
    return path;
}

bool WriteLongPathFile(const std::string& path, const std::string& bytes) {
    const std::string full = "\\\\?\\" + path;
    const std::wstring w(full.begin(), full.end());
    HANDLE f = CreateFileW(w.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok =
        ::WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
    return ok && written == bytes.size();
}

// A drive letter that names no drive.
std::string MissingDrive() {
    const DWORD drives = GetLogicalDrives();
    for (char d = 'Q'; d <= 'Y'; ++d)
        if (!(drives & (1u << (d - 'A')))) return std::string(1, d) + ":";
    return "B:";
}

enum class Shows { Nothing, FileLines, InlineText, Unchecked };

struct HostileCase {
    const char* name;
    // Fills the case's folder (which holds a copy of the delivered files and
    // is the current directory of about.exe) and returns the argument text.
    std::string (*prepare)(const std::string& dir);
    // The error box's exact text ("{dir}" stands for the folder), or none.
    const char* box;
    Shows shows;
    // A file of the folder that this process holds open, denying all sharing.
    const char* locked = nullptr;
};

std::ostream& operator<<(std::ostream& os, const HostileCase& c) {
    return os << c.name;
}

std::string Expand(std::string text, const std::string& dir) {
    const std::string key = "{dir}";
    for (std::size_t at; (at = text.find(key)) != std::string::npos;)
        text.replace(at, key.size(), dir);
    return text;
}

// ---- the cases --------------------------------------------------------------

const HostileCase kCases[] = {
    // Line ends and odd bytes.
    {"EmptyFile", [](const std::string& d) { return Write(d, "empty.txt", ""); }, nullptr,
     Shows::Nothing},
    {"OnlyCarriageReturns",
     [](const std::string& d) { return Write(d, "cr.txt", std::string(2000, '\r')); }, nullptr,
     Shows::Nothing},
    {"MoreCarriageReturnsThanTheCountHolds",
     [](const std::string& d) { return Write(d, "cr.txt", std::string(40000, '\r')); }, "Overflow",
     Shows::Nothing},
    // One line of line feeds; whether a face draws anything for them is the
    // font's business, so only the survival is checked here.
    {"OnlyLineFeeds",
     [](const std::string& d) { return Write(d, "lf.txt", std::string(2000, '\n')); }, nullptr,
     Shows::Unchecked},
    {"MixedLineEnds",
     [](const std::string& d) {
         return Write(d, "mixed.txt",
                      Cyan("crlf") + "\r\n" + Cyan("cr") + "\r" + "lf\n" + Cyan("inside") + "\n\r" +
                          "\r\n\r" + CyanLines(12) + Cyan("no end"));
     },
     nullptr, Shows::FileLines},
    {"NulBytes",
     [](const std::string& d) {
         return Write(d, "zeros.txt",
                      Cyan(std::string("nul\0inside", 10)) + "\r\n" + std::string("\0", 1) +
                          "\r\n" + std::string("\0\0\0", 3) + kCyan + "\r\n" + CyanLines(12));
     },
     nullptr, Shows::FileLines},
    {"Bytes80ToFF",
     [](const std::string& d) {
         std::string high;
         for (int b = 0x80; b <= 0xFF; ++b)
             high += static_cast<char>(b);
         std::string perLine;
         for (int b = 0x80; b <= 0xFF; b += 8)
             perLine += Cyan(high.substr(static_cast<std::size_t>(b - 0x80), 8)) + "\r\n";
         return Write(d, "high.txt", Cyan(high) + "\r\n" + perLine);
     },
     nullptr, Shows::FileLines},
    {"ALineOf40000Characters",
     [](const std::string& d) {
         return Write(d, "long.txt",
                      CyanLines(12) + std::string(40000, 'x') + "\r\n" + Cyan("after"));
     },
     "Overflow", Shows::FileLines},
    {"AHundredThousandShortLines",
     [](const std::string& d) { return Write(d, "many.txt", Repeat(Cyan("n") + "\r\n", 100000)); },
     "Subscript out of range", Shows::FileLines},

    // Tags without values, with huge values, in every radix and length.
    {"EveryTagWithoutAValue",
     [](const std::string& d) {
         return Write(d, "novalue.txt",
                      CyanLines(12) +
                          Cyan("flags<F.BOLD><F.ITALIC><F.STRIKETHROUGH><F.UNDERLINE>") + "\r\n" +
                          Cyan("valued<F.WGHT:><F.SIZEX:><F.CAHRS:><F.NAMEX:>") + "\r\n" +
                          "no colour<F.COLOR:>\r\n" + Cyan("open<F.SIZEX:") + "\r\n" + Cyan("") +
                          "<F.WGHT:");
     },
     nullptr, Shows::FileLines},
    {"HugeValuesThatStillFit",
     [](const std::string& d) {
         return Write(d, "huge.txt",
                      CyanLines(12) + Cyan("name<F.NAMEX:" + std::string(30000, 'A') + ">") +
                          "\r\n" + Cyan("size<F.SIZEX:" + std::string(30000, '0') + "12>") +
                          "\r\n" + "colour<F.COLOR:" + std::string(30000, ' ') + "16776960>\r\n" +
                          Cyan("weight<F.WGHT: " + std::string(20000, '\t') + "700>"));
     },
     nullptr, Shows::FileLines},
    {"AHugeNumber",
     [](const std::string& d) {
         return Write(d, "hugenum.txt",
                      CyanLines(12) + "x<F.SIZEX:" + std::string(30000, '9') + ">\r\n" +
                          Cyan("after"));
     },
     "Overflow", Shows::FileLines},
    {"HexAndOctalOfEveryLengthThatFits",
     [](const std::string& d) {
         // Sixteen-bit fields take up to four hex digits, or an octal value up
         // to &O177777, as a 16-bit pattern; longer values must fit as numbers.
         std::string lines = CyanLines(12);
         for (int n = 0; n <= 8; ++n) {
             const std::string zeros(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '0');
             lines += Cyan("hex size<F.SIZEX:&H" + (n ? zeros + "C" : "") + ">") + "\r\n";
             lines += Cyan("hex weight<F.WGHT: &h" +
                           std::string(static_cast<std::size_t>(n < 4 ? n : 4), 'F') + ">") +
                      "\r\n";
         }
         for (int n = 0; n <= 11; ++n) {
             const std::string zeros(static_cast<std::size_t>(n > 1 ? n - 2 : 0), '0');
             lines +=
                 Cyan("octal size<F.SIZEX:&O" + (n ? zeros + (n > 1 ? "14" : "7") : "") + ">") +
                 "\r\n";
             lines += Cyan("octal charset<F.CAHRS:&o" +
                           std::string(static_cast<std::size_t>(n < 5 ? n : 5), '7') + ">") +
                      "\r\n";
         }
         lines += Cyan("all bits<F.CAHRS:&O177777><F.SIZEX:&HFFFF>") + "\r\n";
         lines += "hex colour<F.COLOR:&H00FFFF00>\r\noctal colour<F.COLOR:&O77777400>\r\n";
         return Write(d, "radix.txt", lines);
     },
     nullptr, Shows::FileLines},
    {"NineHexDigits",
     [](const std::string& d) {
         return Write(d, "hex9.txt", CyanLines(12) + "x<F.COLOR:&H100000000>");
     },
     "Overflow", Shows::FileLines},
    {"FiveHexDigitsInASixteenBitField",
     [](const std::string& d) {
         return Write(d, "hex5.txt", CyanLines(12) + "x<F.SIZEX:&H10000>");
     },
     "Overflow", Shows::FileLines},
    {"TwelveOctalDigits",
     [](const std::string& d) {
         return Write(d, "oct12.txt", CyanLines(12) + "x<F.COLOR:&O777777777777>");
     },
     "Overflow", Shows::FileLines},
    {"ExponentsThatFit",
     [](const std::string& d) {
         return Write(d, "exp.txt",
                      CyanLines(12) + Cyan("a<F.SIZEX:1E-400>") + "\r\n" +
                          Cyan("b<F.SIZEX:0E400>") + "\r\n" + Cyan("c<F.SIZEX:1.2E1>") + "\r\n" +
                          Cyan("d<F.SIZEX:1E>") + "\r\n" + Cyan("e<F.SIZEX:E5>") + "\r\n" +
                          Cyan("f<F.SIZEX:1E-99999999999999999999>"));
     },
     nullptr, Shows::FileLines},
    {"Exponent1E400",
     [](const std::string& d) { return Write(d, "e400.txt", CyanLines(12) + "x<F.SIZEX:1E400>"); },
     "Overflow", Shows::FileLines},
    {"AHugeExponent",
     [](const std::string& d) {
         return Write(d, "ehuge.txt", CyanLines(12) + "x<F.COLOR:1E99999999999999999999>");
     },
     "Overflow", Shows::FileLines},
    {"TagsRepeatedAndInMixedCase",
     [](const std::string& d) {
         return Write(d, "repeat.txt",
                      CyanLines(12) +
                          "x<f.Color:16776960><F.COLOR:65535><f.sizex:12><F.SizeX:99999>\r\n" +
                          "y<F.bold><f.BOLD><F.Namex:Arial><f.NAMEX:" + std::string(5000, 'Z') +
                          ">" + kCyan);
     },
     nullptr, Shows::FileLines},

    // Names that are not ordinary files, or not files at all.
    {"AFolder",
     [](const std::string& d) {
         CreateDirectoryA((d + "\\folder").c_str(), nullptr);
         return std::string("folder");
     },
     nullptr, Shows::InlineText},
    {"AHiddenFile",
     [](const std::string& d) {
         Write(d, "hidden.txt", CyanLines(12));
         SetFileAttributesA((d + "\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
         return std::string("hidden.txt");
     },
     nullptr, Shows::InlineText},
    {"ASystemFile",
     [](const std::string& d) {
         Write(d, "system.txt", CyanLines(12));
         SetFileAttributesA((d + "\\system.txt").c_str(), FILE_ATTRIBUTE_SYSTEM);
         return std::string("system.txt");
     },
     nullptr, Shows::InlineText},
    {"AReadOnlyFile",
     [](const std::string& d) {
         Write(d, "readonly.txt", CyanLines(12));
         SetFileAttributesA((d + "\\readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY);
         return std::string("readonly.txt");
     },
     nullptr, Shows::FileLines},
    {"AFileLockedByAnotherProcess",
     [](const std::string& d) { return Write(d, "locked.txt", CyanLines(12)); },
     "Permission denied", Shows::Nothing, "locked.txt"},
    // The wide file calls take a path past MAX_PATH where the system does.
    {"APathLongerThan260Characters",
     [](const std::string& d) {
         const std::string path = LongFolder(d) + "\\credits.txt";
         EXPECT_TRUE(WriteLongPathFile(path, CyanLines(12)));
         EXPECT_GT(path.size(), 260u);
         return path;
     },
     nullptr, Shows::FileLines},
    {"AWildcardThatMatches",
     [](const std::string& d) {
         Write(d, "credits.txt", CyanLines(12));
         return std::string("cred*.t?t");
     },
     "Bad file name or number", Shows::Nothing},
    {"AWildcardThatMatchesNothing",
     [](const std::string& d) {
         Write(d, "credits.txt", CyanLines(12));
         return std::string("none*.txt");
     },
     nullptr, Shows::InlineText},
    {"AQuotedName",
     [](const std::string& d) { return "\"" + Write(d, "credits.txt", CyanLines(12)) + "\""; },
     nullptr, Shows::InlineText},
    {"TrailingSpaces",
     [](const std::string& d) { return Write(d, "credits.txt", CyanLines(12)) + "   "; }, nullptr,
     Shows::FileLines},
    // Found like files, but a port or a console would keep the reader waiting.
    {"TheDeviceNul", [](const std::string&) { return std::string("NUL"); }, nullptr,
     Shows::InlineText},
    {"TheDeviceCon", [](const std::string&) { return std::string("CON"); }, nullptr,
     Shows::InlineText},
    {"TheDeviceCom1", [](const std::string&) { return std::string("COM1"); }, nullptr,
     Shows::InlineText},
    {"TheDeviceAuxWithAnExtension", [](const std::string&) { return std::string("aux.txt"); },
     nullptr, Shows::InlineText},
    {"ADevicePath", [](const std::string&) { return std::string("\\\\.\\COM1"); }, nullptr,
     Shows::InlineText},
    {"OnlySpaces", [](const std::string&) { return std::string("    "); }, nullptr,
     Shows::InlineText},
    {"AMissingDrive",
     [](const std::string& d) {
         Write(d, "credits.txt", CyanLines(12));
         return MissingDrive() + "\\credits.txt";
     },
     nullptr, Shows::InlineText},
    // Windows passes at most 32767 characters of command line, so these are
    // as long as a starter can make them; the core tests take 100,000.
    {"AnArgumentOf32000CharactersWithoutSemicolons",
     [](const std::string&) { return std::string(32000, 'w'); }, nullptr, Shows::InlineText},
    {"AnArgumentOf32000CharactersOfItems", [](const std::string&) { return Repeat("word;", 6400); },
     nullptr, Shows::InlineText},
    {"AnArgumentOf32000Semicolons", [](const std::string&) { return std::string(32000, ';'); },
     nullptr, Shows::Nothing},

    // The default credits file itself.
    {"DatExeMissing",
     [](const std::string& d) {
         DeleteFileA((d + "\\dat.exe").c_str());
         return std::string();
     },
     "{dir}\\dat.exe\r53File not found", Shows::Nothing},
    {"DatExeLocked", [](const std::string&) { return std::string(); }, "Permission denied",
     Shows::Nothing, "dat.exe"},
    {"DatExeIsAFolder",
     [](const std::string& d) {
         DeleteFileA((d + "\\dat.exe").c_str());
         CreateDirectoryA((d + "\\dat.exe").c_str(), nullptr);
         return std::string();
     },
     "Path/File access error", Shows::Nothing},
};

// ---- watching one run -------------------------------------------------------

bool IsYellow(uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r > 200 && g > 200 && b < 120;
}
bool IsCyan(uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r < 100 && g > 200 && b > 200;
}

struct Seen {
    bool yellow = false;
    bool cyan = false;
    bool still = true; // the unrolled text window never changed
    int frames = 0;
};

HWND PicOut(HWND window) {
    return GetDlgItem(GetDlgItem(window, 1), 2);
}

// The text window: 285 x 196 at (16, 24) of picOut's drawable area.
Shot TextWindow(HWND window) {
    const POINT tl = ClientToScreenPt(PicOut(window), 16, 24);
    return Capture(RECT{tl.x, tl.y, tl.x + 285, tl.y + 196});
}

// Watches the text window from its first frame, while it unrolls and after,
// until what `expected` calls for has shown and the window has unrolled, or
// the time is up.
Seen Watch(HWND window, Shows expected) {
    Seen seen;
    Shot previous;
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        const bool unrolled = Info(window).ClientHeight() == 306;
        const Shot shot = TextWindow(window);
        ++seen.frames;
        for (uint32_t p : shot.pixels) {
            seen.yellow = seen.yellow || IsYellow(p);
            seen.cyan = seen.cyan || IsCyan(p);
        }
        if (unrolled) {
            if (!previous.pixels.empty() && !shot.SameAs(previous)) seen.still = false;
            previous = shot;
        }
        // Shown lines pass by within a few seconds; a bare rose must stay bare
        // for a while after the unroll.
        const bool enough = expected == Shows::FileLines    ? seen.cyan
                            : expected == Shows::InlineText ? seen.yellow
                                                            : elapsed > 2800;
        if (unrolled && elapsed > 2000 && enough) return seen;
        if (elapsed > 4500) return seen;
        Sleep(40);
    }
}

// Holds a file open with no sharing at all, as another program may.
class Lock {
  public:
    explicit Lock(const std::string& path) {
        if (!path.empty())
            file_ = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    }
    ~Lock() {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    bool Held() const { return file_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
};

std::string WithoutLineFeeds(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, ReportsWhatItMustAndKeepsRunning) {
    const HostileCase& c = GetParam();
    const std::string dir = FreshDir(std::string("hostile-") + c.name);
    ASSERT_TRUE(CopyDist(dir));
    const std::string args = c.prepare(dir);
    Lock lock(c.locked ? dir + "\\" + c.locked : std::string());
    if (c.locked) {
        ASSERT_TRUE(lock.Held());
    }

    Program about(dir + "\\about.exe", args, dir);
    ASSERT_TRUE(about.Started()) << "the system refused to start it";
    HWND window = nullptr, box = nullptr;
    ASSERT_TRUE(WaitWindowOrBox(about, "AboutWindow", window, box, 20000))
        << "neither the window nor the error box came";
    ASSERT_TRUE(about.Running()) << "it ended before showing anything";

    if (c.box) {
        ASSERT_NE(box, nullptr) << "no error box";
        EXPECT_EQ(WindowText(box), "Error");
        EXPECT_TRUE(IsStopBoxWithOk(box));
        EXPECT_EQ(WithoutLineFeeds(MessageBoxText(box)), Expand(c.box, dir));
        EXPECT_EQ(about.WaitWindow("AboutWindow", 0), nullptr) << "the box comes before the window";
        PressOk(box);
        window = about.WaitWindow("AboutWindow", 10000);
    } else if (box) {
        ADD_FAILURE() << "unexpected error box: " << MessageBoxText(box);
        PressOk(box);
        window = about.WaitWindow("AboutWindow", 10000);
    }
    ASSERT_NE(window, nullptr) << "no About window after the box";
    EXPECT_EQ(about.WaitMessageBox(0), nullptr) << "a second box";

    const Seen seen = Watch(window, c.shows);
    switch (c.shows) {
    case Shows::Nothing:
        EXPECT_FALSE(seen.yellow || seen.cyan) << "no credits show";
        EXPECT_TRUE(seen.still) << "nothing moves over the rose";
        break;
    case Shows::FileLines:
        EXPECT_TRUE(seen.cyan) << "the file's lines show";
        EXPECT_FALSE(seen.yellow) << "no inline text";
        break;
    case Shows::InlineText:
        EXPECT_TRUE(seen.yellow) << "the argument shows as inline text";
        EXPECT_FALSE(seen.cyan) << "the file is not read";
        break;
    case Shows::Unchecked:
        break;
    }
    std::printf("%s: %d frames, yellow %d, cyan %d, still %d\n", c.name, seen.frames, seen.yellow,
                seen.cyan, seen.still);
    EXPECT_TRUE(about.Running()) << "still running";
    DWORD_PTR result = 0;
    EXPECT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result), 0)
        << "responsive";
    EXPECT_EQ(about.Windows().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& param) {
                             return param.param.name;
                         });

// ---- two at once ------------------------------------------------------------

TEST(TwoAboutBoxes, RunSideBySideAndEndApart) {
    Program first(DistDir() + "\\about.exe", "", DistDir());
    Program second(DistDir() + "\\about.exe", "One;Two;Three", DistDir());
    ASSERT_TRUE(first.Started() && second.Started());
    const HWND a = first.WaitWindow("AboutWindow", 10000);
    const HWND b = second.WaitWindow("AboutWindow", 10000);
    ASSERT_TRUE(a && b);
    ASSERT_NE(a, b);
    // Both open centred; put the second aside so that each can be seen.
    RECT r{};
    GetWindowRect(b, &r);
    SetWindowPos(b, nullptr, r.left + 380, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(first.WaitMessageBox(0), nullptr);
    EXPECT_EQ(second.WaitMessageBox(0), nullptr);
    // Both scroll: once unrolled, each shows frames that change.
    for (HWND w : {a, b}) {
        ASSERT_TRUE(WaitUntil([&] { return Info(w).ClientHeight() == 306; }, 8000))
            << "both unroll";
        const Shot one = TextWindow(w);
        EXPECT_TRUE(WaitUntil([&] { return !TextWindow(w).SameAs(one); }, 3000)) << "both scroll";
    }
    // A key ends the one that has the focus, and only that one.
    SetForegroundWindow(b);
    Click(ClientToScreenPt(PicOut(b), 60, 200)); // pauses it and gives it the focus
    KeyPress('Q');
    EXPECT_TRUE(second.WaitExit(3000));
    EXPECT_TRUE(first.Running());
    const Shot one = TextWindow(a);
    EXPECT_TRUE(WaitUntil([&] { return !TextWindow(a).SameAs(one); }, 3000))
        << "the other scrolls on";
}

} // namespace
