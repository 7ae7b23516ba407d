// The strip's layout and the frame drawn from it: heights, gaps, centring, the
// carry-over of style from line to line, and the lines a frame prints.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "about/strip.h"

namespace {

using about::Credits;
using about::CreditStyle;
using about::SurfaceFont;
using about::SurfaceStyle;

// Line height: the size in points plus 4; width: 7 pixels a character, 11 in
// the face "Wide". Counts how often each is asked for.
class FakeMeasure : public about::TextMeasure {
  public:
    int heights = 0, widths = 0;
    int32_t LineHeight(const SurfaceFont& font) override {
        ++heights;
        return font.SizeTwips / 20 + 4;
    }
    int32_t TextWidth(const SurfaceFont& font, const std::string& text) override {
        ++widths;
        return static_cast<int32_t>(text.size()) * (font.FaceName == "Wide" ? 11 : 7);
    }
};

class FakeColors : public about::SystemColors {
  public:
    std::optional<uint32_t> SystemColor(int index) const override {
        if (index == 5) return 0xFFFFFFu;
        return std::nullopt;
    }
};

struct Print {
    std::string text;
    uint32_t color;
    double x;
    int32_t y;
    std::string face;
    friend bool operator==(const Print& a, const Print& b) {
        return std::tie(a.text, a.color, a.x, a.y, a.face) ==
               std::tie(b.text, b.color, b.x, b.y, b.face);
    }
};

class Recorder : public about::StripPrinter {
  public:
    std::vector<Print> prints;
    void PrintAt(const SurfaceFont& font, uint32_t color, double x, int32_t y,
                 const std::string& text) override {
        prints.push_back({text, color, x, y, font.FaceName});
    }
};

constexpr int32_t kWidth = 285;
constexpr int32_t kHeight = 196;

class Strip : public ::testing::Test {
  protected:
    Strip() { credits.ResetCreditStyle(); }
    CreditStyle Default() const { return credits.DefaultStyle; }
    void Emit(const std::string& text, CreditStyle style) {
        ASSERT_FALSE(credits.PrintCreditLine(style, text));
    }
    void Emit(const std::string& text) { Emit(text, Default()); }
    about::StripLayout Lay(const SurfaceFont& start = about::PicBufferDesignStyle().Font) {
        return about::LayOutStrip(credits, start, kWidth, colors, measure);
    }

