// Hostile credits files and argument texts, the same ones the end-to-end
// suite starts about.exe with: the exact lines each one leaves in the list,
// the count, and the error box, if any.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "about/sources.h"
#include "test_platform.h"

namespace {

using Lines = std::vector<std::string>;

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::string Bytes(const char* s, std::size_t n) {
    return std::string(s, n);
}

std::string HighBytes() {
    std::string high;
    for (int b = 0x80; b <= 0xFF; ++b)
        high += static_cast<char>(b);
    return high;
}

struct Outcome {
    Lines stored; // texts of the entries 1..min(count, 500), blank lines as ""
    int lineCount = 0;
    Lines errors; // texts of the error boxes shown
};

class HostileInputTest : public ::testing::Test {
  protected:
    HostileInputTest() { credits.ResetCreditStyle(); }

    Outcome Load(const std::string& arguments) {
        process.arguments = arguments;
        sources.LoadCredits();
        EXPECT_EQ(files.openNow, 0) << "file left open";
        Outcome out;
        out.lineCount = credits.LineCount();
        for (int i = 1; i <= credits.LineCount() && i <= about::Credits::kCapacity; ++i)
            out.stored.push_back(credits.CreditLines(i)->Text);
        out.errors = errors.shown;
        return out;
    }

    Outcome LoadFile(const std::string& bytes) {
        files.Add("hostile.txt", bytes);
        return Load("hostile.txt");
    }

    about::Credits credits;
    about_test::MemoryFiles files;
    about_test::FixedProcess process;
    about_test::RecordedErrors errors;
    about::CreditSources sources{credits, process, files, errors};
};

TEST_F(HostileInputTest, FilesGiveExactlyTheseLines) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines stored;
        int lineCount;
        Lines errors;
    };
    const std::string high = HighBytes();
    Lines fiveHundred(500, "n");
    const Case cases[] = {
        {"empty", "", {}, 0, {}},
        {"only CR", std::string(2000, '\r'), Lines(500, ""), 2000, {}},
        {"only LF: one line of them", std::string(2000, '\n'), {std::string(2000, '\n')}, 1, {}},
        {"a single LF leaves nothing", "\n", {}, 0, {}},
        {"mixed ends", "aa\r\nbb\rc\nd\n\r\r\n\n\ree", {"aa", "bb", "c\nd\n", "", "ee"}, 5, {}},
        {"NUL bytes",
         Bytes("nul\0inside\r\n\0\r\n\0\0\0<F.BOLD>", 26),
         {Bytes("nul\0inside", 10), Bytes("\0\0\0", 3)},
         2,
         {}},
        {"bytes 80 to FF", high + "\r" + high.substr(0, 1) + "\r", {high}, 1, {}},
        {"a line of 40000",
         "ok\r\n" + std::string(40000, 'x') + "\r\nafter",
         {"ok"},
         1,
         {"Overflow"}},
        {"100000 short lines",
         Repeat("n\x01\r\n", 100000),
         Lines(500, "n\x01"),
         501,
         {"Subscript out of range"}},
        {"a huge number stops the reading",
         "one\r" + std::string("x<F.SIZEX:") + std::string(30000, '9') + "\rtwo",
         {"one"},
         1,
         {"Overflow"}},
        {"1E400", "one\rx<F.CAHRS:1E400>\rtwo", {"one"}, 1, {"Overflow"}},
        {"nine hex digits", "one\rx<F.COLOR:&H100000000>\rtwo", {"one"}, 1, {"Overflow"}},
        {"five hex digits in a 16-bit field", "one\rx<F.SIZEX:&H10000>", {"one"}, 1, {"Overflow"}},
        {"twelve octal digits", "one\rx<F.COLOR:&O777777777777>", {"one"}, 1, {"Overflow"}},
        {"an octal value above 16 bits in a 16-bit field",
         "one\rx<F.WGHT: &O200000>",
         {"one"},
         1,
         {"Overflow"}},
        {"a repeated tag takes its first value only",
         "x<F.SIZEX:12><f.sizex:99999>\ryy",
         {"x", "yy"},
         2,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        credits = about::Credits();
        credits.ResetCreditStyle();
        errors.shown.clear();
        const Outcome out = LoadFile(c.bytes);
        EXPECT_EQ(out.stored, c.stored);
        EXPECT_EQ(out.lineCount, c.lineCount);
        EXPECT_EQ(out.errors, c.errors);
    }
}

