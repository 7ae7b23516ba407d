// The kept images of printed lines against GDI's own printing: the same
// pixels for every line that is printed at its own size, wherever the buffer
// cuts it, and never another line's image; a line prepared before it shows
// drawn from what was prepared; blending four pixels at a time as exact as
// one at a time; the cache within its budget whatever the lines' sizes; and
// the window's memory flat while hundreds of lines of 4,000 pixels scroll
// past.
#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "font_cache.h"
#include "gdi.h"
#include "text_sprites.h"
#include "window_fixture.h"

namespace {

constexpr int kWidth = 285, kHeight = 196;

about::SurfaceFont FontOf(const std::string& face, int points, bool italic = false) {
    about::SurfaceFont f;
    f.FaceName = face;
    f.SizeTwips = points * 20;
    f.Weight = 400;
    f.Italic = italic;
    return f;
}

// A frame buffer of the text window's size, black.
struct Buffer {
    Buffer() { EXPECT_TRUE(image.Create(kWidth, kHeight, RGB(0, 0, 0))); }
    std::vector<uint32_t> Pixels() const {
        const uint32_t* p = image.Bits();
        return std::vector<uint32_t>(p, p + kWidth * kHeight);
    }
    aboutwin::Canvas image;
};

// What GDI itself prints: white on black, so a kept image's coverage must
// give back exactly the same pixels.
std::vector<uint32_t> Printed(HFONT font, const std::string& text, int x, int y) {
    Buffer b;
    b.image.Select(font);
    SetTextColor(b.image.Dc(), RGB(255, 255, 255));
    TextOutA(b.image.Dc(), x, y, text.data(), static_cast<int>(text.size()));
    return b.Pixels();
}

std::vector<uint32_t> Drawn(aboutwin::TextSprites& sprites, aboutwin::FontCache& fonts,
                            const about::SurfaceFont& font, const std::string& text, int x, int y) {
    Buffer b;
    EXPECT_TRUE(sprites.Draw(font, fonts.Get(font), fonts.LineHeight(font), text, 0xFFFFFF, x, y,
                             b.image.Bits(), kWidth, kHeight));
    return b.Pixels();
}

long Ink(const std::vector<uint32_t>& px) {
    return static_cast<long>(
        std::count_if(px.begin(), px.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0; }));
}

TEST(TextSprites, GiveTheSamePixelsAsPrintingWhereverTheBufferCutsTheLine) {
    struct Case {
        const char* what;
        about::SurfaceFont font;
        std::string text;
        int x, y;
    };
    const std::string wide = "17 " + std::string(42, 'W');
    const std::vector<Case> cases = {
        {"a small line", FontOf("MS Sans Serif", 10), "Programming: Ada", 90, 40},
        {"cut by the top edge", FontOf("Arial", 20), "Thanks gjpqy", 40, -12},
        {"cut by the bottom edge", FontOf("Times New Roman", 24, true), "Italic overhang", 30, 180},
        {"cut off on both sides", FontOf("Arial", 72), wide, -1850, 30},
        {"left of the buffer's left edge", FontOf("Arial", 20), "gone left", -400, 20},
        {"across the band boundary", FontOf("Arial", 150), "Wg", 20, -240},
        {"only its lower band shows", FontOf("Arial", 180), "Jy", 10, -300},
    };
    aboutwin::FontCache fonts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aboutwin::TextSprites sprites;
        ASSERT_LE(fonts.LineHeight(c.font), aboutwin::TextSprites::kLargestPrintedRows);
        const std::vector<uint32_t> expected = Printed(fonts.Get(c.font), c.text, c.x, c.y);
        EXPECT_EQ(Drawn(sprites, fonts, c.font, c.text, c.x, c.y), expected);
        // and from the kept image, a second time
        EXPECT_EQ(Drawn(sprites, fonts, c.font, c.text, c.x, c.y), expected);
    }
}

TEST(TextSprites, TheCacheStaysWithinItsBudgetAndStillDrawsEveryLine) {
    aboutwin::FontCache fonts;
    const std::size_t budget = 200 * 1024;
    aboutwin::TextSprites sprites(budget);
    const about::SurfaceFont font = FontOf("Arial", 72);
    for (int i = 1; i <= 40; ++i) {
        SCOPED_TRACE(i);
        const std::string text = std::to_string(i) + " " + std::string(42, 'W');
        const int x = (kWidth - fonts.TextWidth(font, text)) / 2;
        const std::vector<uint32_t> drawn = Drawn(sprites, fonts, font, text, x, 40);
        EXPECT_LE(sprites.Bytes(), budget);
        EXPECT_GT(Ink(drawn), 1000);
        if (i % 10 == 0) {
            EXPECT_EQ(drawn, Printed(fonts.Get(font), text, x, 40));
        }
    }
    // The first line's image was let go for the later ones: drawn again, it
    // is made again, and still drawn as printed.
    const std::string first = "1 " + std::string(42, 'W');
    const int x = (kWidth - fonts.TextWidth(font, first)) / 2;
    const std::size_t made = sprites.Rendered();
    EXPECT_EQ(Drawn(sprites, fonts, font, first, x, 40), Printed(fonts.Get(font), first, x, 40));
    EXPECT_GT(sprites.Rendered(), made) << "older images were let go";
}

