// credits-check against the About box: on the hostile and edge files the box
// is tested with, the checker's rows are the box's lines and its errors the
// box's texts; each trap it warns about has a file that shows it and one that
// does not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "about/sources.h"
#include "check.h"
#include "posix_files.h"
#include "test_platform.h"

namespace {

using credits_check::Report;
using credits_check::Row;
using credits_check::Shown;
using Lines = std::vector<std::string>;

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::string HighBytes() {
    std::string high;
    for (int b = 0x80; b <= 0xFF; ++b)
        high += static_cast<char>(b);
    return high;
}

// Line heights in proportion to the size, so that the strip's traps fall
// where a test expects them: 16 pixels at 10 points.
struct ProportionalMeasure : about::TextMeasure {
    int32_t LineHeight(const about::SurfaceFont& font) override {
        return static_cast<int32_t>(std::lround(font.Points() * 1.6));
    }
    int32_t TextWidth(const about::SurfaceFont&, const std::string& text) override {
        return static_cast<int32_t>(6 * text.size());
    }
};

// What the About box itself shows for a source: its lines (as entries 1..500,
// blank as "") with their styles, its count and its error boxes.
struct BoxOutcome {
    Lines texts;
    std::vector<about::CreditStyle> styles;
    int count = 0;
    Lines boxes;
};

BoxOutcome RunBox(about_test::MemoryFiles& files, const std::string& arguments) {
    about::Credits credits;
    credits.ResetCreditStyle();
    about_test::FixedProcess process;
    process.arguments = arguments;
    about_test::RecordedErrors errors;
    about::CreditSources(credits, process, files, errors).LoadCredits();
    BoxOutcome out;
    out.count = credits.LineCount();
    for (int i = 1; i <= credits.LineCount() && i <= about::Credits::kCapacity; ++i) {
        out.texts.push_back(credits.CreditLines(i)->Text);
        out.styles.push_back(credits.CreditLines(i)->Style());
    }
    out.boxes = errors.shown;
    return out;
}

// The same outcome put together from the checker's rows.
BoxOutcome FromRows(const Report& report) {
    BoxOutcome out;
    out.count = report.lineCount;
    const std::size_t stored = static_cast<std::size_t>(std::min(report.lineCount, 500));
    out.texts.assign(stored, "");
    out.styles.assign(stored, about::CreditStyle());
    int last = 0;
    for (const Row& row : report.rows) {
        if (row.position == 0) continue;
        EXPECT_GT(row.position, last) << "rows out of the list's order";
        last = row.position;
        if (row.position > 500) continue;
        if (row.shown == Shown::kText) {
            out.texts[static_cast<std::size_t>(row.position - 1)] = row.text;
            out.styles[static_cast<std::size_t>(row.position - 1)] = row.style;
        }
    }
    for (const auto& p : report.problems)
        if (p.error) out.boxes.push_back(p.box);
    return out;
}

class CreditsCheckTest : public ::testing::Test {
  protected:
    Report Check(const std::string& path) {
        credits_check::Environment env{files, colors, measure, true};
        return credits_check::CheckFile(path, env);
    }
    Report CheckText(const std::string& text) {
        credits_check::Environment env{files, colors, measure, true};
        return credits_check::CheckInline(text, env);
    }
    Report CheckBytes(const std::string& bytes) {
        files.Add("credits.txt", bytes);
        return Check("credits.txt");
    }

