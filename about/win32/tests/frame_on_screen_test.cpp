// A scroll tick puts the frame buffer straight on the screen; picOut's kept
// image catches up only when something reads it. Whatever reads it (a paint
// after the picture was covered, a print, its pixels) must find the frame
// that is on the screen, not the last one it was handed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "about/strip.h"
#include "gdi.h"
#include "picture_surface.h"
#include "win32_platform.h"
#include "window_fixture.h"

namespace {

class FrameOnScreen : public abouttest::WindowFixture {
  protected:
    void SetUp() override {
        std::string lines;
        for (int i = 1; i <= 30; ++i)
            lines += "Line " + std::to_string(i) + "<F.COLOR:&HFFFFFF><F.SIZEX:14>\r\n";
        OpenFile(lines, true);
        for (int i = 0; i < 100 && window->Unrolling(); ++i)
            Tick(aboutwin::AboutWindow::kUnroll);
        ASSERT_FALSE(window->Unrolling());
        Scroll();
        UpdateWindow(hwnd);
    }

    // The text window's pixels as drawn into `dc` (picOut's coordinates).
    std::vector<uint32_t> TextWindowOf(HDC dc) const {
        const RECT a = window->TextArea();
        const int w = a.right - a.left, h = a.bottom - a.top;
        BITMAPINFO bi = w32::TopDownDib32(w, h);
        void* bits = nullptr;
        w32::Bitmap dib(CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        w32::MemoryDc mem(dc);
        if (!dib || !mem.Get()) return {};
        w32::SelectScope select(mem.Get(), dib.Get());
        BitBlt(mem.Get(), 0, 0, w, h, dc, a.left, a.top, SRCCOPY);
        GdiFlush();
        const auto* p = static_cast<const uint32_t*>(bits);
        std::vector<uint32_t> px(p, p + static_cast<std::size_t>(w) * h);
        for (uint32_t& v : px)
            v &= 0x00FFFFFF;
        return px;
    }
    std::vector<uint32_t> OnScreen() const {
        w32::WindowDc dc(PicOut());
        return TextWindowOf(dc.Get());
    }
    std::vector<uint32_t> Buffer() const {
        const aboutwin::Canvas& b = window->picBuffer().Picture();
        const uint32_t* p = b.Bits();
        return {p, p + static_cast<std::size_t>(b.Width()) * b.Height()};
    }
    // picOut's window printed into a memory DC of its size.
    std::vector<uint32_t> Printed() const {
        RECT client{};
        GetClientRect(PicOut(), &client);
        w32::WindowDc screen(PicOut());
        BITMAPINFO bi = w32::TopDownDib32(client.right, client.bottom);
        void* bits = nullptr;
        w32::Bitmap dib(CreateDIBSection(screen.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        w32::MemoryDc mem(screen.Get());
        if (!dib || !mem.Get()) return {};
        w32::SelectScope select(mem.Get(), dib.Get());
        SendMessageA(PicOut(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem.Get()), PRF_CLIENT);
        return TextWindowOf(mem.Get());
    }
    // Paints over the text window on the screen, as another window would.
    void Scribble() const {
        w32::WindowDc dc(PicOut());
        const RECT a = window->TextArea();
        PatBlt(dc.Get(), a.left, a.top, a.right - a.left, a.bottom - a.top, BLACKNESS);
    }
};

TEST_F(FrameOnScreen, EachTickShowsTheFrameBufferAsItIs) {
    std::vector<uint32_t> before = OnScreen();
    for (int tick = 0; tick < 20; ++tick) {
        Scroll();
        const std::vector<uint32_t> shown = OnScreen();
        ASSERT_EQ(shown, Buffer()) << "tick " << tick;
        ASSERT_NE(shown, before) << "the lines moved, tick " << tick;
        before = shown;
    }
}

// Read back through each way after some ticks that nothing read.
TEST_F(FrameOnScreen, WhatReadsThePictureAfterTicksFindsTheLastFrame) {
    enum class Way { Paint, Print, Pixels };
    for (Way way : {Way::Paint, Way::Print, Way::Pixels}) {
        SCOPED_TRACE(static_cast<int>(way));
        Scroll(7);
        const std::vector<uint32_t> last = Buffer();
        std::vector<uint32_t> read;
        switch (way) {
        case Way::Paint:
            Scribble();
            ASSERT_NE(OnScreen(), last);
            RedrawWindow(PicOut(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            read = OnScreen();
            break;
        case Way::Print:
            read = Printed();
            break;
        case Way::Pixels: {
            const aboutwin::Canvas& out = window->picOut().Picture();
            const RECT a = window->TextArea();
            for (int y = a.top; y < a.bottom; ++y)
                for (int x = a.left; x < a.right; ++x) {
                    const COLORREF c = out.Pixel(x, y);
                    read.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
                }
            break;
        }
        }
        EXPECT_EQ(read, last);
    }
}

// Lines of many sizes, weights and decorations, a few blank, a few wider
// than the window and one taller than a kept band: the boxes of what each
// frame prints differ from the last's, and most lines are the last frame's
// one row higher.
class PartialFrames : public abouttest::WindowFixture {
  protected:
    void SetUp() override {
        std::string lines;
        const char* faces[] = {"Arial", "Times New Roman", "Courier New"};
        for (int i = 1; i <= 40; ++i) {
            if (i % 7 == 0) {
                lines += "\r\n";
                continue;
            }
            // Its descenders reach into its second band, next to the first's ink.
            const bool tall = i == 20;
            const int points = tall ? 200 : 8 + (i * 5) % 17;
            lines += (tall         ? "gjpq "
                      : i % 5 == 0 ? "A line far wider than the text window it scrolls through "
                                   : "Line ") +
                     std::to_string(i) + "<F.NAMEX:" + faces[i % 3] +
                     "><F.SIZEX:" + std::to_string(points) + ">" + (i % 2 ? "<F.BOLD:True>" : "") +
                     (i % 3 == 0 ? "<F.UNDERLINE:True>" : "") + "<F.COLOR:&H" +
                     std::to_string(100000 + i * 4099) + ">\r\n";
        }
        OpenFile(lines, true);
        for (int i = 0; i < 100 && window->Unrolling(); ++i)
            Tick(aboutwin::AboutWindow::kUnroll);
        ASSERT_FALSE(window->Unrolling());
    }
    static std::vector<uint32_t> Pixels(const aboutwin::Canvas& c) {
        const uint32_t* p = c.Bits();
        return {p, p + static_cast<std::size_t>(c.Width()) * c.Height()};
    }
};

// A frame clears only what the one before printed, changes of a line one
// row higher only what differs, and shows only what changed: tick after
// tick, past the strip's end and round again, the buffer is still the frame
// drawn whole from the bare background, and the screen shows it.
TEST_F(PartialFrames, EachFrameIsTheFrameDrawnWholeFromTheBareBackground) {
    const aboutwin::PictureSurface& buffer = window->picBuffer();
    const int w = buffer.ScaleWidth(), h = buffer.ScaleHeight();
    about::StripCache layouts(window->Credits(), w, colors, window->Fonts());
    aboutwin::PictureSurface whole{window->Fonts()};
    ASSERT_TRUE(whole.Create(hwnd, 99, aboutwin::SurfaceDesign{0, 0, w, h, false, 0, false, false},
                             nullptr));
    int differentBoxes = 0, wrapped = 0;
    std::vector<uint32_t> last;
    for (int tick = 0; tick < 4000 && wrapped < 100; ++tick) {
        const int32_t pos = window->ScrollPos();
        const about::SurfaceStyle before = buffer.Style;
        Scroll();
        BitBlt(whole.Dc(), 0, 0, w, h, window->picBgBuffer().Dc(), 0, 0, SRCCOPY);
        about::DrawStrip(layouts.For(before.Font), pos, h, before, whole);
        const std::vector<uint32_t> now = Pixels(buffer.Picture());
        ASSERT_EQ(now, Pixels(whole.Picture())) << "tick " << tick;
        differentBoxes += now != last;
        last = now;
        if (wrapped || window->ScrollPos() > pos) ++wrapped; // the strip starts again
        if (tick % 50 == 0) {
            w32::WindowDc dc(PicOut());
            const RECT a = window->TextArea();
            int wrong = 0;
            for (int y = 0; y < h; y += 3)
                for (int x = 0; x < w; x += 3)
                    wrong += (GetPixel(dc.Get(), a.left + x, a.top + y) & 0xFFFFFF) !=
                             RGB(now[y * w + x] >> 16 & 0xFF, now[y * w + x] >> 8 & 0xFF,
                                 now[y * w + x] & 0xFF);
            ASSERT_EQ(wrong, 0) << "the screen at tick " << tick;
        }
    }
    EXPECT_EQ(wrapped, 100) << "the strip did not start again";
    EXPECT_GT(differentBoxes, 300) << "the lines moved";
}

// What each frame copies: boxes that share a row become one, the rest stay
// apart, empty ones go, top first.
TEST(MergeRows, BoxesSharingARowBecomeTheirBoundingBox) {
    struct Case {
        const char* what;
        std::vector<RECT> boxes, merged;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"one", {{5, 2, 9, 8}}, {{5, 2, 9, 8}}},
        {"apart, out of order", {{0, 10, 4, 12}, {3, 0, 6, 5}}, {{3, 0, 6, 5}, {0, 10, 4, 12}}},
        {"touching rows stay apart", {{0, 0, 4, 5}, {1, 5, 2, 9}}, {{0, 0, 4, 5}, {1, 5, 2, 9}}},
        {"a line and itself a row higher",
         {{10, 20, 50, 40}, {12, 19, 48, 39}},
         {{10, 19, 50, 40}}},
        {"a chain", {{0, 0, 2, 4}, {8, 3, 9, 7}, {4, 6, 5, 10}}, {{0, 0, 9, 10}}},
        {"empty ones go", {{3, 3, 3, 9}, {1, 1, 2, 2}, {4, 4, 8, 4}}, {{1, 1, 2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<RECT> boxes = c.boxes;
        aboutwin::MergeRows(boxes);
        ASSERT_EQ(boxes.size(), c.merged.size());
        for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_TRUE(EqualRect(&boxes[i], &c.merged[i])) << i;
    }
}

} // namespace
