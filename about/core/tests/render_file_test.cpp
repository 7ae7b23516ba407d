// RenderCreditsFile: line ends, tags and their values, and the failures that
// end the reading with the error box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "about/sources.h"
#include "test_platform.h"

namespace {

using about::CreditStyle;

class RenderCreditsFileTest : public ::testing::Test {
  protected:
    RenderCreditsFileTest() { credits.ResetCreditStyle(); }

    // Reads `bytes` as the file "credits.txt"; returns the texts of the
    // entries emitted, blank lines as "".
    std::vector<std::string> Render(const std::string& bytes) {
        files.Add(kPath, bytes);
        sources.RenderCreditsFile(kPath);
        EXPECT_EQ(files.openNow, 0) << "file left open";
        std::vector<std::string> texts;
        for (int i = 1; i <= credits.LineCount() && i <= 500; ++i)
            texts.push_back(credits.CreditLines(i)->Text);
        return texts;
    }

    CreditStyle Expected() const { return credits.DefaultStyle; }

    static constexpr const char* kPath = "C:\\Credits\\credits.txt";
    about::Credits credits;
    about_test::MemoryFiles files;
    about_test::FixedProcess process;
    about_test::RecordedErrors errors;
    about::CreditSources sources{credits, process, files, errors};
};

using Lines = std::vector<std::string>;

TEST_F(RenderCreditsFileTest, LinesEndAtCrOrCrLfButNotAtLf) {
    const struct {
        const char* bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"ab", {"ab"}},
        {"ab\r", {"ab"}},
        {"ab\r\ncd\r\n", {"ab", "cd"}},
        {"ab\rcd", {"ab", "cd"}},
        {"ab\ncd\n", {"ab\ncd\n"}},
        {"ab\n\rcd", {"ab\n", "cd"}},
        {"\r\r\n\r", {"", "", ""}},
        {"ab\r\n\r\ncd", {"ab", "", "cd"}},
        {"\r\n\n", {""}}, // the LF after CRLF is a line of one character
    };
    for (const std::size_t chunk : {1u, 2u, 3u, 4096u}) {
        for (const auto& c : cases) {
            about::Credits fresh;
            credits = fresh;
            files.chunk = chunk;
            EXPECT_EQ(Render(c.bytes), c.lines) << '"' << c.bytes << "\" chunk " << chunk;
            EXPECT_TRUE(errors.shown.empty());
        }
    }
}

TEST_F(RenderCreditsFileTest, OneCharacterLineLeavesNoTraceTwoSpacesAreBlank) {
    EXPECT_EQ(Render("first\rx\r  \r\rlast"), (Lines{"first", "", "", "last"}));
    EXPECT_EQ(credits.LineCount(), 4);
    EXPECT_EQ(credits.CreditLines(2)->Style(), CreditStyle()); // blank: never written
}

TEST_F(RenderCreditsFileTest, TagsChooseTheStyleOfTheirOwnLineOnly) {
    Render("Hello<F.BOLD><F.SIZEX:14>\rNext");
    CreditStyle bold = Expected();
    bold.Bold = about::kTrue;
    bold.Size = 14;
    EXPECT_EQ(credits.CreditLines(1)->Text, "Hello");
    EXPECT_EQ(credits.CreditLines(1)->Style(), bold);
    EXPECT_EQ(credits.CreditLines(2)->Style(), Expected());
}

TEST_F(RenderCreditsFileTest, EachTagSetsItsField) {
    struct Case {
        const char* line;
        void (*expect)(CreditStyle&);
    };
    const Case cases[] = {
        {"a<f.bold>", [](CreditStyle& s) { s.Bold = about::kTrue; }},
        {"a<F.Italic>", [](CreditStyle& s) { s.Italic = about::kTrue; }},
        {"a<F.STRIKETHROUGH>", [](CreditStyle& s) { s.Strikethrough = about::kTrue; }},
        {"a<F.UNDERLINE>", [](CreditStyle& s) { s.Underline = about::kTrue; }},
        {"a<F.BOLD", [](CreditStyle&) {}}, // a flag tag needs its ">"
        {"a<F.WGHT:700>", [](CreditStyle& s) { s.Weight = 0; }},
        {"a<F.WGHT: 700>", [](CreditStyle& s) { s.Weight = 700; }},
        {"a<F.WGHT:x700>", [](CreditStyle& s) { s.Weight = 700; }},
        {"a<F.SIZEX:14", [](CreditStyle& s) { s.Size = 14; }},
        {"a<F.SIZEX:abc>", [](CreditStyle& s) { s.Size = 0; }},
        {"a<F.SIZEX:12><F.SIZEX:20>", [](CreditStyle& s) { s.Size = 12; }},
        {"a<F.SIZEX: 2.5 >", [](CreditStyle& s) { s.Size = 2; }},
        {"a<F.CAHRS:&HA1>", [](CreditStyle& s) { s.Charset = 161; }},
        {"a<F.COLOR:255>", [](CreditStyle& s) { s.Color = 0x0000FF; }},
        {"a<F.COLOR:&HFF0000>", [](CreditStyle& s) { s.Color = 0xFF0000; }},
        {"a<F.COLOR:&HFFFF>", [](CreditStyle& s) { s.Color = -1; }},
        {"a<F.NAMEX:Times New Roman>", [](CreditStyle& s) { s.FontName = "Times New Roman"; }},
        {"a<f.namex:arial", [](CreditStyle& s) { s.FontName = "arial"; }},
        {"a<F.NAMEX:>", [](CreditStyle& s) { s.FontName = ""; }},
        {"a<F.SIZEX:20><F.NAMEX:Arial><F.ITALIC><F.COLOR:65280>",
         [](CreditStyle& s) {
             s.Size = 20;
             s.FontName = "Arial";
             s.Italic = about::kTrue;
             s.Color = 0x00FF00;
         }},
    };
    for (const Case& c : cases) {
        credits = about::Credits();
        credits.ResetCreditStyle();
        Render(c.line);
        CreditStyle expected = Expected();
        c.expect(expected);
        ASSERT_EQ(credits.LineCount(), 1) << c.line;
        EXPECT_EQ(credits.CreditLines(1)->Text, "a") << c.line;
        EXPECT_EQ(credits.CreditLines(1)->Style(), expected) << c.line;
        EXPECT_TRUE(errors.shown.empty()) << c.line;
    }
}

