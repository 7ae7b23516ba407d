// Fonts renewed when the glyphs drawn in them would hold too much memory.
#include "renewed_fonts.h"

#include <algorithm>
#include <cstring>

namespace aboutwin {

namespace {

// Clipping flags the font mapper ignores and that change no pixel of text
// drawn level: sixteen descriptions of one font, each cached apart.
BYTE ClipPrecisionOf(unsigned generation) {
    const unsigned g = generation % 16;
    return static_cast<BYTE>(((g & 1) ? CLIP_CHARACTER_PRECIS : 0) |
                             ((g & 2) ? CLIP_STROKE_PRECIS : 0) | ((g & 4) ? CLIP_LH_ANGLES : 0) |
                             ((g & 8) ? CLIP_TT_ALWAYS : 0));
}

// What one glyph costs at most: a cell's height squared, a byte a pixel.
std::size_t BytesPerGlyph(HDC dc) {
    TEXTMETRICW tm{};
    if (!GetTextMetricsW(dc, &tm)) return 4096;
    const std::size_t side = static_cast<std::size_t>(std::max<LONG>(tm.tmHeight, 1));
    return side * side;
}

} // namespace

RenewedFonts::Drawn& RenewedFonts::Of(HFONT hfont) {
    LOGFONTW lf{};
    GetObjectW(hfont, sizeof lf, &lf);
    Drawn& drawn = fonts_[hfont];
    if (std::memcmp(&drawn.source, &lf, sizeof lf) != 0) {
        drawn = Drawn{};
        drawn.source = lf;
    }
    return drawn;
}

HFONT RenewedFonts::Current(HFONT hfont) {
    const Drawn& drawn = Of(hfont);
    return drawn.copy ? drawn.copy.Get() : hfont;
}

bool RenewedFonts::Renew(Drawn& drawn) {
    LOGFONTW lf = drawn.source;
    lf.lfClipPrecision = ClipPrecisionOf(drawn.generation + 1);
    Font copy(CreateFontIndirectW(&lf));
    if (!copy) return false;
    drawn.copy = std::move(copy);
    ++drawn.generation;
    drawn.bytes = 0;
    drawn.glyphs.clear();
    return true;
}

HFONT RenewedFonts::Select(Canvas& canvas, HFONT hfont, const ShapedText& shaped) {
    Drawn& drawn = Of(hfont);
    HFONT use = drawn.copy ? drawn.copy.Get() : hfont;
    canvas.Select(use);
    if (!drawn.bytesPerGlyph) drawn.bytesPerGlyph = BytesPerGlyph(canvas.Dc());
    std::size_t fresh = 0;
    for (std::size_t i = 0; i < shaped.Size(); ++i)
        fresh += drawn.glyphs.count(shaped.GlyphKey(i)) == 0;
    if (drawn.bytes > 0 && drawn.bytes + fresh * drawn.bytesPerGlyph > kGlyphBytesPerFont) {
        // The old copy is selected: out of the canvas before it goes.
        canvas.Select(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
        if (Renew(drawn)) use = drawn.copy.Get();
        canvas.Select(use);
    }
    for (std::size_t i = 0; i < shaped.Size(); ++i)
        if (drawn.glyphs.insert(shaped.GlyphKey(i)).second) drawn.bytes += drawn.bytesPerGlyph;
    return use;
}

} // namespace aboutwin
