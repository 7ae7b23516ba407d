// The clock's GDI vocabulary: the shared handle owners and canvas, and the
// clock's own colour values and fonts.
#pragma once

#include <windows.h>

#include "w32/dpi.h"
#include "w32/gdi.h"
#include "w32/paint.h"
#include "w32/units.h"

namespace clockwin {

using w32::Bitmap;
using w32::Brush;
using w32::Canvas;
using w32::Font;
using w32::GdiObject;
using w32::MemoryDc;
using w32::Pen;
using w32::SelectScope;

// The colour a stored value names: 0x800000NN is system colour NN.
inline COLORREF ResolveColor(DWORD value) {
    if (value & 0x80000000u) return GetSysColor(static_cast<int>(value & 0xFFu));
    return static_cast<COLORREF>(value);
}

// A font of `points` size at `dpi`.
inline HFONT MakeFont(const char* face, double points, bool bold, int dpi) {
    return w32::MakeFontForDpi(face, points, bold, dpi);
}

} // namespace clockwin
