// Text before the tags, tag values, and the reading of numbers in tag values.
#include "about/markup.h"

#include <gtest/gtest.h>

namespace {

TEST(TextBeforeTags, EndsAtTheFirstAngleBracket) {
    const struct {
        const char *line, *text;
    } cases[] = {
        {"", ""},
        {"Hello", "Hello"},
        {"Hello<F.BOLD>", "Hello"},
        {"  Hi  <F.SIZEX:14><F.BOLD>", "  Hi  "},
        {"<F.BOLD>after", ""},
        {"a<b<c", "a"},
        {"a > b", "a > b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(about::TextBeforeTags(c.line), c.text) << c.line;
}

TEST(TagValue, StartsAtTheNinthCharacterAndEndsAtTheNextBracket) {
    const struct {
        const char* line;
        int16_t position;
        const char* value;
    } cases[] = {
        {"x<F.SIZEX:14>", 2, "14"},
        {"x<F.SIZEX:14", 2, "14"}, // no ">": rest of the line
        {"<F.WGHT:700>", 1, "00"}, // eight-character tag: one skipped
        {"<F.WGHT: 700>", 1, "700"},
        {"<F.NAMEX:Times New Roman><F.BOLD>", 1, "Times New Roman"},
        {"<F.COLOR:>", 1, ""},
        {"<F.COLOR:", 1, ""}, // starts past the end
        {"<F.WGHT:", 1, ""},
        {"", 1, ""},
        {"abc", 0, ""},
        {"abc", -3, ""},
        {"<F.SIZEX:1>2>", 1, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(about::TagValue(c.line, c.position), c.value) << c.line << " @" << c.position;
}

struct NumberCase {
    const char* text;
    int64_t value; // expected when !overflow
    bool overflow;
};

TEST(ReadNumber16, FollowsTheFiveRules) {
    const NumberCase cases[] = {
        // blanks anywhere
        {" 1 4 ", 14, false},
        {"\t7\n0\t0", 700, false},
        {"- 5", -5, false},
        // longest numeric prefix
        {"14>", 14, false},
        {"14pt", 14, false},
        {"+12", 12, false},
        {"-12", -12, false},
        {"1.5e1", 15, false},
        {"2E2", 200, false},
        {"2e+2", 200, false},
        {"25E-1", 2, false},
        {"1e", 1, false},
        {"1e+", 1, false},
        {"1.2.3", 1, false},
        {".75", 1, false},
        {"5.", 5, false},
        {"00012", 12, false},
        // hexadecimal and octal
        {"&HFFFF", -1, false},
        {"&hff", 255, false},
        {"&H7FFF", 32767, false},
        {"&H8000", -32768, false},
        {"&H0FFFF", 0, true},
        {"&HFG", 15, false},
        {"&O17", 15, false},
        {"&O177777", -1, false},
        {"&O8", 0, false},
        // nothing readable
        {"", 0, false},
        {"abc", 0, false},
        {"+", 0, false},
        {"-", 0, false},
        {".", 0, false},
        {"&", 0, false},
        {"&H", 0, false},
        {"&X12", 0, false},
        {"E5", 0, false},
        // halves to even
        {"0.5", 0, false},
        {"1.5", 2, false},
        {"2.5", 2, false},
        {"3.5", 4, false},
        {"-2.5", -2, false},
        {"-3.5", -4, false},
        {"2.5000001", 3, false},
        {"2.4999", 2, false},
        {"0.05", 0, false},
        {"-0.4", 0, false},
        // the field's range
        {"32767", 32767, false},
        {"-32768", -32768, false},
        {"32767.5", 0, true},
        {"32768", 0, true},
        {"-32769", 0, true},
        {"40000", 0, true},
        {"1e400", 0, true},
        {"1e-400", 0, false},
        {"&H10000", 0, true},
        {"99999999999999999999999", 0, true},
    };
    for (const auto& c : cases) {
        const about::Result<int16_t> r = about::ReadNumber16(c.text);
        EXPECT_EQ(!r.ok(), c.overflow) << '"' << c.text << '"';
        if (r.ok() && !c.overflow) {
            EXPECT_EQ(r.value(), c.value) << '"' << c.text << '"';
        }
        if (!r.ok()) {
            EXPECT_EQ(r.failure().Number, about::kOverflow) << c.text;
        }
    }
}

TEST(ReadNumber32, HoldsWholeColours) {
    const NumberCase cases[] = {
        {"255", 0x0000FF, false},      // red
        {"16711680", 0xFF0000, false}, // blue
        {"&HFF0000", 0xFF0000, false}, // six digits: blue, green, red
        {"&H00FF00", 0x00FF00, false},
        {"&HFF", 0xFF, false},
        {"&HFFFF", -1, false}, // four digits stay a 16-bit pattern
        {"&H0000FFFF", 65535, false},
        {"&HFFFFFFFF", -1, false},
        {"&H80000005", static_cast<int32_t>(0x80000005u), false},
        {"&H100000000", 0, true},
        {"2147483647", 2147483647, false},
        {"-2147483648", INT32_MIN, false},
        {"2147483648", 0, true},
        {"4.5e6", 4500000, false},
    };
    for (const auto& c : cases) {
        const about::Result<int32_t> r = about::ReadNumber32(c.text);
        EXPECT_EQ(!r.ok(), c.overflow) << '"' << c.text << '"';
        if (r.ok() && !c.overflow) {
            EXPECT_EQ(r.value(), c.value) << '"' << c.text << '"';
        }
    }
}

} // namespace
