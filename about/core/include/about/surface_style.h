// A portable model of a picture surface's current font and text colour, and
// ApplyCreditStyle, which puts one credit line's style onto it. The model is a
// plain value: the Win32 surface realises each distinct SurfaceFont once and
// looks it up by value afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "about/credits.h"
#include "about/platform.h"

namespace about {

struct SurfaceFont {
    std::string FaceName;
    // In twentieths of a point, so the 9.75 pt of the design font is exact.
    int32_t SizeTwips = 0;
    int32_t Weight = 400; // 0..1000 scale; what the line asked for, unclamped
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    int32_t Charset = 0;
    // How FaceName and the texts drawn in this font are spelled: the list's
    // encoding, which no line's style changes.
    TextEncoding Encoding = TextEncoding::Ansi;

    double Points() const { return SizeTwips / 20.0; }
    // The character set the text is drawn in: its own where a font can name
    // it (0 to 255), the default set (1) for any other.
    int32_t DrawnCharset() const { return Charset >= 0 && Charset <= 255 ? Charset : 1; }

    friend bool operator==(const SurfaceFont& a, const SurfaceFont& b);
    friend bool operator!=(const SurfaceFont& a, const SurfaceFont& b) { return !(a == b); }
    // Any strict order, for ordered caches.
    friend bool operator<(const SurfaceFont& a, const SurfaceFont& b);
};

struct SurfaceStyle {
    SurfaceFont Font;
    uint32_t TextColor = 0; // resolved 0x00BBGGRR

    friend bool operator==(const SurfaceStyle& a, const SurfaceStyle& b) {
        return a.Font == b.Font && a.TextColor == b.TextColor;
    }
    friend bool operator!=(const SurfaceStyle& a, const SurfaceStyle& b) { return !(a == b); }
};

// picBuffer as designed: "MS Sans Serif", 9.75 pt, bold (weight 700),
// charset 0, black text. The very first entry drawn starts from this.
SurfaceStyle PicBufferDesignStyle();

// Nine steps, in order, each changing only its own attribute of `surface`:
// weight 700/400 from Bold; charset; face unless FontName is empty; italic;
// strikethrough; size unless Size is below 2; underline; weight := Weight
// when not bold; text colour from Color. A colour the platform rejects
// (outside 0..0xFFFFFF and not a known 0x800000NN system colour) leaves the
// colour set before. Whatever is not set carries over from the line before.
void ApplyCreditStyle(SurfaceStyle& surface, const CreditStyle& Style, const SystemColors& colors);

// The colour `color` stands for, or nothing when the platform rejects it.
std::optional<uint32_t> ResolveColor(int32_t color, const SystemColors& colors);

} // namespace about