TEST_F(RenderCreditsFileTest, TextKeepsItsSpacesALeadingTagMakesABlankLine) {
    EXPECT_EQ(Render("  Hi  <F.BOLD>\r<F.SIZEX:30>never shown"), (Lines{"  Hi  ", ""}));
    EXPECT_EQ(credits.CreditLines(2)->Style(), CreditStyle());
}

TEST_F(RenderCreditsFileTest, OverflowingValueStopsTheReadingEarlierLinesStay) {
    EXPECT_EQ(Render("one\r\ntwo\r\nbig<F.SIZEX:40000>\r\nafter\r\n"), (Lines{"one", "two"}));
    EXPECT_EQ(errors.shown, (Lines{"Overflow"}));
}

TEST_F(RenderCreditsFileTest, SixHundredLinesKeepFiveHundredAndStopAtTheNext) {
    std::string bytes;
    for (int i = 1; i <= 600; ++i)
        bytes += "line " + std::to_string(i) + "\r\n";
    const Lines lines = Render(bytes);
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines.back(), "line 500");
    EXPECT_EQ(credits.LineCount(), 501);
    EXPECT_EQ(errors.shown, (Lines{"Subscript out of range"}));
}

TEST_F(RenderCreditsFileTest, MoreThan32767LinesOverflowTheCount) {
    Render(std::string(40000, '\r'));
    EXPECT_EQ(credits.LineCount(), 32767);
    EXPECT_EQ(errors.shown, (Lines{"Overflow"}));
}

TEST_F(RenderCreditsFileTest, LineLongerThan32767CharactersOverflows) {
    Render("ok\r" + std::string(32767, 'a') + "\r" + std::string(32768, 'b') + "\rnot read");
    EXPECT_EQ(credits.LineCount(), 2);
    EXPECT_EQ(credits.CreditLines(2)->Text.size(), 32767u);
    EXPECT_EQ(errors.shown, (Lines{"Overflow"}));
}

TEST_F(RenderCreditsFileTest, OpeningFailuresAreReported) {
    const struct {
        int16_t error;
        const char* shown;
    } cases[] = {
        {about::kFileNotFound, "C:\\Credits\\missing.txt\r53File not found"},
        {about::kPathNotFound, "Path not found"},
        {about::kPermissionDenied, "Permission denied"},
        {about::kBadFileNameOrNumber, "Bad file name or number"},
        {about::kPathFileAccessError, "Path/File access error"},
    };
    for (const auto& c : cases) {
        errors.shown.clear();
        const std::string path = "C:\\Credits\\missing.txt";
        files.files.clear();
        if (c.error != about::kFileNotFound) {
            files.Add(path, "unseen");
            files.files[path].openError = c.error;
        }
        sources.RenderCreditsFile(path);
        EXPECT_EQ(errors.shown, (Lines{c.shown}));
        EXPECT_EQ(credits.LineCount(), 0);
    }
}

TEST_F(RenderCreditsFileTest, MissingFileReportsThePathExactlyAsGiven) {
    sources.RenderCreditsFile("  ..\\odd name.TXT ");
    EXPECT_EQ(errors.shown, (Lines{"  ..\\odd name.TXT \r53File not found"}));
}

TEST_F(RenderCreditsFileTest, ReadFailureKeepsEarlierLinesAndClosesTheFile) {
    files.Add(kPath, "first\rsecond\rthird\r");
    files.files[kPath].failReadAt = 8;
    files.chunk = 4;
    sources.RenderCreditsFile(kPath);
    EXPECT_EQ(files.openNow, 0);
    EXPECT_EQ(credits.LineCount(), 1);
    EXPECT_EQ(credits.CreditLines(1)->Text, "first");
    EXPECT_EQ(errors.shown, (Lines{"Device I/O error"}));
}

TEST_F(RenderCreditsFileTest, BytesArePassedThroughUntouched) {
    const std::string ansi = "Caf\xE9 \xA9 2026\x01\xFF";
    EXPECT_EQ(Render(ansi + "<F.BOLD>"), (Lines{ansi}));
}

} // namespace
