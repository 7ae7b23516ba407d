// TimeLabel: the time's text on the face: where its characters lie, what a
// change of the text redraws, and its drawing, whole or in part.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gdi.h"

namespace clockwin {

class TimeLabel {
  public:
    // The text in `font` (the face's, kept selected in a canvas of one
    // pixel to measure with, until Release) centred on `label`; what was
    // measured in another font is forgotten.
    void Reset(HFONT font, const RECT& label);
    // Lets go of the font before the face deletes it.
    void Release() { measure_.reset(); }

    const std::string& Text() const { return text_; }
    // A text to be drawn, and measured, at the next paint.
    void Set(const std::string& text);
    // Where the text can lie.
    RECT Band() const;
    // The text changes to `text` while the last drawing of it is `kept`
    // (on the screen, in the canvas it was drawn into): what that redraws.
    RECT Change(const std::string& text, bool kept);
    // The text in `color`, or where `area` is given only the characters
    // that can reach into it. `canvas` keeps the font selected when `dc`
    // is its.
    void Draw(HDC dc, const RECT* area, COLORREF color, Canvas& canvas);

  private:
    // Where the text lies: its left end, its size and where each of its
    // characters ends, from its left end.
    struct Layout {
        std::string text;
        bool measured = false;
        int left = 0;
        SIZE size{};
        std::vector<int> ends;
    };
    void Measure(HDC dc, const std::string& text, Layout& out);

    HFONT font_ = nullptr;
    RECT label_{};
    // Where the text is measured, with the font kept selected, so that a
    // measure selects no font.
    std::unique_ptr<Canvas> measure_;
    std::string text_;
    // The text's layout, and the one before it (kept for its storage).
    Layout layout_, last_;
    // Each character's advance, -1 until measured; the font's height.
    std::array<int, 256> advances_{};
    int height_ = 0;
};

} // namespace clockwin