    Credits credits;
    FakeMeasure measure;
    FakeColors colors;
};

TEST_F(Strip, EachLineTakesTwoPixelsOfGapAndOneLineOfItsOwnFont) {
    CreditStyle big = Default();
    big.Size = 20;
    Emit("Title", big); // 24 high
    Emit("ab");         // 14 high, 14 wide
    Emit("abc");        // 21 wide
    const about::StripLayout s = Lay();
    ASSERT_EQ(s.Entries.size(), 3u);
    EXPECT_EQ(s.Entries[0].Top, 2);
    EXPECT_EQ(s.Entries[0].Height, 24);
    EXPECT_EQ(s.Entries[1].Top, 28);
    EXPECT_EQ(s.Entries[2].Top, 44);
    EXPECT_EQ(s.Height, 58);
    EXPECT_DOUBLE_EQ(s.Entries[1].X, 135.5); // (285 - 14) / 2, unrounded
    EXPECT_DOUBLE_EQ(s.Entries[2].X, 132);
}

TEST_F(Strip, TheGapAboveEachLineIsTheDesignsTwoPixelsScaled) {
    // The measure stands for fonts of the scale: its lines are as tall at
    // every DPI, so only the gaps move.
    Emit("ab");
    Emit("cd");
    Emit("");
    struct Case {
        int dpi;
        int32_t gap;
    } const cases[] = {{96, 2}, {120, 3}, {144, 3}, {168, 4}, {192, 4}, {240, 5}, {288, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const about::StripLayout s = about::LayOutStrip(credits, about::PicBufferDesignStyle().Font,
                                                        kWidth, colors, measure, c.dpi);
        ASSERT_EQ(s.Entries.size(), 3u);
        const int32_t line = s.Entries[0].Height;
        EXPECT_EQ(s.Entries[0].Top, c.gap);
        EXPECT_EQ(s.Entries[1].Top - s.Entries[0].Top, line + c.gap);
        EXPECT_EQ(s.Height, 3 * (line + c.gap));
        about::StripCache cache(credits, kWidth, colors, measure, c.dpi);
        EXPECT_EQ(cache.For(about::PicBufferDesignStyle().Font).Height, s.Height)
            << "the box's cache lays out at its own scale";
    }
}

TEST_F(Strip, ALineWiderThanTheBufferGetsANegativeX) {
    CreditStyle wide = Default();
    wide.FontName = "Wide";
    Emit(std::string(40, 'W'), wide); // 440 wide
    EXPECT_DOUBLE_EQ(Lay().Entries[0].X, -77.5);
}

TEST_F(Strip, ABlankLineIsAsTallAsTheLineAboveAndLeavesWeightZeroAndBlack) {
    CreditStyle big = Default();
    big.Size = 30;
    big.FontName = "Wide";
    Emit("Big", big);
    Emit("");
    const about::StripLayout s = Lay();
    ASSERT_EQ(s.Entries.size(), 2u);
    EXPECT_EQ(s.Entries[1].Height, 34);
    EXPECT_EQ(s.Entries[1].Font.FaceName, "Wide");
    EXPECT_EQ(s.Entries[1].Font.Weight, 0);
    EXPECT_EQ(s.Entries[1].Color, 0u);
}

TEST_F(Strip, TheFirstLineCarriesOverFaceAndSizeFromWhereverTheSurfaceStands) {
    CreditStyle keep = Default();
    keep.FontName = "";
    keep.Size = 1;
    Emit("carried", keep);
    CreditStyle last = Default();
    last.FontName = "Wide";
    last.Size = 20;
    Emit("last", last);

    about::StripCache cache(credits, kWidth, colors, measure);
    const SurfaceFont design = about::PicBufferDesignStyle().Font;
    const about::StripLayout& first = cache.For(design);
    EXPECT_EQ(first.Entries[0].Font.FaceName, "MS Sans Serif");
    EXPECT_EQ(first.Entries[0].Font.SizeTwips, 195);
    const about::StripLayout& later = cache.For(first.EndFont);
    EXPECT_EQ(later.Entries[0].Font.FaceName, "Wide");
    EXPECT_EQ(later.Entries[0].Font.SizeTwips, 400);
    EXPECT_EQ(later.EndFont, first.EndFont) << "every later frame starts the same way";

    const int asked = measure.heights + measure.widths;
    cache.For(design);
    cache.For(first.EndFont);
    EXPECT_EQ(measure.heights + measure.widths, asked) << "each layout is measured once";
}

TEST_F(Strip, ARejectedColourKeepsTheColourTheSurfaceHad) {
    CreditStyle bad = Default();
    bad.Color = 0x01000000; // neither a colour nor a system colour
    CreditStyle system = Default();
    system.Color = static_cast<int32_t>(0x80000005u);
    Emit("a1", bad);
    Emit("b2", system);
    Emit("c3", bad);
    const about::StripLayout s = Lay();
    EXPECT_EQ(s.Entries[0].Color, std::nullopt);
    EXPECT_EQ(s.Entries[1].Color, 0xFFFFFFu);
    EXPECT_EQ(s.Entries[2].Color, 0xFFFFFFu);

    SurfaceStyle before = about::PicBufferDesignStyle();
    before.TextColor = 0x123456; // a double click's colour
    Recorder r;
    about::DrawStrip(s, 0, kHeight, before, r);
    ASSERT_EQ(r.prints.size(), 3u);
    EXPECT_EQ(r.prints[0].color, 0x123456u);
    EXPECT_EQ(r.prints[1].color, 0xFFFFFFu);
}

TEST_F(Strip, PositionsPast500AddOnlyTheirGap) {
    for (int i = 0; i < 500; ++i)
        Emit("line " + std::to_string(i));
    const int32_t stored = Lay().Height;
    for (int i = 0; i < 10; ++i)
        ASSERT_FALSE(credits.PrintCreditLine(Default(), ""));
    ASSERT_EQ(credits.LineCount(), 510);
    const about::StripLayout s = Lay();
    EXPECT_EQ(s.Entries.size(), 500u);
    EXPECT_EQ(s.Height, stored + 20);
}

TEST_F(Strip, AnEmptyListDrawsNothingAndLeavesTheTextPositionAtTheStart) {
    const about::StripLayout s = Lay();
    Recorder r;
    const about::FrameEnd end = about::DrawStrip(s, -59, kHeight, about::PicBufferDesignStyle(), r);
    EXPECT_TRUE(r.prints.empty());
    EXPECT_EQ(end.TextY, -59);
    EXPECT_EQ(end.Style, about::PicBufferDesignStyle());
}

// What the frame would look like if every line were printed and the buffer's
// edges cut them off: the prints that leave at least one row inside.
std::vector<Print> PrintEverythingClipped(const about::StripLayout& s, int32_t pos,
                                          uint32_t startColor) {
    std::vector<Print> out;
    for (const about::StripEntry& e : s.Entries) {
        const int32_t top = pos + e.Top;
        if (e.Text.empty() || top + e.Height <= 0 || top >= kHeight) continue;
        out.push_back({e.Text, e.Color.value_or(startColor), e.X, top, e.Font.FaceName});
    }
    return out;
}

TEST_F(Strip, AFrameLooksAsIfEveryLineWerePrintedAndClipped) {
    for (int i = 0; i < 60; ++i) {
        CreditStyle s = Default();
        s.Size = static_cast<int16_t>(8 + i % 13);
        Emit(i % 7 == 3 ? "" : "line " + std::to_string(i), s);
    }
    const about::StripLayout s = Lay();
    for (int32_t pos : {0, -1, -13, -59, -300, -700, -s.Height + 25, -s.Height, 150, 195, 196}) {
        SCOPED_TRACE(pos);
        Recorder r;
        const about::FrameEnd end =
            about::DrawStrip(s, pos, kHeight, about::PicBufferDesignStyle(), r);
        EXPECT_EQ(r.prints, PrintEverythingClipped(s, pos, 0));
        EXPECT_LE(r.prints.size(), 20u);
        EXPECT_EQ(end.TextY, pos + s.Height);
        EXPECT_EQ(end.Style.Font, s.EndFont);
    }
}

} // namespace

// A printer that takes the frame's share of preparing at the `takes`-th line
// it is offered (0: never).
class Preparer : public Recorder {
  public:
    explicit Preparer(int takes) : takes_(takes) {}
    std::vector<Print> offered;
    bool Prepare(const SurfaceFont& font, double x, int32_t y, const std::string& text) override {
        offered.push_back({text, 0, x, y, font.FaceName});
        return static_cast<int>(offered.size()) == takes_;
    }

