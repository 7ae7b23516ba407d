// Printed lines kept as ready images. Wine rasterises text afresh on every
// TextOut, which makes text the whole cost of a scroll frame; a line's glyphs
// never change, so each (font, text) is rendered once into a coverage mask and
// later frames only blend that mask, in the line's colour of the moment, into
// the frame buffer.
//
// Only what can show is kept: a mask covers the buffer's columns, never the
// columns of a line that lie beyond its edges, and a tall line is cut into
// bands of rows rendered as they come into view. The masks together stay
// within a byte budget; the least recently drawn go first.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "about/surface_style.h"
#include "gdi.h"
#include "renewed_fonts.h"
#include "shaped_text.h"

namespace aboutwin {

struct LineFont;

// The glyphs of one band of a line: the coverage of each colour channel (the
// text drawn white on black) of its inked pixels only, row by row, within the
// box of the columns and rows it touches. Most of a line's box is no ink,
// and its ink lies in strokes one or two pixels wide: a list of pixels costs
// the blend less than runs of them.
struct TextSprite {
    int left = 0; // first column, from the text position
    int top = 0;  // first row, from the text position
    int width = 0;
    int height = 0;
    // Row y's inked pixels are columns[rowStart[y]] up to columns[rowStart[y + 1]]:
    // first those all ink, which take the colour as it is, then from
    // rowEdge[y] on those part-covered, which are mixed.
    std::vector<uint16_t> columns;  // from the box's left
    std::vector<uint32_t> coverage; // of each: 0x00RRGGBB, as the frame buffer's pixels
    std::vector<uint32_t> rowStart; // height + 1
    std::vector<uint32_t> rowEdge;  // height
    // The band drawn one row higher over itself, as each scroll tick draws
    // it: of its height + 1 rows from its top (the last one the bottom row
    // it drew a tick before), the pixels that differ. Row r's are
    // upColumns[upRows[3r]] up to upColumns[upRows[3r + 3]]: first those the
    // ink leaves, then from upRows[3r + 1] on those all ink, then from
    // upRows[3r + 2] on those part-covered (their coverage in upCoverage,
    // which runs beside upColumns).
    std::vector<uint16_t> upColumns;
    std::vector<uint32_t> upCoverage;
    std::vector<uint32_t> upRows; // 3 (height + 1) + 1

    // Out of line: a sprite is moved and let go in many places, and each
    // inlined copy of the code for its seven lists would be its own.
    TextSprite() = default;
    TextSprite(TextSprite&&) noexcept;
    ~TextSprite();

    // Whether it knows what differs a row up.
    bool KnowsMovedUp() const {
        return upRows.size() == 3 * (static_cast<std::size_t>(height) + 1) + 1;
    }
    std::size_t Bytes() const {
        return (columns.capacity() + upColumns.capacity()) * sizeof(uint16_t) +
               (coverage.capacity() + upCoverage.capacity() + rowStart.capacity() +
                rowEdge.capacity() + upRows.capacity()) *
                   sizeof(uint32_t);
    }
};

// A kept band as a frame draws it: where, in what colour, and the box of the
// image's pixels it may change (clipped to the image, never empty).
struct PlacedBand {
    const TextSprite* sprite = nullptr;
    uint64_t serial = 0; // the kept band's own: the same only for the same band
    uint32_t color = 0;
    int x = 0, y = 0;
    RECT box{};
    // Drawn over the same band one row lower, or (in the frame before) drawn
    // over so: only the pixels that differ change.
    bool moved = false;
};

class TextSprites {
  public:
    // Rows in one band of a line: a line shorter than this is one image.
    static constexpr int kBandRows = 256;
    static constexpr std::size_t kDefaultBudget = 12u << 20;
    // A line taller than this is rasterised smaller and enlarged.
    static constexpr int kLargestPrintedRows = 512;

