// The pictures, icons and the sound the generator makes, one file each.
#pragma once

#include <vector>

#include "canvas.h"

namespace artgen {

using namespace art;

Image DrawRoseBackground();                 // rose.cpp
Image DrawRoseIcon(int n);                  // rose.cpp, n x n
Image DrawFace();                           // face.cpp
Image DrawPanel();                          // panel.cpp
Image DrawKnob(int w, int h, double angle); // panel.cpp
Image DrawSwitch(int w, int h, bool on);    // panel.cpp
std::vector<int> DrawClockIcon(int n);      // clock_icon.cpp: palette indices
std::vector<double> SynthAlarm(int rate);   // alarm_sound.cpp: samples in -1..1

} // namespace artgen