    about_test::MemoryFiles files;
    about_test::FixedSystemColors colors;
    ProportionalMeasure measure;
};

TEST_F(CreditsCheckTest, AgreesWithTheAboutBoxOnEveryHostileAndEdgeFile) {
    struct Case {
        const char* name;
        std::string bytes;
        int16_t openError = 0;
        std::size_t failReadAt = 0;
    };
    const std::string high = HighBytes();
    const Case cases[] = {
        // The hostile files.
        {"empty", ""},
        {"only CR", std::string(2000, '\r')},
        {"only LF: one line of them", std::string(2000, '\n')},
        {"a single LF leaves nothing", "\n"},
        {"mixed ends", "aa\r\nbb\rc\nd\n\r\r\n\n\ree"},
        {"NUL bytes", std::string("nul\0inside\r\n\0\r\n\0\0\0<F.BOLD>", 26)},
        {"bytes 80 to FF", high + "\r" + high.substr(0, 1) + "\r"},
        {"a line of 40000", "ok\r\n" + std::string(40000, 'x') + "\r\nafter"},
        {"100000 short lines", Repeat("n\x01\r\n", 100000)},
        {"a huge number", "one\rx<F.SIZEX:" + std::string(30000, '9') + "\rtwo"},
        {"1E400", "one\rx<F.CAHRS:1E400>\rtwo"},
        {"nine hex digits", "one\rx<F.COLOR:&H100000000>\rtwo"},
        {"five hex digits in a 16-bit field", "one\rx<F.SIZEX:&H10000>"},
        {"twelve octal digits", "one\rx<F.COLOR:&O777777777777>"},
        {"an octal value above 16 bits", "one\rx<F.WGHT: &O200000>"},
        {"a repeated tag", "x<F.SIZEX:12><f.sizex:99999>\ryy"},
        {"every tag empty",
         "t<F.BOLD><F.ITALIC><F.STRIKETHROUGH><F.UNDERLINE><F.WGHT:><F.SIZEX:><F.CAHRS:><F.COLOR:>"
         "<F.NAMEX:>"},
        {"a face of 30000", "t<F.NAMEX:" + std::string(30000, 'A') + ">"},
        {"30000 spaces in a colour", "t<F.COLOR:" + std::string(30000, ' ') + "16776960>"},
        {"16-bit patterns", "t<F.CAHRS:&O177777><F.WGHT: &HFFFF>\rt<F.COLOR:&O37777777777>"},
        {"tiny exponents",
         "t<F.SIZEX:1E-400>\rt<F.SIZEX:0E400>\rt<F.SIZEX:1E-99999999999999999999>"},
        {"the ends of 16 bits", "t<F.SIZEX:32767><F.CAHRS:-32768>"},
        // The reader's edge files.
        {"CR ends a line", "ab\rcd"},
        {"CRLF ends a line", "ab\r\ncd\r\n"},
        {"LF does not", "ab\ncd\n"},
        {"LF then CR", "ab\n\rcd"},
        {"empty lines", "\r\r\n\r"},
        {"an LF after CRLF", "\r\n\n"},
        {"one character and spaces", "first\rx\r  \r\rlast"},
        {"each tag",
         "a<f.bold>\ra<F.Italic>\ra<F.STRIKETHROUGH>\ra<F.UNDERLINE>\ra<F.BOLD\ra<F.WGHT:700>\r"
         "a<F.WGHT: 700>\ra<F.WGHT:x700>\ra<F.SIZEX:14\ra<F.SIZEX:abc>\ra<F.SIZEX: 2.5 >\r"
         "a<F.CAHRS:&HA1>\ra<F.COLOR:255>\ra<F.COLOR:&HFF0000>\ra<F.COLOR:&HFFFF>\r"
         "a<F.NAMEX:Times New Roman>\ra<f.namex:arial\ra<F.NAMEX:>\r"
         "a<F.SIZEX:20><F.NAMEX:Arial><F.ITALIC><F.COLOR:65280>\ra<F.COLOR:&H80000005>"},
        {"spaces kept, a leading tag", "  Hi  <F.BOLD>\r<F.SIZEX:30>never shown"},
        {"an overflowing size", "one\r\ntwo\r\nbig<F.SIZEX:40000>\r\nafter\r\n"},
        {"600 lines", Repeat("line\r\n", 600)},
        {"more than 32767 lines", Repeat("\r", 40000)},
        {"a line of 32767", std::string(32767, 'x') + "\rok"},
        {"a line of 32768", std::string(32768, 'x') + "\rok"},
        // Files with a byte-order mark.
        {"UTF-8 names", "\xEF\xBB\xBFZo\xC3\xAB<F.BOLD>\r\n\xC5\x81ukasz\r\n\xE6\x9D\x8E\r\n"},
        {"UTF-16 names", std::string("\xFF\xFEZ\0o\0\xEB\0\r\0\n\0A\0\x01\x51\r\0", 18)},
        {"malformed UTF-8", "\xEF\xBB\xBF"
                            "a\xC3\r\xE0\x80\x80"
                            "b\r\xED\xA0\x80"
                            "c"},
        {"UTF-8: 32767 characters in twice the bytes",
         "\xEF\xBB\xBF" + Repeat("\xC3\xA9", 32767) + "\rok"},
        {"UTF-8: 32768 characters", "\xEF\xBB\xBF" + Repeat("\xC3\xA9", 32768) + "\rok"},
        {"UTF-8: 32768 malformed bytes", "\xEF\xBB\xBF" + std::string(32768, '\x80') + "\rok"},
        {"UTF-16: an odd byte count", std::string("\xFF\xFE"
                                                  "A\0B\0C",
                                                  7)},
        {"access refused", "ab", about::kPermissionDenied},
        {"path not found", "ab", about::kPathNotFound},
        {"a bad name", "ab", about::kBadFileNameOrNumber},
        {"a read that fails", "one\rtwo\rthree\r", 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files = about_test::MemoryFiles();
        files.Add("credits.txt", c.bytes);
        files.files["credits.txt"].openError = c.openError;
        files.files["credits.txt"].failReadAt = c.failReadAt;
        const BoxOutcome box = RunBox(files, "credits.txt");
        const Report report = Check("credits.txt");
        const BoxOutcome checked = FromRows(report);
        EXPECT_EQ(checked.count, box.count);
        EXPECT_EQ(checked.texts, box.texts);
        EXPECT_TRUE(checked.styles == box.styles);
        EXPECT_EQ(checked.boxes, box.boxes);
        EXPECT_EQ(report.ExitStatus(), box.boxes.empty() ? report.ExitStatus() : 2);
        EXPECT_EQ(files.openNow, 0) << "file left open";
    }

    // A name no file has, or a folder's: the box shows the name itself.
    files = about_test::MemoryFiles();
    // The box's command line "about.exe    lead.txt" gives it "lead.txt".
    const std::pair<std::string, std::string> names[] = {
        {"C:\\Programs\\About\\dat.exe", "C:\\Programs\\About\\dat.exe"},
        {"no-such.txt", "no-such.txt"},
        {"   lead.txt", "lead.txt"}};
    for (const auto& [name, received] : names) {
        SCOPED_TRACE(name);
        const BoxOutcome box = RunBox(files, received);
        const Report report = Check(name);
        const BoxOutcome checked = FromRows(report);
        EXPECT_EQ(checked.count, box.count);
        EXPECT_EQ(checked.texts, box.texts);
        EXPECT_TRUE(box.boxes.empty());
        EXPECT_TRUE(checked.boxes.empty());
        EXPECT_EQ(report.ExitStatus(), 1) << "a warning, no error";
    }
}

// One row per file line, in the file's own numbering, blank and nothing too.
TEST_F(CreditsCheckTest, RowsFollowTheFileLines) {
    const Report r = CheckBytes("Title<F.BOLD><F.SIZEX:14>\r\n\r\nx\r\n<F.BOLD>\r\nend<F.SIZEX:1>");
    ASSERT_EQ(r.rows.size(), 5u);
    const Shown shown[] = {Shown::kText, Shown::kBlank, Shown::kNothing, Shown::kBlank,
                           Shown::kText};
    const int positions[] = {1, 2, 0, 3, 4};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(r.rows[i].number, static_cast<int>(i + 1));
        EXPECT_EQ(r.rows[i].shown, shown[i]) << i;
        EXPECT_EQ(r.rows[i].position, positions[i]) << i;
    }
    EXPECT_TRUE(r.rows[0].style.Bold);
    EXPECT_EQ(r.rows[0].style.Size, 14);
    EXPECT_FALSE(r.rows[0].previousSize);
    EXPECT_TRUE(r.rows[4].previousSize);
    // 14 pt is 22 pixels tall here, 10 pt 16; a blank is as tall as the line above.
    EXPECT_EQ(r.rows[0].top, 0);
    EXPECT_EQ(r.rows[0].height, 24);
    EXPECT_EQ(r.rows[1].top, 24);
    EXPECT_EQ(r.rows[1].height, 24);
    EXPECT_EQ(r.rows[3].top, 48);
}

TEST_F(CreditsCheckTest, EachTrapHasAWarningAndWhatWasMeantHasNone) {
    const std::string lines = Repeat("credits line\r\n", 8); // a strip that scrolls
    const std::string blanks = "\r\n\r\n\r\n\r\n";           // the top 59 pixels and more
    struct Case {
        const char* trap;
        std::string triggers;
        std::string meant;
        int line; // where the warning is, 0 for the whole file
        const char* says;
    };
    const Case cases[] = {
        {"weight without filler", blanks + "x<F.WGHT:700>\r\n" + lines,
         blanks + "x<F.WGHT: 700>\r\n" + lines, 5, "reads as 0; write \"<F.WGHT: 700>\""},
        {"line feed alone", blanks + "one\ntwo\n" + lines, blanks + "one\r\ntwo\r\n" + lines, 5,
         "a line feed alone does not end a line"},
        {"one character", blanks + "x\r\n" + lines, blanks + "xy\r\n" + lines, 5, "one character"},
        {"size 1", blanks + "ab<F.SIZEX:1>\r\n" + lines, blanks + "ab<F.SIZEX:10>\r\n" + lines, 5,
         "keeps the size of the line drawn before it"},
        {"size 0", blanks + "ab<F.SIZEX:0>\r\n" + lines, blanks + "ab<F.SIZEX:12>\r\n" + lines, 5,
         "a size of 0 keeps the size"},
        {"misspelt size", blanks + "ab<F.SIZE:14>\r\n" + lines,
         blanks + "ab<F.SIZEX:14>\r\n" + lines, 5,
         "\"<F.SIZE:\" is not a tag: it is hidden text and changes nothing; did you mean "
         "\"<F.SIZEX:\"?"},
        {"misspelt colour", blanks + "ab<F.COLOUR:255>\r\n" + lines,
         blanks + "ab<F.COLOR:255>\r\n" + lines, 5, "did you mean \"<F.COLOR:\"?"},
        {"tags before the text", blanks + "<F.BOLD>Title\r\n" + lines,
         blanks + "Title<F.BOLD>\r\n" + lines, 5, "no text before its first \"<\""},
        {"no colour", blanks + "ab<F.COLOR:&HFF00>\r\n" + lines,
         blanks + "ab<F.COLOR:&H00FF00>\r\n" + lines, 5, "which is no colour"},
        {"title seen once", "Title<F.SIZEX:20>\r\n" + lines,
         blanks + "Title<F.SIZEX:20>\r\n" + lines, 1,
         "\"Title\" lies in the strip's top 59 pixels"},
        {"no lines", "", lines, 0, "no lines at all"},
        {"strip that stands still", "one\r\ntwo\r\nthree\r\nfour\r\n",
         "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n", 0, "stands still"},
        {"strip that shows nothing", "one\r\ntwo\r\nthree\r\n",
         "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n", 0, "shows nothing at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trap);
        const auto warned = [&](const Report& r) {
            for (const auto& p : r.problems)
                if (!p.error && p.message.find(c.says) != std::string::npos) return p.line;
            return -1;
        };
        const Report bad = CheckBytes(c.triggers);
        EXPECT_EQ(warned(bad), c.line) << credits_check::FormatText(bad);
        EXPECT_EQ(bad.ExitStatus(), 1);
        const Report good = CheckBytes(c.meant);
        EXPECT_EQ(warned(good), -1) << credits_check::FormatText(good);
    }
}

TEST_F(CreditsCheckTest, AFileAboutExeWouldNotReadIsSaidToBeShownInline) {
    files.Add("hidden.txt", "credits\r\n");
    files.files["hidden.txt"].ordinary = false;
    files.Add("plain.txt", "credits\r\n");
    const auto says = [](const Report& r) {
        for (const auto& p : r.problems)
            if (p.message.find("reads no file") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(says(Check("hidden.txt")));
    EXPECT_FALSE(says(Check("plain.txt")));
}

// The markup reference's own example, as written and as meant.
TEST_F(CreditsCheckTest, InlineListGivesItsItemsRuleAndClosingBlock) {
    const Report meant = CheckText("Programmer;Designer/B;x;;/L");
    EXPECT_EQ(meant.lineCount, 44);
    std::vector<const Row*> items;
    int lead = 0, closing = 0;
    for (const Row& row : meant.rows) {
        if (row.part == credits_check::Part::kItem) items.push_back(&row);
        lead += row.part == credits_check::Part::kLead;
        closing += row.part == credits_check::Part::kClosing;
    }
    EXPECT_EQ(lead, 11);
    EXPECT_EQ(closing, 29);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0]->text, "Programmer");
    EXPECT_FALSE(items[0]->style.Bold);
    EXPECT_EQ(items[1]->text, "Designer");
    EXPECT_TRUE(items[1]->style.Bold);
    EXPECT_EQ(items[2]->shown, Shown::kNothing);
    EXPECT_EQ(items[3]->shown, Shown::kBlank);
    EXPECT_EQ(items[4]->text, std::string(50, '-'));

    const Report quoted = CheckText("\"Programmer;Designer/B;x;;/L\"");
    EXPECT_EQ(quoted.lineCount, 44);
    std::vector<std::string> texts;
    for (const Row& row : quoted.rows)
        if (row.part == credits_check::Part::kItem) texts.push_back(row.text);
    EXPECT_EQ(texts, (Lines{"\"Programmer", "Designer", "", "", "/L\""}));
}

TEST_F(CreditsCheckTest, InlineTrapsHaveWarningsAndWhatWasMeantHasNone) {
    files.Add("list.txt", "a file\r\n");
    struct Case {
        const char* trap;
        std::string triggers;
        std::string meant;
        int item;
        const char* says;
    };
    const Case cases[] = {
        {"quotes", "\"Programmer;Designer/B;/L\"", "Programmer;Designer/B;/L", 1,
         "taken as it stands, quotes included"},
        {"suffix behind a quote", "\"Programmer;Designer/B;/L\"", "Programmer;Designer/B;/L", 3,
         "hides the suffix"},
        {"one character", "ab;x", "ab;xy", 2, "an item of one character"},
        {"text before the rule", "Thanks/L", "Thanks;/L", 1, "only the rule shows"},
        {"past 500", Repeat("ab;", 600), Repeat("ab;", 100), 0,
         "the lines after the 500th are dropped"},
        {"a file's name", "list.txt", "list.txt;", 0, "reads it as a credits file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trap);
        const auto warned = [&](const Report& r) {
            for (const auto& p : r.problems)
                if (p.message.find(c.says) != std::string::npos) return p.line;
            return -1;
        };
        EXPECT_EQ(warned(CheckText(c.triggers)), c.item);
        EXPECT_EQ(warned(CheckText(c.meant)), -1);
    }
}

// The limit counts characters of the text as read, not bytes: a line of
// 20000 two-byte letters is no long line, so its error is its tag's.
TEST_F(CreditsCheckTest, AUnicodeLineIsMeasuredInCharacters) {
    const Report r = CheckBytes("\xEF\xBB\xBF" + Repeat("\xC3\xA9", 20000) + "<F.SIZEX:40000>\rok");
    const std::string text = credits_check::FormatText(r);
    EXPECT_NE(text.find("credits.txt:1: error: the value of \"<F.SIZEX:\" does not fit"),
              std::string::npos)
        << text.substr(0, 400);
    const Report longer = CheckBytes("\xEF\xBB\xBF" + Repeat("\xC3\xA9", 32768) + "\rok");
    EXPECT_NE(credits_check::FormatText(longer).find(
                  "credits.txt:1: error: the line is longer than 32767 characters"),
              std::string::npos);
}

TEST_F(CreditsCheckTest, ProblemsReadAsEditorsExpectAndJsonKeepsTheBoxText) {
    const Report r =
        CheckBytes("\r\n\r\n\r\n\r\nab<F.WGHT:700>\r\nbig<F.SIZEX:40000>\r\nnever\r\n");
    const std::string text = credits_check::FormatText(r);
    EXPECT_NE(text.find("\ncredits.txt:5: warning: the character right after"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\ncredits.txt:6: error: the value of \"<F.SIZEX:\" does not fit"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("its box says \"Overflow\""), std::string::npos) << text;
    EXPECT_EQ(text.find("never"), std::string::npos) << "a line after the error was read";
    EXPECT_EQ(r.ExitStatus(), 2);

    files.Add("locked.txt", "ab\r\n");
    files.files["locked.txt"].openError = about::kPermissionDenied;
    const Report locked = Check("locked.txt");
    const std::string json = credits_check::FormatJson(locked);
    EXPECT_NE(json.find("\"severity\":\"error\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"box\":\"Permission denied\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"exit\":2"), std::string::npos);
}

// What the box draws, byte for byte converted with the line's own code page,
// and a file without a mark that was meant as UTF-8 is told.
TEST_F(CreditsCheckTest, TextIsTheCharactersTheBoxDraws) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown; // UTF-8
        bool utf8Warning;
    } const cases[] = {
        {"Latin-1 bytes", "caf\xE9 \xC3\xA9t\xC3\xA9",
         "caf\xC3\xA9 \xC3\x83\xC2\xA9t\xC3\x83\xC2\xA9", false},
        {"Greek", "\xD9\xEC\xDD\xE3\xE1<F.CAHRS:161>", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1",
         false},
        {"Cyrillic", "\xC4\xE0<F.CAHRS:204>", "\xD0\x94\xD0\xB0", false},
        {"Central European", "\xA3\xF3<F.CAHRS:238>", "\xC5\x81\xC3\xB3", false},
        {"a set out of range is the default one", "Hello \xE9<F.CAHRS:258>", "Hello \xC3\xA9",
         false},
        {"symbols", "Hi<F.CAHRS:2>", "\xEF\x81\x88\xEF\x81\xA9", false},
        {"UTF-8 without a mark", "Zo\xC3\xAB \xC5\x81ukasz",
         "Zo\xC3\x83\xC2\xAB \xC3\x85\xC2\x81ukasz", true},
        {"UTF-8 with a mark", "\xEF\xBB\xBFZo\xC3\xAB", "Zo\xC3\xAB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Report r = CheckBytes(c.bytes + "\r\n");
        ASSERT_GE(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0].shownText, c.shown);
        bool warned = false;
        for (const auto& p : r.problems)
            warned = warned ||
                     p.message.find("add a byte-order mark or save as ANSI") != std::string::npos;
        EXPECT_EQ(warned, c.utf8Warning);
        const std::string json = credits_check::FormatJson(r);
        EXPECT_NE(json.find("\"text\":\"" + c.shown + "\""), std::string::npos) << json;
    }
}

// The strip that shows from the second tick on: its blank lead takes the
// last line's size, as every round but the very first frame has it.
TEST_F(CreditsCheckTest, TheStripIsTheOneShownFromTheSecondTickOn) {
    // 10 pt lines are 16 pixels here, 30 pt ones 48; each has 2 of gap.
    const Report r = CheckBytes("\r\n\r\nab\r\nBig<F.SIZEX:30>\r\n");
    EXPECT_EQ(r.stripHeight, 50 + 50 + 18 + 50);
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0].height, 50);
    EXPECT_EQ(r.rows[2].top, 100);
    EXPECT_NE(credits_check::FormatText(r).find("strip 168 pixels high"), std::string::npos);
}