    explicit TextSprites(std::size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

    // Draws `text` in `font` (`hfont` realises it; `lineHeight` is its line
    // height) and `color` (0x00BBGGRR) into a 32-bit top-down image of
    // `width` x `height` pixels, the text position at (x, y), clipped, from
    // the kept masks, rendering the ones that are missing. False when a mask
    // cannot be made even with the cache emptied: the caller prints directly.
    // `drawn`, if given, takes the box of the pixels the line may have
    // changed (empty if none).
    bool Draw(const about::SurfaceFont& font, HFONT hfont, int lineHeight, const std::string& text,
              uint32_t color, int x, int y, uint32_t* bits, int width, int height,
              RECT* drawn = nullptr);
    // The same line's bands appended to `placed` instead of drawn, rendering
    // the ones that are missing; none when they cannot all be made. Held,
    // the cache is not emptied to make room: false then.
    bool Place(const about::SurfaceFont& font, HFONT hfont, int lineHeight, const std::string& text,
               uint32_t color, int x, int y, int width, int height,
               std::vector<PlacedBand>& placed);
    // While held no kept band is let go, so that the bands placed stay
    // whole until they are drawn; let go, what is over the budget goes.
    void Hold() { holding_ = true; }
    void LetGo();
    // A placed band blended into the image, over the background as it is
    // there; or, when it moved up a row over itself, only the pixels that
    // differ changed, those the ink leaves taken from `under` (the
    // background, the image's size), the part-covered ones mixed over it.
    void Blend(const PlacedBand& band, uint32_t* bits, int width, int height) const;
    void BlendMoved(const PlacedBand& band, const uint32_t* under, uint32_t* bits, int width,
                    int height) const;
    // Whether BlendMoved can draw the band: it knows what differs a row up,
    // and lies within the image's columns.
    static bool CanBlendMoved(const PlacedBand& band, int width);

    // A line that will show soon at (x, y), below the image: one bounded
    // slice of the work of making the band that shows first (selecting its
    // font, rasterising a few of its glyphs into the system's glyph cache,
    // or making the band from them), so that no frame pays a whole line.
    // False when there is nothing to do: the band is kept already, or the
    // line is one that is printed smaller and enlarged.
    bool Prepare(const about::SurfaceFont& font, HFONT hfont, int lineHeight,
                 const std::string& text, int x, int y, int width, int height);
    // Glyphs rasterised in one slice of Prepare.
    static constexpr std::size_t kGlyphsPerSlice = 4;

    // Blends `sprite` in `color` into the image, the text position at (x, y);
    // clipped. `wide` mixes four edge pixels at a time with the processor's
    // SSE2 instructions, which only some 32-bit processors have; the pixels
    // are the same either way.
    static void Blend(const TextSprite& sprite, uint32_t color, int x, int y, uint32_t* bits,
                      int width, int height, bool wide = false);
    // `sprite` drawn at (x, y) over the same drawn at (x, y + 1) on `under`:
    // only the pixels that differ change. Its columns within the image.
    static void BlendMovedUp(const TextSprite& sprite, uint32_t color, int x, int y,
                             const uint32_t* under, uint32_t* bits, int width, int height,
                             bool wide = false);
    // Whether this processor can blend the wide way.
    static bool CanBlendWide();

    // Bytes the kept masks hold, never more than the budget after a Draw.
    std::size_t Bytes() const { return bytes_; }
    std::size_t Budget() const { return budget_; }
    // Bands rasterised and kept images let go since the cache was made, for
    // telling what a slow frame did.
    std::size_t Rendered() const { return rendered_; }
    std::size_t Evicted() const { return evicted_; }
    void Clear();
    // Clear, and the fonts made for very tall lines go too (none stays
    // selected): the window's fonts change with the display's scale.
    void ForgetFonts();

  private:
    // font, text, the text position's column in the buffer, buffer width,
    // band, the font's line height (which the display's scale changes)
    using Key = std::tuple<about::SurfaceFont, std::string, int, int, int, int>;
    struct CachedBand {
        Key key;
        TextSprite sprite;
        uint64_t serial = 0;
    };
    using CachedAt = std::list<CachedBand>::iterator;
    // The kept band, found among the recent ones first; order_.end() if none.
    CachedAt Find(const about::SurfaceFont& font, const std::string& text, int x, int width,
                  int band, int lineHeight);
    void Remember(CachedAt at);
    const TextSprite* RenderBand(const Key& key, HFONT hfont, int lineHeight);
    void Evict(std::size_t keepAtLeast);
    LineFont Rasterised(const about::SurfaceFont& font, HFONT hfont, int lineHeight);
    // The key's parts against the line's, the cheap ones first.
    static bool SameLine(const Key& key, const about::SurfaceFont& font, const std::string& text,
                         int x, int width, int band, int lineHeight);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::size_t rendered_ = 0;
    std::size_t evicted_ = 0;
    uint64_t serials_ = 0;
    bool holding_ = false;
    std::list<CachedBand> order_; // most recently drawn first
    std::map<Key, CachedAt> sprites_;
    // The bands drawn or made last, compared part by part in place: a frame
    // draws the lines of the one before, and this costs neither a copy of the
    // key nor a search. Empty slots hold nothing.
    struct Recent {
        CachedBand* band = nullptr;
        CachedAt at;
    };
    std::array<Recent, 32> recent_{};
    std::size_t recentNext_ = 0;
    std::vector<PlacedBand> bands_; // of the line being drawn
    // The band Prepare is making: its key, the line's glyphs and how many
    // of them are rasterised.
    struct Pending {
        Key key;
        HFONT hfont = nullptr;
        ShapedText shaped;
        std::size_t warmed = 0;
        bool started = false;
    };
    Pending pending_;
    bool hasPending_ = false;
    HFONT canvasFont_ = nullptr; // selected into canvas_
    bool wide_ = CanBlendWide();
    std::map<about::SurfaceFont, Font> smallFonts_; // for very tall lines
    RenewedFonts renewed_;                          // what lines are printed in
    Canvas canvas_;                                 // where bands are printed
};

} // namespace aboutwin
