// The programs' pictures, packed losslessly for shipping: a 24-bit picture
// predicted pixel by pixel from its left, upper and upper-left neighbours
// (green first, then blue and red, each either as it is or as a difference
// from green, whichever packs the picture smaller), the prediction errors
// coded with an adaptive binary range coder: one decision "exact?", then the
// error's size class and the bits below its top one. A picture the art
// generator dithered can be predicted through its dither: the packing knows
// the dither's seed, takes each neighbour back to the finer value it was
// rounded from, and rounds the prediction with the pixel's own dither, so the
// dither's noise costs next to nothing. The art build packs every picture
// once; the programs unpack each at start-up into the same pixels the picture
// file holds. Portable: no platform header.
//
// Packed form: "PKP2", width and height (16 bits each, little-endian), one
// byte of planes (bit 0: blue less green, bit 1: red less green, bit 2:
// predicted through the dither, whose seed follows in 8 bytes,
// little-endian), then the coded errors, rows top first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The unpacking runs at every start: its loops are built for speed in a
// program otherwise built for size.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("O2")
#endif

namespace artcodec {

constexpr int kMaxSide = 8192;

// The generator's dither: one draw of this xorshift64* generator a channel,
// in the picture file's order (rows bottom first; blue, green, red), moves
// the channel by (u - 1/2) * kDitherSpan of a level before it is rounded, u
// the draw's top 53 bits as a fraction.
constexpr double kDitherSpan = 0.98;
class DitherRandom {
  public:
    explicit DitherRandom(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }

