// Where the About window's parts go at a display's DPI: the 96-DPI design
// scaled by s = DPI / 96, each length rounded on its own, so 96 DPI gives
// the design's pixels exactly.
#pragma once

#include <windows.h>

namespace aboutwin {

// A rectangle as the design gives it: left, top, width, height.
struct Place {
    int left = 0, top = 0, width = 0, height = 0;
};

struct AboutLayout {
    int dpi = 96;
    SIZE client{};  // the window's drawable area
    Place picture1; // the frame, outer, in the window's client pixels
    Place picOut;   // outer, in Picture1's client pixels; its border is the system's
    SIZE picture{}; // picOut's drawable area, which the rose fills
    Place textArea; // the text window, in picOut's drawable pixels
};

// The layout at `dpi`; `edge` is the width of one side of picOut's sunken
// border at that DPI, as the system draws it.
AboutLayout LayOutAbout(int dpi, int edge);

} // namespace aboutwin
