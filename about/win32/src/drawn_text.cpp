// Drawn text: the cache's font selected, the text read as the drawing reads it.
#include "drawn_text.h"

#include "gdi.h"
#include "wide_text.h"

namespace aboutwin {

std::wstring DrawnText(FontCache& fonts, const about::SurfaceFont& font, const std::string& text) {
    MemoryDc dc;
    if (!dc.Get()) return std::wstring();
    dc.Select(fonts.Get(font));
    return LineText(dc.Get(), text, font.Encoding);
}

namespace {

bool ShowsText(const about::StripEntry& e) {
    return e.Text.find_first_not_of(' ') != std::string::npos;
}

} // namespace

std::vector<std::wstring> DrawnLines(const about::StripLayout& layout, FontCache& fonts) {
    std::vector<std::wstring> shown;
    for (const about::StripEntry& e : layout.Entries)
        if (ShowsText(e)) shown.push_back(DrawnText(fonts, e.Font, e.Text));
    return shown;
}

std::vector<int> DrawnPositions(const about::StripLayout& layout) {
    std::vector<int> positions;
    for (std::size_t i = 0; i < layout.Entries.size(); ++i)
        if (ShowsText(layout.Entries[i])) positions.push_back(static_cast<int>(i + 1));
    return positions;
}

} // namespace aboutwin
