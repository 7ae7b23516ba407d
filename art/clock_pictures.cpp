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
    const artgen::Image img = artgen::DrawClockPicture(picture, scale);
    bgr.clear();
    bgr.reserve(img.px.size() * 3);
    using artgen::Clamp01;
    auto level = [](double v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); };
    for (const artgen::Rgb& c : img.px) {
        bgr.push_back(level(c.b));
        bgr.push_back(level(c.g));
        bgr.push_back(level(c.r));
    }
    width = img.w;
    height = img.h;
}

} // namespace artdraw
