// A credit line laid out the way it is printed: its glyphs left to right,
// joined and shaped for the scripts that need it (Arabic, Hebrew, the Indic
// scripts, Thai). Its width is the extent of exactly what is printed, the
// shaped glyphs or else the characters, each stepping by its own advance,
// so a line is centred on what is drawn. Measuring and printing both go
// through here.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace aboutwin {

class ShapedText {
  public:
    ShapedText() = default;
    // `text` as the font selected into `dc` draws it.
    ShapedText(HDC dc, const std::wstring& text);

    // The extent of what Print draws, on a DC with the same font selected.
    int Width(HDC dc) const;
    // Glyphs in all, for printing a line a few at a time.
    std::size_t Size() const { return codes_.size(); }
    // Glyph i told apart from every other glyph of its font: a character,
    // or a shaped glyph's index, which the system caches separately.
    uint32_t GlyphKey(std::size_t i) const { return (glyphIndices_ ? 0x10000u : 0u) | codes_[i]; }

    // Prints the line with its text position at (x, y), on a DC with the
    // font selected it was shaped with.
    void Print(HDC dc, int x, int y) const;
    // Prints glyphs first.. first + count - 1 far outside any image: nothing
    // shows, yet the system rasterises them and keeps them for the print.
    void Warm(HDC dc, std::size_t first, std::size_t count) const;

  private:
    bool Shape(HDC dc, const std::wstring& text);
    void Unshaped(const std::wstring& text);

    // Characters, or the font's glyph indices when shaped, left to right.
    std::vector<WORD> codes_;
    bool glyphIndices_ = false;
};

} // namespace aboutwin
