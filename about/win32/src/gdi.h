// The About window's GDI vocabulary: the shared handle owners, and the
// off-screen canvas every picture surface keeps its image in.
#pragma once

#include <windows.h>

#include "w32/gdi.h"
#include "w32/paint.h"

namespace aboutwin {

using w32::Bitmap;
using w32::Canvas;
using w32::Font;
using w32::GdiObject;
using w32::MemoryDc;

} // namespace aboutwin
