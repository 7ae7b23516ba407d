// The programs' pictures, packed losslessly for shipping: a 24-bit picture
// predicted pixel by pixel from its left, upper and upper-left neighbours
// (green first, blue and red as differences from green), the prediction
// errors coded with an adaptive binary range coder. The art build packs every
// picture once; the programs unpack each at start-up into the same pixels
// the picture file holds. Portable: no platform header.
//
// Packed form: "PKP1", width and height (16 bits each, little-endian), then
// the coded errors, rows top first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artcodec {

constexpr int kMaxSide = 8192;

namespace detail {

constexpr int kProbBits = 11, kMoveBits = 4;
constexpr uint32_t kTop = 1u << 24;

// One probability per node of an 8-level bit tree, for each context: the
// channel, how busy the neighbourhood is, and for blue and red how far off
// the green prediction of the same pixel was.
constexpr int kActivity = 6, kMiss = 3;
struct Model {
    uint16_t p[3][kActivity * kMiss][256];
    // Errors are mostly small (see Fold): the upper bits start out likely 0.
    Model() {
        for (auto& channel : p)
            for (auto& ctx : channel)
                for (int node = 0; node < 256; ++node)
                    ctx[node] = static_cast<uint16_t>(node < 16 ? (1u << kProbBits) * 15 / 16
                                                                : 1u << (kProbBits - 1));
    }
};

inline int Activity(int a, int b, int c) {
    const int d = (a > c ? a - c : c - a) + (b > c ? b - c : c - b);
    return d == 0 ? 0 : d < 3 ? 1 : d < 8 ? 2 : d < 20 ? 3 : d < 48 ? 4 : 5;
}

// The median edge detector of lossless JPEG: min or max of left and up at
// an edge, else the plane through the three neighbours.
inline int Predict(int a, int b, int c) {
    const int lo = a < b ? a : b, hi = a < b ? b : a;
    if (c >= hi) return lo;
    if (c <= lo) return hi;
    return a + b - c;
}

// The planes coded: green, blue - green and red - green, modulo 256.
inline void ToPlanes(const uint8_t* bgr, uint8_t* planes) {
    planes[0] = bgr[1];
    planes[1] = static_cast<uint8_t>(bgr[0] - bgr[1]);
    planes[2] = static_cast<uint8_t>(bgr[2] - bgr[1]);
}

// A prediction error modulo 256 as 0, -1, 1, -2, 2, ... -> 0, 1, 2, 3, 4, ...
inline unsigned Fold(uint8_t e) {
    const int v = static_cast<int8_t>(e);
    return v >= 0 ? 2u * static_cast<unsigned>(v) : 2u * static_cast<unsigned>(-v) - 1u;
}
inline uint8_t Unfold(unsigned f) {
    return static_cast<uint8_t>(f & 1 ? -static_cast<int>((f + 1) / 2) : static_cast<int>(f / 2));
}

inline int Miss(int predicted, int value) {
    const int e = static_cast<int8_t>(static_cast<uint8_t>(value - predicted));
    const int m = e < 0 ? -e : e;
    return m == 0 ? 0 : m < 4 ? 1 : 2;
}

// Walks the picture in order, calling code(channel, context, predicted) for
// each sample, which returns the sample's plane value.
template <typename Code> void Walk(int width, int height, std::vector<uint8_t>& planes, Code code) {
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int miss = 0;
            for (int ch = 0; ch < 3; ++ch) {
                const std::size_t i =
                    static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3 + ch;
                const int a = x > 0 ? planes[i - 3] : (y > 0 ? planes[i - stride] : 0);
                const int b = y > 0 ? planes[i - stride] : a;
                const int c = x > 0 && y > 0 ? planes[i - stride - 3] : b;
                const int predicted = Predict(a, b, c);
                planes[i] = code(ch, Activity(a, b, c) * kMiss + miss, predicted);
                if (ch == 0) miss = Miss(predicted, planes[i]);
            }
        }
}

} // namespace detail