// What the odd values leave in the line's style; none of them fails.
TEST_F(HostileInputTest, OddValuesThatFitGiveTheseStyles) {
    using about::CreditStyle;
    struct Case {
        std::string line;
        void (*expect)(CreditStyle&);
    };
    const Case cases[] = {
        {"t<F.BOLD><F.ITALIC><F.STRIKETHROUGH><F.UNDERLINE><F.WGHT:><F.SIZEX:><F.CAHRS:><F.COLOR:><"
         "F.NAMEX:>",
         [](CreditStyle& s) {
             s.Bold = s.Italic = s.Strikethrough = s.Underline = about::kTrue;
             s.Weight = s.Size = s.Charset = 0;
             s.Color = 0;
             s.FontName.clear();
         }},
        {"t<F.SIZEX:", [](CreditStyle& s) { s.Size = 0; }},
        {"t<F.WGHT:", [](CreditStyle& s) { s.Weight = 0; }},
        {"t<F.NAMEX:" + std::string(30000, 'A') + ">",
         [](CreditStyle& s) { s.FontName = std::string(30000, 'A'); }},
        {"t<F.SIZEX:" + std::string(30000, '0') + "12>", [](CreditStyle& s) { s.Size = 12; }},
        {"t<F.COLOR:" + std::string(30000, ' ') + "16776960>",
         [](CreditStyle& s) { s.Color = 0xFFFF00; }},
        {"t<F.SIZEX:&H0000000C>", [](CreditStyle& s) { s.Size = 12; }},
        {"t<F.SIZEX:&O0000000014>", [](CreditStyle& s) { s.Size = 12; }},
        {"t<F.SIZEX:&H>", [](CreditStyle& s) { s.Size = 0; }},
        {"t<F.CAHRS:&O177777><F.WGHT: &HFFFF>", [](CreditStyle& s) { s.Charset = s.Weight = -1; }},
        {"t<F.COLOR:&O37777777777>", [](CreditStyle& s) { s.Color = -1; }},
        {"t<F.SIZEX:1E-400>", [](CreditStyle& s) { s.Size = 0; }},
        {"t<F.SIZEX:0E400>", [](CreditStyle& s) { s.Size = 0; }},
        {"t<F.SIZEX:1E-99999999999999999999>", [](CreditStyle& s) { s.Size = 0; }},
        {"t<F.SIZEX:32767><F.CAHRS:-32768>",
         [](CreditStyle& s) {
             s.Size = 32767;
             s.Charset = -32768;
         }},
        {"t<f.Color:16776960><F.COLOR:65535><F.Namex:Arial><f.NAMEX:Other>",
         [](CreditStyle& s) {
             s.Color = 0xFFFF00;
             s.FontName = "Arial";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 60));
        credits = about::Credits();
        credits.ResetCreditStyle();
        errors.shown.clear();
        const Outcome out = LoadFile(c.line);
        ASSERT_EQ(out.stored, Lines{"t"});
        CreditStyle expected = credits.DefaultStyle;
        c.expect(expected);
        EXPECT_EQ(credits.CreditLines(1)->Style(), expected);
        EXPECT_TRUE(out.errors.empty());
    }
}

// Argument texts far longer than any command line Windows passes (32767
// characters), so the core copes whatever the platform hands it.
TEST_F(HostileInputTest, HugeArgumentTextsAreInlineLists) {
    struct Case {
        const char* name;
        std::string arguments;
        int lineCount;
        std::size_t firstItemLength; // of entry 12; 0 when it is blank
    };
    const Case cases[] = {
        // One item: 11 blank lines, the item, the 29 closing lines.
        {"100000 characters without a semicolon", std::string(100000, 'w'), 11 + 1 + 29, 100000},
        // 20001 items (the last one empty); only the first 500 entries exist.
        {"100000 characters of items", Repeat("word;", 20000), 11 + 20001 + 29, 4},
        // 100001 empty items: the count stops at its limit, the closing block is lost.
        {"100000 semicolons", std::string(100000, ';'), 32767, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        credits = about::Credits();
        credits.ResetCreditStyle();
        const Outcome out = Load(c.arguments);
        EXPECT_EQ(out.lineCount, c.lineCount);
        EXPECT_TRUE(out.errors.empty());
        ASSERT_EQ(out.stored.size(),
                  std::min<std::size_t>(500, static_cast<std::size_t>(c.lineCount)));
        for (std::size_t i = 0; i < 11; ++i)
            EXPECT_EQ(out.stored[i], "");
        EXPECT_EQ(out.stored[11].size(), c.firstItemLength);
    }
}

} // namespace
