// The picture packing: every picture comes back exactly as it went in, and
// data that is not a whole packed picture is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "art/picture_codec.h"

namespace {

struct Picture {
    std::string what;
    int width, height;
    std::vector<uint8_t> bgr;
};

std::vector<Picture> Pictures() {
    std::vector<Picture> all;
    auto make = [&](std::string what, int w, int h, auto pixel) {
        Picture p{std::move(what), w, h, {}};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    p.bgr.push_back(static_cast<uint8_t>(pixel(x, y, c)));
        all.push_back(std::move(p));
    };
    std::mt19937 rng(7);
    make("one pixel", 1, 1, [](int, int, int c) { return 40 * c + 1; });
    make("one row", 37, 1, [](int x, int, int c) { return x * 7 + c; });
    make("one column", 1, 29, [](int, int y, int c) { return 255 - y * 3 - c; });
    make("a soft gradient", 316, 250, [](int x, int y, int c) { return (x + 2 * y + 30 * c) / 3; });
    make("white", 17, 13, [](int, int, int) { return 255; });
    make("noise", 64, 48, [&](int, int, int) { return static_cast<int>(rng() & 0xFF); });
    make("sharp edges", 150, 151,
         [](int x, int y, int c) { return ((x / 9 + y / 5) % 2) ? 255 - c : c * 80; });
    // Packed with blue and red as they are, not less green.
    make("dark noise in each channel apart", 90, 40,
         [&](int, int, int) { return static_cast<int>(rng() % 3); });
    make("blue and red flat, green noisy", 40, 30,
         [&](int, int, int c) { return c == 1 ? static_cast<int>(rng() & 0x3F) : 200; });
    make("the largest errors", 64, 3,
         [](int x, int y, int c) { return ((x + y + c) % 2) ? 255 : 0; });
    return all;
}

TEST(PictureCodec, EveryPictureUnpacksToTheSamePixels) {
    for (const Picture& p : Pictures()) {
        SCOPED_TRACE(p.what);
        const std::vector<uint8_t> packed = artcodec::Pack(p.width, p.height, p.bgr);
        int w = 0, h = 0;
        std::vector<uint8_t> back;
        ASSERT_TRUE(artcodec::Unpack(packed.data(), packed.size(), w, h, back));
        EXPECT_EQ(w, p.width);
        EXPECT_EQ(h, p.height);
        EXPECT_EQ(back, p.bgr);
    }
}

TEST(PictureCodec, ASmoothPicturePacksToAFractionOfItsSize) {
    const Picture gradient = Pictures()[3];
    EXPECT_LT(artcodec::Pack(gradient.width, gradient.height, gradient.bgr).size(),
              gradient.bgr.size() / 10);
}

// Each picture keeps the planes it packs smallest with: differences from
// green for soft colours, the channels as they are for noise apart in each.
TEST(PictureCodec, EachPictureIsPackedWithThePlanesThatSuitIt) {
    const std::vector<Picture> all = Pictures();
    const Picture& soft = all[3];
    const Picture& noise = all[7];
    EXPECT_EQ(artcodec::Pack(soft.width, soft.height, soft.bgr)[8], 3);
    EXPECT_EQ(artcodec::Pack(noise.width, noise.height, noise.bgr)[8], 0);
}

TEST(PictureCodec, DataThatIsNotAWholePackedPictureIsRefused) {
    const Picture p = Pictures()[6];
    const std::vector<uint8_t> packed = artcodec::Pack(p.width, p.height, p.bgr);
    int w = 0, h = 0;
    std::vector<uint8_t> back;
    std::vector<uint8_t> magic = packed;
    magic[3] = '1';
    EXPECT_FALSE(artcodec::Unpack(magic.data(), magic.size(), w, h, back)) << "the older format";
    std::vector<uint8_t> planes = packed;
    planes[8] = 4;
    EXPECT_FALSE(artcodec::Unpack(planes.data(), planes.size(), w, h, back)) << "unknown planes";
    EXPECT_FALSE(artcodec::Unpack(packed.data(), packed.size() / 2, w, h, back)) << "cut in half";
    EXPECT_FALSE(artcodec::Unpack(packed.data(), 7, w, h, back)) << "a header only";
    std::vector<uint8_t> huge = packed;
    huge[5] = 0x7F; // 32,000 pixels wide
    EXPECT_FALSE(artcodec::Unpack(huge.data(), huge.size(), w, h, back))
        << "larger than any picture";
}

} // namespace
