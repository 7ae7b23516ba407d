// The 200 % pictures filtered down to the scales between: exact at the
// picture's own size, the area average between, alpha premultiplied.
#include "art/downfilter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using artcodec::Alpha;
using artcodec::AreaFilter;

std::vector<uint8_t> Gradient(int w, int h, int channels) {
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * channels);
    for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<uint8_t>((i * 37 + i / 7) & 0xFF);
    return px;
}

TEST(AreaFilter, AtItsOwnSizeIsThePictureItself) {
    for (int channels : {3, 4}) {
        const std::vector<uint8_t> src = Gradient(30, 20, channels);
        EXPECT_EQ(AreaFilter(src.data(), 30, 20, channels, 30, 20), src);
    }
    const std::vector<uint8_t> rgba = Gradient(9, 5, 4);
    EXPECT_EQ(AreaFilter(rgba.data(), 9, 5, 4, 9, 5, Alpha::Straight), rgba);
}

TEST(AreaFilter, HalvingAveragesEachTwoByTwoBlock) {
    const std::vector<uint8_t> src = Gradient(8, 6, 3);
    const std::vector<uint8_t> out = AreaFilter(src.data(), 8, 6, 3, 4, 3);
    ASSERT_EQ(out.size(), 4u * 3 * 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += src[((2 * y + dy) * 8 + 2 * x + dx) * 3 + c];
                EXPECT_EQ(out[(y * 4 + x) * 3 + c], (sum + 2) / 4) << x << "," << y;
            }
}

TEST(AreaFilter, ThreeQuartersWeighsPartlyCoveredPixelsByTheirPart) {
    // 4 pixels to 3: each target pixel covers four thirds of a source pixel;
    // the first all of pixel 0 and a third of pixel 1, the middle two thirds
    // of pixels 1 and 2.
    const uint8_t src[] = {0, 0, 0, 90, 90, 90, 180, 180, 180, 240, 240, 240};
    const std::vector<uint8_t> out = AreaFilter(src, 4, 1, 3, 3, 1);
    ASSERT_EQ(out.size(), 9u);
    EXPECT_EQ(out[0], 23);  // (0 + 90 / 3) / (4 / 3) = 22.5
    EXPECT_EQ(out[3], 135); // (90 * 2/3 + 180 * 2/3) / (4 / 3)
    EXPECT_EQ(out[6], 225); // (180 / 3 + 240) / (4 / 3)
}

TEST(AreaFilter, AFlatPictureStaysFlatAtEveryScale) {
    // The panel grey at the knob's edges must stay exact, or its box shows.
    std::vector<uint8_t> grey(74 * 70 * 3);
    for (std::size_t i = 0; i < grey.size(); ++i)
        grey[i] = i % 3 == 0 ? 196 : i % 3 == 1 ? 190 : 188;
    for (int dpi : {120, 144, 168}) {
        const int w = artcodec::SideAtDpi(37, dpi), h = artcodec::SideAtDpi(35, dpi);
        const std::vector<uint8_t> out = AreaFilter(grey.data(), 74, 70, 3, w, h);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(w) * h * 3);
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], grey[i % 3]) << dpi << " at " << i;
    }
}

TEST(AreaFilter, SumsPastThirtyTwoBitsStayExact) {
    // A white picture's sums are largest. Past some 8.4 million source
    // pixels, twice a target's sum no longer fits in 32 bits.
    for (int width : {(1 << 23) - 1, 8500000}) {
        const std::vector<uint8_t> white(static_cast<std::size_t>(width) * 3, 255);
        const std::vector<uint8_t> out = AreaFilter(white.data(), width, 1, 3, 2, 1);
        EXPECT_EQ(out, std::vector<uint8_t>(6, 255)) << width;
    }
}

TEST(AreaFilter, AveragesColourWeightedByAlpha) {
    // An opaque red pixel beside a clear one whose colour is green: the clear
    // pixel's colour must not show.
    const uint8_t src[] = {0, 0, 255, 255, /* */ 0, 255, 0, 0};
    const std::vector<uint8_t> straight = AreaFilter(src, 2, 1, 4, 1, 1, Alpha::Straight);
    ASSERT_EQ(straight.size(), 4u);
    EXPECT_EQ(straight[0], 0);
    EXPECT_EQ(straight[1], 0);
    EXPECT_EQ(straight[2], 255);
    EXPECT_EQ(straight[3], 128);
    const std::vector<uint8_t> pre = AreaFilter(src, 2, 1, 4, 1, 1, Alpha::Premultiplied);
    EXPECT_EQ(pre[1], 0);
    EXPECT_EQ(pre[2], 128); // red 255 at alpha one half
    EXPECT_EQ(pre[3], 128);
    // A wholly clear area stays clear and black.
    const uint8_t clear[] = {10, 20, 30, 0, 40, 50, 60, 0};
    EXPECT_EQ(AreaFilter(clear, 2, 1, 4, 1, 1, Alpha::Straight),
              (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(AreaFilter, OpaqueAlphaAveragesAsThePlainColours) {
    // The plain pictures and the ones with alpha go through separate sums;
    // with every pixel opaque they must agree, at every scale of the set.
    const std::vector<uint8_t> rgba = Gradient(74, 70, 4);
    std::vector<uint8_t> opaque = rgba, rgb;
    for (std::size_t i = 0; i < opaque.size(); i += 4) {
        opaque[i + 3] = 255;
        rgb.insert(rgb.end(), {opaque[i], opaque[i + 1], opaque[i + 2]});
    }
    for (int dpi : {100, 120, 144, 168}) {
        const int w = artcodec::SideAtDpi(37, dpi), h = artcodec::SideAtDpi(35, dpi);
        const std::vector<uint8_t> plain = AreaFilter(rgb.data(), 74, 70, 3, w, h);
        const std::vector<uint8_t> alpha =
            AreaFilter(opaque.data(), 74, 70, 4, w, h, Alpha::Straight);
        ASSERT_EQ(plain.size() / 3, alpha.size() / 4);
        for (std::size_t p = 0; p < plain.size() / 3; ++p)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(plain[p * 3 + c], alpha[p * 4 + c]) << dpi << " pixel " << p;
    }
}

TEST(AreaFilter, RefusesWhatItCannotFilter) {
    const uint8_t px[12] = {};
    EXPECT_TRUE(AreaFilter(px, 0, 1, 3, 1, 1).empty());
    EXPECT_TRUE(AreaFilter(px, 1, 1, 3, 0, 1).empty());
    EXPECT_TRUE(AreaFilter(px, 1, 1, 2, 1, 1).empty());
    EXPECT_TRUE(AreaFilter(px, 1, 1, 3, 1, 1, Alpha::Straight).empty());
}

TEST(SideAtDpi, IsThe96DpiSideScaledAndRounded) {
    EXPECT_EQ(artcodec::SideAtDpi(150, 96), 150);
    EXPECT_EQ(artcodec::SideAtDpi(150, 144), 225);
    EXPECT_EQ(artcodec::SideAtDpi(37, 144), 56); // 55.5
    EXPECT_EQ(artcodec::SideAtDpi(37, 120), 46); // 46.25
    EXPECT_EQ(artcodec::SideAtDpi(59, 192), 118);
}

} // namespace
