// A line one row higher than in the frame before is drawn over itself by
// changing only the pixels that differ: the frame must come out as the same
// band blended afresh over the bare background, both ways of mixing, in
// faces whose strokes are one pixel wide and many, wherever the buffer cuts
// the line; and a surface's frames, whatever their lines did since the last
// (moved up, down, recoloured, gone, come, over each other's ink), as their
// lines printed afresh over the background.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "font_cache.h"
#include "gdi.h"
#include "picture_surface.h"
#include "text_sprites.h"

namespace {

constexpr int kWidth = 285, kHeight = 196;

// A background no two neighbours of which are alike, as the rose's are not.
std::vector<uint32_t> Background() {
    std::vector<uint32_t> px(static_cast<std::size_t>(kWidth) * kHeight);
    uint32_t seed = 7;
    for (uint32_t& p : px) {
        seed = seed * 1103515245u + 12345u;
        p = (seed >> 8) & 0xFFFFFF;
    }
    return px;
}

TEST(MovedBand, DrawnOverItselfARowHigherGivesTheBandBlendedAfresh) {
    struct Case {
        const char* what;
        const char* face;
        int points;
        bool italic;
        int y; // the line's text position in this frame
    };
    const Case cases[] = {
        {"thin strokes", "Arial", 9, false, 60},
        {"thick strokes, italic", "Times New Roman", 36, true, 30},
        {"cut by the top", "Courier New", 40, false, -25},
        {"its first row at the top", "Tahoma", 20, false, -1},
        {"cut by the bottom", "Arial", 48, false, kHeight - 40},
        {"its last row a tick before at the bottom", "Arial", 14, false, kHeight - 12},
    };
    const std::vector<uint32_t> under = Background();
    const uint32_t color = 0x3366CC; // 0x00BBGGRR: each channel its own mix
    const std::string text = "Ag Wiggly Quest 0123";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aboutwin::FontCache fonts;
        aboutwin::TextSprites sprites;
        about::SurfaceFont font;
        font.FaceName = c.face;
        font.SizeTwips = c.points * 20;
        font.Weight = c.points > 30 ? 700 : 400;
        font.Italic = c.italic;
        const HFONT hfont = fonts.Get(font);
        const int lineHeight = fonts.LineHeight(font);
        std::vector<aboutwin::PlacedBand> was, now;
        ASSERT_TRUE(
            sprites.Place(font, hfont, lineHeight, text, color, 4, c.y + 1, kWidth, kHeight, was));
        ASSERT_TRUE(
            sprites.Place(font, hfont, lineHeight, text, color, 4, c.y, kWidth, kHeight, now));
        ASSERT_EQ(was.size(), 1u);
        ASSERT_EQ(now.size(), 1u);
        EXPECT_EQ(was[0].serial, now[0].serial) << "the same kept band";
        ASSERT_TRUE(aboutwin::TextSprites::CanBlendMoved(now[0], kWidth));
        std::vector<uint32_t> before = under;
        sprites.Blend(was[0], before.data(), kWidth, kHeight);
        std::vector<uint32_t> afresh = under;
        sprites.Blend(now[0], afresh.data(), kWidth, kHeight);
        ASSERT_NE(before, afresh) << "the line moved";
        for (bool wide : {false, true}) {
            if (wide && !aboutwin::TextSprites::CanBlendWide()) continue;
            SCOPED_TRACE(wide ? "four at a time" : "one at a time");
            std::vector<uint32_t> moved = before;
            aboutwin::TextSprites::BlendMovedUp(*now[0].sprite, color, now[0].x, now[0].y,
                                                under.data(), moved.data(), kWidth, kHeight, wide);
            EXPECT_EQ(moved, afresh);
        }
    }
}

about::SurfaceFont Font(const char* face, int points) {
    about::SurfaceFont f;
    f.FaceName = face;
    f.SizeTwips = points * 20;
    f.Weight = 700;
    return f;
}

TEST(SurfaceFrames, EachFrameIsItsLinesPrintedAfreshOverTheBackground) {
    struct Line {
        const char* text;
        int points, x, y;
        uint32_t color;
    };
    // A and B overlap each other's ink; C comes in from below.
    const uint32_t red = 0x2020E0, blue = 0xE02020;
    const std::vector<std::vector<Line>> frames = {
        {{"Agy Alpha", 24, 10, 40, red}, {"Bravo jpq", 24, 0, 58, blue}},
        {{"Agy Alpha", 24, 10, 39, red}, {"Bravo jpq", 24, 0, 57, blue}},
        {{"Agy Alpha", 24, 10, 38, red}, {"Charlie", 30, 5, 150, blue}},
        {{"Agy Alpha", 24, 10, 37, red}, {"Charlie", 30, 5, 149, blue}},
        {{"Agy Alpha", 24, 10, 36, blue}, {"Charlie", 30, 5, 148, blue}},
        {{"Agy Alpha", 24, 10, 37, blue}, {"Charlie", 30, 5, 147, blue}},
        {{"Agy Alpha", 24, 10, 36, blue}, {"Charlie", 30, 5, 146, blue}},
        {{"Charlie", 30, 5, 145, blue}, {"Agy Alpha", 24, 10, -12, blue}},
        {{"Charlie", 30, 5, 144, blue}, {"Agy Alpha", 24, 10, -13, blue}},
    };
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, kWidth, kHeight, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(parent);
    aboutwin::FontCache fonts;
    const aboutwin::SurfaceDesign design{0, 0, kWidth, kHeight, false, 0, false, false};
    aboutwin::PictureSurface frame{fonts}, whole{fonts};
    ASSERT_TRUE(frame.Create(parent, 1, design, nullptr));
    ASSERT_TRUE(whole.Create(parent, 2, design, nullptr));
    ASSERT_EQ(frame.ScaleWidth(), kWidth);
    ASSERT_EQ(frame.ScaleHeight(), kHeight);
    aboutwin::Canvas background;
    ASSERT_TRUE(background.Create(kWidth, kHeight, 0));
    const std::vector<uint32_t> bare = Background();
    std::copy(bare.begin(), bare.end(), background.Bits());
    auto pixels = [](const aboutwin::PictureSurface& s) {
        const uint32_t* p = s.Picture().Bits();
        return std::vector<uint32_t>(p, p + static_cast<std::size_t>(kWidth) * kHeight);
    };
    auto print = [](aboutwin::PictureSurface& s, const Line& l) {
        s.PrintAt(Font("Arial", l.points), l.color, l.x, l.y, l.text);
    };
    ASSERT_FALSE(frame.BeginFrame(&background)) << "no frame drawn yet";
    BitBlt(frame.Dc(), 0, 0, kWidth, kHeight, background.Dc(), 0, 0, SRCCOPY);
    ASSERT_TRUE(frame.BeginFrame(nullptr));
    for (std::size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(f);
        if (f > 0) {
            ASSERT_TRUE(frame.BeginFrame(&background));
        }
        for (const Line& l : frames[f])
            print(frame, l);
        frame.EndFrame();
        BitBlt(whole.Dc(), 0, 0, kWidth, kHeight, background.Dc(), 0, 0, SRCCOPY);
        for (const Line& l : frames[f])
            print(whole, l);
        ASSERT_EQ(pixels(frame), pixels(whole));
    }
    // A print between frames: the surface can no longer tell what is where.
    print(frame, frames.back().front());
    EXPECT_FALSE(frame.BeginFrame(&background));
    DestroyWindow(parent);
}

} // namespace
