// A picture surface's frames: the lines of a scroll tick placed as they are
// printed and drawn at its end. Most lines of a tick are the lines of the
// tick before one row higher; their pixels that differ are a fraction of
// their boxes, so such a line is neither put back nor blended whole.
#include <algorithm>

#include "picture_surface.h"

namespace aboutwin {

bool PictureSurface::BeginFrame(const Canvas* background) {
    if (!Image().Dc()) return false;
    if (background) {
        if (!beforeKnown_ || background->Width() != image_.Width() ||
            background->Height() != image_.Height() || !background->Bits())
            return false;
    } else {
        before_.clear();
    }
    background_ = background;
    placed_.clear();
    framing_ = true;
    sprites_.Hold();
    return true;
}

void PictureSurface::EndFrame() {
    if (!framing_) return; // a print went the slow way: the next frame starts whole
    FinishFrame();
    beforeKnown_ = true;
}

void PictureSurface::MatchMoved(std::size_t i) {
    PlacedBand& now = placed_[i];
    const int width = image_.Width();
    if (!TextSprites::CanBlendMoved(now, width)) return;
    for (PlacedBand& was : before_) {
        if (was.moved || was.serial != now.serial || was.x != now.x || was.color != now.color ||
            static_cast<int64_t>(was.y) != static_cast<int64_t>(now.y) + 1)
            continue;
        RECT both;
        UnionRect(&both, &was.box, &now.box);
        RECT common;
        for (const PlacedBand& other : placed_)
            if (&other != &now && IntersectRect(&common, &both, &other.box)) return;
        for (const PlacedBand& other : before_)
            if (&other != &was && IntersectRect(&common, &both, &other.box)) return;
        now.moved = was.moved = true;
        return;
    }
}

void PictureSurface::FinishFrame() {
    framing_ = false;
    uint32_t* bits = image_.Bits();
    const int width = image_.Width(), height = image_.Height();
    const uint32_t* under = background_ ? background_->Bits() : nullptr;
    if (under) {
        for (std::size_t i = 0; i < placed_.size(); ++i)
            MatchMoved(i);
        // What the frame before printed, but for the lines drawn over themselves.
        for (const PlacedBand& was : before_) {
            if (was.moved) continue;
            const std::size_t n = static_cast<std::size_t>(was.box.right - was.box.left);
            for (LONG y = was.box.top; y < was.box.bottom; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * width + was.box.left;
                std::copy(under + at, under + at + n, bits + at);
            }
        }
    }
    for (PlacedBand& now : placed_) {
        if (now.moved)
            sprites_.BlendMoved(now, under, bits, width, height);
        else
            sprites_.Blend(now, bits, width, height);
        now.moved = false; // for the next frame: not yet drawn over
    }
    before_.swap(placed_);
    placed_.clear();
    background_ = nullptr;
    sprites_.LetGo();
}

} // namespace aboutwin
