// The About window's load: the window centred and collapsed, the credits read;
// then the icons, the surfaces' images, the rose drawn and the background
// under the text saved, the strip laid out.
#include "about/scroll.h"
#include "about_window.h"
#include "about_window_steps.h"
#include "art/packed_bitmap.h"
#include "resource.h"

namespace aboutwin {

void AboutWindow::Load() {
    if (IsIconic(hwnd_) || IsZoomed(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
    CenterOnScreen(hwnd_); // with the full height, before the collapse
    Perform(model_.Load(HeightTwips(), layout_.dpi));
    // Everything inside the window is in pixels already.
    credits_.ResetCreditStyle();
    MeasureTextArea();
    SkipOnFailure([&] { sources_.LoadCredits(); });
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void AboutWindow::MeasureTextArea() {
    const RECT bg = picBgBuffer_.Geometry();
    picBuffer_.Move(0, 0, bg.right - bg.left, bg.bottom - bg.top);
    textAreaHeight_ = bg.bottom - bg.top;
    textAreaLeft_ = bg.left;
    textAreaTop_ = bg.top;
    textAreaWidth_ = bg.right - bg.left;
    wholeFrame_ = true;
}

// The list no longer changes: lay the strip out now, for the first frame (from
// the design font) and for every later one (from the last line's).
void AboutWindow::LayOutStrip() {
    strips_ = std::make_unique<about::StripCache>(credits_, picBuffer_.ScaleWidth(),
                                                  platform_.colors, fonts_, layout_.dpi);
    strips_->For(strips_->For(picBuffer_.Style.Font).EndFont);
}

void AboutWindow::LoadBackground() {
    // 96 DPI: the rose as drawn, pixel for pixel; at any other scale drawn
    // for it, the 96-DPI rose enlarged standing in till then.
    Bitmap rose(LoadRose(roseDrawing_, hwnd_, layout_.dpi));
    if (!rose) return;
    MemoryDc source;
    source.Select(rose.Get());
    BITMAP info{};
    GetObjectA(rose.Get(), sizeof info, &info);
    BitBlt(picOut_.Dc(), 0, 0, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
}

// The part of the picture under the text window, which every frame starts from.
void AboutWindow::SaveBackground() {
    BitBlt(picBgBuffer_.Dc(), 0, 0, textAreaWidth_, textAreaHeight_, picOut_.Dc(), textAreaLeft_,
           textAreaTop_, SRCCOPY);
    wholeFrame_ = true;
}

// What the opening strip does not show: the window's icons at its scale (the
// class's stand in until then), each surface's image, then the pictures.
void AboutWindow::FinishLoad() {
    if (loadFinished_) return;
    loadFinished_ = true;
    SetIcons();
    for (const PictureSurface* s : {&picture1_, &picOut_, &picBgBuffer_, &picBuffer_})
        s->MakeImage();
    LoadPictures();
}

void AboutWindow::LoadPictures() {
    if (picturesLoaded_) return;
    picturesLoaded_ = true;
    LoadBackground();
    SaveBackground();
    SkipOnFailure([&] { LayOutStrip(); });
}

void AboutWindow::CenterOnScreen(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    const about::Origin o = about::CenteredOrigin(GetSystemMetrics(SM_CXSCREEN) * twipsPerPixelX_,
                                                  GetSystemMetrics(SM_CYSCREEN) * twipsPerPixelY_,
                                                  (r.right - r.left) * twipsPerPixelX_,
                                                  (r.bottom - r.top) * twipsPerPixelY_);
    SetWindowPos(window, nullptr, ToPixels(o.left, twipsPerPixelX_),
                 ToPixels(o.top, twipsPerPixelY_), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace aboutwin
