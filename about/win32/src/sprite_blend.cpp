// Blending a kept band into the frame buffer in the line's colour: the
// plain way, a pixel at a time, and beside it the SSE2 way, four edge pixels
// at a time, which gives the same pixels to the bit.
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "text_sprites.h"

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
#include <emmintrin.h>
#define ABOUT_WIDE_BLEND 1
#endif

namespace aboutwin {

namespace {

// (dst * (255 - a) + src * a) / 255, rounded to the nearest; the shifts give
// exactly that for every value the sum can take, without a division.
inline uint32_t Mix(uint32_t dst, uint32_t src, uint32_t a) {
    const uint32_t t = dst * (255 - a) + src * a + 128;
    return (t + (t >> 8)) >> 8;
}

#ifdef ABOUT_WIDE_BLEND
// Edge pixels i..end of a row, `box` at the sprite's left, four at a time, mixed over `under`'s
// (the same row of the pixels under them): each channel in its own 16-bit lane by the same sums as
// Mix, so the pixels are Mix's to the bit. The fourth byte's coverage is taken as full, with a
// source of 0, so it comes out 0 as the narrow way writes it. Returns where it stopped.
__attribute__((target("sse2"))) uint32_t MixEdgesWide(const uint32_t* under, uint32_t* box,
                                                      const uint16_t* columns,
                                                      const uint32_t* coverage, uint32_t i,
                                                      uint32_t end, uint32_t solid) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(solid)), zero);
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= end; i += 4) {
        const uint16_t c0 = columns[i], c1 = columns[i + 1], c2 = columns[i + 2],
                       c3 = columns[i + 3];
        const __m128i d = _mm_set_epi32(static_cast<int>(under[c3]), static_cast<int>(under[c2]),
                                        static_cast<int>(under[c1]), static_cast<int>(under[c0]));
        const __m128i a =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(coverage + i)), fourth);
        __m128i lanes[2] = {_mm_unpacklo_epi8(d, zero), _mm_unpackhi_epi8(d, zero)};
        const __m128i cover[2] = {_mm_unpacklo_epi8(a, zero), _mm_unpackhi_epi8(a, zero)};
        for (int k = 0; k < 2; ++k) {
            __m128i t = _mm_add_epi16(_mm_mullo_epi16(lanes[k], _mm_sub_epi16(full, cover[k])),
                                      _mm_mullo_epi16(source, cover[k]));
            t = _mm_add_epi16(t, half);
            lanes[k] = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        }
        const __m128i out = _mm_packus_epi16(lanes[0], lanes[1]);
        box[c0] = static_cast<uint32_t>(_mm_cvtsi128_si32(out));
        box[c1] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(out, 4)));
        box[c2] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(out, 8)));
        box[c3] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(out, 12)));
    }
    return i;
}
#endif

// A colour mixed over pixels by each channel's coverage, the narrow way.
struct Ink {
    explicit Ink(uint32_t color)
        : red(color & 0xFF), green((color >> 8) & 0xFF), blue((color >> 16) & 0xFF),
          solidRb((red << 16) | blue), solid(solidRb | (green << 8)) {}
    uint32_t operator()(uint32_t d, uint32_t w) const {
        const uint32_t a = w & 0xFF;
        if (w == a * 0x010101u) {
            // One coverage for the three (a glyph's edges, unless they are
            // tinted): red and blue mixed at once, in 16-bit lanes that
            // neither the sum nor the rounding overflows, so each comes out
            // exactly as Mix gives it.
            const uint32_t rb = (d & 0xFF00FFu) * (255 - a) + solidRb * a + 0x800080u;
            const uint32_t g = (d >> 8 & 0xFF) * (255 - a) + green * a + 128;
            return ((rb + (rb >> 8 & 0xFF00FFu)) >> 8 & 0xFF00FFu) | ((g + (g >> 8)) & 0xFF00u);
        }
        return (Mix(d >> 16 & 0xFF, red, w >> 16 & 0xFF) << 16) |
               (Mix(d >> 8 & 0xFF, green, w >> 8 & 0xFF) << 8) | Mix(d & 0xFF, blue, w & 0xFF);
    }
    uint32_t red, green, blue, solidRb, solid; // solid: the frame buffer's 0x00RRGGBB
};

} // namespace

