// The About window's frame loop: each tick's frame drawn into the buffer and
// shown, and what the frame on screen holds, for screen readers.
#include "about_window.h"
#include "about_window_steps.h"
#include "drawn_text.h"

namespace aboutwin {

void AboutWindow::DrawFrame() {
    picBuffer_.CurrentY = model_.ScrollPos();
    BitBlt(picBuffer_.Dc(), 0, 0, picBuffer_.ScaleWidth(), picBuffer_.ScaleHeight(),
           picBgBuffer_.Dc(), 0, 0, SRCCOPY);
    if (!strips_) return;
    SkipOnFailure([&] {
        const about::StripLayout& strip = strips_->For(picBuffer_.Style.Font);
        frameShown_ = true;
        shownFrom_ = picBuffer_.Style.Font;
        shownScroll_ = model_.ScrollPos();
        // The lines half a text window below it are made a slice a frame
        // before they come in, so that no frame pays a whole line.
        const about::FrameEnd end =
            about::DrawStrip(strip, model_.ScrollPos(), picBuffer_.ScaleHeight(), picBuffer_.Style,
                             picBuffer_, picBuffer_.ScaleHeight() / 2);
        picBuffer_.Style = end.Style;
        picBuffer_.CurrentX = 0;
        picBuffer_.CurrentY = end.TextY;
    });
}

bool AboutWindow::LinePlace(int position, RECT& place) {
    if (!frameShown_ || !strips_ || position < 1) return false;
    const about::StripLayout& strip = strips_->For(shownFrom_);
    if (static_cast<std::size_t>(position) > strip.Entries.size()) return false;
    const about::StripEntry& e = strip.Entries[static_cast<std::size_t>(position - 1)];
    // Centred: as far in from the right as from the left.
    const double width = picBuffer_.ScaleWidth();
    const int64_t top = static_cast<int64_t>(textAreaTop_) + shownScroll_ + e.Top;
    place.left = textAreaLeft_ + static_cast<LONG>(std::lround(e.X));
    place.right = textAreaLeft_ + static_cast<LONG>(std::lround(width - e.X));
    place.top = static_cast<LONG>(top);
    place.bottom = static_cast<LONG>(top + e.Height);
    return true;
}

void AboutWindow::OnScrollTick() {
    DrawFrame();
    // Only the text window has changed; the rest of the picture is as it was.
    picOut_.ShowFrom(picBuffer_.Picture(), TextArea());
    model_.OnFrameDrawn(picBuffer_.CurrentY);
}

// What a reader hears is what every round from the second on draws.
std::vector<std::wstring> AboutWindow::DrawnLines() {
    if (!strips_) SkipOnFailure([&] { LayOutStrip(); });
    if (!strips_) return {};
    return aboutwin::DrawnLines(strips_->For(strips_->For(picBuffer_.Style.Font).EndFont), fonts_);
}

std::vector<int> AboutWindow::DrawnPositions() {
    if (!strips_) SkipOnFailure([&] { LayOutStrip(); });
    if (!strips_) return {};
    return aboutwin::DrawnPositions(strips_->For(strips_->For(picBuffer_.Style.Font).EndFont));
}

} // namespace aboutwin
