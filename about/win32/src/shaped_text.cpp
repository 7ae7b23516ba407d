// Lines shaped once by the system's script processor, then measured and
// printed from the same glyphs and advances.
#include "shaped_text.h"

#include <usp10.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace aboutwin {

namespace {

// A script cache for one measure or print: the font may differ next time.
class ScriptCache {
  public:
    ScriptCache() = default;
    ScriptCache(const ScriptCache&) = delete;
    ScriptCache& operator=(const ScriptCache&) = delete;
    ~ScriptCache() { ScriptFreeCache(&cache_); }
    SCRIPT_CACHE* Get() { return &cache_; }

  private:
    SCRIPT_CACHE cache_ = nullptr;
};

} // namespace

ShapedText::ShapedText(HDC dc, const std::wstring& text) {
    if (text.empty() || text.size() > INT_MAX / 2) return;
    const int length = static_cast<int>(text.size());
    // Text that needs no shaping is printed as characters: the system then
    // finds letters the font lacks in the fonts linked to it.
    if (ScriptIsComplex(text.data(), length, SIC_COMPLEX) == S_OK && Shape(dc, text)) return;
    Unshaped(text);
}

void ShapedText::Unshaped(const std::wstring& text) {
    codes_.assign(text.begin(), text.end());
    glyphIndices_ = false;
}

// Printed with no advances given, each glyph or character steps by its own
// (given them, the system places some glyphs a pixel off), and the extent
// of the same glyphs or characters is the sum of those.
int ShapedText::Width(HDC dc) const {
    if (codes_.empty()) return 0;
    SIZE size{};
    const int count = static_cast<int>(codes_.size());
    if (glyphIndices_)
        GetTextExtentPointI(dc, const_cast<WORD*>(codes_.data()), count, &size);
    else
        GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(codes_.data()), count, &size);
    return size.cx;
}

bool ShapedText::Shape(HDC dc, const std::wstring& text) {
    const int length = static_cast<int>(text.size());
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    std::vector<SCRIPT_ITEM> items(16);
    int itemCount = 0;
    HRESULT hr;
    while ((hr = ScriptItemize(text.data(), length, static_cast<int>(items.size()) - 1, &control,
                               &state, items.data(), &itemCount)) == E_OUTOFMEMORY &&
           items.size() < text.size() + 2)
        items.resize(std::min(items.size() * 2, text.size() + 2));
    if (FAILED(hr) || itemCount <= 0) return false;

    // The runs left to right, as the bidirectional levels order them.
    std::vector<BYTE> levels(static_cast<std::size_t>(itemCount));
    for (int i = 0; i < itemCount; ++i)
        levels[static_cast<std::size_t>(i)] = static_cast<BYTE>(items[i].a.s.uBidiLevel);
    std::vector<int> visual(static_cast<std::size_t>(itemCount));
    if (FAILED(ScriptLayout(itemCount, levels.data(), visual.data(), nullptr))) return false;

    ScriptCache cache;
    std::vector<WORD> glyphs, clusters;
    std::vector<SCRIPT_VISATTR> attributes;
    std::vector<WORD> shaped;
    for (int v : visual) {
        SCRIPT_ANALYSIS analysis = items[v].a;
        const int first = items[v].iCharPos;
        const int chars = items[v + 1].iCharPos - first;
        int most = chars * 3 / 2 + 16, count = 0;
        clusters.resize(static_cast<std::size_t>(chars));
        do {
            glyphs.resize(static_cast<std::size_t>(most));
            attributes.resize(static_cast<std::size_t>(most));
            hr = ScriptShape(dc, cache.Get(), text.data() + first, chars, most, &analysis,
                             glyphs.data(), clusters.data(), attributes.data(), &count);
            most *= 2;
        } while (hr == E_OUTOFMEMORY && most <= 8 * chars + 64);
        // A script the font cannot shape, or a font without glyph indices:
        // the whole line prints as characters, as the system's own print
        // does then.
        if (FAILED(hr) || analysis.fNoGlyphIndex) return false;
        shaped.insert(shaped.end(), glyphs.begin(), glyphs.begin() + count);
    }
    if (shaped.empty()) return false;
    codes_ = std::move(shaped);
    glyphIndices_ = true;
    return true;
}

void ShapedText::Print(HDC dc, int x, int y) const {
    if (codes_.empty()) return;
    ExtTextOutW(dc, x, y, glyphIndices_ ? ETO_GLYPH_INDEX : ETO_IGNORELANGUAGE, nullptr,
                reinterpret_cast<LPCWSTR>(codes_.data()), static_cast<UINT>(codes_.size()),
                nullptr);
}

void ShapedText::Warm(HDC dc, std::size_t first, std::size_t count) const {
    if (first >= codes_.size()) return;
    count = std::min(count, codes_.size() - first);
    ExtTextOutW(dc, 0, -0x40000, glyphIndices_ ? ETO_GLYPH_INDEX : ETO_IGNORELANGUAGE, nullptr,
                reinterpret_cast<LPCWSTR>(codes_.data() + first), static_cast<UINT>(count),
                nullptr);
}

} // namespace aboutwin
