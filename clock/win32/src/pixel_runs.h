// What a GDI drawing puts into a 32-bit canvas, kept as rows of runs of one
// pixel value, to be put into a canvas again by copying the runs. Under Wine
// a wide pen is a region built afresh for every line (each cap an ellipse, a
// polygon between them, all combined), several times the cost of putting its
// few hundred pixels straight into the bits.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "gdi.h"

namespace clockwin {

class PixelRuns {
  public:
    // The pixels `draw` changes inside `box` of `scratch`, a canvas as large
    // as the one the runs go into, whose `box` is first filled with `unused`,
    // a colour the drawing does not draw with. Empty when nothing was drawn.
    static PixelRuns Capture(Canvas& scratch, const RECT& box, COLORREF unused,
                             const std::function<void(HDC)>& draw);
    // Puts the runs into `bits` (0x00RRGGBB, top row first, `width` pixels a
    // row), only inside `clip`, which lies in the canvas.
    void Put(uint32_t* bits, int width, const RECT& clip) const;
    bool Empty() const { return runs_.empty(); }

  private:
    struct Run {
        int16_t y, left, right; // [left, right) of row y
        uint32_t value;
    };
    std::vector<Run> runs_;
};

} // namespace clockwin
