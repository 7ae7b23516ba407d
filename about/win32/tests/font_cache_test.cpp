// The fonts of the credits at the display's scale: a line in a bitmap face
// is drawn at its point size at every scale, in the face itself where one of
// its own sizes fits and in the outline face of its kind where none does.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "font_cache.h"
#include "gdi.h"
#include "text_sprites.h"

namespace {

about::SurfaceFont FontOf(const std::string& face, int points) {
    about::SurfaceFont f;
    f.FaceName = face;
    f.SizeTwips = points * 20;
    f.Weight = 400;
    return f;
}

// Rows from the top of the ink of "HHHHHHHH" to its bottom, printed in `font`.
int InkHeightOfH(HFONT font) {
    aboutwin::Canvas image;
    EXPECT_TRUE(image.Create(1200, 300, RGB(0, 0, 0)));
    image.Select(font);
    SetTextColor(image.Dc(), RGB(255, 255, 255));
    TextOutW(image.Dc(), 10, 10, L"HHHHHHHH", 8);
    const uint32_t* px = image.Bits();
    int top = -1, bottom = -1;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (px[static_cast<std::size_t>(y) * image.Width() + x] & 0xFFFFFF) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// A capital's height in an outline face of `pixels` character height: what a
// line of that size shows, whatever face draws it.
int OutlineCapHeight(const wchar_t* face, int pixels) {
    LOGFONTW lf{};
    lf.lfHeight = -pixels;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    aboutwin::Font font(CreateFontIndirectW(&lf));
    return InkHeightOfH(font.Get());
}

TEST(FontCache, ABitmapFaceIsDrawnAtItsPointSizeAtEveryScale) {
    struct Face {
        const char* name;
        const wchar_t* outline; // a face of the same design that scales
    };
    const Face faces[] = {{"MS Sans Serif", L"Microsoft Sans Serif"}, {"Courier", L"Courier New"}};
    const int points[] = {8, 10, 12, 14, 16, 18, 20, 24};
    const int dpis[] = {96, 120, 144, 168, 192, 240, 288};
    for (const Face& face : faces)
        for (int dpi : dpis) {
            aboutwin::FontCache fonts;
            fonts.SetDpi(dpi);
            for (int pt : points) {
                SCOPED_TRACE(std::string(face.name) + " " + std::to_string(pt) + " pt at " +
                             std::to_string(dpi) + " DPI");
                const about::SurfaceFont font = FontOf(face.name, pt);
                const int pixels = static_cast<int>(std::lround(pt * dpi / 72.0));
                const int drawn = InkHeightOfH(fonts.Get(font));
                EXPECT_NEAR(drawn, OutlineCapHeight(face.outline, pixels), 2);
                // The line's spacing is that of what is drawn.
                EXPECT_LT(fonts.LineHeight(font), 2 * drawn + 8);
            }
        }
}

// The credits shipped in the default face at 100 %: their sizes are the
// face's own, drawn as the face draws them.
TEST(FontCache, TheDefaultFaceKeepsItsOwnSizesAt96Dpi) {
    aboutwin::FontCache fonts;
    fonts.SetDpi(96);
    for (int pt : {8, 10, 12}) {
        SCOPED_TRACE(pt);
        const HFONT f = fonts.Get(FontOf("MS Sans Serif", pt));
        aboutwin::MemoryDc dc;
        HGDIOBJ old = SelectObject(dc.Get(), f);
        TEXTMETRICW tm{};
        ASSERT_TRUE(GetTextMetricsW(dc.Get(), &tm));
        wchar_t face[LF_FACESIZE] = L"";
        GetTextFaceW(dc.Get(), LF_FACESIZE, face);
        SelectObject(dc.Get(), old);
        EXPECT_STREQ(face, L"MS Sans Serif");
        EXPECT_FALSE(tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) << "the bitmap face";
    }
}

} // namespace

namespace {

// Columns of the first and last inked pixel of `px`, `width` wide.
std::pair<int, int> InkColumns(const uint32_t* px, int width, int height) {
    int left = width, right = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (px[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

// A line centred on its measured width shows as much free room left of its
// ink as right of it, in every script: the joined letters of Arabic, the
// right-to-left ones of Hebrew, Thai's marks, the linked letters of CJK in a
// Latin face.
TEST(FontCache, ALineCentredOnItsWidthIsCentredAsDrawnInEveryScript) {
    struct Case {
        const char* what;
        const char* face;
        const char* utf8;
    };
    const Case cases[] = {
        {"Latin", "Arial", "Ada Lovelace"},
        {"Greek", "Arial",
         "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xCE\xA0\xCE\xB1\xCF\x80\xCE\xAC"},
        {"CJK", "WenQuanYi Micro Hei",
         "\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x99 \xE7\x8E\x8B\xE8\x8A\xB3"},
        {"CJK in a Latin face", "Arial", "Wang \xE7\x8E\x8B\xE8\x8A\xB3"},
        {"Arabic", "Tahoma",
         "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF \xD8\xB9\xD8\xA8\xD8\xAF "
         "\xD8\xA7\xD9\x84\xD9\x84\xD9\x87"},
        {"Arabic with a Latin name", "Tahoma",
         "\xD8\xA8\xD8\xB1\xD9\x85\xD8\xAC\xD8\xA9 Ada "
         "\xD9\x84\xD9\x88\xD9\x81\xD9\x84\xD9\x8A\xD8\xB3"},
        {"Arabic in the default face", "MS Sans Serif",
         "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF \xD8\xB9\xD8\xA8\xD8\xAF"},
        {"Hebrew", "Tahoma",
         "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x9C\xD7\x99\xD7\x9B\xD7\x9D"},
        {"Thai", "Tahoma",
         "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5"},
    };
    constexpr int kWidth = 400, kHeight = 80;
    aboutwin::FontCache fonts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        about::SurfaceFont font = FontOf(c.face, 18);
        font.Encoding = about::TextEncoding::Utf8;
        const int width = fonts.TextWidth(font, c.utf8);
        ASSERT_GT(width, 20);
        aboutwin::Canvas image;
        ASSERT_TRUE(image.Create(kWidth, kHeight, RGB(0, 0, 0)));
        aboutwin::TextSprites sprites;
        ASSERT_TRUE(sprites.Draw(font, fonts.Get(font), fonts.LineHeight(font), c.utf8, 0xFFFFFF,
                                 (kWidth - width) / 2, 10, image.Bits(), kWidth, kHeight));
        const std::pair<int, int> ink = InkColumns(image.Bits(), kWidth, kHeight);
        ASSERT_LE(ink.first, ink.second) << "the line shows";
        const int freeLeft = ink.first, freeRight = kWidth - 1 - ink.second;
        EXPECT_NEAR(freeLeft, freeRight, 3)
            << "width " << width << ", ink " << ink.first << ".." << ink.second;
    }
}

} // namespace
