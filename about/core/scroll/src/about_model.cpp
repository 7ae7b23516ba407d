// The About window's decisions; see about_model.h.
#include "about/about_model.h"

#include "about/scroll.h"

namespace about {

void AboutModel::StartTimer(AboutRequests& out, TimerId timer, unsigned ms) {
    timers_ |= 1u << timer;
    AboutRequest r{AboutRequest::kStartTimer};
    r.timer = timer;
    r.ms = ms;
    out.push_back(r);
}

void AboutModel::StopTimer(AboutRequests& out, TimerId timer) {
    timers_ &= ~(1u << timer);
    AboutRequest r{AboutRequest::kStopTimer};
    r.timer = timer;
    out.push_back(r);
}

AboutRequests AboutModel::Load(double heightTwips, int dpi) {
    designHeight_ = RoundHalfEven(heightTwips);
    dpi_ = dpi > 0 ? dpi : 96;
    AboutRequest collapse{AboutRequest::kSetHeight};
    collapse.heightTwips = kCollapsedHeightTwips;
    return {collapse};
}

AboutRequests AboutModel::Start() {
    AboutRequests out;
    StartTimer(out, kScroll, kScrollMs);
    StartTimer(out, kUnroll, kUnrollMs);
    return out;
}

void AboutModel::OnFrameDrawn(int32_t textY) {
    scrollPos_ = NextScrollPos(scrollPos_, textY, dpi_);
}

void AboutModel::OnDpiChanged(double heightTwips, int dpi) {
    if (dpi <= 0) return;
    designHeight_ = RoundHalfEven(heightTwips);
    scrollPos_ = RoundHalfEven(static_cast<double>(scrollPos_) * dpi / dpi_);
    dpi_ = dpi;
}

AboutRequests AboutModel::OnUnrollTick(double heightTwips) {
    AboutRequests out;
    const UnrollTick tick = Unroll(heightTwips, designHeight_);
    AboutRequest grow{AboutRequest::kSetHeight};
    grow.heightTwips = tick.heightTwips;
    out.push_back(grow);
    if (tick.done) StopTimer(out, kUnroll);
    return out;
}

AboutRequests AboutModel::OnPicturePress(int button) {
    AboutRequests out;
    if (button == kRightButton) {
        out.push_back({AboutRequest::kShowCloseMenu});
    } else if (TimerRunning(kScroll)) {
        StopTimer(out, kScroll);
    } else {
        StartTimer(out, kScroll, kScrollMs);
    }
    return out;
}

AboutRequests AboutModel::OnPictureDoubleClick() {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    AboutRequest r{AboutRequest::kSetTextColor};
    r.color = RandomTextColor(unit(random_));
    return {r};
}

AboutRequests AboutModel::OnPictureKey() {
    return {{AboutRequest::kEndProgram}};
}

AboutRequests AboutModel::OnMenuCommand(unsigned command) {
    if (command == kMnuClose) return {{AboutRequest::kEndProgram}};
    return {};
}

AboutRequests AboutModel::OnCloseRequested() {
    return {{AboutRequest::kSlideOut}, {AboutRequest::kDestroyWindow}};
}

AboutRequests AboutModel::OnEndSession(bool ending) {
    if (ending) return OnCloseRequested();
    return {};
}

AboutRequests AboutModel::OnDestroy() {
    AboutRequests out;
    StopTimer(out, kScroll);
    StopTimer(out, kUnroll);
    return out;
}

} // namespace about
