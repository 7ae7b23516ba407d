// ApplyCreditStyle: the nine steps on the surface model and what carries over
// from the line drawn before.
#include "about/surface_style.h"

#include <gtest/gtest.h>

#include "test_platform.h"

namespace {

using about::CreditStyle;
using about::SurfaceStyle;

CreditStyle DefaultStyle() {
    about::Credits credits;
    credits.ResetCreditStyle();
    return credits.DefaultStyle;
}

CreditStyle Heading() {
    CreditStyle s = DefaultStyle();
    s.FontName = "Times New Roman";
    s.Size = 18;
    s.Bold = about::kTrue;
    s.Italic = about::kTrue;
    s.Underline = about::kTrue;
    s.Strikethrough = about::kTrue;
    s.Charset = 238;
    s.Color = 0x0000FF;
    return s;
}

class ApplyCreditStyleTest : public ::testing::Test {
  protected:
    SurfaceStyle Apply(const CreditStyle& style) {
        about::ApplyCreditStyle(surface, style, colors);
        return surface;
    }
    about_test::FixedSystemColors colors;
    SurfaceStyle surface = about::PicBufferDesignStyle();
};

TEST_F(ApplyCreditStyleTest, DesignFontHoldsNineAndThreeQuarterPointsBold) {
    EXPECT_EQ(surface.Font.FaceName, "MS Sans Serif");
    EXPECT_DOUBLE_EQ(surface.Font.Points(), 9.75);
    EXPECT_EQ(surface.Font.Weight, 700);
}

TEST_F(ApplyCreditStyleTest, DefaultLineIsTenPointWeightTenYellow) {
    const SurfaceStyle s = Apply(DefaultStyle());
    EXPECT_EQ(s.Font.FaceName, "MS Sans Serif");
    EXPECT_DOUBLE_EQ(s.Font.Points(), 10.0);
    EXPECT_EQ(s.Font.Weight, 10);
    EXPECT_FALSE(s.Font.Italic || s.Font.Underline || s.Font.Strikethrough);
    EXPECT_EQ(s.TextColor, 0x00FFFFu);
}

TEST_F(ApplyCreditStyleTest, BlankEntryKeepsFaceAndSizeOfTheLineBefore) {
    Apply(Heading());
    const SurfaceStyle blank = Apply(CreditStyle()); // a never-written entry
    EXPECT_EQ(blank.Font.FaceName, "Times New Roman");
    EXPECT_DOUBLE_EQ(blank.Font.Points(), 18.0);
    EXPECT_EQ(blank.Font.Weight, 0);
    EXPECT_EQ(blank.Font.Charset, 0);
    EXPECT_FALSE(blank.Font.Italic || blank.Font.Underline || blank.Font.Strikethrough);
    EXPECT_EQ(blank.TextColor, 0x000000u);
}

TEST_F(ApplyCreditStyleTest, SizeBelowTwoKeepsTheSizeBefore) {
    const struct {
        int16_t size;
        double points;
    } cases[] = {{-5, 18}, {0, 18}, {1, 18}, {2, 2}, {72, 72}};
    for (const auto& c : cases) {
        Apply(Heading());
        CreditStyle s = DefaultStyle();
        s.Size = c.size;
        EXPECT_DOUBLE_EQ(Apply(s).Font.Points(), c.points) << c.size;
    }
}

TEST_F(ApplyCreditStyleTest, WeightAppliesOnlyWhenNotBold) {
    const struct {
        int16_t bold, weight;
        int expected;
    } cases[] = {
        {about::kTrue, 100, 700},  {about::kTrue, 900, 700}, {1, 10, 700},
        {about::kFalse, 700, 700}, {about::kFalse, 0, 0},    {about::kFalse, 400, 400},
    };
    for (const auto& c : cases) {
        CreditStyle s = DefaultStyle();
        s.Bold = c.bold;
        s.Weight = c.weight;
        EXPECT_EQ(Apply(s).Font.Weight, c.expected) << "bold " << c.bold << " weight " << c.weight;
    }
}

TEST_F(ApplyCreditStyleTest, RejectedColourKeepsTheColourBefore) {
    const struct {
        int32_t color;
        uint32_t expected;
    } cases[] = {
        {0x0000FF, 0x0000FFu}, // red: lowest byte
        {0xFF0000, 0xFF0000u}, // blue: third byte
        {0x00FF00, 0x00FF00u},
        {static_cast<int32_t>(0x80000005u), 0xFFFFFFu}, // window background
        {static_cast<int32_t>(0x8000000Fu), 0xC0C0C0u}, // button face
        {static_cast<int32_t>(0x80000063u), 0x123456u}, // no such system colour
        {static_cast<int32_t>(0x80000105u), 0x123456u},
        {0x01000000, 0x123456u},
        {-1, 0x123456u},
    };
    for (const auto& c : cases) {
        surface.TextColor = 0x123456;
        CreditStyle s = DefaultStyle();
        s.Color = c.color;
        EXPECT_EQ(Apply(s).TextColor, c.expected) << std::hex << c.color;
    }
}

TEST_F(ApplyCreditStyleTest, EveryFlagIsSetFromItsOwnLine) {
    const SurfaceStyle h = Apply(Heading());
    EXPECT_TRUE(h.Font.Italic && h.Font.Underline && h.Font.Strikethrough);
    EXPECT_EQ(h.Font.Charset, 238);
    EXPECT_EQ(h.Font.Weight, 700);
    const SurfaceStyle d = Apply(DefaultStyle());
    EXPECT_FALSE(d.Font.Italic || d.Font.Underline || d.Font.Strikethrough);
    EXPECT_EQ(d.Font.FaceName, "MS Sans Serif");
}

// The font caches key on the whole font: two lines share a font only when
// every field agrees, and a font differing in any one field is a key of its
// own, in equality and in the caches' order alike.
TEST(SurfaceFont, EveryFieldMakesAFontOfItsOwnAndACopyIsTheSameFont) {
    const about::SurfaceFont design = about::PicBufferDesignStyle().Font;
    const about::SurfaceFont copy = design;
    EXPECT_TRUE(copy == design);
    EXPECT_FALSE(copy < design || design < copy);
    struct Case {
        const char* field;
        void (*change)(about::SurfaceFont&);
    } const cases[] = {
        {"FaceName", [](about::SurfaceFont& f) { f.FaceName = "Arial"; }},
        {"SizeTwips", [](about::SurfaceFont& f) { f.SizeTwips += 1; }},
        {"Weight", [](about::SurfaceFont& f) { f.Weight = 400; }},
        {"Italic", [](about::SurfaceFont& f) { f.Italic = true; }},
        {"Underline", [](about::SurfaceFont& f) { f.Underline = true; }},
        {"Strikethrough", [](about::SurfaceFont& f) { f.Strikethrough = true; }},
        {"Charset", [](about::SurfaceFont& f) { f.Charset = 238; }},
        {"Encoding", [](about::SurfaceFont& f) { f.Encoding = about::TextEncoding::Utf8; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        about::SurfaceFont changed = design;
        c.change(changed);
        EXPECT_FALSE(changed == design);
        EXPECT_TRUE(changed < design || design < changed);
        EXPECT_FALSE(changed < design && design < changed);
    }
}

} // namespace
