// The fonts very tall lines are rasterised in: an outline face `scale`
// times smaller, enlarged as it is blended in, or a bitmap face at no more
// than the largest size the system draws it at.
#include <windows.h>

#include "band_raster.h"
#include "text_sprites.h"

namespace aboutwin {

namespace {

bool IsOutlineFont(HFONT hfont) {
    MemoryDc dc;
    HGDIOBJ old = SelectObject(dc.Get(), hfont);
    TEXTMETRICA tm{};
    const bool outline =
        GetTextMetricsA(dc.Get(), &tm) && (tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR));
    SelectObject(dc.Get(), old);
    return outline;
}

} // namespace

LineFont TextSprites::Rasterised(const about::SurfaceFont& font, HFONT hfont, int lineHeight) {
    LineFont f;
    f.full = hfont;
    f.encoding = font.Encoding;
    f.renewed = &renewed_;
    if (lineHeight <= kLargestPrintedRows) return f;
    const int scale = (lineHeight + kLargestPrintedRows - 1) / kLargestPrintedRows;
    const bool outline = IsOutlineFont(hfont);
    auto it = smallFonts_.find(font);
    if (it == smallFonts_.end()) {
        LOGFONTW lf{};
        Font small;
        if (GetObjectW(hfont, sizeof lf, &lf) == sizeof lf) {
            if (outline) {
                lf.lfHeight /= scale;
                lf.lfWidth /= scale;
            } else {
                // The system draws a bitmap face's glyphs at the size of its
                // largest strip however tall the font asks, yet rasterises
                // them for the full height first: ask for no more than that.
                lf.lfHeight = lf.lfHeight < 0 ? -kLargestPrintedRows : kLargestPrintedRows;
                lf.lfWidth = 0;
            }
            if (lf.lfHeight == 0) lf.lfHeight = -1;
            small.Reset(CreateFontIndirectW(&lf));
        }
        it = smallFonts_.emplace(font, std::move(small)).first;
    }
    if (!it->second) return f; // the slow way, but drawn
    if (outline) {
        f.small = it->second.Get();
        f.scale = scale;
    } else {
        f.full = it->second.Get();
    }
    return f;
}

} // namespace aboutwin
