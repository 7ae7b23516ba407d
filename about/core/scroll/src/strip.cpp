// The strip's layout, worked out once, and the drawing of one frame from it.
#include "about/strip.h"

#include <algorithm>

#include "about/scroll.h"

namespace about {

StripLayout LayOutStrip(const Credits& credits, const SurfaceFont& start, int32_t bufferWidth,
                        const SystemColors& colors, TextMeasure& measure, int dpi) {
    StripLayout layout;
    const int32_t gap = ScaledPixels(kLineGap, dpi > 0 ? dpi : 96);
    const int32_t count = credits.LineCount();
    layout.Entries.reserve(
        static_cast<std::size_t>(std::clamp<int32_t>(count, 0, Credits::kCapacity)));

    // The colour is tracked apart from the font: a rejected colour keeps the
    // surface's, which a double click may change between frames.
    SurfaceStyle surface;
    surface.Font = start;
    surface.Font.Encoding = credits.Encoding(); // every text and face of the list
    std::optional<uint32_t> color;
    int32_t y = 0;
    for (int32_t i = 1; i <= count; ++i) {
        const CreditLine* line = credits.CreditLines(i);
        if (!line) { // no entry past 500: only the gap
            y += gap;
            continue;
        }
        const CreditStyle style = line->Style();
        ApplyCreditStyle(surface, style, colors);
        if (const std::optional<uint32_t> own = ResolveColor(style.Color, colors)) color = own;

        y += gap;
        StripEntry entry;
        entry.Text = line->Text;
        entry.Font = surface.Font;
        entry.Color = color;
        entry.Top = y;
        entry.Height = measure.LineHeight(surface.Font);
        const int32_t width = line->Text.empty() ? 0 : measure.TextWidth(surface.Font, line->Text);
        entry.X = (static_cast<double>(bufferWidth) - static_cast<double>(width)) / 2.0;
        y += entry.Height;
        layout.Entries.push_back(std::move(entry));
    }
    layout.Height = y;
    layout.EndFont = surface.Font;
    layout.EndColor = color;
    return layout;
}

FrameEnd DrawStrip(const StripLayout& layout, int32_t scrollPos, int32_t bufferHeight,
                   const SurfaceStyle& before, StripPrinter& printer, int32_t prepareRows) {
    // Entries are in strip order, so the first one that reaches the buffer
    // is found by bisection and printing stops at the first one below it.
    const auto& entries = layout.Entries;
    auto it = std::partition_point(entries.begin(), entries.end(), [&](const StripEntry& e) {
        return static_cast<int64_t>(scrollPos) + e.Top + e.Height <= 0;
    });
    for (; it != entries.end(); ++it) {
        const int64_t top = static_cast<int64_t>(scrollPos) + it->Top;
        if (top >= bufferHeight) break;
        if (it->Text.empty() || it->Height <= 0) continue;
        printer.PrintAt(it->Font, it->Color.value_or(before.TextColor), it->X,
                        static_cast<int32_t>(top), it->Text);
    }
    for (; it != entries.end(); ++it) {
        const int64_t top = static_cast<int64_t>(scrollPos) + it->Top;
        if (top >= static_cast<int64_t>(bufferHeight) + prepareRows) break;
        if (it->Text.empty() || it->Height <= 0) continue;
        if (printer.Prepare(it->Font, it->X, static_cast<int32_t>(top), it->Text)) break;
    }
    FrameEnd end;
    end.TextY = scrollPos + layout.Height;
    end.Style.Font = layout.Entries.empty() ? before.Font : layout.EndFont;
    end.Style.TextColor = layout.EndColor.value_or(before.TextColor);
    return end;
}

const StripLayout& StripCache::For(const SurfaceFont& start) {
    auto it = layouts_.find(start);
    if (it == layouts_.end())
        it = layouts_.emplace(start, LayOutStrip(credits_, start, width_, colors_, measure_, dpi_))
                 .first;
    return it->second;
}

} // namespace about
