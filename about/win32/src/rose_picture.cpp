// The About box's rose at a scale: the shipped picture, or the one drawn for
// the scale once the drawing thread has it.
#include "rose_picture.h"

#include "art/drawing.h"
#include "art/packed_bitmap.h"
#include "resource.h"

namespace aboutwin {

namespace {

void DrawRose(int, double scale, w32::DrawnPicture& out) {
    artdraw::DrawRose(scale, out.width, out.height, out.bgr);
}

} // namespace

HBITMAP LoadRose(w32::PictureDrawing& drawing, HWND window, int dpi) {
    if (dpi <= 96) {
        drawing.Stop();
    } else if (drawing.ReadyFor(dpi)) {
        if (const w32::DrawnPicture* p = drawing.Find(IDB_ROSE))
            if (HBITMAP bitmap = artcodec::BitmapOfPixels(p->width, p->height, p->bgr))
                return bitmap;
    } else {
        drawing.Start(window, kRoseDrawn, dpi, {IDB_ROSE}, DrawRose);
    }
    return artcodec::LoadPackedBitmapForDpi(GetModuleHandleA(nullptr), IDB_ROSE, 0, dpi);
}

} // namespace aboutwin
