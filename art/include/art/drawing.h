// The art generator's drawing, for the programs: a picture drawn at run time
// for a scale that is not shipped, with the same code that draws the shipped
// ones. Portable (no platform header).
#pragma once

#include <cstdint>
#include <vector>

namespace artdraw {

// The clock's pictures, in the order of their resource ids.
enum class ClockPicture { Face, Panel, KnobRest, KnobRight, KnobLeft, SwitchOff, SwitchOn };

// `picture` drawn at `scale` (1 at 96 DPI): its size and its pixels, 8-bit
// blue, green, red, rows top first, each channel rounded (no dither, as the
// 200 % set). May throw std::bad_alloc.
void DrawClockPicture(ClockPicture picture, double scale, int& width, int& height,
                      std::vector<std::uint8_t>& bgr);

// The About box's rose at `scale`, as DrawClockPicture gives its pictures.
void DrawRose(double scale, int& width, int& height, std::vector<std::uint8_t>& bgr);

} // namespace artdraw
