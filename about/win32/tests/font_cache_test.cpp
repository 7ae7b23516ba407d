// The fonts of the credits at the display's scale: a line in a bitmap face
// is drawn at its point size at every scale, in the face itself where one of
// its own sizes fits and in the outline face of its kind where none does.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "font_cache.h"
#include "gdi.h"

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
    aboutwin::Image image;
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
