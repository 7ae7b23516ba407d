// The screen's DPI on each axis and the twips per pixel it gives.
#include "w32/units.h"

#include "w32/gdi.h"

namespace w32 {

int ScreenDpi(int axis) {
    WindowDc screen;
    const int dpi = GetDeviceCaps(screen.Get(), axis);
    return dpi > 0 ? dpi : 96;
}

double TwipsPerPixel(int axis) {
    return 1440.0 / ScreenDpi(axis);
}

} // namespace w32
