// The screen's resolution, and twips (1/1440 inch) per pixel at it.
#pragma once

#include <windows.h>

namespace w32 {

// Pixels per inch along `axis` (LOGPIXELSX or LOGPIXELSY); 96 when the
// screen does not say.
int ScreenDpi(int axis);
// Twips per pixel along `axis`.
double TwipsPerPixel(int axis);

} // namespace w32