  private:
    uint64_t state_;
};

namespace detail {

constexpr int kProbBits = 15;
constexpr uint32_t kTop = 1u << 24;

// The chance of a 0, kept at two speeds and averaged: the fast one follows
// a picture's parts, the slow one holds what the whole picture is like.
struct Prob {
    uint16_t fast = 1u << (kProbBits - 1), slow = 1u << (kProbBits - 1);
    uint32_t Zero() const { return (static_cast<uint32_t>(fast) + slow) >> 1; }
    void Update(int b) {
        if (!b) {
            fast = static_cast<uint16_t>(fast + (((1u << kProbBits) - fast) >> 4));
            slow = static_cast<uint16_t>(slow + (((1u << kProbBits) - slow) >> 6));
        } else {
            fast = static_cast<uint16_t>(fast - (fast >> 4));
            slow = static_cast<uint16_t>(slow - (slow >> 6));
        }
    }
};

// The decisions of one folded error (see Fold): 0 "exact?", 1..7 "size
// class above 0, 1, ...?", then 8 + 8 * class + bit for the bits below the
// top one.
constexpr int kNodes = 72;
inline int NodeOfBit(int sizeClass, int bit) {
    return 8 + 8 * sizeClass + bit;
}

// One set of decisions for each context: the channel, how busy the
// neighbourhood is, and how far off the previous channel of the same pixel was.
constexpr int kActivity = 6, kMiss = 3;
struct Model {
    Prob p[3][kActivity * kMiss][kNodes];
};

inline int ActivityOf(int d) {
    return d == 0 ? 0 : d < 3 ? 1 : d < 8 ? 2 : d < 20 ? 3 : d < 48 ? 4 : 5;
}
inline int Activity(int a, int b, int c) {
    return ActivityOf((a > c ? a - c : c - a) + (b > c ? b - c : c - b));
}

// The median edge detector of lossless JPEG: min or max of left and up at
// an edge, else the plane through the three neighbours.
inline int Predict(int a, int b, int c) {
    const int lo = a < b ? a : b, hi = a < b ? b : a;
    if (c >= hi) return lo;
    if (c <= lo) return hi;
    return a + b - c;
}

// The planes coded: green, then blue and red, less green where `planes`
// says so (bit 0 blue, bit 1 red), modulo 256. A picture of soft colours
// packs smaller as differences; one with noise in each channel apart, as is.
inline void ToPlanes(const uint8_t* bgr, uint8_t* out, int planes) {
    out[0] = bgr[1];
    out[1] = static_cast<uint8_t>(bgr[0] - (planes & 1 ? bgr[1] : 0));
    out[2] = static_cast<uint8_t>(bgr[2] - (planes & 2 ? bgr[1] : 0));
}

// A prediction error modulo 256 as 0, -1, 1, -2, 2, ... -> 0, 1, 2, 3, 4, ...
inline unsigned Fold(uint8_t e) {
    const int v = static_cast<int8_t>(e);
    return v >= 0 ? 2u * static_cast<unsigned>(v) : 2u * static_cast<unsigned>(-v) - 1u;
}
inline uint8_t Unfold(unsigned f) {
    return static_cast<uint8_t>(f & 1 ? -static_cast<int>((f + 1) / 2) : static_cast<int>(f / 2));
}

inline int Miss(unsigned folded) {
    return folded == 0 ? 0 : folded < 8 ? 1 : 2;
}

// The place of the top bit of f > 0.
inline int SizeClass(unsigned f) {
    int k = 0;
    while (f >> (k + 1))
        ++k;
    return k;
}

// Calls sample(x, y, ch, i, miss) for every sample in order, i its index and
// miss the previous channel's Miss in the same pixel (0 for the first); it
// returns its own Miss.
template <typename Sample> void EachSample(int width, int height, Sample sample) {
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int miss = 0;
            for (int ch = 0; ch < 3; ++ch)
                miss = sample(x, y, ch,
                              static_cast<std::size_t>(y) * stride +
                                  static_cast<std::size_t>(x) * 3 + ch,
                              miss);
        }
}

// The dither of a picture file of `seed`, in 1/256 of a level, for the
// samples rows top first. Integer arithmetic only: packer and programs must
// compute the same predictions on any machine.
inline std::vector<int16_t> DitherOf(uint64_t seed, int width, int height) {
    constexpr int kSpan = static_cast<int>(kDitherSpan * 256 + 0.5);
    std::vector<int16_t> d(static_cast<std::size_t>(width) * height * 3);
    DitherRandom random(seed);
    for (int y = height - 1; y >= 0; --y)
        for (std::size_t i = static_cast<std::size_t>(y) * width * 3,
                         end = i + static_cast<std::size_t>(width) * 3;
             i < end; ++i)
            d[i] = static_cast<int16_t>(
                static_cast<int>((static_cast<uint32_t>(random.Next() >> 48) * kSpan) >> 16) -
                kSpan / 2);
    return d;
}

// As Walk, for a picture predicted through its dither: `samples` holds each
// pixel's green, blue and red as they are (not less green).
template <typename Code>
void WalkDithered(int width, int height, const std::vector<int16_t>& dither, int which,
                  std::vector<uint8_t>& samples, Model& model, Code code) {
    const std::size_t n = static_cast<std::size_t>(width) * height;
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    // Each sample's plane value (its finer value, 256 to a level, less the
    // pixel's green where `which` says so), and the pixel's green.
    std::vector<int32_t> plane(n * 3);
    int32_t pixelGreen = 0;
    const std::ptrdiff_t up = static_cast<std::ptrdiff_t>(stride);
    static constexpr int kBgr[3] = {1, 0, 2}; // green, blue, red
    EachSample(width, height, [&](int x, int y, int ch, std::size_t i, int miss) {
        const int32_t* p = plane.data() + i;
        const bool left = x > 0, above = y > 0;
        const int a = left ? p[-3] : (above ? p[-up] : 0);
        const int b = above ? p[-up] : a;
        const int c = left && above ? p[-up - 3] : b;
        const int edge = (a > c ? a - c : c - a) + (b > c ? b - c : c - b);
        // Where the finer values are all but flat (a dark ground), the
        // average of the neighbours predicts best: the dither leaves each
        // up to half a level off, and the average evens that out. Off the
        // picture a neighbour stands in for another.
        int32_t predicted;
        if (edge < 512) {
            const int d = above && x + 1 < width ? p[-up + 3] : b;
            predicted = a + b + c + d;
            if (edge < 256) {
                const int ww = x > 1 ? p[-6] : a;
                const int nn = y > 1 ? p[-2 * up] : b;
                const int nww = above && x > 1 ? p[-up - 6] : c;
                const int nee = above && x + 2 < width ? p[-up + 6] : d;
                predicted = (predicted + ww + nn + nww + nee + 4) / 8;
            } else {
                predicted = (predicted + 2) / 4;
            }
        } else {
            predicted = Predict(a, b, c);
        }
        const int32_t green = ch > 0 && (which >> (ch - 1) & 1) ? pixelGreen : 0;
        const int shift = dither[i - ch + kBgr[ch]];
        const int32_t rounded = (predicted + green + shift + 128) >> 8;
        const int level = rounded < 0 ? 0 : rounded > 255 ? 255 : rounded;
        samples[i] = code(model.p[ch][ActivityOf(edge >> 8) * kMiss + miss], level);
        const int32_t fine = samples[i] * 256 - shift;
        if (ch == 0) pixelGreen = fine;
        plane[i] = fine - green;
        return Miss(Fold(static_cast<uint8_t>(samples[i] - level)));
    });
}

// Walks the picture in order, calling code(decisions, predicted) for each
// sample, which returns the sample's plane value.
template <typename Code>
void Walk(int width, int height, std::vector<uint8_t>& planes, Model& model, Code code) {
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    EachSample(width, height, [&](int x, int y, int ch, std::size_t i, int miss) {
        const int a = x > 0 ? planes[i - 3] : (y > 0 ? planes[i - stride] : 0);
        const int b = y > 0 ? planes[i - stride] : a;
        const int c = x > 0 && y > 0 ? planes[i - stride - 3] : b;
        const int predicted = Predict(a, b, c);
        planes[i] = code(model.p[ch][Activity(a, b, c) * kMiss + miss], predicted);
        return Miss(Fold(static_cast<uint8_t>(planes[i] - predicted)));
    });
}

// `ditherSeed` null: predicted from the pixels alone.
inline std::vector<uint8_t> PackPlanes(int width, int height, const std::vector<uint8_t>& bgr,
                                       int which, const uint64_t* ditherSeed) {
    std::vector<uint8_t> out = {'P',
                                'K',
                                'P',
                                '2',
                                static_cast<uint8_t>(width),
                                static_cast<uint8_t>(width >> 8),
                                static_cast<uint8_t>(height),
                                static_cast<uint8_t>(height >> 8),
                                static_cast<uint8_t>(which | (ditherSeed ? 4 : 0))};
    if (ditherSeed)
        for (int i = 0; i < 8; ++i)
            out.push_back(static_cast<uint8_t>(*ditherSeed >> (8 * i)));
    const std::size_t n = static_cast<std::size_t>(width) * height;
    std::vector<uint8_t> planes(n * 3);
    // Through the dither the samples are the channels as they are; the walk
    // takes green off itself.
    for (std::size_t i = 0; i < n; ++i)
        ToPlanes(&bgr[i * 3], &planes[i * 3], ditherSeed ? 0 : which);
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
    auto bit = [&](Prob& p, int b) {
        const uint32_t bound = (range >> kProbBits) * p.Zero();
        if (!b) {
            range = bound;
        } else {
            low += bound;
            range -= bound;
        }
        p.Update(b);
        while (range < kTop) {
            range <<= 8;
            shiftLow();
        }
    };
    auto model = std::make_unique<Model>();
    std::size_t at = 0;
    auto code = [&](Prob* node, int predicted) {
        const uint8_t value = source[at++];
        const unsigned f = Fold(static_cast<uint8_t>(value - predicted));
        bit(node[0], f != 0);
        if (f == 0) return value;
        const int k = SizeClass(f);
        for (int j = 0; j < 7; ++j) {
            bit(node[1 + j], k > j);
            if (k <= j) break;
        }
        for (int i = k - 1; i >= 0; --i)
            bit(node[NodeOfBit(k, i)], (f >> i) & 1);
        return value;
    };
    if (ditherSeed)
        WalkDithered(width, height, DitherOf(*ditherSeed, width, height), which, planes, *model,
                     code);
    else
        Walk(width, height, planes, *model, code);
    for (int i = 0; i < 5; ++i)
        shiftLow();
    return out;
}

} // namespace detail

