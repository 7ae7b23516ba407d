// The compositor read back from its surfaces: each frame is the saved
// background with the strip drawn over it, copied whole into picOut's text
// window; the strip rises one pixel a tick and comes round by the 25 / -59
// rule, for short, long and very tall strips alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

class Compositor : public abouttest::WindowFixture {
  protected:
    // The text window of picOut as it stands.
    std::vector<COLORREF> Frame() const {
        const aboutwin::Canvas& out = window->picOut().Picture();
        std::vector<COLORREF> px;
        for (int y = 0; y < 196; ++y)
            for (int x = 0; x < 285; ++x)
                px.push_back(out.Pixel(16 + x, 24 + y));
        return px;
    }
    // Rows and columns of the text window where the frame differs from the
    // saved background, i.e. where text was drawn.
    struct Ink {
        int pixels = 0, top = -1, bottom = -1, left = -1, right = -1;
    };
    Ink InkOf(const std::vector<COLORREF>& frame) const {
        const aboutwin::Canvas& saved = window->picBgBuffer().Picture();
        Ink ink;
        for (int y = 0; y < 196; ++y)
            for (int x = 0; x < 285; ++x) {
                if (frame[static_cast<std::size_t>(y) * 285 + x] == saved.Pixel(x, y)) continue;
                ++ink.pixels;
                if (ink.top < 0) ink.top = y;
                ink.bottom = y;
                if (ink.left < 0 || x < ink.left) ink.left = x;
                if (x > ink.right) ink.right = x;
            }
        return ink;
    }
    Ink InkNow() const { return InkOf(Frame()); }
    // The strip's height as the first frame measured it.
    int32_t StripHeight() {
        const int32_t pos = window->ScrollPos();
        Scroll();
        return window->picBuffer().CurrentY - pos;
    }
    static std::string Lines(int n, const std::string& tags = "") {
        std::string s;
        for (int i = 1; i <= n; ++i)
            s += "Line " + std::to_string(i) + tags + "\r\n";
        return s;
    }
};

TEST_F(Compositor, AnEmptyListShowsTheBareBackgroundAndStandsAtMinus59) {
    OpenFile("");
    ASSERT_EQ(window->Credits().LineCount(), 0);
    for (int tick = 1; tick <= 5; ++tick) {
        Scroll();
        EXPECT_EQ(window->ScrollPos(), -59);
        EXPECT_EQ(InkNow().pixels, 0);
    }
}

TEST_F(Compositor, AStripShorterThan25IsSeenOnlyInTheFirstFrame) {
    OpenFile("Hi\r\n");
    const int32_t height = StripHeight();
    ASSERT_LT(height, 25);
    EXPECT_GT(InkNow().pixels, 0);
    EXPECT_GE(InkNow().top, 2) << "the first line's gap is at the top edge";
    EXPECT_EQ(window->ScrollPos(), -59);
    Scroll(3);
    EXPECT_EQ(InkNow().pixels, 0);
    EXPECT_EQ(window->ScrollPos(), -59);
}

TEST_F(Compositor, AStripBetween25And84ScrollsUpOnceThenStandsStill) {
    OpenFile("Big<F.SIZEX:26>\r\nTwo\r\ngjpqy\r\n"); // descenders at its bottom
    const int32_t height = StripHeight();
    ASSERT_GE(height, 60);
    ASSERT_LT(height, 84);
    int lastTop = InkNow().top;
    int ticks = 1;
    while (window->ScrollPos() != -59) {
        Scroll();
        ++ticks;
        const int top = InkNow().top;
        if (lastTop > 0) {
            EXPECT_EQ(top, lastTop - 1) << "one pixel a tick";
        }
        lastTop = top;
        ASSERT_LT(ticks, 200);
    }
    EXPECT_EQ(ticks, height - 23);
    Scroll();
    const std::vector<COLORREF> still = Frame();
    EXPECT_GT(InkOf(still).pixels, 0) << "what lies more than 59 pixels below its top shows";
    EXPECT_LT(InkOf(still).bottom, height - 59);
    Scroll(10);
    EXPECT_EQ(window->ScrollPos(), -59);
    EXPECT_EQ(Frame(), still);
}