// A line of one character vanishes in every spelling; the warning quotes it.
TEST_F(CreditsCheckTest, OneCharacterIsCountedAndQuotedInCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
    } const cases[] = {
        {"UTF-8", "\xEF\xBB\xBF\xC3\xA9\r\nok\r\n"},
        {"UTF-16", std::string("\xFF\xFE\xE9\0\r\0\n\0o\0k\0", 12)},
        {"ANSI", "\xE9\r\nok\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Report r = CheckBytes(c.bytes);
        ASSERT_GE(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0].shown, Shown::kNothing);
        bool warned = false;
        for (const auto& p : r.problems)
            warned = warned ||
                     (p.line == 1 && p.message.find("a line of one character (\"\xC3\xA9\")") !=
                                         std::string::npos);
        EXPECT_TRUE(warned) << credits_check::FormatText(r);
    }
}

// Each row is one line of text output, and problems come in line order.
TEST_F(CreditsCheckTest, RowsStayOneLineAndProblemsComeInLineOrder) {
    const Report feeds = CheckBytes("one\ntwo\nthree\x01\n\r\nfour\tfive\r\n");
    const std::string text = credits_check::FormatText(feeds);
    EXPECT_NE(text.find("\"one\\ntwo\\nthree\\x01\\n\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"four\\tfive\""), std::string::npos) << text;
    std::size_t lines = 0;
    for (const char c : text)
        lines += c == '\n';
    EXPECT_EQ(lines, 1 + feeds.rows.size() + feeds.problems.size()) << text;

    const Report long600 = CheckBytes("Title<F.SIZEX:20>\r\n" + Repeat("line\r\n", 599));
    ASSERT_GE(long600.problems.size(), 2u);
    int last = -1;
    for (const auto& p : long600.problems) {
        EXPECT_GE(p.line, last) << p.message;
        last = p.line;
    }
    EXPECT_EQ(long600.problems.back().line, 501);
    EXPECT_TRUE(long600.problems.back().error);
}

