// A scroll tick puts the frame buffer straight on the screen; picOut's kept
// image catches up only when something reads it. Whatever reads it (a paint
// after the picture was covered, a print, its pixels) must find the frame
// that is on the screen, not the last one it was handed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gdi.h"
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

} // namespace
