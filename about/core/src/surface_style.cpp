// ApplyCreditStyle on the portable model of a surface's font and colour.
#include "about/surface_style.h"

#include <tuple>

namespace about {

namespace {

auto Fields(const SurfaceFont& f) {
    return std::tie(f.FaceName, f.SizeTwips, f.Weight, f.Italic, f.Underline, f.Strikethrough,
                    f.Charset, f.Encoding);
}

constexpr uint32_t kSystemColorFlag = 0x80000000u;

} // namespace

bool operator==(const SurfaceFont& a, const SurfaceFont& b) {
    return Fields(a) == Fields(b);
}
bool operator<(const SurfaceFont& a, const SurfaceFont& b) {
    return Fields(a) < Fields(b);
}

SurfaceStyle PicBufferDesignStyle() {
    SurfaceStyle s;
    s.Font.FaceName = "MS Sans Serif";
    s.Font.SizeTwips = 195; // 9.75 pt
    s.Font.Weight = 700;
    s.TextColor = 0x000000;
    return s;
}

std::optional<uint32_t> ResolveColor(int32_t color, const SystemColors& colors) {
    const uint32_t bits = static_cast<uint32_t>(color);
    if (bits <= 0x00FFFFFFu) return bits;
    if ((bits & 0xFFFFFF00u) == kSystemColorFlag) {
        const std::optional<uint32_t> resolved = colors.SystemColor(static_cast<int>(bits & 0xFFu));
        if (resolved && *resolved <= 0x00FFFFFFu) return resolved;
    }
    return std::nullopt;
}

void ApplyCreditStyle(SurfaceStyle& surface, const CreditStyle& Style, const SystemColors& colors) {
    SurfaceFont& font = surface.Font;
    const bool bold = Style.Bold != kFalse;
    font.Weight = bold ? 700 : 400;
    font.Charset = Style.Charset;
    if (!Style.FontName.empty()) font.FaceName = Style.FontName;
    font.Italic = Style.Italic != kFalse;
    font.Strikethrough = Style.Strikethrough != kFalse;
    if (Style.Size >= 2) font.SizeTwips = Style.Size * 20;
    font.Underline = Style.Underline != kFalse;
    if (!bold) font.Weight = Style.Weight;
    if (const std::optional<uint32_t> rgb = ResolveColor(Style.Color, colors))
        surface.TextColor = *rgb;
}

} // namespace about