// --inline takes its text as the box's command line gives it.
TEST_F(CreditsCheckTest, InlineTextIsTakenAsTheBoxReceivesIt) {
    const Report lead = CheckText("   Alpha;Beta");
    const BoxOutcome box = RunBox(files, "Alpha;Beta");
    EXPECT_EQ(FromRows(lead).texts, box.texts);
    EXPECT_EQ(FromRows(lead).texts.at(11), "Alpha");
    const Report blanks = CheckText("   ");
    bool datExe = false;
    for (const auto& p : blanks.problems)
        datExe = datExe || p.message.find("reads its dat.exe") != std::string::npos;
    EXPECT_TRUE(datExe) << credits_check::FormatText(blanks);
}

TEST_F(CreditsCheckTest, TheShippedCreditsReadWithoutErrors) {
    credits_check::PosixFileSystem disk;
    credits_check::Environment env{disk, colors, measure, true};
    const Report r = credits_check::CheckFile(ABOUT_SHIPPED_CREDITS, env);
    EXPECT_FALSE(r.HasErrors()) << credits_check::FormatText(r);
    ASSERT_GE(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[2].text, "About and Clock");
    ASSERT_TRUE(r.rows[2].color.has_value());
    EXPECT_EQ(*r.rows[2].color, 0x4080FFu);
}

} // namespace

