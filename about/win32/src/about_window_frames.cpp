// The About window's frame loop: each tick's frame drawn into the buffer and
// shown, and what the frame on screen holds, for screen readers.
#include "about_window.h"
#include "about_window_steps.h"
#include "drawn_text.h"

#include <new>

namespace aboutwin {

void AboutWindow::DrawFrame(int32_t scrollPos) {
    picBuffer_.CurrentY = scrollPos;
    // The buffer differs from the background only where the last frame
    // printed: the buffer puts that back itself as it draws this frame.
    bool whole = wholeFrame_ || picBgBuffer_.ScaleWidth() != picBuffer_.ScaleWidth() ||
                 picBgBuffer_.ScaleHeight() != picBuffer_.ScaleHeight() ||
                 !picBuffer_.BeginFrame(&picBgBuffer_.Picture());
    if (whole) {
        BitBlt(picBuffer_.Dc(), 0, 0, picBuffer_.ScaleWidth(), picBuffer_.ScaleHeight(),
               picBgBuffer_.Dc(), 0, 0, SRCCOPY);
        picBuffer_.BeginFrame(nullptr);
    }
    DrawLines(scrollPos);
    picBuffer_.EndFrame();
    // What changed since the frame before: what it printed and what this one did.
    std::vector<RECT>& now = printedNow_;
    bool known = picBuffer_.TakePrinted(now);
    try {
        MergeRows(now);
        changed_.assign(lastPrinted_.begin(), lastPrinted_.end());
        changed_.insert(changed_.end(), now.begin(), now.end());
        MergeRows(changed_);
    } catch (const std::bad_alloc&) {
        known = false;
    }
    lastPrinted_.swap(now);
    changedAll_ = whole || !known;
    wholeFrame_ = !known;
}

void AboutWindow::DrawLines(int32_t scrollPos) {
    if (!strips_) return;
    SkipOnFailure([&] {
        const about::StripLayout& strip = strips_->For(picBuffer_.Style.Font);
        frameShown_ = true;
        shownFrom_ = picBuffer_.Style.Font;
        shownStyle_ = picBuffer_.Style;
        shownScroll_ = scrollPos;
        // The lines half a text window below it are made a slice a frame
        // before they come in, so that no frame pays a whole line.
        const about::FrameEnd end =
            about::DrawStrip(strip, scrollPos, picBuffer_.ScaleHeight(), picBuffer_.Style,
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

void AboutWindow::RedrawShownFrame(int32_t scrollPos) {
    if (!frameShown_) return;
    // From the style it was drawn from, so that the lines are those of the
    // same frame, not of the next.
    picBuffer_.Style = shownStyle_;
    DrawFrame(scrollPos);
    BitBlt(picOut_.Dc(), textAreaLeft_, textAreaTop_, textAreaWidth_, textAreaHeight_,
           picBuffer_.Dc(), 0, 0, SRCCOPY);
}

void AboutWindow::OnScrollTick() {
    DrawFrame(model_.ScrollPos());
    // Only the text window has changed, and of it only the lines' boxes; the
    // rest of the picture is as it was.
    picOut_.ShowFrom(picBuffer_.Picture(), TextArea(), changedAll_ ? nullptr : &changed_);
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
