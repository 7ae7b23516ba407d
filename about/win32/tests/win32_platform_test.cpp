// The Win32 platform pieces on real files under Wine: the file lookup that
// decides between a credits file and inline text, opening and reading, the
// command line and the program folder, and the system colours.
#include <gtest/gtest.h>

#include <string>

#include "about/sources.h"
#include "test_support.h"
#include "wide_text.h"
#include "win32_platform.h"

namespace {

using abouttest::InDirectory;
using abouttest::ScratchDir;

class Files : public ::testing::Test {
  protected:
    Files() : dir("files") {
        dir.Write("plain.txt", "a\r\nb\xE9");
        dir.Write("readonly.txt", "r", FILE_ATTRIBUTE_READONLY);
        dir.Write("hidden.txt", "h", FILE_ATTRIBUTE_HIDDEN);
        dir.Write("system.dat", "s", FILE_ATTRIBUTE_SYSTEM);
        dir.Folder("folder");
        dir.Write("folder\\inner.txt", "i");
        dir.Folder("hollow.txt"); // a folder named like a file
    }
    ScratchDir dir;
    aboutwin::Win32FileSystem files;
};

TEST_F(Files, OnlyOrdinaryFilesMatchAndEveryMatchIsLookedAt) {
    struct Case {
        std::string pattern;
        bool matches;
    } const cases[] = {
        {"plain.txt", true},
        {"readonly.txt", true},
        {"hidden.txt", false},
        {"system.dat", false},
        {"folder", false},
        {"hollow.txt", false},
        {"missing.txt", false},
        {"*.txt", true},
        {"h*.txt", false},
        {"s?stem.dat", false},
        {"fold*", false},
        {"folder\\*.txt", true},
        {"nofolder\\x.txt", false},
        {"*.none", false},
        {"PLAIN.TXT", true},
        // Devices are found like files, but reading one may wait for ever.
        {"NUL", false},
        {"COM1", false},
        {"aux.txt", false},
        {"con", false},
    };
    InDirectory here(dir.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const about::Result<bool> relative = files.AnyOrdinaryFileMatches(c.pattern);
        ASSERT_TRUE(relative.ok());
        EXPECT_EQ(relative.value(), c.matches);
        const about::Result<bool> absolute = files.AnyOrdinaryFileMatches(dir / c.pattern);
        ASSERT_TRUE(absolute.ok());
        EXPECT_EQ(absolute.value(), c.matches);
    }
}

TEST_F(Files, RelativeNamesResolveAgainstTheCurrentDirectory) {
    EXPECT_TRUE(files.AnyOrdinaryFileMatches(dir / "plain.txt").value());
    {
        InDirectory inFolder(dir / "folder");
        EXPECT_FALSE(files.AnyOrdinaryFileMatches("plain.txt").value());
        EXPECT_TRUE(files.AnyOrdinaryFileMatches("inner.txt").value());
        EXPECT_TRUE(files.AnyOrdinaryFileMatches("..\\plain.txt").value());
    }
}

std::string ReadAll(about::ByteReader& reader) {
    std::string all;
    char buf[2];
    for (;;) {
        about::Result<std::size_t> n = reader.Read(buf, sizeof buf);
        if (!n.ok() || n.value() == 0) break;
        all.append(buf, n.value());
    }
    return all;
}

TEST_F(Files, OpeningReadsTheBytesOrFailsWithTheNumberTheBoxShows) {
    {
        auto opened = files.OpenForReading(dir / "plain.txt");
        ASSERT_TRUE(opened.ok());
        EXPECT_EQ(ReadAll(*opened.value()), "a\r\nb\xE9");
    }
    HANDLE locked = CreateFileA((dir / "readonly.txt").c_str(), GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    struct Case {
        std::string path;
        int16_t number;
    } const cases[] = {
        {dir / "missing.txt", about::kFileNotFound},
        {dir / "nofolder\\x.txt", about::kPathNotFound},
        {dir / "*.txt", about::kBadFileNameOrNumber},
        {dir / "pl?in.txt", about::kBadFileNameOrNumber},
        {dir / "folder", about::kPathFileAccessError},
        {dir / "readonly.txt", about::kPermissionDenied}, // held shut by another
        {"NUL", about::kBadFileNameOrNumber},             // a device, not a file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto opened = files.OpenForReading(c.path);
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.failure().Number, c.number);
    }
    CloseHandle(locked);
}

// An editor keeps the file it saves open for writing and shares it; only a
// holder that shares nothing keeps the reader out.
TEST_F(Files, AFileHeldOpenForWritingBySharingHoldersIsRead) {
    const std::string path = dir.Write("edited.txt", "held\r\nopen");
    struct Case {
        DWORD access, share;
        bool readable;
    } const cases[] = {
        {GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
        {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
         true},
        {GENERIC_WRITE, FILE_SHARE_READ, true},
        {GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, true},
        {GENERIC_WRITE, FILE_SHARE_WRITE, false}, // lets no reader in
        {GENERIC_READ, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "access " << c.access << " share " << c.share);
        HANDLE holder =
            CreateFileA(path.c_str(), c.access, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        auto opened = files.OpenForReading(path);
        if (c.readable) {
            ASSERT_TRUE(opened.ok()) << opened.failure().Description();
            EXPECT_EQ(ReadAll(*opened.value()), "held\r\nopen");
        } else {
            ASSERT_FALSE(opened.ok());
            EXPECT_EQ(opened.failure().Number, about::kPermissionDenied);
        }
        CloseHandle(holder);
    }
}

// Names the ANSI code page cannot hold come in as UTF-8 and reach the file.
TEST_F(Files, NamesOutsideTheAnsiCodePageAreFoundAndRead) {
    const std::wstring folder = aboutwin::Widen(dir.Path()) + L"\\\x141ukasz \x674E";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring file = folder + L"\\Zo\xEB \x3A9.txt";
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, "x\ry", 3, &written, nullptr);
    CloseHandle(h);

    const std::string utf8 = dir.Path() + "\\\xC5\x81ukasz \xE6\x9D\x8E\\Zo\xC3\xAB \xCE\xA9.txt";
    EXPECT_EQ(aboutwin::Widen(utf8), file);
    ASSERT_TRUE(files.AnyOrdinaryFileMatches(utf8).ok());
    EXPECT_TRUE(files.AnyOrdinaryFileMatches(utf8).value());
    auto opened = files.OpenForReading(utf8);
    ASSERT_TRUE(opened.ok()) << opened.failure().Description();
    EXPECT_EQ(ReadAll(*opened.value()), "x\ry");
    opened = about::Failure(about::kFileNotFound); // closes it, so the folder can go
    DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
}

// The whole choice of the source on real files: what shows as inline text,
// what is read as a file.
TEST_F(Files, HiddenSystemFolderDeviceAndQuotedArgumentsAreInlineText) {
    struct Case {
        std::string argument;
        bool inlineText;
    } const cases[] = {
        {"hidden.txt", true},    {"system.dat", true}, {"folder", true},
        {"\"plain.txt\"", true}, {"plain.txt", false}, {"readonly.txt", false},
        {"COM1", true},          {"aux.txt", true},    {"NUL", true},
    };
    InDirectory here(dir.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        about::Credits credits;
        abouttest::FixedProcess process;
        process.arguments = c.argument;
        abouttest::RecordedErrors errors;
        about::CreditSources sources(credits, process, files, errors);
        credits.ResetCreditStyle();
        sources.LoadCredits();
        EXPECT_TRUE(errors.shown.empty());
        if (c.inlineText) {
            EXPECT_EQ(credits.LineCount(), 11 + 1 + 29);
            ASSERT_NE(credits.CreditLines(12), nullptr);
            EXPECT_EQ(credits.CreditLines(12)->Text, c.argument);
        } else {
            EXPECT_EQ(sources.CreditsPath(), c.argument);
            EXPECT_LE(credits.LineCount(), 2);
        }
    }
}

TEST_F(Files, AWildcardThatMatchesAFileCountsAsExistingThenFailsToOpen) {
    InDirectory here(dir.Path());
    about::Credits credits;
    abouttest::FixedProcess process;
    process.arguments = "pl*.txt";
    abouttest::RecordedErrors errors;
    about::CreditSources sources(credits, process, files, errors);
    credits.ResetCreditStyle();
    sources.LoadCredits();
    EXPECT_EQ(sources.CreditsPath(), "pl*.txt");
    EXPECT_EQ(credits.LineCount(), 0);
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0], "Bad file name or number");
}