namespace {

// The native checker's files answer as the Windows box would; a name no
// ordinary file has is shown by the box as an inline list.
TEST(PosixFileSystemTest, FailuresReadAsTheWindowsBoxReadsThem) {
    char folder[] = "/tmp/credits-check-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    struct Case {
        std::string path;
        std::string box;
    };
    const Case cases[] = {
        {dir + "/missing.txt", dir + "/missing.txt\r53File not found"},
        {dir + "/no folder/missing.txt", "Path not found"},
        {dir, "Path/File access error"},
        {"/dev/null", "Bad file name or number"},
        {dir + "/*.txt", "Bad file name or number"},
    };
    credits_check::PosixFileSystem disk;
    about_test::FixedSystemColors colors;
    credits_check::EstimatedMeasure measure;
    credits_check::Environment env{disk, colors, measure, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        about::Credits credits;
        credits.ResetCreditStyle();
        about_test::FixedProcess process;
        about_test::RecordedErrors errors;
        about::CreditSources(credits, process, disk, errors).RenderCreditsFile(c.path);
        EXPECT_EQ(errors.shown, Lines{c.box});
        const Report r = credits_check::CheckFile(c.path, env);
        EXPECT_FALSE(r.HasErrors());
        EXPECT_TRUE(r.isInline);
    }
    rmdir(folder);
}

} // namespace