bool IsOutline(HFONT font) {
    aboutwin::MemoryDc dc;
    HGDIOBJ old = SelectObject(dc.Get(), font);
    TEXTMETRICW tm{};
    const bool outline =
        GetTextMetricsW(dc.Get(), &tm) && (tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE));
    SelectObject(dc.Get(), old);
    return outline;
}

// Outline faces thousands of pixels tall are rasterised smaller and
// enlarged: the same letter in the same place, within the steps of the
// enlargement. A bitmap face has no size of its own that tall: its outline
// face stands in, and is drawn the same way.
TEST(TextSprites, AVeryTallLineShowsItsLetterWithinTheBudget) {
    struct Case {
        const char* face;
        int points;
        bool compare; // against GDI at the full size (which costs a gigabyte at 32767)
    };
    const Case cases[] = {{"Arial", 2000, true},
                          {"Arial", 32767, false},
                          {"MS Sans Serif", 2000, true},
                          {"MS Sans Serif", 32767, false}};
    aboutwin::FontCache fonts;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.points));
        aboutwin::TextSprites sprites;
        const about::SurfaceFont font = FontOf(c.face, c.points);
        const int lineHeight = fonts.LineHeight(font);
        ASSERT_GT(lineHeight, aboutwin::TextSprites::kLargestPrintedRows);
        ASSERT_TRUE(IsOutline(fonts.Get(font)));
        // The buffer shows the middle of the letter's stem.
        const int x = (kWidth - fonts.TextWidth(font, "I")) / 2;
        long inked = 0, positions = 0;
        for (int y = 0; y > -lineHeight; y -= lineHeight / 23, ++positions) {
            const std::vector<uint32_t> drawn = Drawn(sprites, fonts, font, "I", x, y);
            inked += Ink(drawn) > 0;
            EXPECT_LE(sprites.Bytes(), sprites.Budget());
            if (!c.compare) continue;
            const std::vector<uint32_t> printed = Printed(fonts.Get(font), "I", x, y);
            long differ = 0;
            for (std::size_t i = 0; i < printed.size(); ++i)
                differ += (printed[i] != 0) != (drawn[i] != 0);
            EXPECT_LE(differ, Ink(printed) / 10 + 2 * kHeight * 20)
                << "at y " << y << ", printed ink " << Ink(printed) << ", drawn " << Ink(drawn);
        }
        // The stem runs from the ascent to the baseline: about 70 % of the cell.
        EXPECT_GT(inked, positions / 2) << "the letter shows as the line scrolls past";
    }
}

// A line drawn into a buffer of `width` x kHeight, from `sprites`, and as
// GDI prints it there.
struct Line {
    about::SurfaceFont font;
    std::string text;
    int x, y;
    int width;
    aboutwin::FontCache* fonts;

    std::vector<uint32_t> Drawn(aboutwin::TextSprites& sprites) const {
        aboutwin::Canvas image;
        EXPECT_TRUE(image.Create(width, kHeight, RGB(0, 0, 0)));
        EXPECT_TRUE(sprites.Draw(font, fonts->Get(font), fonts->LineHeight(font), text, 0xFFFFFF, x,
                                 y, image.Bits(), width, kHeight));
        return std::vector<uint32_t>(image.Bits(), image.Bits() + width * kHeight);
    }
    std::vector<uint32_t> Printed() const {
        aboutwin::Canvas image;
        EXPECT_TRUE(image.Create(width, kHeight, RGB(0, 0, 0)));
        image.Select(fonts->Get(font));
        SetTextColor(image.Dc(), RGB(255, 255, 255));
        TextOutA(image.Dc(), x, y, text.data(), static_cast<int>(text.size()));
        return std::vector<uint32_t>(image.Bits(), image.Bits() + width * kHeight);
    }
    bool Prepare(aboutwin::TextSprites& sprites, int atY) const {
        return sprites.Prepare(font, fonts->Get(font), fonts->LineHeight(font), text, x, atY, width,
                               kHeight);
    }
};

