// Credits text through the system's wide text calls: ANSI text still reaches
// the glyphs the ANSI calls would draw, in every character set, and a
// Unicode credits file draws the same letters as the same names saved in
// the code page of their script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi.h"
#include "wide_text.h"
#include "window_fixture.h"

namespace {

struct Face {
    const char* name;
    int charset;
};

// Every byte from 0x20 to 0xFF, 32 to a row, drawn once by TextOutA and once
// through LineText and TextOutW, must give the very same pixels.
TEST(WideTextCalls, AnsiTextDrawsWhatTheAnsiCallsDraw) {
    const Face faces[] = {
        {"Arial", ANSI_CHARSET},         {"Arial", GREEK_CHARSET},   {"Arial", RUSSIAN_CHARSET},
        {"Arial", EASTEUROPE_CHARSET},   {"Symbol", SYMBOL_CHARSET}, {"Wingdings", SYMBOL_CHARSET},
        {"MS Sans Serif", ANSI_CHARSET}, {"Arial", DEFAULT_CHARSET},
    };
    for (const Face& face : faces) {
        SCOPED_TRACE(testing::Message() << face.name << " charset " << face.charset);
        LOGFONTA lf{};
        lf.lfHeight = -16;
        lf.lfCharSet = static_cast<BYTE>(face.charset);
        lstrcpynA(lf.lfFaceName, face.name, LF_FACESIZE);
        aboutwin::Font font(CreateFontIndirectA(&lf));
        ASSERT_TRUE(font);

        aboutwin::Canvas ansi, wide;
        ASSERT_TRUE(ansi.Create(640, 200, RGB(0, 0, 0)));
        ASSERT_TRUE(wide.Create(640, 200, RGB(0, 0, 0)));
        ansi.Select(font.Get());
        wide.Select(font.Get());
        for (aboutwin::Canvas* image : {&ansi, &wide}) {
            SetTextColor(image->Dc(), RGB(255, 255, 255));
            SetBkMode(image->Dc(), TRANSPARENT);
        }
        for (int row = 0; row < 7; ++row) {
            std::string bytes;
            for (int b = 0x20 + row * 32; b < 0x40 + row * 32; ++b)
                bytes += static_cast<char>(b);
            TextOutA(ansi.Dc(), 4, 4 + row * 27, bytes.data(), static_cast<int>(bytes.size()));
            const std::wstring text =
                aboutwin::LineText(wide.Dc(), bytes, about::TextEncoding::Ansi);
            TextOutW(wide.Dc(), 4, 4 + row * 27, text.data(), static_cast<int>(text.size()));
        }
        int inked = 0, differing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x) {
                inked += ansi.Pixel(x, y) != 0;
                differing += ansi.Pixel(x, y) != wide.Pixel(x, y);
            }
        EXPECT_GT(inked, 500) << "the ANSI call drew the bytes";
        EXPECT_EQ(differing, 0);
    }
}

TEST(WideTextCalls, UnicodeFaceNamesReachTheFont) {
    about::SurfaceFont font;
    font.FaceName = "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91";
    font.SizeTwips = 200;
    font.Encoding = about::TextEncoding::Utf8;
    EXPECT_EQ(std::wstring(aboutwin::FontCache::ToLogFont(font, 96).lfFaceName),
              L"\x5FAE\x8F6F\x96C5\x9ED1");
    font.FaceName = "Caf\xE9";
    font.Encoding = about::TextEncoding::Ansi;
    const std::wstring ansiFace = aboutwin::FontCache::ToLogFont(font, 96).lfFaceName;
    wchar_t expected[8] = L"";
    MultiByteToWideChar(CP_ACP, 0, "Caf\xE9", -1, expected, 8);
    EXPECT_EQ(ansiFace, expected);
}

class UnicodeFrames : public abouttest::WindowFixture {
  protected:
    // The text window after `ticks` frames of a window on a file of `bytes`.
    std::vector<COLORREF> FrameOf(const std::string& bytes, int ticks) {
        OpenFile(bytes);
        Scroll(ticks);
        const aboutwin::Canvas& out = window->picOut().Picture();
        std::vector<COLORREF> px;
        for (int y = 0; y < 196; ++y)
            for (int x = 0; x < 285; ++x)
                px.push_back(out.Pixel(16 + x, 24 + y));
        window.reset();
        return px;
    }
};

// The same names saved as Unicode and in the code page of their script
// (named with <F.CAHRS:>) show the same letters, and the mark shows nothing.
TEST_F(UnicodeFrames, AUnicodeFileShowsWhatTheSameNamesInTheirCodePageShow) {
    const std::string tags = "<F.NAMEX:Arial><F.SIZEX:14><F.COLOR:&HFFFF00>";
    struct Case {
        const char* what;
        std::string unicode, ansi;
    } const cases[] = {
        {"Latin in UTF-8", "\xEF\xBB\xBFZo\xC3\xAB Andr\xC3\xA9" + tags, "Zo\xEB Andr\xE9" + tags},
        {"Cyrillic in UTF-8", "\xEF\xBB\xBF\xD0\x96\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0" + tags,
         "\xC6\xE0\xED\xED\xE0" + tags + "<F.CAHRS:204>"},
        {"Greek in UTF-16",
         std::string("\xFF\xFE\xA9\x03\xBC\x03\xAD\x03\xB3\x03\xB1\x03", 12) +
             std::string("<\0F\0.\0N\0A\0M\0E\0X\0:\0A\0r\0i\0a\0l\0>\0", 30),
         "\xD9\xEC\xDD\xE3\xE1<F.NAMEX:Arial><F.CAHRS:161>"},
        {"Polish in UTF-8", "\xEF\xBB\xBF\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87" + tags,
         "\xA3ukasz \xAF\xF3\xB3\xE6" + tags + "<F.CAHRS:238>"},
    };
    // Five of each line, so that the strip keeps coming round.
    const auto five = [](const std::string& mark, const std::string& line, const std::string& end) {
        std::string file = mark;
        for (int i = 0; i < 5; ++i)
            file += line + end;
        return file;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool utf16 = c.unicode[0] == '\xFF';
        const std::string mark = c.unicode.substr(0, utf16 ? 2 : 3);
        const std::vector<COLORREF> unicode = FrameOf(
            five(mark, c.unicode.substr(mark.size()), utf16 ? std::string("\r\0\n\0", 4) : "\r\n"),
            120);
        const std::vector<COLORREF> ansi = FrameOf(five("", c.ansi, "\r\n"), 120);
        const std::vector<COLORREF> blank = FrameOf("", 120);
        EXPECT_NE(unicode, blank) << "the line shows";
        EXPECT_TRUE(unicode == ansi) << "the same letters in the same places";
    }
}

} // namespace
