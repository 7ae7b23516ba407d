// The fonts of the About window's frame buffer: each distinct font of the
// core's model realised once as a GDI font, with its line height, and kept
// for the window's life. Also the text measures the strip's layout uses.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <string>

#include "about/strip.h"
#include "about/surface_style.h"
#include "gdi.h"

namespace aboutwin {

class FontCache : public about::TextMeasure {
  public:
    FontCache();

    // The GDI font for `font`, created on first use. Never null: when GDI
    // refuses the font, the system's default GUI font stands in.
    HFONT Get(const about::SurfaceFont& font);

    // Get and LineHeight in one look-up.
    struct Use {
        HFONT font;
        int32_t lineHeight;
    };
    Use Find(const about::SurfaceFont& font);

    // tmHeight plus external leading: how far one printed line moves down.
    int32_t LineHeight(const about::SurfaceFont& font) override;
    int32_t TextWidth(const about::SurfaceFont& font, const std::string& text) override;

    // Fonts for a display of `dpi` from now on; those realised for another
    // go, so no surface may still have one selected.
    void SetDpi(int dpi);

    // Distinct fonts realised so far.
    std::size_t Count() const { return fonts_.size(); }

    // The LOGFONT a model font maps to at `dpiY` dots per inch: the size in
    // pixels rounded, the weight clamped to 0..1000, a charset outside
    // 0..255 taken as DEFAULT_CHARSET, the face as its encoding spells it.
    static LOGFONTW ToLogFont(const about::SurfaceFont& font, int dpiY);

  private:
    struct Realised {
        Font font;
        int32_t lineHeight = 0;
    };
    using Entry = std::map<about::SurfaceFont, Realised>::value_type;
    // The cache's entry for `font`, made on its first use.
    Realised& FindOrMake(const about::SurfaceFont& font);
    // A new GDI font for `font` at the cache's DPI, with its line height.
    Realised MakeFont(const about::SurfaceFont& font);

    MemoryDc measureDc_;
    int dpiY_ = 96;
    std::map<about::SurfaceFont, Realised> fonts_;
    // The fonts looked up last, compared in place before the map is searched:
    // every frame asks again for the fonts of the lines it shows.
    std::array<Entry*, 16> recent_{};
    std::size_t recentNext_ = 0;
};

} // namespace aboutwin