// `bgr` holds width * height pixels, 3 bytes each (blue, green, red), rows
// top first, no padding.
inline std::vector<uint8_t> Pack(int width, int height, const std::vector<uint8_t>& bgr) {
    using namespace detail;
    std::vector<uint8_t> out = {'P',
                                'K',
                                'P',
                                '1',
                                static_cast<uint8_t>(width),
                                static_cast<uint8_t>(width >> 8),
                                static_cast<uint8_t>(height),
                                static_cast<uint8_t>(height >> 8)};
    const std::size_t n = static_cast<std::size_t>(width) * height;
    std::vector<uint8_t> planes(n * 3);
    for (std::size_t i = 0; i < n; ++i)
        ToPlanes(&bgr[i * 3], &planes[i * 3]);
    const std::vector<uint8_t> source = planes;

    uint64_t low = 0;
    uint32_t range = 0xFFFFFFFFu;
    uint8_t cache = 0;
    uint64_t cacheSize = 1;
    auto shiftLow = [&] {
        if (static_cast<uint32_t>(low) < 0xFF000000u || (low >> 32) != 0) {
            const uint8_t carry = static_cast<uint8_t>(low >> 32);
            uint8_t temp = cache;
            do {
                out.push_back(static_cast<uint8_t>(temp + carry));
                temp = 0xFF;
            } while (--cacheSize != 0);
            cache = static_cast<uint8_t>(low >> 24);
        }
        ++cacheSize;
        low = (low & 0x00FFFFFFu) << 8;
    };
    auto bit = [&](uint16_t& p, int b) {
        const uint32_t bound = (range >> kProbBits) * p;
        if (!b) {
            range = bound;
            p = static_cast<uint16_t>(p + (((1u << kProbBits) - p) >> kMoveBits));
        } else {
            low += bound;
            range -= bound;
            p = static_cast<uint16_t>(p - (p >> kMoveBits));
        }
        while (range < kTop) {
            range <<= 8;
            shiftLow();
        }
    };
    Model model;
    std::size_t at = 0;
    Walk(width, height, planes, [&](int ch, int ctx, int predicted) {
        const uint8_t value = source[at++];
        const unsigned error = Fold(static_cast<uint8_t>(value - predicted));
        unsigned m = 1;
        for (int k = 7; k >= 0; --k) {
            const int b = (error >> k) & 1;
            bit(model.p[ch][ctx][m], b);
            m = (m << 1) | static_cast<unsigned>(b);
        }
        return value;
    });
    for (int i = 0; i < 5; ++i)
        shiftLow();
    return out;
}

// Unpacks into `bgr` (as Pack takes it). False for data that is not a whole
// packed picture.
inline bool Unpack(const uint8_t* data, std::size_t size, int& width, int& height,
                   std::vector<uint8_t>& bgr) {
    using namespace detail;
    if (size < 13 || data[0] != 'P' || data[1] != 'K' || data[2] != 'P' || data[3] != '1')
        return false;
    width = data[4] | data[5] << 8;
    height = data[6] | data[7] << 8;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    std::size_t at = 8, past = 0;
    auto next = [&]() -> uint8_t {
        if (at < size) return data[at++];
        ++past;
        return 0;
    };
    uint32_t range = 0xFFFFFFFFu, code = 0;
    for (int i = 0; i < 5; ++i)
        code = (code << 8) | next();
    auto bit = [&](uint16_t& p) {
        const uint32_t bound = (range >> kProbBits) * p;
        int b;
        if (code < bound) {
            range = bound;
            p = static_cast<uint16_t>(p + (((1u << kProbBits) - p) >> kMoveBits));
            b = 0;
        } else {
            code -= bound;
            range -= bound;
            p = static_cast<uint16_t>(p - (p >> kMoveBits));
            b = 1;
        }
        while (range < kTop) {
            range <<= 8;
            code = (code << 8) | next();
        }
        return b;
    };
    Model model;
    const std::size_t n = static_cast<std::size_t>(width) * height;
    std::vector<uint8_t> planes(n * 3);
    Walk(width, height, planes, [&](int ch, int ctx, int predicted) {
        unsigned m = 1;
        for (int k = 0; k < 8; ++k)
            m = (m << 1) | static_cast<unsigned>(bit(model.p[ch][ctx][m]));
        return static_cast<uint8_t>(predicted + Unfold(m & 0xFF));
    });
    // The coder reads at most its four bytes of look-ahead past the end.
    if (past > 4) return false;
    bgr.resize(n * 3);
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t g = planes[i * 3];
        bgr[i * 3] = static_cast<uint8_t>(planes[i * 3 + 1] + g);
        bgr[i * 3 + 1] = g;
        bgr[i * 3 + 2] = static_cast<uint8_t>(planes[i * 3 + 2] + g);
    }
    return true;
}

} // namespace artcodec
