// The pictures, icons and the sound the generator makes, one file each.
#pragma once

#include <vector>

#include "art/drawing.h"
#include "canvas.h"

namespace artgen {

using namespace art;

// The rose background and the clock's pictures take the sizes they have at
// 96 DPI and are drawn at `scale` (2 for the 200 % set).
Image DrawRoseBackground(double scale = 1);                   // rose.cpp
Image DrawRoseIcon(int n);                                    // rose.cpp, n x n
Image DrawFace(double scale = 1);                             // face.cpp
Image DrawPanel(double scale = 1);                            // panel.cpp
Image DrawKnob(int w, int h, double angle, double scale = 1); // panel.cpp
Image DrawSwitch(int w, int h, bool on, double scale = 1);    // panel.cpp
std::vector<int> DrawClockIcon(int n);                        // clock_icon.cpp: palette indices
std::vector<double> SynthAlarm(int rate);                     // alarm_sound.cpp: samples in -1..1
// The clock's pictures by name (art/drawing.h), as the generator ships them
// at 100 % and 200 % and as the clock draws them for the scales above.
using artdraw::ClockPicture;
Image DrawClockPicture(ClockPicture p, double scale); // clock_pictures.cpp

} // namespace artgen

namespace artdraw {

// An image's pixels as art/drawing.h gives them (rounded_pixels.cpp).
void RoundedBgr(const artgen::Image& img, int& width, int& height, std::vector<std::uint8_t>& bgr);

} // namespace artdraw
