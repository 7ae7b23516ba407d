// The face's hands: drawn with GDI, captured once a place, and put back
// from the kept pixels.
#include "face_box.h"

#include <cmath>
#include <utility>

namespace clockwin {

int FaceBox::PenWidth(FacePart hand) const {
    const int width96 = hand == lineSec ? 1 : hand == lineMin ? 3 : 5;
    return w32::ScaleToDpi(width96, dpi_);
}

// A point at 96 DPI names the pixel it rounds to; scaled, it names the
// pixel under that pixel's scaled centre (at 96 DPI the same rounding).
POINT FaceBox::Scaled(clk::Point p) const {
    const double k = static_cast<double>(dpi_) / w32::kBaseDpi;
    auto at = [k](float v) {
        return static_cast<int>(std::floor((static_cast<double>(v) + 0.5) * k));
    };
    return POINT{at(p.x), at(p.y)};
}

// What a hand from the centre to `end` can cover: its line, the pen's width
// around it and the pixel at its end.
RECT FaceBox::HandArea(FacePart hand, clk::Point end) const {
    const POINT a = Scaled(clk::kHandStart), b = Scaled(end);
    const int grow = PenWidth(hand) / 2 + 2;
    return RECT{(a.x < b.x ? a.x : b.x) - grow, (a.y < b.y ? a.y : b.y) - grow,
                (a.x > b.x ? a.x : b.x) + grow + 1, (a.y > b.y ? a.y : b.y) + grow + 1};
}

void FaceBox::DrawHand(HDC dc, FacePart hand, clk::Point end) const {
    SelectScope sel(dc, pens_[hand].Get());
    const POINT a = Scaled(clk::kHandStart), b = Scaled(end);
    const int x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    if (x1 == x2 && y1 == y2) {
        // Before the first tick a hand is a point; GDI draws nothing for
        // a line of no length, so draw the pen's dot.
        LOGPEN lp;
        GetObject(pens_[hand].Get(), sizeof lp, &lp);
        const int w = lp.lopnWidth.x < 1 ? 1 : lp.lopnWidth.x;
        Brush dot(CreateSolidBrush(lp.lopnColor));
        RECT r{x1 - w / 2, y1 - w / 2, x1 - w / 2 + w, y1 - w / 2 + w};
        FillRect(dc, &r, dot.Get());
        return;
    }
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    if (PenWidth(hand) == 1) {
        // A one-pixel line leaves out its last pixel; the hand ends there.
        LOGPEN lp;
        GetObject(pens_[hand].Get(), sizeof lp, &lp);
        SetPixelV(dc, x2, y2, lp.lopnColor);
    }
}

PixelRuns FaceBox::CaptureHand(Canvas& scratch, FacePart hand, clk::Point end) const {
    LOGPEN lp{};
    GetObject(pens_[hand].Get(), sizeof lp, &lp);
    return PixelRuns::Capture(scratch, HandArea(hand, end), ~lp.lopnColor & 0xFFFFFFu,
                              [this, hand, end](HDC dc) { DrawHand(dc, hand, end); });
}

void FaceBox::CaptureSecondHandPlaces() {
    Canvas scratch;
    if (!handPixels_.Empty(lineSec) || !scratch.Ensure(canvas_.Width(), canvas_.Height())) return;
    for (int second = 0; second < 60; ++second) {
        const clk::Point end = clk::SecondHandEnd(second);
        PixelRuns pixels = CaptureHand(scratch, lineSec, end);
        if (!pixels.Empty()) handPixels_.Keep(lineSec, Scaled(end), std::move(pixels));
    }
}

void FaceBox::PutHand(FacePart hand, uint32_t* bits, const RECT& clip) {
    const POINT end = Scaled(handEnd_[hand]);
    const PixelRuns* pixels = handPixels_.Find(hand, end);
    if (!pixels) {
        Canvas scratch;
        PixelRuns drawn;
        if (scratch.Ensure(canvas_.Width(), canvas_.Height()))
            drawn = CaptureHand(scratch, hand, handEnd_[hand]);
        if (drawn.Empty()) { // GDI refused the scratch canvas: draw it where it goes
            DrawHand(canvas_.Dc(), hand, handEnd_[hand]);
            GdiFlush();
            return;
        }
        pixels = &handPixels_.Keep(hand, end, std::move(drawn));
    }
    pixels->Put(bits, canvas_.Width(), clip);
}

} // namespace clockwin
