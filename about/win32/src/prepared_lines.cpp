// Lines made ready before they show: the band a line comes in with is made
// a slice at a time on the frames before (its font selected, a few of its
// glyphs rasterised into the system's glyph cache, then the band), so that
// no frame pays for a whole line.
#include <new>

#include "band_raster.h"
#include "text_sprites.h"
#include "wide_text.h"

namespace aboutwin {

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
            if (!canvas_.Dc() &&
                !ClearCanvas(canvas_, width, std::min(kBandRows, LineRows(lineHeight))))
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
        if (RenderBand(pending_.key, hfont, lineHeight)) Evict(1);
        return true;
    } catch (const std::bad_alloc&) {
        hasPending_ = false;
        return false;
    }
}

} // namespace aboutwin