TEST(TextSprites, ALineDrawnAgainWithAnythingChangedIsNotDrawnFromTheImageKeptBefore) {
    aboutwin::FontCache fonts, fonts200;
    fonts200.SetDpi(192);
    const Line shown{FontOf("Arial", 12), "Programming: Ada", 40, 60, kWidth, &fonts};
    auto with = [&](auto change) {
        Line l = shown;
        change(l);
        return l;
    };
    struct Case {
        const char* what;
        Line line;
    };
    const std::vector<Case> cases = {
        {"the same line", shown},
        {"another text", with([](Line& l) { l.text = "Programming: Adb"; })},
        {"a longer text", with([](Line& l) { l.text += "a"; })},
        {"another face", with([](Line& l) { l.font.FaceName = "Times New Roman"; })},
        {"another size", with([](Line& l) { l.font.SizeTwips += 20; })},
        {"italic", with([](Line& l) { l.font.Italic = true; })},
        {"another column", with([](Line& l) { l.x += 1; })},
        {"another row", with([](Line& l) { l.y += 3; })},
        {"a narrower buffer", with([](Line& l) { l.width -= 40; })},
        {"the display at 200 %", with([&](Line& l) { l.fonts = &fonts200; })},
    };
    aboutwin::TextSprites sprites;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept, and drawn last: the first image a look-up would find.
        shown.Drawn(sprites);
        ASSERT_EQ(shown.Drawn(sprites), shown.Printed());
        EXPECT_EQ(c.line.Drawn(sprites), c.line.Printed());
        EXPECT_EQ(shown.Drawn(sprites), shown.Printed()) << "and the first line after it";
    }
}

TEST(TextSprites, ALinePreparedBelowTheBufferShowsFromTheImageMadeThen) {
    aboutwin::FontCache fonts;
    const Line line{FontOf("Times New Roman", 14, true),
                    "Documentation: Grace Hopper 7",
                    30,
                    120,
                    kWidth,
                    &fonts};
    const Line other{FontOf("Courier New", 11), "Sound: Ken Thompson", 50, 20, kWidth, &fonts};
    aboutwin::TextSprites sprites;
    EXPECT_FALSE(line.Prepare(sprites, kHeight - 1)) << "a line that shows already is drawn";
    int slices = 0;
    while (slices < 100 && line.Prepare(sprites, kHeight + 10)) {
        // Another line made in between takes the canvas for itself.
        if (++slices == 2) {
            EXPECT_EQ(other.Drawn(sprites), other.Printed());
        }
    }
    EXPECT_GT(slices, 2) << "spread over frames";
    EXPECT_LT(slices, 100) << "and done";
    const std::size_t made = sprites.Rendered();
    EXPECT_EQ(line.Drawn(sprites), line.Printed());
    EXPECT_EQ(sprites.Rendered(), made) << "nothing made as it shows";
    EXPECT_FALSE(line.Prepare(sprites, kHeight + 9)) << "nothing left to prepare";
}

// Every coverage a pixel's channels can have, on every background a channel
// can have: the two ways of blending give the same pixels, and those of the
// rounded mix, channel by channel.
TEST(TextSprites, BothWaysOfBlendingGiveEachChannelItsRoundedMix) {
    if (!aboutwin::TextSprites::CanBlendWide()) GTEST_SKIP() << "no SSE2 on this processor";
    constexpr int kRow = 256 + 7; // not a multiple of four: the narrow way ends the row
    aboutwin::TextSprite sprite;
    sprite.width = kRow;
    sprite.height = 256;
    std::vector<uint32_t> background(static_cast<std::size_t>(kRow) * sprite.height);
    for (int y = 0; y < sprite.height; ++y) {
        sprite.rowStart.push_back(static_cast<uint32_t>(sprite.columns.size()));
        sprite.rowEdge.push_back(static_cast<uint32_t>(sprite.columns.size()));
        for (int c = 0; c < kRow; ++c) {
            // Row y has coverage y in the blue, y + c in the green and the
            // reverse in red, over a background whose channels run through
            // every value.
            const uint32_t a = static_cast<uint32_t>(y);
            const uint32_t cov = (((255 - a + c) & 0xFF) << 16) | (((a + c) & 0xFF) << 8) | a;
            if (cov == 0 || cov == 0xFFFFFF) continue;
            sprite.columns.push_back(static_cast<uint16_t>(c));
            sprite.coverage.push_back(cov);
            background[static_cast<std::size_t>(y) * kRow + c] =
                0xA5000000u | ((c * 7 & 0xFF) << 16) | ((c & 0xFF) << 8) | ((255 - c) & 0xFF);
        }
    }
    sprite.rowStart.push_back(static_cast<uint32_t>(sprite.columns.size()));
    for (uint32_t color : {0x000000u, 0xFFFFFFu, 0x3C80F1u}) {
        SCOPED_TRACE(color);
        std::vector<uint32_t> narrow = background, wide = background;
        aboutwin::TextSprites::Blend(sprite, color, 0, 0, narrow.data(), kRow, sprite.height,
                                     false);
        aboutwin::TextSprites::Blend(sprite, color, 0, 0, wide.data(), kRow, sprite.height, true);
        EXPECT_EQ(wide, narrow);
        const uint32_t source[3] = {(color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF};
        int wrong = 0;
        for (std::size_t i = 0; i < sprite.columns.size(); ++i) {
            int y = 0;
            while (sprite.rowStart[y + 1] <= i)
                ++y;
            const std::size_t at = static_cast<std::size_t>(y) * kRow + sprite.columns[i];
            for (int ch = 0; ch < 3; ++ch) {
                const double a = (sprite.coverage[i] >> (8 * ch) & 0xFF) / 255.0;
                const double d = background[at] >> (8 * ch) & 0xFF;
                const long expected = std::lround(d * (1 - a) + source[ch] * a);
                wrong += (narrow[at] >> (8 * ch) & 0xFF) != static_cast<uint32_t>(expected);
            }
            wrong += (narrow[at] >> 24) != 0;
        }
        EXPECT_EQ(wrong, 0);
    }
}

std::size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
    return pmc.PagefileUsage;
}

