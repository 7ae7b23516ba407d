// Display-scale arithmetic: a length laid out at 96 DPI, at another DPI.
// Portable (no platform header), so it is tested natively.
#pragma once

namespace w32 {

constexpr int kBaseDpi = 96;

// `px` pixels at 96 DPI, at `dpi`, rounded to the nearest pixel (halves away
// from zero). Exact at 96.
constexpr int ScaleToDpi(int px, int dpi) {
    const long long n = static_cast<long long>(px) * dpi;
    return static_cast<int>(n >= 0 ? (n + kBaseDpi / 2) / kBaseDpi
                                   : -((-n + kBaseDpi / 2) / kBaseDpi));
}

// The same for a length that is not a whole number of pixels at 96 DPI.
constexpr double ScaleToDpi(double px, int dpi) {
    return px * dpi / kBaseDpi;
}

// A rectangle's edges, each scaled on its own, so that rectangles that touch
// at 96 DPI still touch.
struct Edges {
    int left, top, right, bottom;
};
constexpr Edges ScaleEdges(Edges e, int dpi) {
    return {ScaleToDpi(e.left, dpi), ScaleToDpi(e.top, dpi), ScaleToDpi(e.right, dpi),
            ScaleToDpi(e.bottom, dpi)};
}

// The character height (a negative LOGFONT height) of a font of `points`.
constexpr int FontHeightForPoints(double points, int dpi) {
    return -static_cast<int>(points * dpi / 72.0 + 0.5);
}

// The side of an icon Windows asks for at `dpi`, for a side of `base` at 96
// (16 small, 32 large); sizes between are rounded to the nearest.
constexpr int IconSideForDpi(int base, int dpi) {
    return ScaleToDpi(base, dpi);
}

} // namespace w32
