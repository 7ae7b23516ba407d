// artgen: the clock's pictures by name, at any scale, as the generator ships
// them and as the clock draws them for a scale it does not ship.
#include "pictures.h"

#include <cmath>

#include "art/drawing.h"

namespace artgen {

Image DrawClockPicture(ClockPicture p, double scale) {
    switch (p) {
    case ClockPicture::Face:
        return DrawFace(scale);
    case ClockPicture::Panel:
        return DrawPanel(scale);
    case ClockPicture::KnobRest:
        return DrawKnob(37, 35, 0.0, scale);
    case ClockPicture::KnobRight:
        return DrawKnob(35, 37, kPi / 2, scale);
    case ClockPicture::KnobLeft:
        return DrawKnob(35, 37, -kPi / 2, scale);
    case ClockPicture::SwitchOff:
        return DrawSwitch(26, 35, false, scale);
    case ClockPicture::SwitchOn:
        return DrawSwitch(24, 34, true, scale);
    }
    return Image(0, 0);
}

} // namespace artgen

namespace artdraw {

void DrawClockPicture(ClockPicture picture, double scale, int& width, int& height,
                      std::vector<std::uint8_t>& bgr) {
    RoundedBgr(artgen::DrawClockPicture(picture, scale), width, height, bgr);
}

} // namespace artdraw
