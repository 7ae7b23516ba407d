// The fonts lines are rasterised in, renewed as they draw new glyphs. The
// system keeps every glyph a font has drawn, in the program's memory, for
// as long as a font of that description is in use, and lets go of a
// described font only when others take its place. Credits of thousands of
// different letters would keep them all: so once the glyphs drawn in one
// font would fill a budget, its lines go on in a copy of it described a
// little differently (a clipping flag that changes no pixel), and the old
// description's glyphs are let go as the system makes room.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_set>

#include "gdi.h"
#include "shaped_text.h"

namespace aboutwin {

class RenewedFonts {
  public:
    // Bytes of the system's glyph images one font may come to hold.
    static constexpr std::size_t kGlyphBytesPerFont = 4u << 20;

    // The font `hfont`'s lines are shaped in now: itself or its latest copy.
    HFONT Current(HFONT hfont);
    // Selects the font to print `shaped` (shaped in Current(hfont)) in,
    // `canvas`'s font from then on, and returns it: Current(hfont), or a
    // new copy when `shaped`'s glyphs not drawn yet would pass the budget.
    HFONT Select(Canvas& canvas, HFONT hfont, const ShapedText& shaped);
    // Every copy goes; none may still be selected anywhere.
    void Clear() { fonts_.clear(); }

  private:
    struct Drawn {
        LOGFONTW source{}; // a handle may be reused for another font
        Font copy;         // none until the first renewal
        unsigned generation = 0;
        std::size_t bytesPerGlyph = 0;
        std::size_t bytes = 0;
        std::unordered_set<uint32_t> glyphs;
    };
    Drawn& Of(HFONT hfont);
    bool Renew(Drawn& drawn);

    std::map<HFONT, Drawn> fonts_;
};

} // namespace aboutwin
