// The rose as the About box loads it from its packed resource: the same
// bitmap, pixel for pixel, as the picture file the art generator drew.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "art/packed_bitmap.h"
#include "gdi.h"
#include "resource.h"

namespace {

// The pixels of `bitmap` as 0x00RRGGBB words, rows top first, whatever its
// own format.
std::vector<uint32_t> PixelsOf(HBITMAP bitmap, int width, int height) {
    BITMAPINFO bi = w32::TopDownDib32(width, height);
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, height, pixels.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != height) pixels.clear();
    return pixels;
}

TEST(PackedPicture, TheRoseIsTheGeneratorsPictureExactly) {
    aboutwin::Bitmap packed(artcodec::LoadPackedBitmap(GetModuleHandleA(nullptr), IDB_ROSE));
    aboutwin::Bitmap file(static_cast<HBITMAP>(
        LoadImageA(nullptr, ROSE_BMP, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    ASSERT_TRUE(packed);
    ASSERT_TRUE(file) << ROSE_BMP;
    DIBSECTION a{}, b{};
    ASSERT_EQ(GetObjectA(packed.Get(), sizeof a, &a), static_cast<int>(sizeof a));
    ASSERT_EQ(GetObjectA(file.Get(), sizeof b, &b), static_cast<int>(sizeof b));
    EXPECT_EQ(a.dsBm.bmWidth, 316);
    EXPECT_EQ(a.dsBm.bmHeight, 250);
    ASSERT_EQ(a.dsBm.bmWidth, b.dsBm.bmWidth);
    ASSERT_EQ(a.dsBm.bmHeight, b.dsBm.bmHeight);
    // Held as the canvases are, so that copies to them convert nothing.
    EXPECT_EQ(a.dsBm.bmBitsPixel, 32);
    const std::vector<uint32_t> got = PixelsOf(packed.Get(), a.dsBm.bmWidth, a.dsBm.bmHeight);
    const std::vector<uint32_t> want = PixelsOf(file.Get(), b.dsBm.bmWidth, b.dsBm.bmHeight);
    ASSERT_FALSE(want.empty());
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << "at " << i % a.dsBm.bmWidth << ", " << i / a.dsBm.bmWidth;
}

} // namespace
