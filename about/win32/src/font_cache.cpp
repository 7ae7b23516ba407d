// Fonts realised once per distinct style, and text measured with them.
#include "font_cache.h"

#include <algorithm>
#include <cmath>

#include "w32/gdi.h"
#include "wide_text.h"

namespace aboutwin {

FontCache::FontCache() {
    dpiY_ = GetDeviceCaps(w32::WindowDc().Get(), LOGPIXELSY);
    if (dpiY_ <= 0) dpiY_ = 96;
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
    lf.lfCharSet = font.Charset >= 0 && font.Charset <= 255 ? static_cast<BYTE>(font.Charset)
                                                            : static_cast<BYTE>(DEFAULT_CHARSET);
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    lstrcpynW(lf.lfFaceName, FaceName(font).c_str(), LF_FACESIZE);
    return lf;
}

FontCache::Realised& FontCache::Realise(const about::SurfaceFont& font) {
    auto it = fonts_.find(font);
    if (it != fonts_.end()) return it->second;
    Realised r;
    const LOGFONTW lf = ToLogFont(font, dpiY_);
    r.font.Reset(CreateFontIndirectW(&lf));
    HFONT use = r.font ? r.font.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HGDIOBJ previous = SelectObject(measureDc_.Get(), use);
    TEXTMETRICW tm{};
    if (GetTextMetricsW(measureDc_.Get(), &tm)) r.lineHeight = tm.tmHeight + tm.tmExternalLeading;
    SelectObject(measureDc_.Get(), previous);
    return fonts_.emplace(font, std::move(r)).first->second;
}

HFONT FontCache::Get(const about::SurfaceFont& font) {
    Realised& r = Realise(font);
    return r.font ? r.font.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int32_t FontCache::LineHeight(const about::SurfaceFont& font) {
    return Realise(font).lineHeight;
}

int32_t FontCache::TextWidth(const about::SurfaceFont& font, const std::string& text) {
    if (text.empty()) return 0;
    HGDIOBJ previous = SelectObject(measureDc_.Get(), Get(font));
    SIZE size{};
    const std::wstring wide = LineText(measureDc_.Get(), text, font.Encoding);
    const int length = static_cast<int>(std::min<std::size_t>(wide.size(), 0x7FFFFFFF));
    GetTextExtentPoint32W(measureDc_.Get(), wide.data(), length, &size);
    SelectObject(measureDc_.Get(), previous);
    return size.cx;
}

} // namespace aboutwin