TEST_F(Compositor, AStripOf84OrMoreComesRoundWithItsTop59PixelsHiddenAndScrollsOn) {
    OpenFile(Lines(12, "<F.COLOR:&HFFFFFF>"));
    const int32_t height = StripHeight();
    ASSERT_GE(height, 84);
    const std::size_t fonts = window->RealisedFonts();
    // Record the first round's frames from position -59 on.
    std::vector<std::vector<COLORREF>> firstRound;
    for (int32_t pos = -1; pos > 24 - height; --pos) {
        ASSERT_EQ(window->ScrollPos(), pos);
        Scroll();
        if (pos <= -59) firstRound.push_back(Frame());
    }
    ASSERT_EQ(window->ScrollPos(), 24 - height);
    Scroll();
    ASSERT_EQ(window->ScrollPos(), -59) << "came round";
    for (const std::vector<COLORREF>& expected : firstRound) {
        Scroll();
        ASSERT_EQ(Frame(), expected) << "the second round repeats the first";
    }
    EXPECT_EQ(window->RealisedFonts(), fonts) << "no font is created per tick";
}

TEST_F(Compositor, ALineWiderThanTheWindowIsCentredAndCutOffAtBothEdges) {
    OpenFile(std::string(80, 'W') + "<F.COLOR:&HFFFFFF>\r\n");
    Scroll();
    const Ink ink = InkNow();
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.right, 284);
}

TEST_F(Compositor, TextIsCentredByItsOwnWidth) {
    OpenFile("Centre<F.COLOR:&HFFFFFF><F.SIZEX:18>\r\n");
    Scroll();
    const Ink ink = InkNow();
    ASSERT_GT(ink.pixels, 0);
    EXPECT_NEAR(ink.left + ink.right, 284, 4);
}

TEST_F(Compositor, Positions510Over500EntriesEndWith20PixelsOfEmptySpace) {
    OpenFile(Lines(500));
    ASSERT_EQ(window->Credits().LineCount(), 500);
    const int32_t stored = StripHeight();
    window.reset();
    OpenFile(Lines(500) + std::string(10, '\r'));
    ASSERT_EQ(window->Credits().LineCount(), 510);
    EXPECT_TRUE(errors.shown.empty());
    EXPECT_EQ(StripHeight(), stored + 20);
}

TEST_F(Compositor, AStripTallerThan32768PixelsStillScrollsThroughAndWraps) {
    // Blank lines take the font of the line above: a hundred of them under a
    // 300-point line make a strip of some 40,000 pixels.
    OpenFile("Top<F.NAMEX:Arial><F.SIZEX:300><F.COLOR:&HFFFFFF>\r\n" + std::string(100, '\r'));
    const int32_t height = StripHeight();
    ASSERT_GT(height, 32768);
    const std::vector<COLORREF> first = Frame();
    EXPECT_GT(InkOf(first).pixels, 0);
    int32_t lowest = 0;
    int ticks = 1;
    for (bool wrapped = false; !wrapped && ticks < height + 10; ++ticks) {
        const int32_t before = window->ScrollPos();
        lowest = std::min(lowest, before);
        Scroll();
        wrapped = window->ScrollPos() > before;
    }
    EXPECT_LT(lowest, -32768) << "the position passed the 16-bit range";
    EXPECT_EQ(ticks, height - 23);
    EXPECT_EQ(window->ScrollPos(), -59);
    Scroll();
    EXPECT_GT(InkNow().pixels, 0) << "the top line is back";
    EXPECT_EQ(window->ScrollPos(), -60);
}

TEST_F(Compositor, ADoubleClicksColourShowsOnlyOnALineWhoseOwnColourIsRejected) {
    OpenFile("Rejected<F.COLOR:&H1000000>\r\nOwn<F.COLOR:&H00FFFF>\r\n");
    Send(PicOut(), WM_LBUTTONDBLCLK);
    const uint32_t random = window->picBuffer().Style.TextColor;
    Scroll();
    const aboutwin::Canvas& buffer = window->picBuffer().Picture();
    int randomPixels = 0, yellowPixels = 0;
    for (int y = 0; y < 196; ++y)
        for (int x = 0; x < 285; ++x) {
            const COLORREF c = buffer.Pixel(x, y);
            randomPixels += c == random && window->picBgBuffer().Picture().Pixel(x, y) != c;
            yellowPixels += c == RGB(255, 255, 0);
        }
    EXPECT_GT(randomPixels, 10);
    EXPECT_GT(yellowPixels, 10);
}

} // namespace
