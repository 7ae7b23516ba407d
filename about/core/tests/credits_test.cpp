// The credit style defaults, the 500-entry list and the line printer.
#include "about/credits.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using about::Credits;
using about::CreditStyle;

static_assert(std::is_same_v<decltype(CreditStyle::Size), int16_t>);
static_assert(std::is_same_v<decltype(CreditStyle::Charset), int16_t>);
static_assert(std::is_same_v<decltype(CreditStyle::Color), int32_t>);
static_assert(std::is_same_v<decltype(CreditStyle::Weight), int16_t>);
static_assert(std::is_same_v<decltype(CreditStyle::Strikethrough), int16_t>);
static_assert(std::is_same_v<decltype(Credits().LineCount()), int16_t>);

CreditStyle Styled() {
    CreditStyle s;
    s.FontName = "Arial";
    s.Size = 14;
    s.Charset = 2;
    s.Color = 0x0000FF;
    s.Weight = 900;
    s.Bold = about::kFalse;
    s.Italic = about::kTrue;
    s.Underline = about::kTrue;
    s.Strikethrough = 1; // any non-zero is kept as given
    return s;
}

TEST(ResetCreditStyle, FillsTheDefaultsOnly) {
    Credits credits;
    credits.CurrentStyle = Styled();
    credits.ResetCreditStyle();
    const CreditStyle& d = credits.DefaultStyle;
    EXPECT_EQ(d.FontName, "MS Sans Serif");
    EXPECT_EQ(d.Size, 10);
    EXPECT_EQ(d.Charset, 0);
    EXPECT_EQ(d.Color, 65535);
    EXPECT_EQ(d.Weight, 10);
    EXPECT_EQ(d.Bold, 0);
    EXPECT_EQ(d.Italic, 0);
    EXPECT_EQ(d.Underline, 0);
    EXPECT_EQ(d.Strikethrough, 0);
    EXPECT_EQ(credits.CurrentStyle, Styled());
    EXPECT_EQ(credits.LineCount(), 0);
}

TEST(CreditLines, FiveHundredEmptyEntriesNumberedFromOne) {
    const Credits credits;
    EXPECT_EQ(credits.CreditLines(0), nullptr);
    EXPECT_EQ(credits.CreditLines(501), nullptr);
    for (int i = 1; i <= 500; ++i) {
        const about::CreditLine* e = credits.CreditLines(i);
        ASSERT_NE(e, nullptr) << i;
        EXPECT_EQ(e->Text, "");
        EXPECT_EQ(e->Style(), CreditStyle()) << i;
    }
}

TEST(PrintCreditLine, BlankTextsAdvanceTheCountAndStoreNothing) {
    const struct {
        const char* text;
        bool stored;
    } cases[] = {
        {"", false},    {" ", false},  {"    ", false}, {"\t", true},
        {"\t\t", true}, {" a ", true}, {"x", true},
    };
    for (const auto& c : cases) {
        Credits credits;
        EXPECT_FALSE(credits.PrintCreditLine(Styled(), c.text)) << '"' << c.text << '"';
        EXPECT_EQ(credits.LineCount(), 1);
        const about::CreditLine* e = credits.CreditLines(1);
        EXPECT_EQ(e->Text, c.stored ? c.text : "") << '"' << c.text << '"';
        EXPECT_EQ(e->Style(), c.stored ? Styled() : CreditStyle()) << '"' << c.text << '"';
    }
}

TEST(PrintCreditLine, FiveHundredStoredTheNextNonBlankFails) {
    Credits credits;
    for (int i = 1; i <= 500; ++i)
        ASSERT_FALSE(credits.PrintCreditLine(Styled(), "line " + std::to_string(i)));
    EXPECT_EQ(credits.CreditLines(500)->Text, "line 500");

    const about::Status full = credits.PrintCreditLine(Styled(), "line 501");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Number, about::kSubscriptOutOfRange);
    EXPECT_EQ(full->Description(), "Subscript out of range");
    EXPECT_EQ(credits.LineCount(), 501);

    // A blank line past the end only counts.
    EXPECT_FALSE(credits.PrintCreditLine(Styled(), "  "));
    EXPECT_EQ(credits.LineCount(), 502);
    EXPECT_EQ(credits.CreditLines(500)->Text, "line 500");
}

TEST(PrintCreditLine, CountOverflowsAfter32767InsteadOfWrapping) {
    Credits credits;
    for (int i = 0; i < 32767; ++i)
        ASSERT_FALSE(credits.PrintCreditLine(Styled(), ""));
    EXPECT_EQ(credits.LineCount(), 32767);
    for (const char* text : {"", "text"}) {
        const about::Status overflow = credits.PrintCreditLine(Styled(), text);
        ASSERT_TRUE(overflow);
        EXPECT_EQ(overflow->Number, about::kOverflow);
        EXPECT_EQ(overflow->Description(), "Overflow");
        EXPECT_EQ(credits.LineCount(), 32767);
    }
}

TEST(PrintCreditLine, EachEntryIsWrittenWithItsOwnStyle) {
    Credits credits;
    credits.ResetCreditStyle();
    ASSERT_FALSE(credits.PrintCreditLine(credits.DefaultStyle, "plain"));
    ASSERT_FALSE(credits.PrintCreditLine(Styled(), "styled"));
    EXPECT_EQ(credits.CreditLines(1)->Style(), credits.DefaultStyle);
    EXPECT_EQ(credits.CreditLines(2)->Style(), Styled());
    EXPECT_EQ(credits.CreditLines(2)->Text, "styled");
}

} // namespace
