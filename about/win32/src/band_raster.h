// A band of a printed line made into a kept image: the line printed white
// on black into a canvas kept from band to band (at its own size, or for a
// very tall line smaller and enlarged), then trimmed to its inked pixels.
#pragma once

#include <windows.h>

#include <string>

#include "about/surface_style.h"
#include "gdi.h"
#include "renewed_fonts.h"
#include "text_sprites.h"

namespace aboutwin {

// The font a line is rasterised in: its own, or for a very tall line the
// same outline face `scale` times smaller.
struct LineFont {
    HFONT full = nullptr;
    HFONT small = nullptr;
    int scale = 1;
    about::TextEncoding encoding{};
    RenewedFonts* renewed = nullptr; // what either is printed in
};

// Rows a line's glyphs may reach below its text position: italic and some
// faces reach past their cell, so one line height more.
inline int LineRows(int lineHeight) {
    return 2 * std::max(lineHeight, 1);
}

// A canvas of at least `width` x `rows`, its top `rows` rows black. Kept
// from band to band: making a DIB section for each costs more than the text.
bool ClearCanvas(Canvas& canvas, int width, int rows);

// Band `band` of `text` printed at column `x` of a buffer `bufferWidth` wide,
// trimmed to its ink. False when GDI gives no canvas.
bool Render(Canvas& canvas, const LineFont& font, int lineHeight, const std::string& text, int x,
            int bufferWidth, int band, TextSprite& sprite);

} // namespace aboutwin
