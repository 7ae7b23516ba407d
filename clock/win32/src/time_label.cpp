// TimeLabel: the time's text, measured a character at a time and redrawn
// where it changed.
#include "time_label.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace clockwin {

void TimeLabel::Reset(HFONT font, const RECT& label) {
    font_ = font;
    label_ = label;
    measure_ = std::make_unique<Canvas>();
    if (measure_->Ensure(1, 1)) measure_->Select(font);
    layout_ = Layout{};
    advances_.fill(-1);
}

void TimeLabel::Set(const std::string& text) {
    text_ = text;
}

// The text is centred on its label and not clipped to it: at most the whole
// width, and twice the label's height.
RECT TimeLabel::Band() const {
    return RECT{0, label_.top, 0x7FFF, label_.bottom + (label_.bottom - label_.top)};
}

// GDI places each character at the sum of the advances before it, so each
// character's advance is asked for once, not the whole text every second.
void TimeLabel::Measure(HDC dc, const std::string& text, Layout& out) {
    if (measure_ && measure_->Dc()) dc = measure_->Dc();
    out.text = text;
    out.ends.resize(text.size());
    out.measured = true;
    out.size = SIZE{0, 0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        int& advance = advances_[static_cast<unsigned char>(text[i])];
        SIZE one{};
        if (advance < 0 && GetTextExtentPoint32A(dc, &text[i], 1, &one)) {
            advance = one.cx;
            height_ = one.cy;
        }
        out.measured = out.measured && advance >= 0;
        out.size.cx += advance;
        out.ends[i] = out.size.cx;
    }
    out.size.cy = height_;
    if (text.empty()) out.measured = GetTextExtentPoint32A(dc, "", 0, &out.size) != FALSE;
    // Centred on its label as DrawText centres it.
    out.left = label_.left + (label_.right - label_.left - out.size.cx) / 2;
}

// The band, or where the characters stay in their places (the digits are
// all as wide), only those that changed, and as far beyond each as a glyph
// may reach out of its cell.
RECT TimeLabel::Change(const std::string& text, bool kept) {
    text_ = text;
    const RECT band = Band();
    if (!kept || !measure_ || !measure_->Dc()) {
        // Nothing drawn yet to keep, or only marked for the next paint: that
        // measures the text.
        layout_ = Layout{};
        return band;
    }
    std::swap(layout_, last_);
    Measure(measure_->Dc(), text, layout_);
    const Layout &before = last_, &now = layout_;
    if (!before.measured || !now.measured || before.left != now.left || before.ends != now.ends ||
        before.text.size() != now.text.size())
        return band;
    const int reach = now.size.cy / 2;
    const int bottom = std::min<int>(band.bottom, band.top + now.size.cy + reach);
    RECT box{};
    for (std::size_t i = 0; i < now.text.size(); ++i) {
        if (before.text[i] == now.text[i]) continue;
        const RECT cell{now.left + (i ? now.ends[i - 1] : 0) - reach, band.top,
                        now.left + now.ends[i] + reach, bottom};
        UnionRect(&box, &box, &cell);
    }
    return box;
}

// GDI puts a character of a part of the text where it puts it in the whole.
void TimeLabel::Draw(HDC dc, const RECT* area, COLORREF color, Canvas& canvas) {
    // The canvas keeps the font: under Wine a selection looks the font up
    // again, every second.
    std::optional<SelectScope> sel;
    if (GetCurrentObject(dc, OBJ_FONT) != font_) {
        if (dc == canvas.Dc())
            canvas.Select(font_);
        else
            sel.emplace(dc, font_);
    }
    SetTextColor(dc, color);
    // Measured once a change of the text (this runs every second, and
    // DrawText asks the font for its metrics twice over besides).
    if (layout_.text != text_ || !layout_.measured) Measure(dc, text_, layout_);
    const Layout& t = layout_;
    if (!t.measured) return;
    const auto cellLeft = [&t](std::size_t i) { return t.left + (i ? t.ends[i - 1] : 0); };
    const int reach = t.size.cy / 2;
    std::size_t first = 0, last = t.text.size();
    while (area && first < last && t.left + t.ends[first] + reach <= area->left)
        ++first;
    while (area && last > first && cellLeft(last - 1) - reach >= area->right)
        --last;
    if (first >= last) return;
    const int x = cellLeft(first), y = label_.top;
    const UINT count = static_cast<UINT>(last - first);
    // ASCII is the same in every ANSI code page: the wide call spares GDI
    // asking the font for its code page and converting, every second.
    wchar_t wide[64];
    bool ascii = count <= 64;
    for (UINT i = 0; ascii && i < count; ++i) {
        const unsigned char c = static_cast<unsigned char>(t.text[first + i]);
        ascii = c < 0x80;
        wide[i] = c;
    }
    if (ascii)
        ExtTextOutW(dc, x, y, 0, nullptr, wide, count, nullptr);
    else
        ExtTextOutA(dc, x, y, 0, nullptr, t.text.c_str() + first, count, nullptr);
}

} // namespace clockwin
