// Printed lines kept as ready images, bounded by what can show.
#include "text_sprites.h"

#include <algorithm>
#include <new>

#include "gdi.h"
#include "renewed_fonts.h"
#include "shaped_text.h"
#include "wide_text.h"

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
#include <emmintrin.h>
#define ABOUT_WIDE_BLEND 1
#endif

namespace aboutwin {

namespace {

// Per kept mask, beside its pixels: the key's text and the book-keeping.
constexpr std::size_t kOverheadBytes = 96;

// Rows a line's glyphs may reach below its text position: italic and some
// faces reach past their cell, so one line height more.
int LineRows(int lineHeight) {
    return 2 * std::max(lineHeight, 1);
}

} // namespace

// The font a line is rasterised in: its own, or for a very tall line the
// same outline face `scale` times smaller.
struct LineFont {
    HFONT full = nullptr;
    HFONT small = nullptr;
    int scale = 1;
    about::TextEncoding encoding{};
    RenewedFonts* renewed = nullptr; // what either is printed in
};

namespace {

// Floor division, for columns left of the text position.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The key's parts against the line's, the cheap ones first.
template <typename Key>
bool SameLine(const Key& key, const about::SurfaceFont& font, const std::string& text, int x,
              int width, int band, int lineHeight) {
    return std::get<2>(key) == x && std::get<4>(key) == band && std::get<3>(key) == width &&
           std::get<5>(key) == lineHeight && std::get<1>(key) == text && std::get<0>(key) == font;
}

// The band's pixels before trimming: white-on-black coverage, `rows` rows
// of `bufferWidth` columns, 0x00RRGGBB, `stride` pixels apart.
struct Raster {
    const uint32_t* px = nullptr;
    std::size_t stride = 0;
    std::vector<uint32_t> own; // an enlarged band's pixels
};

// A canvas of at least `width` x `rows`, its top `rows` rows black. Kept
// from band to band: making a DIB section for each costs more than the text.
bool Clean(Image& canvas, int width, int rows) {
    if (canvas.Width() < width || canvas.Height() < rows) {
        if (!canvas.Create(std::max(width, canvas.Width()), std::max(rows, canvas.Height()),
                           RGB(0, 0, 0)))
            return false;
    }
    uint32_t* bits = canvas.Bits();
    std::fill(bits, bits + static_cast<std::size_t>(canvas.Width()) * rows, 0u);
    return true;
}

// Printed at its own size: only the buffer's columns and the band's rows
// are drawn into.
bool PrintBand(Image& canvas, RenewedFonts& renewed, HFONT hfont, const std::string& text,
               about::TextEncoding encoding, int x, int width, int firstRow, int rows, Raster& r) {
    if (!Clean(canvas, width, rows)) return false;
    // The one place the line's text reaches GDI.
    canvas.Select(renewed.Current(hfont));
    const ShapedText shaped(canvas.Dc(), LineText(canvas.Dc(), text, encoding));
    renewed.Select(canvas, hfont, shaped);
    SetTextColor(canvas.Dc(), RGB(255, 255, 255));
    // Clipped to the band, so that nothing below it need be cleared.
    HRGN clip = CreateRectRgn(0, 0, width, rows);
    SelectClipRgn(canvas.Dc(), clip);
    shaped.Print(canvas.Dc(), x, -firstRow);
    SelectClipRgn(canvas.Dc(), nullptr);
    if (clip) DeleteObject(clip);
    r.px = canvas.Bits();
    r.stride = static_cast<std::size_t>(canvas.Width());
    return true;
}

// Printed `scale` times smaller and enlarged: a glyph thousands of pixels
// tall would be rasterised whole (and kept whole in the system's glyph
// cache) however little of it shows. Outline faces show steps of `scale`
// pixels at their edges.
bool PrintBandScaled(Image& canvas, RenewedFonts& renewed, HFONT small, int scale,
                     const std::string& text, about::TextEncoding encoding, int x, int bufferWidth,
                     int firstRow, int rows, Raster& r) {
    const int u0 = FloorDiv(-x, scale), u1 = FloorDiv(bufferWidth - 1 - x, scale);
    const int v0 = firstRow / scale, v1 = (firstRow + rows - 1) / scale;
    Raster part;
    if (!PrintBand(canvas, renewed, small, text, encoding, -u0, u1 - u0 + 1, v0, v1 - v0 + 1, part))
        return false;
    r.own.resize(static_cast<std::size_t>(bufferWidth) * rows);
    for (int row = 0; row < rows; ++row) {
        const uint32_t* src =
            part.px + static_cast<std::size_t>((firstRow + row) / scale - v0) * part.stride;
        uint32_t* dst = r.own.data() + static_cast<std::size_t>(row) * bufferWidth;
        for (int c = 0; c < bufferWidth; ++c)
            dst[c] = src[FloorDiv(c - x, scale) - u0];
    }
    r.px = r.own.data();
    r.stride = static_cast<std::size_t>(bufferWidth);
    return true;
}

// Band `band` of `text` printed at column `x` of a buffer `bufferWidth` wide,
// trimmed to its ink. False when GDI gives no canvas.
bool Render(Image& canvas, const LineFont& font, int lineHeight, const std::string& text, int x,
            int bufferWidth, int band, TextSprite& sprite) {
    const int firstRow = band * TextSprites::kBandRows;
    const int rows = std::min(TextSprites::kBandRows, LineRows(lineHeight) - firstRow);
    if (rows <= 0 || bufferWidth <= 0) return true; // nothing of the line there
    Raster raster;
    const bool printed =
        font.scale > 1 ? PrintBandScaled(canvas, *font.renewed, font.small, font.scale, text,
                                         font.encoding, x, bufferWidth, firstRow, rows, raster)
                       : PrintBand(canvas, *font.renewed, font.full, text, font.encoding, x,
                                   bufferWidth, firstRow, rows, raster);
    if (!printed) return false;
    const uint32_t* px = raster.px;
    const std::size_t stride = raster.stride;
    const int w = bufferWidth;

    int x0 = w, x1 = -1, y0 = rows, y1 = -1;
    for (int y = 0; y < rows; ++y) {
        const uint32_t* row = px + static_cast<std::size_t>(y) * stride;
        int first = 0;
        while (first < w && !(row[first] & 0xFFFFFF))
            ++first;
        if (first == w) continue;
        int last = w - 1;
        while (!(row[last] & 0xFFFFFF))
            --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return true; // no ink in this band: spaces, or between glyphs
    sprite.left = x0 - x;
    sprite.top = firstRow + y0;
    sprite.width = x1 - x0 + 1;
    sprite.height = y1 - y0 + 1;
    if (sprite.width > 0xFFFF) return false; // no buffer is that wide: printed directly
    sprite.rowStart.reserve(static_cast<std::size_t>(sprite.height) + 1);
    sprite.rowEdge.reserve(static_cast<std::size_t>(sprite.height));
    for (int y = y0; y <= y1; ++y) {
        const uint32_t* row = px + static_cast<std::size_t>(y) * stride;
        sprite.rowStart.push_back(static_cast<uint32_t>(sprite.columns.size()));
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) sprite.rowEdge.push_back(static_cast<uint32_t>(sprite.columns.size()));
            for (int c = x0; c <= x1; ++c) {
                const uint32_t p = row[c] & 0xFFFFFF;
                if (!p || (p == 0xFFFFFF) != (pass == 0)) continue;
                sprite.columns.push_back(static_cast<uint16_t>(c - x0));
                sprite.coverage.push_back(p);
            }
        }
    }
    sprite.rowStart.push_back(static_cast<uint32_t>(sprite.columns.size()));
    sprite.columns.shrink_to_fit();
    sprite.coverage.shrink_to_fit();
    return true;
}

// (dst * (255 - a) + src * a) / 255, rounded to the nearest; the shifts give
// exactly that for every value the sum can take, without a division.
inline uint32_t Mix(uint32_t dst, uint32_t src, uint32_t a) {
    const uint32_t t = dst * (255 - a) + src * a + 128;
    return (t + (t >> 8)) >> 8;
}

std::size_t CostOf(const std::string& text, const TextSprite& sprite) {
    return sprite.Bytes() + text.capacity() + kOverheadBytes;
}

} // namespace

