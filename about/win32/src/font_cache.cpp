// Fonts realised once per distinct style, and text measured with them.
#include "font_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "shaped_text.h"
#include "w32/gdi.h"
#include "wide_text.h"

namespace aboutwin {

FontCache::FontCache() {
    dpiY_ = GetDeviceCaps(w32::WindowDc().Get(), LOGPIXELSY);
    if (dpiY_ <= 0) dpiY_ = 96;
}

void FontCache::SetDpi(int dpi) {
    if (dpi <= 0 || dpi == dpiY_) return;
    recent_.fill(nullptr);
    fonts_.clear();
    dpiY_ = dpi;
}

LOGFONTW FontCache::ToLogFont(const about::SurfaceFont& font, int dpiY) {
    LOGFONTW lf{};
    // SizeTwips is twentieths of a point; a negative height asks for the
    // character height, which is what a point size means.
    lf.lfHeight =
        -static_cast<LONG>(std::lround(font.SizeTwips * static_cast<double>(dpiY) / 1440.0));
    lf.lfWeight = std::clamp<LONG>(font.Weight, 0, 1000);
    lf.lfItalic = font.Italic;
    lf.lfUnderline = font.Underline;
    lf.lfStrikeOut = font.Strikethrough;
    static_assert(DEFAULT_CHARSET == 1, "the default set the core draws in");
    lf.lfCharSet = static_cast<BYTE>(font.DrawnCharset());
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    lstrcpynW(lf.lfFaceName, FaceName(font).c_str(), LF_FACESIZE);
    return lf;
}

namespace {

// A bitmap face has only the sizes drawn for it. Asked for another, the
// system may report a multiple of one of them and still draw the small one
// (or draw it blown up into blocks), so the report is not trusted: the face's
// own sizes are, as it lists them. A size within a pixel or two of one of
// them keeps the face; any other is drawn in the outline face of its kind.
struct OwnSizes {
    std::vector<LONG> charHeights;
};

int CALLBACK AddOwnSize(const LOGFONTW*, const TEXTMETRICW* tm, DWORD type, LPARAM param) {
    if (type & RASTER_FONTTYPE)
        reinterpret_cast<OwnSizes*>(param)->charHeights.push_back(tm->tmHeight -
                                                                  tm->tmInternalLeading);
    return 1;
}

bool DrawnAtAnotherSize(HDC dc, const TEXTMETRICW& tm, LONG wantedCharHeight) {
    if (tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) return false; // an outline scales
    LOGFONTW face{};
    face.lfCharSet = DEFAULT_CHARSET;
    if (!GetTextFaceW(dc, LF_FACESIZE, face.lfFaceName)) return true;
    OwnSizes own;
    EnumFontFamiliesExW(dc, &face, AddOwnSize, reinterpret_cast<LPARAM>(&own), 0);
    const LONG got = tm.tmHeight - tm.tmInternalLeading;
    const bool ownSize =
        std::find(own.charHeights.begin(), own.charHeights.end(), got) != own.charHeights.end();
    return !ownSize || std::abs(got - wantedCharHeight) > std::max<LONG>(2, wantedCharHeight / 8);
}

// The outline faces Windows ships for its bitmap ones: "Microsoft Sans Serif"
// is MS Sans Serif's own outline design.
const wchar_t* OutlineFaceFor(const TEXTMETRICW& tm) {
    // The pitch bit is set for a variable pitch.
    if (!(tm.tmPitchAndFamily & TMPF_FIXED_PITCH)) return L"Courier New";
    if ((tm.tmPitchAndFamily & 0xF0) == FF_ROMAN) return L"Times New Roman";
    return L"Microsoft Sans Serif";
}

} // namespace

FontCache::Realised& FontCache::FindOrMake(const about::SurfaceFont& font) {
    for (Entry* e : recent_)
        if (e && e->first.SizeTwips == font.SizeTwips && e->first == font) return e->second;
    auto it = fonts_.find(font);
    if (it == fonts_.end()) it = fonts_.emplace(font, MakeFont(font)).first;
    recent_[recentNext_] = &*it;
    recentNext_ = (recentNext_ + 1) % recent_.size();
    return it->second;
}

FontCache::Realised FontCache::MakeFont(const about::SurfaceFont& font) {
    Realised r;
    LOGFONTW lf = ToLogFont(font, dpiY_);
    r.font.Reset(CreateFontIndirectW(&lf));
    HFONT use = r.font ? r.font.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HGDIOBJ previous = SelectObject(measureDc_.Get(), use);
    TEXTMETRICW tm{};
    bool measured = GetTextMetricsW(measureDc_.Get(), &tm) != 0;
    // Then an outline face of the same kind stands in, at every scale.
    if (measured && r.font && DrawnAtAnotherSize(measureDc_.Get(), tm, -lf.lfHeight)) {
        lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
        lstrcpynW(lf.lfFaceName, OutlineFaceFor(tm), LF_FACESIZE);
        Font outline(CreateFontIndirectW(&lf));
        if (outline) {
            SelectObject(measureDc_.Get(), outline.Get());
            r.font = std::move(outline);
            measured = GetTextMetricsW(measureDc_.Get(), &tm) != 0;
        }
    }
    if (measured) r.lineHeight = tm.tmHeight + tm.tmExternalLeading;
    SelectObject(measureDc_.Get(), previous);
    return r;
}

FontCache::Use FontCache::Find(const about::SurfaceFont& font) {
    Realised& r = FindOrMake(font);
    return {r.font ? r.font.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)),
            r.lineHeight};
}

HFONT FontCache::Get(const about::SurfaceFont& font) {
    Realised& r = FindOrMake(font);
    return r.font ? r.font.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int32_t FontCache::LineHeight(const about::SurfaceFont& font) {
    return FindOrMake(font).lineHeight;
}

int32_t FontCache::TextWidth(const about::SurfaceFont& font, const std::string& text) {
    if (text.empty()) return 0;
    HGDIOBJ previous = SelectObject(measureDc_.Get(), Get(font));
    const int width = ShapedText(measureDc_.Get(), LineText(measureDc_.Get(), text, font.Encoding))
                          .Width(measureDc_.Get());
    SelectObject(measureDc_.Get(), previous);
    return width;
}

} // namespace aboutwin
