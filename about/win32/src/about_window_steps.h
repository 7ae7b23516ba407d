// Small steps the About window's files share.
#pragma once

#include <cmath>
#include <exception>

#include "w32/dpi.h"

namespace aboutwin {

// The core's calls allocate (the credit lines, the strip's layout): when memory
// runs out, that step is skipped and the window goes on with the next one, as
// a frame that fails to draw must not end the box.
template <typename Step> void SkipOnFailure(Step step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

inline int ToPixels(double twips, double twipsPerPixel) {
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

// One side of a sunken 3-D border, as the system draws it at `dpi`.
inline int SunkenEdge(int dpi) {
    return w32::SystemMetricForDpi(SM_CXEDGE, dpi);
}

} // namespace aboutwin
