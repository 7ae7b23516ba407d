// The characters a credit line is drawn with, for whoever must say what the
// screen shows (the screen reader's lines, the credits tools): its text read
// in the code page of the very font the box draws it in.
#pragma once

#include <string>
#include <vector>

#include "about/strip.h"
#include "about/surface_style.h"
#include "font_cache.h"

namespace aboutwin {

// `text` as drawn in `font`: the font the cache realises for it (its character
// set mapped as the drawing maps it), and the text read as that font reads it.
std::wstring DrawnText(FontCache& fonts, const about::SurfaceFont& font, const std::string& text);

// The text of every entry of `layout` that shows any, in order, as drawn.
std::vector<std::wstring> DrawnLines(const about::StripLayout& layout, FontCache& fonts);
// The list positions (from 1) of those entries, in the same order.
std::vector<int> DrawnPositions(const about::StripLayout& layout);

} // namespace aboutwin
