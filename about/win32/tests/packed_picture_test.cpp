// The rose as the About box loads it from its packed resource: the same
// bitmap, pixel for pixel, as the picture file the art generator drew.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "art/packed_bitmap.h"
#include "gdi.h"
#include "resource.h"

namespace {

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
    ASSERT_EQ(a.dsBm.bmBitsPixel, b.dsBm.bmBitsPixel);
    ASSERT_EQ(a.dsBmih.biHeight, b.dsBmih.biHeight) << "both bottom-up";
    const std::size_t row = static_cast<std::size_t>(a.dsBm.bmWidth) * 3;
    for (int y = 0; y < a.dsBm.bmHeight; ++y)
        ASSERT_EQ(std::memcmp(static_cast<const char*>(a.dsBm.bmBits) + y * a.dsBm.bmWidthBytes,
                              static_cast<const char*>(b.dsBm.bmBits) + y * b.dsBm.bmWidthBytes,
                              row),
                  0)
            << "row " << y;
}

} // namespace