// `bgr` holds width * height pixels, 3 bytes each (blue, green, red), rows
// top first, no padding. Packs it each way and keeps the smallest; with
// `ditherSeed` (the generator's seed of the picture's dither) through the
// dither too.
inline std::vector<uint8_t> Pack(int width, int height, const std::vector<uint8_t>& bgr,
                                 const uint64_t* ditherSeed = nullptr) {
    std::vector<uint8_t> best;
    for (const uint64_t* seed : {static_cast<const uint64_t*>(nullptr), ditherSeed}) {
        for (int which = 0; which < 4; ++which) {
            std::vector<uint8_t> packed = detail::PackPlanes(width, height, bgr, which, seed);
            if (best.empty() || packed.size() < best.size()) best.swap(packed);
        }
        if (!ditherSeed) break;
    }
    return best;
}

// The size a packed picture's header gives, without unpacking it. False for
// data that does not begin as a packed picture.
inline bool PackedSize(const uint8_t* data, std::size_t size, int& width, int& height) {
    if (size < 14 || data[0] != 'P' || data[1] != 'K' || data[2] != 'P' || data[3] != '2')
        return false;
    const bool dithered = data[8] & 4;
    width = data[4] | data[5] << 8;
    height = data[6] | data[7] << 8;
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && data[8] <= 7 &&
           (!dithered || size >= 22);
}