bool TextSprites::CanBlendWide() {
#ifdef ABOUT_WIDE_BLEND
    return IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE) != 0;
#else
    return false;
#endif
}

void TextSprites::Blend(const TextSprite& sprite, uint32_t color, int x, int y, uint32_t* bits,
                        int width, int height, bool wide) {
    if (sprite.width <= 0) return;
    const int64_t left = static_cast<int64_t>(x) + sprite.left,
                  top = static_cast<int64_t>(y) + sprite.top;
    const int cx0 = static_cast<int>(std::max<int64_t>(0, -left));
    const int cx1 = static_cast<int>(std::min<int64_t>(sprite.width, width - left));
    const int cy0 = static_cast<int>(std::max<int64_t>(0, -top));
    const int cy1 = static_cast<int>(std::min<int64_t>(sprite.height, height - top));
    if (cx0 >= cx1) return;
    // A band is made for its buffer's columns, so it is cut only when drawn
    // somewhere else.
    const bool whole = cx0 == 0 && cx1 == sprite.width;
    const uint16_t* const columns = sprite.columns.data();
    const uint32_t* const coverage = sprite.coverage.data();
    const Ink mixed(color);
    const uint32_t solid = mixed.solid;
    for (int sy = cy0; sy < cy1; ++sy) {
        uint32_t* const dstRow = bits + static_cast<std::size_t>(top + sy) * width;
        const uint32_t edge = sprite.rowEdge[sy], end = sprite.rowStart[sy + 1];
        uint32_t i = sprite.rowStart[sy];
        if (whole) {
            // The box lies inside the row: its pixels from its left, in
            // pointer-sized steps.
            uint32_t* const box = dstRow + static_cast<std::ptrdiff_t>(left);
            for (; i < edge; ++i)
                box[columns[i]] = solid;
#ifdef ABOUT_WIDE_BLEND
            if (wide) i = MixEdgesWide(box, box, columns, coverage, i, end, solid);
#endif
            for (; i < end; ++i)
                box[columns[i]] = mixed(box[columns[i]], coverage[i]);
            continue;
        }
        for (; i < end; ++i) {
            const int c = columns[i];
            if (c < cx0 || c >= cx1) continue;
            uint32_t& dst = dstRow[static_cast<std::ptrdiff_t>(left + c)];
            dst = mixed(dst, coverage[i]);
        }
    }
}

void TextSprites::BlendMovedUp(const TextSprite& sprite, uint32_t color, int x, int y,
                               const uint32_t* under, uint32_t* bits, int width, int height,
                               bool wide) {
    if (!sprite.KnowsMovedUp()) return;
    // Row r of the band's height + 1 lies at top + r: the last one is the
    // bottom row it drew a tick before.
    const int64_t left = static_cast<int64_t>(x) + sprite.left,
                  top = static_cast<int64_t>(y) + sprite.top;
    const int r0 = static_cast<int>(std::max<int64_t>(0, -top));
    const int r1 = static_cast<int>(std::min<int64_t>(sprite.height + 1, height - top));
    const uint16_t* const columns = sprite.upColumns.data();
    const uint32_t* const coverage = sprite.upCoverage.data();
    const Ink mixed(color);
    const uint32_t solid = mixed.solid;
    for (int r = r0; r < r1; ++r) {
        const std::size_t at = static_cast<std::size_t>(top + r) * width + left;
        uint32_t* const box = bits + at;
        const uint32_t* const bare = under + at;
        const uint32_t* const marks = sprite.upRows.data() + 3 * static_cast<std::size_t>(r);
        const uint32_t solidFrom = marks[1], edge = marks[2], end = marks[3];
        uint32_t i = marks[0];
        for (; i < solidFrom; ++i)
            box[columns[i]] = bare[columns[i]];
        for (; i < edge; ++i)
            box[columns[i]] = solid;
#ifdef ABOUT_WIDE_BLEND
        if (wide) i = MixEdgesWide(bare, box, columns, coverage, i, end, solid);
#else
        (void)wide;
#endif
        for (; i < end; ++i)
            box[columns[i]] = mixed(bare[columns[i]], coverage[i]);
    }
}

} // namespace aboutwin
