// An icon image as a PNG entry: a well-formed PNG whose pixels, inflated,
// are the image's own colours and transparency.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "png.h"

namespace {

using art::Image;
using art::Rgb8;

uint32_t Be32(const std::vector<uint8_t>& d, std::size_t at) {
    return static_cast<uint32_t>(d[at]) << 24 | d[at + 1] << 16 | d[at + 2] << 8 | d[at + 3];
}

struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // rows top first
};

// Reads the chunks (checking each CRC), inflates the image data and undoes
// the rows' filter bytes, which must all say "none".
Decoded Decode(const std::vector<uint8_t>& png) {
    Decoded out;
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(png.size() > 8 && std::equal(signature, signature + 8, png.begin()));
    std::vector<uint8_t> packed;
    std::vector<std::string> order;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = Be32(png, at);
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        order.push_back(type);
        const uLong crc = crc32(0L, png.data() + at + 4, length + 4);
        EXPECT_EQ(crc, Be32(png, at + 8 + length)) << type;
        const uint8_t* body = png.data() + at + 8;
        if (type == "IHDR") {
            out.width = static_cast<int>(Be32(png, at + 8));
            out.height = static_cast<int>(Be32(png, at + 12));
            EXPECT_EQ(body[8], 8) << "bit depth";
            EXPECT_EQ(body[9], 6) << "RGBA";
            EXPECT_EQ(body[12], 0) << "not interlaced";
        } else if (type == "IDAT") {
            packed.insert(packed.end(), body, body + length);
        }
        at += 12 + length;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    const std::size_t row = static_cast<std::size_t>(out.width) * 4 + 1;
    std::vector<uint8_t> raw(row * out.height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    EXPECT_EQ(uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())),
              Z_OK);
    EXPECT_EQ(rawSize, raw.size());
    for (int y = 0; y < out.height; ++y) {
        EXPECT_EQ(raw[row * y], 0) << "row " << y << "'s filter";
        out.rgba.insert(out.rgba.end(), raw.begin() + row * y + 1, raw.begin() + row * (y + 1));
    }
    return out;
}

TEST(PngIcon, A16ColourImageKeepsItsColoursAndItsTransparentPixels) {
    // 5 x 3 of palette indices, -1 transparent: odd width, so the last
    // pixel of a row sits alone in its byte.
    const int n = 5;
    std::vector<int> idx(n * n, -1);
    const int shown[][3] = {{0, 0, 15}, {1, 0, 9}, {4, 0, 0}, {2, 2, 12}, {4, 4, 7}, {0, 4, 10}};
    for (const auto& s : shown)
        idx[s[1] * n + s[0]] = s[2];
    const Decoded d = Decode(art::PngIcon(art::Icon4(idx, n)).data.Data());
    ASSERT_EQ(d.width, n);
    ASSERT_EQ(d.height, n);
    const uint8_t colours[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                    {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            const uint8_t* p = &d.rgba[(y * n + x) * 4];
            const int i = idx[y * n + x];
            if (i < 0) {
                EXPECT_EQ(p[3], 0);
                continue;
            }
            EXPECT_EQ(p[3], 255);
            EXPECT_EQ(std::vector<uint8_t>(p, p + 3),
                      std::vector<uint8_t>(colours[i], colours[i] + 3));
        }
}

TEST(PngIcon, AnImageWithAlphaKeepsItsColoursAndItsAlpha) {
    // Colours on whole levels, which the icon's dither leaves as they are.
    const int colour[4][4] = {{255, 0, 0, 255}, {0, 200, 10, 128}, {1, 2, 3, 0}, {250, 250, 5, 51}};
    Image img(2, 2);
    for (int i = 0; i < 4; ++i) {
        img.px[i] = Rgb8(colour[i][0], colour[i][1], colour[i][2]);
        img.alpha[i] = colour[i][3] / 255.0;
    }
    const Decoded d = Decode(art::PngIcon(art::Icon32(img, 1)).data.Data());
    ASSERT_EQ(d.width, 2);
    ASSERT_EQ(d.height, 2);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const uint8_t* p = &d.rgba[i * 4];
        EXPECT_EQ(p[3], colour[i][3]);
        if (colour[i][3] == 0) continue; // a clear pixel's colour is not kept
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}),
                  (std::vector<int>{colour[i][0], colour[i][1], colour[i][2]}));
    }
}

} // namespace
