// The whole credits strip as one tall picture: the About box's own strip
// layout and its own frame buffer, drawn frame by frame down the strip (each
// frame cleared to the saved background, as the box clears it) and the
// frames put one under the other. Nothing is shown on the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "about/credits.h"
#include "about/platform.h"

namespace aboutwin {

enum class StripBackground {
    kRose, // the patch of the rose under the text window, as each frame has it
    kBlack,
};

struct StripPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, top row first
};

// The strip as the box shows it from its second tick on (the very first
// frame alone starts from the design font; every later one from the font the
// last line left), as tall as that layout says; at least one pixel for an
// empty list.
// Empty when the window or its images cannot be made.
StripPicture DrawWholeStrip(const about::Credits& credits, const about::SystemColors& colors,
                            StripBackground background);

// Writes `picture` as a 24-bit BMP. False when the file cannot be written.
bool SaveBmp(const StripPicture& picture, const std::string& path);

} // namespace aboutwin