  private:
    int takes_;
};

TEST_F(Strip, TheLinesJustBelowTheBufferAreOfferedForPreparingNearestFirst) {
    for (int i = 0; i < 40; ++i)
        Emit(i == 17 ? "" : "line " + std::to_string(i)); // 17: just below the buffer
    const about::StripLayout s = Lay();
    const int32_t pos = -40, rows = 60;
    std::vector<Print> below; // non-blank lines whose top is within `rows` under the buffer
    for (const about::StripEntry& e : s.Entries) {
        const int32_t top = pos + e.Top;
        if (!e.Text.empty() && top >= kHeight && top < kHeight + rows)
            below.push_back({e.Text, 0, e.X, top, e.Font.FaceName});
    }
    ASSERT_GE(below.size(), 3u);
    struct Case {
        const char* what;
        int takes;
        std::size_t offered;
    };
    const Case cases[] = {{"none takes its share: all are offered", 0, below.size()},
                          {"the nearest takes it", 1, 1},
                          {"the second takes it", 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preparer p(c.takes);
        about::DrawStrip(s, pos, kHeight, about::PicBufferDesignStyle(), p, rows);
        EXPECT_EQ(p.prints, PrintEverythingClipped(s, pos, 0)) << "the frame is the same";
        EXPECT_EQ(p.offered, std::vector<Print>(below.begin(), below.begin() + c.offered));
    }
    Preparer none(0);
    about::DrawStrip(s, pos, kHeight, about::PicBufferDesignStyle(), none);
    EXPECT_TRUE(none.offered.empty()) << "without rows to prepare";
}
