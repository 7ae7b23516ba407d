// The clock window's design table, and the sizes that follow from it.
#include "layout.h"

#include <cmath>

#include "resource.h"
#include "w32/scale.h"

namespace clockwin {

int TwipsToPixels(double twips, double perPixel) {
    return static_cast<int>(std::lround(twips / perPixel));
}

// The face box: 2200 x 2265 twips, 146.67 x 151 pixels at 96 DPI.
RECT FaceRectAt(int dpi) {
    const double faceWidthPx = kFaceWidthTwips / kTwipsPerPixel96;
    const double faceHeightPx = kFaceHeightTwips / kTwipsPerPixel96;
    const w32::Edges e = w32::ScaleEdges({0, 0, static_cast<int>(std::lround(faceWidthPx)),
                                          static_cast<int>(std::lround(faceHeightPx))},
                                         dpi);
    return RECT{e.left, e.top, e.right, e.bottom};
}

// The window's outer size in twips is the face's size in pixels plus a fixed
// allowance, as the clock was designed: 148 x 195 pixels at 96 DPI. At other
// scales that rule would not fit the scaled face and panel, so the 96-DPI
// size is scaled instead.
SIZE WindowSizeAt(int dpi) {
    const double widthTwips = kFaceWidthTwips / kTwipsPerPixel96 + 2080;
    const double heightTwips = kFaceHeightTwips / kTwipsPerPixel96 + 659 + 2110;
    return SIZE{w32::ScaleToDpi(TwipsToPixels(widthTwips, kTwipsPerPixel96), dpi),
                w32::ScaleToDpi(TwipsToPixels(heightTwips, kTwipsPerPixel96), dpi)};
}

const std::array<ControlDesign, kCtlCount> kControls = {{
    {"KnobRightHalf", Kind::Label, 360, 2400, 255, 495, true, "Set Alarm", 0, false, Align::Left,
     ""},
    {"SwitchOffPicture", Kind::Image, 1680, 2400, 390, 525, true, "Alarm On/Off", IDB_SWITCH_OFF,
     false, Align::Left, nullptr},
    {"SwitchOnPicture", Kind::Image, 1680, 2400, 360, 510, false, "Alarm On/Off", IDB_SWITCH_ON,
     false, Align::Left, nullptr},
    {"AlarmColon", Kind::Label, 1080, 2400, 135, 375, true, nullptr, 0, true, Align::Left, ":"},
    {"AlarmMinute", Kind::Label, 1200, 2400, 375, 375, true, "Alarm Set To", 0, true, Align::Left,
     ""},
    {"AlarmHour", Kind::Label, 720, 2400, 375, 375, true, "Alarm Set To", 0, true, Align::Center,
     ""},
    {"KnobLeftHalf", Kind::Label, 120, 2400, 255, 495, true, "Set Alarm", 0, false, Align::Left,
     ""},
    {"KnobAtRest", Kind::Image, 120, 2400, 555, 525, true, nullptr, IDB_KNOB_REST, false,
     Align::Left, nullptr},
    {"KnobTurnedRight", Kind::Image, 120, 2400, 525, 555, false, nullptr, IDB_KNOB_RIGHT, false,
     Align::Left, nullptr},
    {"KnobTurnedLeft", Kind::Image, 120, 2400, 525, 555, false, nullptr, IDB_KNOB_LEFT, false,
     Align::Left, nullptr},
    {"PanelBackground", Kind::Image, 0, 2160, 2205, 885, true, nullptr, IDB_PANEL, false,
     Align::Left, nullptr},
}};

} // namespace clockwin
