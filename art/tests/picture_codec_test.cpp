// The picture packing: every picture comes back exactly as it went in, and
// data that is not a whole packed picture is refused. A picture the
// generator dithered packs smaller through its dither.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "art/picture_codec.h"
#include "canvas.h"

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
    planes[8] = 8;
    EXPECT_FALSE(artcodec::Unpack(planes.data(), planes.size(), w, h, back)) << "unknown planes";
    EXPECT_FALSE(artcodec::Unpack(packed.data(), packed.size() / 2, w, h, back)) << "cut in half";
    EXPECT_FALSE(artcodec::Unpack(packed.data(), 7, w, h, back)) << "a header only";
    std::vector<uint8_t> huge = packed;
    huge[5] = 0x7F; // 32,000 pixels wide
    EXPECT_FALSE(artcodec::Unpack(huge.data(), huge.size(), w, h, back))
        << "larger than any picture";
}

// Pictures as the generator writes them, dithered with `seed`.
struct Dithered {
    std::string what;
    art::Image image;
};
std::vector<Dithered> DitheredPictures() {
    std::vector<Dithered> all;
    auto make = [&](std::string what, int w, int h, auto colour) {
        art::Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.At(x, y) = colour(x, y);
        all.push_back({std::move(what), std::move(img)});
    };
    // A dark ground in the picture's corner, two levels across its width:
    // the dither is nearly all there is.
    make("a near-black ground", 200, 120, [](int x, int y) {
        return art::Rgb{(2 + 2.0 * x / 200) / 255, 0.6 / 255, (1 + y / 120.0) / 255};
    });
    make("a soft gradient", 97, 61, [](int x, int y) {
        return art::Rgb{x / 97.0, 0.3 + 0.4 * y / 61, 0.5 * (x + y) / 158};
    });
    make("a disc's sharp edge", 64, 48, [](int x, int y) {
        const bool in = (x - 30) * (x - 30) + (y - 22) * (y - 22) < 300;
        return in ? art::Rgb{0.8, 0.1, 0.15} : art::Rgb{0.02, 0.02, 0.03};
    });
    make("one column", 1, 40, [](int, int y) { return art::Rgb{y / 40.0, 0.5, 0.25}; });
    make("white and black", 9, 7, [](int x, int) {
        return x % 2 ? art::Rgb{1, 1, 1} : art::Rgb{};
    });
    return all;
}

TEST(PictureCodec, ADitheredPictureUnpacksToTheSamePixelsWithItsSeedOrAnother) {
    for (const Dithered& p : DitheredPictures()) {
        SCOPED_TRACE(p.what);
        const uint64_t seed = 41;
        const std::vector<uint8_t> bgr = art::Quantised(p.image, seed, true);
        for (uint64_t packedWith : {seed, uint64_t{7}}) {
            SCOPED_TRACE(packedWith);
            const std::vector<uint8_t> packed =
                artcodec::Pack(p.image.w, p.image.h, bgr, &packedWith);
            int w = 0, h = 0;
            std::vector<uint8_t> back;
            ASSERT_TRUE(artcodec::Unpack(packed.data(), packed.size(), w, h, back));
            EXPECT_EQ(w, p.image.w);
            EXPECT_EQ(h, p.image.h);
            EXPECT_EQ(back, bgr);
        }
    }
}

// Through the dither the near-black ground costs a fraction of what it
// costs predicted from the pixels alone, and a picture without dither
// is packed as before.
TEST(PictureCodec, ADitheredPicturePacksSmallerThroughItsDither) {
    const std::vector<Dithered> all = DitheredPictures();
    const art::Image& ground = all[0].image;
    const uint64_t seed = 41;
    const std::vector<uint8_t> bgr = art::Quantised(ground, seed, true);
    const std::vector<uint8_t> through = artcodec::Pack(ground.w, ground.h, bgr, &seed);
    const std::vector<uint8_t> alone = artcodec::Pack(ground.w, ground.h, bgr);
    EXPECT_EQ(through[8] & 4, 4) << "packed through the dither";
    EXPECT_LT(through.size(), alone.size() / 2) << through.size() << " against " << alone.size();
    const std::vector<uint8_t> rounded = art::Quantised(ground, seed, false);
    EXPECT_EQ(artcodec::Pack(ground.w, ground.h, rounded, &seed)[8] & 4, 0)
        << "nothing to gain from a dither not there";
}

TEST(PictureCodec, ADitheredPictureCutShortOfItsSeedIsRefused) {
    const std::vector<Dithered> all = DitheredPictures();
    const art::Image& disc = all[2].image;
    const uint64_t seed = 41;
    const std::vector<uint8_t> packed =
        artcodec::Pack(disc.w, disc.h, art::Quantised(disc, seed, true), &seed);
    ASSERT_EQ(packed[8] & 4, 4);
    int w = 0, h = 0;
    std::vector<uint8_t> back;
    EXPECT_FALSE(artcodec::Unpack(packed.data(), 16, w, h, back)) << "the seed cut short";
    EXPECT_FALSE(artcodec::Unpack(packed.data(), packed.size() - 8, w, h, back))
        << "the errors cut short";
}

} // namespace
