// The strip picture of the shipped credits: as tall as the About box's layout
// says, the first line in its own colour where the layout puts it, and the
// rose under every frame's worth of rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "about/sources.h"
#include "about/strip.h"
#include "about/surface_style.h"
#include "font_cache.h"
#include "strip_picture.h"
#include "win32_platform.h"

namespace {

struct RecordedErrors : about::ErrorReporter {
    std::string shown;
    void ShowError(const std::string& text) override { shown += text; }
};

class StripPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        credits.ResetCreditStyle();
        about::CreditSources(credits, process, files, errors)
            .RenderCreditsFile(ABOUT_SHIPPED_CREDITS);
        ASSERT_EQ(errors.shown, "");
        ASSERT_GT(credits.LineCount(), 3);
    }

    uint32_t At(const aboutwin::StripPicture& p, int x, int y) {
        return p.pixels[static_cast<std::size_t>(y) * p.width + x];
    }
    int CountInRows(const aboutwin::StripPicture& p, int from, int to, uint32_t rgb) {
        int n = 0;
        for (int y = from; y < to && y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                n += At(p, x, y) == rgb;
        return n;
    }

    about::Credits credits;
    aboutwin::Win32ProcessInfo process;
    aboutwin::Win32FileSystem files;
    aboutwin::Win32SystemColors colors;
    RecordedErrors errors;
};

TEST_F(StripPictureTest, ShippedCreditsAreAsTallAsTheLayoutWithTheFirstLineInItsColour) {
    aboutwin::FontCache fonts;
    // The strip from the second tick on starts from the last line's font.
    const about::StripLayout firstFrame =
        about::LayOutStrip(credits, about::PicBufferDesignStyle().Font, 285, colors, fonts);
    const about::StripLayout layout =
        about::LayOutStrip(credits, firstFrame.EndFont, 285, colors, fonts);
    const aboutwin::StripPicture picture =
        aboutwin::DrawWholeStrip(credits, colors, aboutwin::StripBackground::kBlack);
    EXPECT_EQ(picture.width, 285);
    EXPECT_EQ(picture.height, layout.Height);
    ASSERT_GT(picture.height, 196) << "the shipped strip spans several frames";

    // The first line with text, and its colour as the file gives it (0x00BBGGRR).
    int first = 1;
    while (first <= credits.LineCount() && credits.CreditLines(first)->Text.empty())
        ++first;
    const about::CreditLine& line = *credits.CreditLines(first);
    const uint32_t bgr = static_cast<uint32_t>(line.Color);
    const uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    const about::StripEntry& entry = layout.Entries[static_cast<std::size_t>(first - 1)];

    EXPECT_GT(CountInRows(picture, entry.Top, entry.Top + entry.Height, rgb), 40)
        << "the first line's glyphs in its colour";
    EXPECT_EQ(CountInRows(picture, 0, entry.Top, rgb), 0) << "nothing above the first line";
    EXPECT_EQ(CountInRows(picture, entry.Top + entry.Height, entry.Top + entry.Height + 4, rgb), 0);
}

TEST_F(StripPictureTest, EveryFrameOfRowsLiesOverTheRose) {
    const aboutwin::StripPicture rose =
        aboutwin::DrawWholeStrip(credits, colors, aboutwin::StripBackground::kRose);
    const aboutwin::StripPicture black =
        aboutwin::DrawWholeStrip(credits, colors, aboutwin::StripBackground::kBlack);
    ASSERT_EQ(rose.height, black.height);
    ASSERT_GT(rose.height, 2 * 196);
    // Where the black strip has no text, the rose strip shows the rose patch,
    // the same in every frame; and somewhere that patch is not black.
    int differ = 0, compared = 0;
    bool lit = false;
    for (int y = 0; y < 196; ++y) {
        for (int x = 0; x < rose.width; ++x) {
            if (At(black, x, y) != 0 || At(black, x, y + 196) != 0) continue;
            ++compared;
            differ += At(rose, x, y) != At(rose, x, y + 196);
            lit = lit || At(rose, x, y) != 0;
        }
    }
    EXPECT_GT(compared, 10000);
    EXPECT_EQ(differ, 0);
    EXPECT_TRUE(lit);
}

TEST_F(StripPictureTest, AnEmptyListIsOneRowOfBackground) {
    const about::Credits empty;
    const aboutwin::StripPicture picture =
        aboutwin::DrawWholeStrip(empty, colors, aboutwin::StripBackground::kBlack);
    EXPECT_EQ(picture.width, 285);
    EXPECT_EQ(picture.height, 1);
}

} // namespace