TEST_F(Files, AMissingDefaultFileReportsItsFullPathAnd53) {
    about::Credits credits;
    abouttest::FixedProcess process;
    process.folder = dir.Path();
    abouttest::RecordedErrors errors;
    about::CreditSources sources(credits, process, files, errors);
    credits.ResetCreditStyle();
    sources.LoadCredits();
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0], (dir / "dat.exe") + "\r53File not found");
}

TEST(CommandLine, TheArgumentTextIsTheRawRestAfterTheProgramName) {
    struct Case {
        std::string line, arguments;
    } const cases[] = {
        {"\"C:\\dist\\about.exe\" a;b/B;/L", "a;b/B;/L"},
        {"\"C:\\my dir\\about.exe\"", ""},
        {"about.exe", ""},
        {"about.exe   x  y  ", "x  y  "},
        {"about.exe\t\"quoted arg\" ", "\"quoted arg\" "},
        {"C:\\dist\\about.exe    ", ""},
        {"\"C:\\my dir\\about.exe\"  C:\\credits file.txt", "C:\\credits file.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aboutwin::ArgumentTextOf(c.line), c.arguments) << c.line;
    EXPECT_EQ(
        aboutwin::ArgumentTextOf(std::wstring(L"\"C:\\\x141 \x674E\\about.exe\"  \x674E.txt ")),
        L"\x674E.txt ");
}

TEST(CommandLine, TheProgramFolderHasNoTrailingSeparatorExceptAtADriveRoot) {
    struct Case {
        std::string module, folder;
    } const cases[] = {
        {"C:\\dist\\about.exe", "C:\\dist"},
        {"C:\\about.exe", "C:\\"},
        {"\\\\server\\share\\about.exe", "\\\\server\\share"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aboutwin::FolderOf(c.module), c.folder) << c.module;

    aboutwin::Win32ProcessInfo process;
    const std::string folder = process.ProgramFolder();
    ASSERT_GT(folder.size(), 3u);
    EXPECT_NE(folder.back(), '\\');
    aboutwin::Win32FileSystem files;
    EXPECT_TRUE(files.AnyOrdinaryFileMatches(folder + "\\about_win32_tests.exe").value());
}

TEST(SystemColors, KnownNumbersResolveAndOthersAreRejected) {
    aboutwin::Win32SystemColors colors;
    EXPECT_EQ(colors.SystemColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(colors.SystemColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(colors.SystemColor(200).has_value());
}

} // namespace
