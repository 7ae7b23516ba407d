// Bands of printed lines rasterised and trimmed to their ink.
#include "band_raster.h"

#include <algorithm>
#include <vector>

#include "shaped_text.h"
#include "wide_text.h"

namespace aboutwin {

namespace {

// Floor division, for columns left of the text position.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The band's pixels before trimming: white-on-black coverage, `rows` rows
// of `bufferWidth` columns, 0x00RRGGBB, `stride` pixels apart.
struct Raster {
    const uint32_t* px = nullptr;
    std::size_t stride = 0;
    std::vector<uint32_t> own; // an enlarged band's pixels
};

// Printed at its own size: only the buffer's columns and the band's rows
// are drawn into.
bool PrintBand(Canvas& canvas, RenewedFonts& renewed, HFONT hfont, const std::string& text,
               about::TextEncoding encoding, int x, int width, int firstRow, int rows, Raster& r) {
    if (!ClearCanvas(canvas, width, rows)) return false;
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
bool PrintBandScaled(Canvas& canvas, RenewedFonts& renewed, HFONT small, int scale,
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

// The columns x0..x1 of row `now` that differ from row `was` and are of
// `kind` in `now`: 0 no ink, 1 all ink, 2 part-covered. A null row is no ink.
// Out of line: each of its four calls would be a copy of the loop.
__attribute__((noinline, noclone)) void AppendKind(const uint32_t* now, const uint32_t* was, int x0,
                                                   int x1, int kind, std::vector<uint16_t>& columns,
                                                   std::vector<uint32_t>& coverage) {
    for (int c = x0; c <= x1; ++c) {
        const uint32_t n = now ? now[c] & 0xFFFFFF : 0, o = was ? was[c] & 0xFFFFFF : 0;
        if (n == o || (!n ? 0 : n == 0xFFFFFF ? 1 : 2) != kind) continue;
        columns.push_back(static_cast<uint16_t>(c - x0));
        coverage.push_back(uint32_t{n});
    }
}

// What differs when the band is drawn one row higher over itself, row by row
// from its top to the row below its bottom: the pixels the ink leaves, those
// it covers whole, those it covers in part.
void MovedUp(const uint32_t* px, std::size_t stride, int x0, int x1, int y0, int y1,
             TextSprite& sprite) {
    sprite.upRows.reserve(3 * (static_cast<std::size_t>(y1 - y0) + 2) + 1);
    for (int y = y0 - 1; y <= y1; ++y) {
        const uint32_t* now = y < y1 ? px + static_cast<std::size_t>(y + 1) * stride : nullptr;
        const uint32_t* was = y >= y0 ? px + static_cast<std::size_t>(y) * stride : nullptr;
        for (int kind = 0; kind < 3; ++kind) {
            sprite.upRows.push_back(static_cast<uint32_t>(sprite.upColumns.size()));
            AppendKind(now, was, x0, x1, kind, sprite.upColumns, sprite.upCoverage);
        }
    }
    sprite.upRows.push_back(static_cast<uint32_t>(sprite.upColumns.size()));
    sprite.upColumns.shrink_to_fit();
    sprite.upCoverage.shrink_to_fit();
}

} // namespace

bool ClearCanvas(Canvas& canvas, int width, int rows) {
    if (canvas.Width() < width || canvas.Height() < rows) {
        if (!canvas.Create(std::max(width, canvas.Width()), std::max(rows, canvas.Height()),
                           RGB(0, 0, 0)))
            return false;
    }
    uint32_t* bits = canvas.Bits();
    std::fill(bits, bits + static_cast<std::size_t>(canvas.Width()) * rows, 0u);
    return true;
}

bool Render(Canvas& canvas, const LineFont& font, int lineHeight, const std::string& text, int x,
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
        AppendKind(row, nullptr, x0, x1, 1, sprite.columns, sprite.coverage);
        sprite.rowEdge.push_back(static_cast<uint32_t>(sprite.columns.size()));
        AppendKind(row, nullptr, x0, x1, 2, sprite.columns, sprite.coverage);
    }
    sprite.rowStart.push_back(static_cast<uint32_t>(sprite.columns.size()));
    sprite.columns.shrink_to_fit();
    sprite.coverage.shrink_to_fit();
    MovedUp(px, stride, x0, x1, y0, y1, sprite);
    return true;
}

} // namespace aboutwin
