// Printed lines kept as ready images. Wine rasterises text afresh on every
// TextOut, which makes text the whole cost of a scroll frame; a line's glyphs
// never change, so each (font, text) is rendered once into a coverage mask and
// later frames only blend that mask, in the line's colour of the moment, into
// the frame buffer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "about/surface_style.h"

namespace aboutwin {

// The glyphs of one line: per-pixel coverage of each colour channel (the
// text drawn white on black), trimmed to the columns and rows it touches.
struct TextSprite {
    int left = 0; // offset of the first column from the text position
    int top = 0;  // offset of the first row from the text position
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage; // width * height * 3 (blue, green, red)
    bool kept = true;              // false: too large to keep, print directly
};

class TextSprites {
  public:
    // The sprite of `text` printed in `font` (`hfont` realises it; `lineHeight`
    // is its line height). nullptr for a line too long to keep, which the
    // caller prints directly instead.
    const TextSprite* Get(const about::SurfaceFont& font, HFONT hfont, int lineHeight,
                          const std::string& text);

    // Blends `sprite` in `color` (0x00BBGGRR) into a 32-bit top-down image of
    // `width` x `height` pixels, the text position at (x, y); clipped.
    static void Blend(const TextSprite& sprite, uint32_t color, int x, int y, uint32_t* bits,
                      int width, int height);

    std::size_t Count() const { return sprites_.size(); }

  private:
    std::map<std::pair<about::SurfaceFont, std::string>, TextSprite> sprites_;
};

} // namespace aboutwin
