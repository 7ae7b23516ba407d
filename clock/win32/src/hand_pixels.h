// HandPixels: the pixels GDI drew for the hands' places, kept so that the
// second's change puts them into the face instead of drawing the lines again:
// the second hand's sixty places, the other hands' latest one (they move
// once a minute).
#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "layout.h"
#include "pixel_runs.h"

namespace clockwin {

class HandPixels {
  public:
    // What is kept of `hand` ending at `end` (a pixel of the face's scale),
    // or null.
    const PixelRuns* Find(FacePart hand, POINT end) const;
    // Keeps `pixels` of `hand` ending at `end`, the newest first, letting
    // go of the oldest place beyond those the hand keeps.
    const PixelRuns& Keep(FacePart hand, POINT end, PixelRuns pixels);
    bool Empty(FacePart hand) const { return places_[hand].empty(); }
    // The hand's pixels are of another pen or scale now.
    void Forget(FacePart hand) { places_[hand].clear(); }

  private:
    struct Place {
        POINT end;
        PixelRuns pixels;
    };
    std::array<std::vector<Place>, 3> places_;
};

} // namespace clockwin