// Unpacks into `bgr` (as Pack takes it). False for data that is not a whole
// packed picture.
inline bool Unpack(const uint8_t* data, std::size_t size, int& width, int& height,
                   std::vector<uint8_t>& bgr) {
    using namespace detail;
    if (!PackedSize(data, size, width, height)) return false;
    const int which = data[8] & 3;
    const bool dithered = data[8] & 4;
    uint64_t seed = 0;
    if (dithered)
        for (int i = 0; i < 8; ++i)
            seed |= static_cast<uint64_t>(data[9 + i]) << (8 * i);
    std::size_t at = dithered ? 17 : 9, past = 0;
    auto next = [&]() -> uint8_t {
        if (at < size) return data[at++];
        ++past;
        return 0;
    };
    uint32_t range = 0xFFFFFFFFu, code = 0;
    for (int i = 0; i < 5; ++i)
        code = (code << 8) | next();
    auto bit = [&](Prob& p) {
        const uint32_t bound = (range >> kProbBits) * p.Zero();
        int b;
        if (code < bound) {
            range = bound;
            b = 0;
        } else {
            code -= bound;
            range -= bound;
            b = 1;
        }
        p.Update(b);
        while (range < kTop) {
            range <<= 8;
            code = (code << 8) | next();
        }
        return b;
    };
    auto model = std::make_unique<Model>();
    const std::size_t n = static_cast<std::size_t>(width) * height;
    std::vector<uint8_t> planes(n * 3);
    auto decode = [&](Prob* node, int predicted) {
        unsigned f = 0;
        if (bit(node[0])) {
            int k = 0;
            while (k < 7 && bit(node[1 + k]))
                ++k;
            f = 1;
            for (int i = k - 1; i >= 0; --i)
                f = (f << 1) | static_cast<unsigned>(bit(node[NodeOfBit(k, i)]));
        }
        return static_cast<uint8_t>(predicted + Unfold(f));
    };
    if (dithered)
        WalkDithered(width, height, DitherOf(seed, width, height), which, planes, *model, decode);
    else
        Walk(width, height, planes, *model, decode);
    // The coder reads at most its four bytes of look-ahead past the end.
    if (past > 4) return false;
    bgr.resize(n * 3);
    const int lessGreen = dithered ? 0 : which; // the dithered walk gives the channels whole
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t g = planes[i * 3];
        bgr[i * 3] = static_cast<uint8_t>(planes[i * 3 + 1] + (lessGreen & 1 ? g : 0));
        bgr[i * 3 + 1] = g;
        bgr[i * 3 + 2] = static_cast<uint8_t>(planes[i * 3 + 2] + (lessGreen & 2 ? g : 0));
    }
    return true;
}

} // namespace artcodec

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#endif
