// The clock window's design table.
#include "layout.h"

#include "resource.h"

namespace clockwin {

const std::array<ControlDesign, kCtlCount> kControls = {{
    {"LblClkGearRgt", Kind::Label, 360, 2400, 255, 495, true, "Set Alarm", 0, false, Align::Left,
     ""},
    {"ImgSwitchOff", Kind::Image, 1680, 2400, 390, 525, true, "Alarm On/Off", IDB_SWITCH_OFF, false,
     Align::Left, nullptr},
    {"ImgSwitchOn", Kind::Image, 1680, 2400, 360, 510, false, "Alarm On/Off", IDB_SWITCH_ON, false,
     Align::Left, nullptr},
    {"AlarmColon", Kind::Label, 1080, 2400, 135, 375, true, nullptr, 0, true, Align::Left, ":"},
    {"AlarmMinute", Kind::Label, 1200, 2400, 375, 375, true, "Alarm Set To", 0, true, Align::Left,
     ""},
    {"AlarmHour", Kind::Label, 720, 2400, 375, 375, true, "Alarm Set To", 0, true, Align::Center,
     ""},
    {"LblClkGearLft", Kind::Label, 120, 2400, 255, 495, true, "Set Alarm", 0, false, Align::Left,
     ""},
    {"KnobAtRest", Kind::Image, 120, 2400, 555, 525, true, nullptr, IDB_KNOB_REST, false,
     Align::Left, nullptr},
    {"KnobTurnedRight", Kind::Image, 120, 2400, 525, 555, false, nullptr, IDB_KNOB_RIGHT, false,
     Align::Left, nullptr},
    {"KnobTurnedLeft", Kind::Image, 120, 2400, 525, 555, false, nullptr, IDB_KNOB_LEFT, false,
     Align::Left, nullptr},
    {"ImgClkBottom", Kind::Image, 0, 2160, 2205, 885, true, nullptr, IDB_PANEL, false, Align::Left,
     nullptr},
}};

} // namespace clockwin
