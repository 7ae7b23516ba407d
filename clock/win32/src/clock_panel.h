// ClockPanel: the windowless controls of the clock's bottom panel, laid out
// from their design at the window's scale, with their text, visibility and
// pictures, their hit test and tooltips, and their painting.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "clock/clock_model.h"
#include "gdi.h"
#include "layout.h"
#include "pictures.h"

namespace clockwin {

class ClockPanel {
  public:
    explicit ClockPanel(Pictures& pictures) : pictures_(pictures) {}
    ClockPanel(const ClockPanel&) = delete;
    ClockPanel& operator=(const ClockPanel&) = delete;

    // Lays the controls out in `hwnd` at `dpi`; the first time they take
    // their designed text and visibility. An image takes its picture's size.
    // With `picturesLater` a shown image waits for its picture until
    // LoadShownPictures, a hidden one until it is shown or
    // LoadMissingPictures.
    void LayOut(HWND hwnd, int dpi, bool picturesLater);
    void LoadShownPictures();
    void LoadMissingPictures();
    // The images that have a picture take it again (drawn for the scale).
    void ReloadPictures();
    // The pictures of the first frame: the face and the images shown at start.
    static std::vector<int> FirstFramePictures();

    // Each repaints only what changed.
    void SetText(Ctl c, const std::string& text);
    void SetVisible(Ctl c, bool visible);

    int HitTest(POINT pt) const; // topmost visible control, or kNoCtl
    clk::PanelPart PartAt(POINT pt) const;
    std::string TooltipAt(POINT pt) const;
    void Render(HDC dc) const;

    bool Visible(Ctl c) const { return visible_[c]; }
    const std::string& Text(Ctl c) const { return text_[c]; }
    RECT Rect(Ctl c) const { return rect_[c]; }

  private:
    void LoadPicture(Ctl c);
    void Invalidate(Ctl c);

    Pictures& pictures_;
    HWND hwnd_ = nullptr;
    int dpi_ = w32::kBaseDpi;
    bool loaded_ = false;
    Font displayFont_;
    std::array<Bitmap, kCtlCount> picture_;
    std::array<RECT, kCtlCount> rect_{};
    std::array<bool, kCtlCount> visible_{};
    std::array<std::string, kCtlCount> text_{};
};

} // namespace clockwin