namespace {

bool IsOutlineFont(HFONT hfont) {
    MemoryDc dc;
    HGDIOBJ old = SelectObject(dc.Get(), hfont);
    TEXTMETRICA tm{};
    const bool outline =
        GetTextMetricsA(dc.Get(), &tm) && (tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR));
    SelectObject(dc.Get(), old);
    return outline;
}

} // namespace

LineFont TextSprites::Rasterised(const about::SurfaceFont& font, HFONT hfont, int lineHeight) {
    LineFont f;
    f.full = hfont;
    f.encoding = font.Encoding;
    f.renewed = &renewed_;
    if (lineHeight <= kLargestPrintedRows) return f;
    const int scale = (lineHeight + kLargestPrintedRows - 1) / kLargestPrintedRows;
    const bool outline = IsOutlineFont(hfont);
    auto it = smallFonts_.find(font);
    if (it == smallFonts_.end()) {
        LOGFONTW lf{};
        Font small;
        if (GetObjectW(hfont, sizeof lf, &lf) == sizeof lf) {
            if (outline) {
                lf.lfHeight /= scale;
                lf.lfWidth /= scale;
            } else {
                // The system draws a bitmap face's glyphs at the size of its
                // largest strip however tall the font asks, yet rasterises
                // them for the full height first: ask for no more than that.
                lf.lfHeight = lf.lfHeight < 0 ? -kLargestPrintedRows : kLargestPrintedRows;
                lf.lfWidth = 0;
            }
            if (lf.lfHeight == 0) lf.lfHeight = -1;
            small.Reset(CreateFontIndirectW(&lf));
        }
        it = smallFonts_.emplace(font, std::move(small)).first;
    }
    if (!it->second) return f; // the slow way, but drawn
    if (outline) {
        f.small = it->second.Get();
        f.scale = scale;
    } else {
        f.full = it->second.Get();
    }
    return f;
}

