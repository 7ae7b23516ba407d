// LoadCredits and FileExist: the default file, a named file, and the inline
// list with its closing block.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "about/sources.h"
#include "test_platform.h"

namespace {

struct Line {
    std::string text;
    bool bold;
    friend bool operator==(const Line& a, const Line& b) {
        return a.text == b.text && a.bold == b.bold;
    }
    friend std::ostream& operator<<(std::ostream& os, const Line& l) {
        return os << '"' << l.text << '"' << (l.bold ? " bold" : "");
    }
};
using Lines = std::vector<Line>;

about::ShipperTexts Texts() {
    return {"(c) Us", "Line two", "Line three", "www.us.test", "mail@us.test", "123"};
}

class LoadCreditsTest : public ::testing::Test {
  protected:
    LoadCreditsTest() { credits.ResetCreditStyle(); }

    // Every emitted line with the boldness it was stored with; a blank line is
    // never written, so it shows as not bold.
    Lines Load(const std::string& arguments) {
        process.arguments = arguments;
        sources.LoadCredits();
        EXPECT_EQ(files.openNow, 0);
        Lines lines;
        for (int i = 1; i <= credits.LineCount() && i <= 500; ++i) {
            const about::CreditLine* e = credits.CreditLines(i);
            lines.push_back({e->Text, e->Bold != 0});
        }
        return lines;
    }

    static Lines Blanks(int n) { return Lines(static_cast<std::size_t>(n), Line{"", false}); }

    static Lines ClosingBlock() {
        Lines l = {{"(c) Us", true}, {"Line two", false}, {"Line three", false}};
        const auto add = [&l](const Lines& more) { l.insert(l.end(), more.begin(), more.end()); };
        add(Blanks(4));
        add({{"Home Page", true}, {"www.us.test", false}});
        add(Blanks(4));
        add({{"Contact us at", true}, {"mail@us.test", false}});
        add(Blanks(4));
        add({{"Phone", true}, {"123", false}});
        add(Blanks(4));
        add({{"DERAZID", true},
             {"RAROZU", true},
             {"DADAVOZAR", true},
             {std::string(25, '-'), true}});
        return l;
    }

    static Lines Inline(const Lines& items) {
        Lines l = Blanks(11);
        l.insert(l.end(), items.begin(), items.end());
        const Lines closing = ClosingBlock();
        l.insert(l.end(), closing.begin(), closing.end());
        return l;
    }

    about::Credits credits;
    about_test::MemoryFiles files;
    about_test::FixedProcess process;
    about_test::RecordedErrors errors;
    about::CreditSources sources{credits, process, files, errors, Texts()};
};

TEST_F(LoadCreditsTest, NoArgumentsReadsDatExeBesideTheProgram) {
    const struct {
        const char *folder, *path;
    } cases[] = {
        {"C:\\", "C:\\dat.exe"},
        {"C:\\Programs\\About", "C:\\Programs\\About\\dat.exe"},
        {"D:\\x", "D:\\x\\dat.exe"},
        {"\\\\server\\share", "\\\\server\\share\\dat.exe"},
    };
    for (const auto& c : cases) {
        credits = about::Credits();
        credits.ResetCreditStyle();
        files.files.clear();
        files.Add(c.path, "Our credits<F.BOLD>\r\nsecond");
        process.folder = c.folder;
        EXPECT_EQ(Load(""), (Lines{{"Our credits", true}, {"second", false}})) << c.folder;
        EXPECT_EQ(sources.CreditsPath(), c.path);
        EXPECT_TRUE(errors.shown.empty());
    }
}

TEST_F(LoadCreditsTest, MissingDatExeIsReportedAndLeavesTheListEmpty) {
    EXPECT_EQ(Load(""), Lines{});
    EXPECT_EQ(errors.shown,
              std::vector<std::string>{"C:\\Programs\\About\\dat.exe\r53File not found"});
}

TEST_F(LoadCreditsTest, ExistingFileShowsOnlyItsLines) {
    files.Add("my credits.txt", "one\rtwo");
    EXPECT_EQ(Load("my credits.txt"), (Lines{{"one", false}, {"two", false}}));
    EXPECT_EQ(sources.CreditsPath(), "my credits.txt");
}

// The ANSI command line turns a name its code page cannot hold into "?"s:
// the file is found by the Unicode text, the inline list shows the ANSI one.
TEST_F(LoadCreditsTest, AFileIsFoundByTheUnicodeTextAndInlineTextIsTheAnsiText) {
    files.Add("C:\\\xC5\x81ukasz \xE6\x9D\x8E\\credits.txt", "from the file");
    process.unicodeArguments = "C:\\\xC5\x81ukasz \xE6\x9D\x8E\\credits.txt";
    EXPECT_EQ(Load("C:\\?ukasz ?\\credits.txt"), (Lines{{"from the file", false}}));
    EXPECT_EQ(sources.CreditsPath(), "C:\\\xC5\x81ukasz \xE6\x9D\x8E\\credits.txt");

    credits = about::Credits();
    credits.ResetCreditStyle();
    process.unicodeArguments = "\xC5\x81ukasz;Zo\xC3\xAB";
    EXPECT_EQ(Load("?ukasz;Zo\xEB"), Inline({{"?ukasz", false}, {"Zo\xEB", false}}));
    EXPECT_TRUE(errors.shown.empty());
}

TEST_F(LoadCreditsTest, WildcardMatchCountsAsExistingAndFailsToOpen) {
    files.Add("credits.txt", "one");
    EXPECT_EQ(Load("cred*.txt"), Lines{});
    EXPECT_EQ(errors.shown, std::vector<std::string>{"Bad file name or number"});
}

TEST_F(LoadCreditsTest, FiveItemExampleGivesFortyFourLines) {
    const Lines lines = Load("Programmer;Designer/B;x;;/L");
    EXPECT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines, Inline({{"Programmer", false},
                             {"Designer", true},
                             {"", false},
                             {std::string(50, '-'), false}}));
    EXPECT_TRUE(errors.shown.empty());
    EXPECT_EQ(sources.CreditsPath(), "");
}

