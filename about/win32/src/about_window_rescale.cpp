// The About window moved to a display of another scale: everything laid out,
// drawn and placed again at the new one.
#include "about_window.h"
#include "about_window_steps.h"
#include "w32/dpi.h"

namespace aboutwin {

void AboutWindow::OnDpiChanged(int dpi, const RECT& suggested) {
    if (dpi <= 0) return;
    if (dpi != layout_.dpi) {
        layout_ = LayOutAbout(dpi, SunkenEdge(dpi));
        twipsPerPixelX_ = 1440.0 / dpi;
        twipsPerPixelY_ = 1440.0 / dpi;
        // The surfaces let go of the old scale's fonts before they go.
        for (PictureSurface* s : {&picture1_, &picOut_, &picBgBuffer_, &picBuffer_})
            s->ForgetFonts();
        fonts_.SetDpi(dpi);
        SetIcons();
    }
    // The suggested place; the full width, and while it unrolls the height
    // Windows scaled, never more than the full one.
    const SIZE frame = FrameSize();
    int height = suggested.bottom - suggested.top;
    if (!model_.TimerRunning(about::kUnroll) || height > frame.cy) height = frame.cy;
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, frame.cx, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    model_.OnDpiChanged(frame.cy * twipsPerPixelY_, dpi);

    // The last frame into picOut's image before the buffer changes size.
    picOut_.TakeShownFrame();
    const AboutLayout& l = layout_;
    picture1_.Move(l.picture1.left, l.picture1.top, l.picture1.width, l.picture1.height);
    picOut_.Move(l.picOut.left, l.picOut.top, l.picOut.width, l.picOut.height);
    FitPicture();
    picBgBuffer_.Move(l.textArea.left, l.textArea.top, l.textArea.width, l.textArea.height);
    LoadBackground();
    MeasureTextArea();
    SaveBackground();
    SkipOnFailure([&] { LayOutStrip(); });
    // The frame of the moment at the new scale, without a step of the scroll.
    RedrawShownFrame(model_.ScrollPos());
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

} // namespace aboutwin
