// Where each of the clock's pictures shows bare, with nothing drawn over it,
// for the tests that measure how sharp the pictures are, in-process and from
// outside: the picture, its place at 96 DPI and its bare areas in its own
// 96-DPI pixels. Portable (no platform header).
#pragma once

#include <cmath>
#include <vector>

#include "art/drawing.h"
#include "w32test/sharpness.h"

namespace clocktest {

struct BarePicture {
    artdraw::ClockPicture picture;
    const char* name; // the generator's file, without ".bmp"
    bool onFace;      // in the face box; else in the clock window's client area
    int left, top;    // its place there at 96 DPI
    std::vector<w32test::PixelArea> areas;
};

// The face: its frame's rounded bars and the dial's shadow under them are
// shaded across pixels of the 96-DPI design, soft by design and wider at a
// larger scale; the crisp edges are the hour dots' rims. Their areas lie
// beyond the second hand's reach (50 from the pivot), off the time and the
// "~" and "x" labels. The panel: its rings are bevels of one-pixel bands at
// 96 DPI, which the gradient (three pixels across) reads there as one steep
// ramp and at a larger scale as bands with a step each; its crisp edge is the
// lit lower rim of the well round the alarm display, below the display and
// above the window's bottom (195). A knob turned is 37 high: its last two
// rows lie below the window.
inline const std::vector<BarePicture>& BarePictures() {
    using artdraw::ClockPicture;
    static const std::vector<BarePicture> pictures = {
        {ClockPicture::Face,
         "face",
         true,
         0,
         0,
         {{69, 9, 83, 23}, {129, 69, 143, 83}, {69, 129, 83, 143}, {9, 69, 23, 83}}},
        {ClockPicture::Panel, "panel", false, 0, 144, {{45, 41, 112, 51}}},
        {ClockPicture::KnobRest, "knob_rest", false, 8, 160, {{0, 0, 37, 35}}},
        {ClockPicture::KnobRight, "knob_right", false, 8, 160, {{0, 0, 35, 35}}},
        {ClockPicture::KnobLeft, "knob_left", false, 8, 160, {{0, 0, 35, 35}}},
        {ClockPicture::SwitchOff, "switch_off", false, 112, 160, {{0, 0, 26, 35}}},
        {ClockPicture::SwitchOn, "switch_on", false, 112, 160, {{0, 0, 24, 34}}},
    };
    return pictures;
}

// The picture's bare areas at `scale`, in its own pixels there.
inline std::vector<w32test::PixelArea> AreasAt(const BarePicture& p, double scale) {
    std::vector<w32test::PixelArea> out;
    for (const w32test::PixelArea& a : p.areas)
        out.push_back(w32test::ScaledArea(a.left, a.top, a.right, a.bottom, scale));
    return out;
}

} // namespace clocktest