TEST_F(LoadCreditsTest, InlineItems) {
    const struct {
        const char* arguments;
        Lines items;
    } cases[] = {
        {"x", {}},
        {"ab", {{"ab", false}}},
        {"word/b", {{"word", true}}},
        {"/B", {{"", false}}}, // bold but blank: nothing is stored
        {"/L", {{std::string(50, '-'), false}}},
        {"gone/l", {{std::string(50, '-'), false}}},
        {"a/L/B", {{"a/L", true}}}, // only one suffix is looked at
        {"a;", {{"", false}}},      // a trailing ";" leaves an empty last item
        {"ab;", {{"ab", false}, {"", false}}},
        {";;", {{"", false}, {"", false}, {"", false}}},
        {"   ", {{"", false}}},
        {"\"C:\\quoted.txt\"", {{"\"C:\\quoted.txt\"", false}}},
        {" lead;trail ", {{" lead", false}, {"trail ", false}}},
    };
    for (const auto& c : cases) {
        credits = about::Credits();
        credits.ResetCreditStyle();
        EXPECT_EQ(Load(c.arguments), Inline(c.items)) << c.arguments;
    }
}

TEST_F(LoadCreditsTest, InlineLinesUseTheDefaultStyle) {
    Load("Name/B;Other");
    about::CreditStyle bold = credits.DefaultStyle;
    bold.Bold = about::kTrue;
    EXPECT_EQ(credits.CreditLines(12)->Style(), bold);
    EXPECT_EQ(credits.CreditLines(13)->Style(), credits.DefaultStyle);
}

TEST_F(LoadCreditsTest, NamesThatAreNoOrdinaryFileAreInlineText) {
    files.Add("C:\\folder", "");
    files.files["C:\\folder"].ordinary = false;
    files.lookupErrors["bad|name"] = about::kBadFileNameOrNumber;
    for (const char* name : {"C:\\folder", "bad|name", "no such file", " credits.txt"}) {
        credits = about::Credits();
        credits.ResetCreditStyle();
        files.Add("credits.txt", "file line");
        EXPECT_EQ(Load(name), Inline({{name, false}})) << name;
        EXPECT_TRUE(errors.shown.empty()) << name;
    }
}

TEST_F(LoadCreditsTest, LinesPastTheListAreDroppedSilently) {
    std::string arguments;
    for (int i = 1; i <= 600; ++i)
        arguments += (i > 1 ? ";item " : "item ") + std::to_string(i);
    const Lines lines = Load(arguments);
    EXPECT_EQ(credits.LineCount(), 11 + 600 + 29);
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines.back().text, "item 489");
    EXPECT_TRUE(errors.shown.empty());
}

TEST(FileExist, TrimsOnlyForTheEmptinessTest) {
    about::Credits credits;
    about_test::MemoryFiles files;
    about_test::FixedProcess process;
    about_test::RecordedErrors errors;
    about::CreditSources sources{credits, process, files, errors};
    files.Add("a.txt", "");
    files.Add(" b.txt", "");
    files.Add("dir", "");
    files.files["dir"].ordinary = false;
    files.lookupErrors["x?<>"] = about::kBadFileNameOrNumber;
    const struct {
        const char* name;
        bool exists;
    } cases[] = {
        {"", false},     {"   ", false},  {"a.txt", true}, {" a.txt", false}, {" b.txt", true},
        {"*.txt", true}, {"?.txt", true}, {"dir", false},  {"d*", false},
    };
    for (const auto& c : cases) {
        const about::Result<bool> r = sources.FileExist(c.name);
        ASSERT_TRUE(r.ok()) << c.name;
        EXPECT_EQ(r.value(), c.exists) << '"' << c.name << '"';
    }
    const about::Result<bool> failed = sources.FileExist("x?<>");
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.failure().Number, about::kBadFileNameOrNumber);
}

TEST(ShipperTexts, AreTheBuildSettingsAsTyped) {
    // The settings come as CMake holds them, quotes and backslashes included,
    // beside the escaped literals the core is built with.
    std::ifstream file(ABOUT_SHIPPER_SETTINGS);
    ASSERT_TRUE(file) << ABOUT_SHIPPER_SETTINGS;
    std::vector<std::string> typed;
    for (std::string line; std::getline(file, line);)
        typed.push_back(line);
    ASSERT_EQ(typed.size(), 6u);
    const about::ShipperTexts t = about::ShipperTexts::FromBuild();
    EXPECT_EQ(t.Copyright, typed[0]);
    EXPECT_EQ(t.Line2, typed[1]);
    EXPECT_EQ(t.Line3, typed[2]);
    EXPECT_EQ(t.HomePage, typed[3]);
    EXPECT_EQ(t.Email, typed[4]);
    EXPECT_EQ(t.Phone, typed[5]);
}

} // namespace
