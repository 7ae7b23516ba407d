// Printed lines kept as ready images: the cache of bands, found among the
// recently drawn first, drawn from, and let go least recently drawn first
// within its byte budget. The other jobs of TextSprites have their own
// files: band_raster.cpp makes a band, scaled_fonts.cpp picks the font a
// very tall line is rasterised in, prepared_lines.cpp spreads a coming
// line's rasterising over frames, sprite_blend.cpp blends a band in.
#include "text_sprites.h"

#include <algorithm>
#include <new>

#include "band_raster.h"

namespace aboutwin {

namespace {

// Per kept mask, beside its pixels: the key's text and the book-keeping.
constexpr std::size_t kOverheadBytes = 96;

std::size_t CostOf(const std::string& text, const TextSprite& sprite) {
    return sprite.Bytes() + text.capacity() + kOverheadBytes;
}

} // namespace

TextSprite::TextSprite(TextSprite&&) noexcept = default;
TextSprite::~TextSprite() = default;

// The key's parts against the line's, the cheap ones first.
bool TextSprites::SameLine(const Key& key, const about::SurfaceFont& font, const std::string& text,
                           int x, int width, int band, int lineHeight) {
    return std::get<2>(key) == x && std::get<4>(key) == band && std::get<3>(key) == width &&
           std::get<5>(key) == lineHeight && std::get<1>(key) == text && std::get<0>(key) == font;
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

void TextSprites::Remember(CachedAt at) {
    recent_[recentNext_] = Recent{&*at, at};
    recentNext_ = (recentNext_ + 1) % recent_.size();
}

TextSprites::CachedAt TextSprites::Find(const about::SurfaceFont& font, const std::string& text,
                                        int x, int width, int band, int lineHeight) {
    for (const Recent& r : recent_)
        if (r.band && SameLine(r.band->key, font, text, x, width, band, lineHeight)) return r.at;
    auto found = sprites_.find(Key{font, text, x, width, band, lineHeight});
    if (found == sprites_.end()) return order_.end();
    Remember(found->second);
    return found->second;
}

void TextSprites::Evict(std::size_t keepAtLeast) {
    while (!holding_ && bytes_ > budget_ && order_.size() > keepAtLeast) {
        const CachedBand& last = order_.back();
        for (Recent& r : recent_)
            if (r.band == &last) r = Recent{};
        bytes_ -= CostOf(std::get<1>(last.key), last.sprite);
        sprites_.erase(last.key);
        order_.pop_back();
        ++evicted_;
    }
}

const TextSprite* TextSprites::RenderBand(const Key& key, HFONT hfont, int lineHeight) {
    try {
        TextSprite sprite;
        ++rendered_;
        canvasFont_ = nullptr; // whichever the band needs
        if (!Render(canvas_, Rasterised(std::get<0>(key), hfont, lineHeight), lineHeight,
                    std::get<1>(key), std::get<2>(key), std::get<3>(key), std::get<4>(key), sprite))
            return nullptr;
        order_.push_front(CachedBand{key, std::move(sprite), ++serials_});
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

bool TextSprites::Place(const about::SurfaceFont& font, HFONT hfont, int lineHeight,
                        const std::string& text, uint32_t color, int x, int y, int width,
                        int height, std::vector<PlacedBand>& placed) {
    if (!hfont) return false;
    // Rows of the line that lie in the buffer now, and the bands that hold them.
    const int64_t r0 = std::max<int64_t>(0, -static_cast<int64_t>(y));
    const int64_t r1 = std::min<int64_t>(LineRows(lineHeight), static_cast<int64_t>(height) - y);
    if (r0 >= r1) return true;
    const int b0 = static_cast<int>(r0 / kBandRows), b1 = static_cast<int>((r1 - 1) / kBandRows);
    // In the buffer's bounds: a line's position may lie far outside.
    auto within = [](int64_t v, int size) {
        return static_cast<LONG>(std::min<int64_t>(std::max<int64_t>(v, 0), size));
    };
    const std::size_t first = placed.size();
    // Every band first, so that a failure places nothing and the caller's
    // direct print does not draw any part twice. A failure may only mean the
    // memory is held by older masks: empty the cache, once, unless held.
    for (int attempt = 0; attempt < (holding_ ? 1 : 2); ++attempt) {
        try {
            bool complete = true;
            for (int b = b0; b <= b1 && complete; ++b) {
                const CachedBand* c = nullptr;
                const CachedAt at = Find(font, text, x, width, b, lineHeight);
                if (at != order_.end()) {
                    order_.splice(order_.begin(), order_, at);
                    c = &*at;
                } else if (RenderBand(Key{font, text, x, width, b, lineHeight}, hfont,
                                      lineHeight)) {
                    c = &order_.front();
                }
                if (!c) {
                    complete = false;
                    break;
                }
                const TextSprite& s = c->sprite;
                if (s.width <= 0) continue;
                const int64_t left = static_cast<int64_t>(x) + s.left;
                const int64_t top = static_cast<int64_t>(y) + s.top;
                const RECT box{within(left, width), within(top, height),
                               within(left + s.width, width), within(top + s.height, height)};
                if (IsRectEmpty(&box)) continue;
                placed.push_back(PlacedBand{&s, c->serial, color, x, y, box, false});
            }
            if (complete) return true;
        } catch (const std::bad_alloc&) {
        }
        placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(first), placed.end());
        if (!holding_) Clear();
    }
    return false;
}

bool TextSprites::Draw(const about::SurfaceFont& font, HFONT hfont, int lineHeight,
                       const std::string& text, uint32_t color, int x, int y, uint32_t* bits,
                       int width, int height, RECT* drawn) {
    if (drawn) SetRectEmpty(drawn);
    if (!bits) return false;
    bands_.clear();
    if (!Place(font, hfont, lineHeight, text, color, x, y, width, height, bands_)) return false;
    for (const PlacedBand& b : bands_) {
        Blend(b, bits, width, height);
        if (drawn) UnionRect(drawn, drawn, &b.box);
    }
    Evict(bands_.size()); // never the masks of this line, which may be all the budget holds
    return true;
}

void TextSprites::LetGo() {
    holding_ = false;
    Evict(1);
}

void TextSprites::Blend(const PlacedBand& band, uint32_t* bits, int width, int height) const {
    Blend(*band.sprite, band.color, band.x, band.y, bits, width, height, wide_);
}

void TextSprites::BlendMoved(const PlacedBand& band, const uint32_t* under, uint32_t* bits,
                             int width, int height) const {
    BlendMovedUp(*band.sprite, band.color, band.x, band.y, under, bits, width, height, wide_);
}

bool TextSprites::CanBlendMoved(const PlacedBand& band, int width) {
    const TextSprite& s = *band.sprite;
    const int64_t left = static_cast<int64_t>(band.x) + s.left;
    return s.KnowsMovedUp() && left >= 0 && left + s.width <= width;
}

} // namespace aboutwin