class SpriteMemory : public abouttest::WindowFixture {};

TEST_F(SpriteMemory, LinesOfFourThousandPixelsScrollPastWithoutTheMemoryGrowing) {
    std::string file;
    for (int i = 1; i <= 120; ++i)
        file += std::to_string(i) + " " + std::string(42, 'W') + "<F.NAMEX:Arial><F.SIZEX:72>\r\n";
    OpenFile(file);
    ASSERT_EQ(window->Credits().LineCount(), 120);
    Scroll(300);
    const std::size_t before = PrivateBytes();
    ASSERT_GT(before, 0u);
    int32_t lowest = 0;
    for (int tick = 0; tick < 20000 && window->ScrollPos() <= lowest; ++tick) {
        lowest = std::min(lowest, window->ScrollPos());
        Scroll();
    }
    ASSERT_EQ(window->ScrollPos(), -59) << "the whole strip went past";
    const std::size_t grown = PrivateBytes() > before ? PrivateBytes() - before : 0;
    EXPECT_LT(grown, 24u << 20) << "grew by " << (grown >> 10) << " KB";
}

} // namespace

namespace {

// UTF-8 of line `i` of 42 CJK characters, none of them in any other line.
std::string DistinctCjkLine(int i) {
    std::string line;
    for (int j = 0; j < 42; ++j) {
        const unsigned c = 0x4E00 + (i * 42 + j) % 20902;
        line += static_cast<char>(0xE0 | (c >> 12));
        line += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        line += static_cast<char>(0x80 | (c & 0x3F));
    }
    return line;
}

// Every glyph the system rasterises for a font it keeps for as long as the
// font is in use: lines of ever new glyphs, each drawn in full, leave the
// memory bounded all the same.
TEST(TextSprites, LinesOfEverNewGlyphsLeaveTheMemoryBounded) {
    aboutwin::FontCache fonts;
    aboutwin::TextSprites sprites;
    about::SurfaceFont font = FontOf("MS Sans Serif", 72);
    font.Encoding = about::TextEncoding::Utf8;
    const int lineHeight = fonts.LineHeight(font);
    constexpr int kWide = 4200; // the whole line shows
    aboutwin::Canvas image;
    ASSERT_TRUE(image.Create(kWide, lineHeight, RGB(0, 0, 0)));
    // The first lines' glyphs settle what the font itself costs.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(sprites.Draw(font, fonts.Get(font), lineHeight, DistinctCjkLine(i), 0xFFFFFF, 0,
                                 0, image.Bits(), kWide, lineHeight));
    const std::size_t before = PrivateBytes();
    for (int i = 20; i < 500; ++i) {
        const std::string line = DistinctCjkLine(i);
        ASSERT_TRUE(sprites.Draw(font, fonts.Get(font), lineHeight, line, 0xFFFFFF, 0, 0,
                                 image.Bits(), kWide, lineHeight));
    }
    const std::size_t grown = PrivateBytes() > before ? PrivateBytes() - before : 0;
    EXPECT_LT(grown, 32u << 20) << "grew by " << (grown >> 10) << " KB for " << 480 * 42
                                << " glyphs";
}

} // namespace
