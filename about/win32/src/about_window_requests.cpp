// The model's requests carried out: the timers, the window's height, the
// close menu, the text colour, the slide and the end.
#include "about_window.h"
#include "about_window_steps.h"

namespace aboutwin {

void AboutWindow::UnrollStep() {
    Perform(model_.OnUnrollTick(HeightTwips()));
}

void AboutWindow::ShowCloseMenu() {
    POINT at{};
    GetCursorPos(&at);
    Perform(model_.OnMenuCommand(platform_.shell.TrackPopup(closeMenu_, hwnd_, at)));
}

void AboutWindow::Perform(const about::AboutRequests& requests) {
    for (const about::AboutRequest& r : requests) {
        switch (r.kind) {
        case about::AboutRequest::kStartTimer:
            SetTimer(hwnd_, r.timer, r.ms, nullptr);
            break;
        case about::AboutRequest::kStopTimer:
            KillTimer(hwnd_, r.timer);
            break;
        case about::AboutRequest::kSetHeight:
            SetHeightTwips(r.heightTwips);
            break;
        case about::AboutRequest::kShowCloseMenu:
            ShowCloseMenu();
            break;
        case about::AboutRequest::kSetTextColor:
            picBuffer_.Style.TextColor = r.color;
            break;
        case about::AboutRequest::kSlideOut:
            platform_.shell.Animate(hwnd_, 400, kSlideFlags);
            break;
        case about::AboutRequest::kDestroyWindow:
            DestroyWindow(hwnd_);
            return; // the window is gone
        case about::AboutRequest::kEndProgram:
            platform_.shell.EndAtOnce();
            return;
        }
    }
}

double AboutWindow::HeightTwips() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return (r.bottom - r.top) * twipsPerPixelY_;
}

void AboutWindow::SetHeightTwips(double twips) {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    // Only the bottom edge moves.
    SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, ToPixels(twips, twipsPerPixelY_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace aboutwin