void TextSprites::Clear() {
    recent_.fill(Recent{});
    hasPending_ = false;
    sprites_.clear();
    order_.clear();
    bytes_ = 0;
}

void TextSprites::ForgetFonts() {
    Clear();
    canvas_.Select(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    canvasFont_ = nullptr;
    renewed_.Clear();
    smallFonts_.clear();
}

void TextSprites::Remember(KeptAt at) {
    recent_[recentNext_] = Recent{&*at, at};
    recentNext_ = (recentNext_ + 1) % recent_.size();
}

TextSprites::KeptAt TextSprites::Find(const about::SurfaceFont& font, const std::string& text,
                                      int x, int width, int band, int lineHeight) {
    for (const Recent& r : recent_)
        if (r.kept && SameLine(r.kept->key, font, text, x, width, band, lineHeight)) return r.at;
    auto found = sprites_.find(Key{font, text, x, width, band, lineHeight});
    if (found == sprites_.end()) return order_.end();
    Remember(found->second);
    return found->second;
}

void TextSprites::Evict(std::size_t keepAtLeast) {
    while (bytes_ > budget_ && order_.size() > keepAtLeast) {
        const Kept& last = order_.back();
        for (Recent& r : recent_)
            if (r.kept == &last) r = Recent{};
        bytes_ -= CostOf(std::get<1>(last.key), last.sprite);
        sprites_.erase(last.key);
        order_.pop_back();
        ++evicted_;
    }
}

const TextSprite* TextSprites::Band(const Key& key, HFONT hfont, int lineHeight) {
    try {
        TextSprite sprite;
        ++rendered_;
        canvasFont_ = nullptr; // whichever the band needs
        if (!Render(canvas_, Rasterised(std::get<0>(key), hfont, lineHeight), lineHeight,
                    std::get<1>(key), std::get<2>(key), std::get<3>(key), std::get<4>(key), sprite))
            return nullptr;
        order_.push_front(Kept{key, std::move(sprite)});
        try {
            sprites_.emplace(key, order_.begin());
        } catch (...) {
            order_.pop_front();
            throw;
        }
        bytes_ += CostOf(std::get<1>(key), order_.front().sprite);
        Remember(order_.begin());
        if (hasPending_ && pending_.key == key) hasPending_ = false;
        return &order_.front().sprite;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool TextSprites::Draw(const about::SurfaceFont& font, HFONT hfont, int lineHeight,
                       const std::string& text, uint32_t color, int x, int y, uint32_t* bits,
                       int width, int height) {
    if (!hfont || !bits) return false;
    // Rows of the line that lie in the buffer now, and the bands that hold them.
    const int64_t r0 = std::max<int64_t>(0, -static_cast<int64_t>(y));
    const int64_t r1 = std::min<int64_t>(LineRows(lineHeight), static_cast<int64_t>(height) - y);
    if (r0 >= r1) return true;
    const int b0 = static_cast<int>(r0 / kBandRows), b1 = static_cast<int>((r1 - 1) / kBandRows);

    // Every band first, then the blend, so that a failure blends nothing and
    // the caller's direct print does not draw any part twice. A failure may
    // only mean the memory is held by older masks: empty the cache, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool complete = true;
        try {
            bands_.clear();
            for (int b = b0; b <= b1 && complete; ++b) {
                const TextSprite* s = nullptr;
                const KeptAt at = Find(font, text, x, width, b, lineHeight);
                if (at != order_.end()) {
                    order_.splice(order_.begin(), order_, at);
                    s = &at->sprite;
                } else {
                    s = Band(Key{font, text, x, width, b, lineHeight}, hfont, lineHeight);
                }
                if (s)
                    bands_.push_back(s);
                else
                    complete = false;
            }
        } catch (const std::bad_alloc&) {
            complete = false;
        }
        if (complete) {
            for (const TextSprite* s : bands_)
                Blend(*s, color, x, y, bits, width, height, wide_);
            Evict(bands_.size()); // never the masks of this line, which may be all the budget holds
            return true;
        }
        Clear();
    }
    return false;
}

bool TextSprites::Prepare(const about::SurfaceFont& font, HFONT hfont, int lineHeight,
                          const std::string& text, int x, int y, int width, int height) {
    // Only lines still wholly below the image: they come in with band 0.
    if (!hfont || width <= 0 || y < height || lineHeight > kLargestPrintedRows) return false;
    try {
        if (!hasPending_ || !SameLine(pending_.key, font, text, x, width, 0, lineHeight) ||
            pending_.hfont != hfont) {
            if (Find(font, text, x, width, 0, lineHeight) != order_.end()) return false;
            pending_ = Pending{Key{font, text, x, width, 0, lineHeight}, hfont, {}, 0, false};
            hasPending_ = true;
        }
        if (!pending_.started) {
            // The canvas and the font first: realising a font for a DC is a
            // slice of its own.
            if (!canvas_.Dc() && !Clean(canvas_, width, std::min(kBandRows, LineRows(lineHeight))))
                return false;
            canvas_.Select(renewed_.Current(hfont));
            pending_.shaped = ShapedText(canvas_.Dc(), LineText(canvas_.Dc(), text, font.Encoding));
            canvasFont_ = renewed_.Select(canvas_, hfont, pending_.shaped);
            pending_.started = true;
            return true;
        }
        if (pending_.warmed < pending_.shaped.Size()) {
            // Printed far above the canvas: no pixel changes, yet the system
            // rasterises the glyphs and keeps them for the print that counts.
            if (canvasFont_ != renewed_.Current(hfont)) {
                canvasFont_ = renewed_.Current(hfont);
                canvas_.Select(canvasFont_);
            }
            pending_.shaped.Warm(canvas_.Dc(), pending_.warmed, kGlyphsPerSlice);
            pending_.warmed += kGlyphsPerSlice;
            return true;
        }
        hasPending_ = false;
        if (Band(pending_.key, hfont, lineHeight)) Evict(1);
        return true;
    } catch (const std::bad_alloc&) {
        hasPending_ = false;
        return false;
    }
}

namespace {

#ifdef ABOUT_WIDE_BLEND
// Edge pixels i..end of a row, `box` at the sprite's left, four at a time: each channel mixed in
// its own 16-bit lane by the same sums as Mix, so the pixels are Mix's to the bit. The fourth
// byte's coverage is taken as full, with a source of 0, so it comes out 0 as the narrow way writes
// it. Returns where it stopped.
__attribute__((target("sse2"))) uint32_t MixEdgesWide(uint32_t* box, const uint16_t* columns,
                                                      const uint32_t* coverage, uint32_t i,
                                                      uint32_t end, uint32_t solid) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(solid)), zero);
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= end; i += 4) {
        uint32_t* const p0 = box + columns[i];
        uint32_t* const p1 = box + columns[i + 1];
        uint32_t* const p2 = box + columns[i + 2];
        uint32_t* const p3 = box + columns[i + 3];
        const __m128i d = _mm_set_epi32(static_cast<int>(*p3), static_cast<int>(*p2),
                                        static_cast<int>(*p1), static_cast<int>(*p0));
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
        *p0 = static_cast<uint32_t>(_mm_cvtsi128_si32(out));
        *p1 = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(out, 4)));
        *p2 = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(out, 8)));
        *p3 = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(out, 12)));
    }
    return i;
}
#endif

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
    const uint32_t red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
    const uint32_t solidRb = (red << 16) | blue;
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
    const uint32_t solid = solidRb | (green << 8);
    auto mixed = [&](uint32_t d, uint32_t w) {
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
    };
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
            if (wide) i = MixEdgesWide(box, columns, coverage, i, end, solid);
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

} // namespace aboutwin
