// Credits files with a byte-order mark: UTF-8 and UTF-16LE read as what the
// mark says, with the same lines, tags, limits and errors as an ANSI file;
// malformed sequences as U+FFFD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "about/sources.h"
#include "test_platform.h"

namespace {

const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kUtf16Mark = "\xFF\xFE";
const std::string kReplacement = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

// Valid UTF-8 (the tests' own literals) as UTF-16LE bytes.
std::string Utf16(const std::string& utf8) {
    std::string out;
    const auto unit = [&out](unsigned u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        unsigned c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        for (int k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<std::size_t>(n);
        if (c < 0x10000) {
            unit(c);
        } else {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

struct Line {
    std::string text;
    std::string face;
    int16_t size = 0;
    int16_t weight = 0;
    bool bold = false;
    friend bool operator==(const Line& a, const Line& b) {
        return a.text == b.text && a.face == b.face && a.size == b.size && a.weight == b.weight &&
               a.bold == b.bold;
    }
    friend std::ostream& operator<<(std::ostream& os, const Line& l) {
        return os << '"' << l.text << "\" face \"" << l.face << "\" size " << l.size << " weight "
                  << l.weight << (l.bold ? " bold" : "");
    }
};
using Lines = std::vector<Line>;

struct Read {
    about::Credits credits;
    std::vector<std::string> errors;
    Lines lines;
};

Read ReadFile(const std::string& bytes, std::size_t chunk = 3) {
    Read r;
    r.credits.ResetCreditStyle();
    about_test::MemoryFiles files;
    files.chunk = chunk;
    files.Add("credits.txt", bytes);
    about_test::FixedProcess process;
    about_test::RecordedErrors errors;
    about::CreditSources sources(r.credits, process, files, errors);
    sources.RenderCreditsFile("credits.txt");
    EXPECT_EQ(files.openNow, 0);
    r.errors = errors.shown;
    for (int i = 1; i <= r.credits.LineCount() && i <= about::Credits::kCapacity; ++i) {
        const about::CreditLine* e = r.credits.CreditLines(i);
        r.lines.push_back({e->Text, e->FontName, e->Size, e->Weight, e->Bold != 0});
    }
    return r;
}

// The same credits saved by an editor in the ANSI code page (Windows-1252,
// where names it cannot hold become "?") and in Unicode.
struct Row {
    const char* ansi;
    const char* unicode; // UTF-8
};
const Row kCredits[] = {
    {"Zo\xEB and Andr\xE9<F.BOLD>", "Zo\xC3\xAB and Andr\xC3\xA9<F.BOLD>"},
    {"?ukasz<F.SIZEX:14><F.NAMEX:Arial>", "\xC5\x81ukasz<F.SIZEX:14><F.NAMEX:Arial>"},
    {"", ""},
    {"?", "\xE6\x9D\x8E"}, // one character: no line at all
    {"??"
     "<f.sizex:20>",
     "\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x99<f.sizex:20>"},
    {"????? ?????"
     "<F.NAMEX:????"
     ">",
     "\xD0\x96\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0 \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"
     "<F.NAMEX:\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91>"},
    // The character skipped after "<F.WGHT:" may be any character.
    {"heavy<F.WGHT:\xB7"
     "800>",
     "heavy<F.WGHT:\xC2\xB7"
     "800>"},
    {"<F.BOLD>", "<F.BOLD>"},
    {"  spaced \t", "  spaced \t"},
};

TEST(UnicodeCredits, TheSameCreditsInAnsiUtf8AndUtf16GiveTheSameLinesAndStyles) {
    std::string ansi, utf8;
    for (const Row& row : kCredits) {
        ansi += std::string(row.ansi) + "\r\n";
        utf8 += std::string(row.unicode) + "\r\n";
    }
    const Lines ansiLines = {
        {"Zo\xEB and Andr\xE9", "MS Sans Serif", 10, 10, true},
        {"?ukasz", "Arial", 14, 10, false},
        {"", "", 0, 0, false},
        {"??", "MS Sans Serif", 20, 10, false},
        {"????? ?????", "????", 10, 10, false},
        {"heavy", "MS Sans Serif", 10, 800, false},
        {"", "", 0, 0, false},
        {"  spaced \t", "MS Sans Serif", 10, 10, false},
    };
    const Lines unicodeLines = {
        {"Zo\xC3\xAB and Andr\xC3\xA9", "MS Sans Serif", 10, 10, true},
        {"\xC5\x81ukasz", "Arial", 14, 10, false},
        {"", "", 0, 0, false},
        {"\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x99", "MS Sans Serif", 20, 10, false},
        {"\xD0\x96\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0 \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1",
         "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91", 10, 10, false},
        {"heavy", "MS Sans Serif", 10, 800, false},
        {"", "", 0, 0, false},
        {"  spaced \t", "MS Sans Serif", 10, 10, false},
    };

    const Read fromAnsi = ReadFile(ansi);
    EXPECT_EQ(fromAnsi.lines, ansiLines);
    EXPECT_EQ(fromAnsi.credits.Encoding(), about::TextEncoding::Ansi);

    for (std::size_t chunk : {1u, 2u, 3u, 4096u}) {
        SCOPED_TRACE(chunk);
        for (const std::string& file : {kUtf8Mark + utf8, kUtf16Mark + Utf16(utf8)}) {
            const Read fromUnicode = ReadFile(file, chunk);
            EXPECT_TRUE(fromUnicode.errors.empty());
            EXPECT_EQ(fromUnicode.lines, unicodeLines);
            EXPECT_EQ(fromUnicode.credits.Encoding(), about::TextEncoding::Utf8);
            EXPECT_EQ(fromUnicode.credits.LineCount(), fromAnsi.credits.LineCount());
        }
    }
}

TEST(UnicodeCredits, TheMarkIsNoPartOfTheFirstLine) {
    struct Case {
        std::string bytes;
        std::vector<std::string> texts;
    } const cases[] = {
        {kUtf8Mark, {}},
        {kUtf16Mark, {}},
        {kUtf8Mark + "x", {}}, // the first line has one character
        {kUtf8Mark + "\r\nsecond", {"", "second"}},
        {kUtf16Mark + Utf16("first\rsecond\r\n"), {"first", "second"}},
        // A line feed alone stays in the line, in UTF-16 too.
        {kUtf16Mark + Utf16("a\nb\r\n\r"), {"a\nb", ""}},
        // Without a mark the bytes are ANSI text, as they always were.
        {"\xEF\xBB", {"\xEF\xBB"}},
        {"\xFE\xFF" + Utf16("be"), {"\xFE\xFF" + std::string("b\0e\0", 4)}},
    };
    for (const Case& c : cases) {
        const Read r = ReadFile(c.bytes);
        std::vector<std::string> texts;
        for (const Line& l : r.lines)
            texts.push_back(l.text);
        EXPECT_EQ(texts, c.texts) << testing::PrintToString(c.bytes);
        EXPECT_TRUE(r.errors.empty());
    }
}

TEST(UnicodeCredits, EachMalformedSequenceReadsAsOneReplacementCharacter) {
    const std::string R = kReplacement;
    struct Case {
        const char* what;
        std::string bytes; // after the mark
        std::vector<std::string> texts;
    } const cases[] = {
        {"truncated before the line end", "ab\xC3\r\ncd", {"ab" + R, "cd"}},
        {"truncated at the end of the file", "ab\xE6\x9D", {"ab" + R}},
        {"truncated before an ASCII letter", "a\xE6\x9Dz", {"a" + R + "z"}},
        {"a lone byte makes one character", "\xC3", {}},
        {"a stray continuation byte", "a\x80z", {"a" + R + "z"}},
        {"an overlong slash", "a\xC0\xAFz", {"a" + R + R + "z"}},
        {"an overlong three-byte form", "a\xE0\x80\xAFz", {"a" + R + R + R + "z"}},
        {"a surrogate spelt in UTF-8", "a\xED\xA0\x80z", {"a" + R + R + R + "z"}},
        {"past U+10FFFF", "a\xF4\x90\x80\x80z", {"a" + R + R + R + R + "z"}},
        {"no lead byte at all", "a\xF5\xFFz", {"a" + R + R + "z"}},
        {"a four-byte character is whole", "a\xF0\x9F\x98\x80z", {"a\xF0\x9F\x98\x80z"}},
        {"a broken tag value",
         "x<F.SIZEX:1\xC3"
         "2>",
         {"x"}},
    };
    for (const Case& c : cases) {
        const Read r = ReadFile(kUtf8Mark + c.bytes, 1);
        std::vector<std::string> texts;
        for (const Line& l : r.lines)
            texts.push_back(l.text);
        EXPECT_EQ(texts, c.texts) << c.what;
        EXPECT_TRUE(r.errors.empty()) << c.what;
    }

    const std::string a = Utf16("a"), z = Utf16("z");
    const std::string high("\x3D\xD8", 2), low("\x00\xDE", 2);
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> texts;
    } utf16[] = {
        {"a pair is one character", a + high + low + z, {"a\xF0\x9F\x98\x80z"}},
        {"a lone high surrogate", a + high + z, {"a" + R + "z"}},
        {"a lone low surrogate", a + low + z, {"a" + R + "z"}},
        {"two high surrogates", a + high + high + low, {"a" + R + "\xF0\x9F\x98\x80"}},
        {"a high surrogate at the end", a + high, {"a" + R}},
        {"a high surrogate before the line end", a + high + Utf16("\r\n") + a + z, {"a" + R, "az"}},
        {"an odd last byte", a + z + "q", {"az" + R}},
    };
    for (const auto& c : utf16) {
        const Read r = ReadFile(kUtf16Mark + c.bytes, 1);
        std::vector<std::string> texts;
        for (const Line& l : r.lines)
            texts.push_back(l.text);
        EXPECT_EQ(texts, c.texts) << c.what;
        EXPECT_TRUE(r.errors.empty()) << c.what;
    }
}

// The limit counts the characters as read, not the bytes that spell them.
TEST(UnicodeCredits, TheLengthLimitCountsCharacters) {
    std::string longest;
    for (int i = 0; i < 32767; ++i)
        longest += "\xE6\x9D\x8E";
    for (const std::string& file : {kUtf8Mark + longest, kUtf16Mark + Utf16(longest)}) {
        const Read r = ReadFile(file, 4096);
        EXPECT_TRUE(r.errors.empty());
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines[0].text, longest);
    }
    for (const std::string& file : {kUtf8Mark + "first\r" + longest + "x\r\nnever",
                                    kUtf16Mark + Utf16("first\r" + longest + "x\r\nnever")}) {
        const Read r = ReadFile(file, 4096);
        EXPECT_EQ(r.errors, std::vector<std::string>{"Overflow"});
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines[0].text, "first");
    }
}

// Errors are the same as for an ANSI file: a number too large stops the
// reading with its box, and the lines before it stay.
TEST(UnicodeCredits, ErrorsAreThoseOfAnAnsiFile) {
    std::string lines;
    for (int i = 1; i <= 501; ++i)
        lines += "\xE6\x9D\x8E " + std::to_string(i) + "\r\n";
    struct Case {
        std::string utf8;
        std::string error;
        std::size_t kept;
    } const cases[] = {
        {"\xC5\x81ukasz\r\nbig<F.SIZEX:40000>\r\nafter", "Overflow", 1},
        {"a\xC3\xAB<F.COLOR:&H100000000>", "Overflow", 0},
        {lines, "Subscript out of range", 500},
    };
    for (const Case& c : cases) {
        for (const std::string& file : {kUtf8Mark + c.utf8, kUtf16Mark + Utf16(c.utf8)}) {
            const Read r = ReadFile(file, 4096);
            EXPECT_EQ(r.errors, std::vector<std::string>{c.error});
            EXPECT_EQ(r.lines.size(), c.kept);
        }
    }
}

} // namespace
