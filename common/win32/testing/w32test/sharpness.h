// How sharp a picture's edges are, one measure for every scale: the Sobel
// gradient of the grey levels, taken at a rank that keeps the same count of
// edge pixels per unit of edge length at any scale. A picture's hard edges
// grow in length with the scale s while its area grows with s squared, so at
// a fixed 99th percentile a picture drawn crisp at 300 % would be measured off
// its edges. Portable (no platform header), so it is tested natively.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace w32test {

// A rectangle of pixels, right and bottom excluded.
struct PixelArea {
    int left, top, right, bottom;
};

// A colour's grey level (the luma weights), 0 to 255.
inline double Grey(int r, int g, int b) {
    return 0.299 * r + 0.587 * g + 0.114 * b;
}

// The rank of the gradient taken at `scale` (1 at 96 DPI): the 99th
// percentile there, and 1 - 0.01 / s at s, so the pixels above it are as many
// for each pixel of 96-DPI edge.
inline double EdgeRank(double scale) {
    return 1 - 0.01 / scale;
}

// The edge sharpness of `areas` of a picture at `scale`, whose grey level at
// pixel (x, y) is grey(x, y): the gradients of the pixels inside each area
// (its border rows and columns only lend their neighbours) pooled, at
// EdgeRank(scale). 0 when the areas hold no inner pixel.
template <typename GreyAt>
double EdgeSharpness(const std::vector<PixelArea>& areas, double scale, GreyAt grey) {
    std::vector<double> g;
    for (const PixelArea& a : areas)
        for (int y = a.top + 1; y < a.bottom - 1; ++y)
            for (int x = a.left + 1; x < a.right - 1; ++x) {
                const double gx = grey(x + 1, y - 1) + 2 * grey(x + 1, y) + grey(x + 1, y + 1) -
                                  grey(x - 1, y - 1) - 2 * grey(x - 1, y) - grey(x - 1, y + 1);
                const double gy = grey(x - 1, y + 1) + 2 * grey(x, y + 1) + grey(x + 1, y + 1) -
                                  grey(x - 1, y - 1) - 2 * grey(x, y - 1) - grey(x + 1, y - 1);
                g.push_back(std::sqrt(gx * gx + gy * gy));
            }
    if (g.empty()) return 0;
    const std::size_t at =
        std::min(g.size() - 1, static_cast<std::size_t>(g.size() * EdgeRank(scale)));
    std::nth_element(g.begin(), g.begin() + static_cast<std::ptrdiff_t>(at), g.end());
    return g[at];
}

// A 96-DPI rectangle of a picture (x0, y0 to x1, y1, right and bottom
// excluded) at `scale`, each edge rounded to the nearest pixel as the
// pictures' own sides are.
inline PixelArea ScaledArea(int x0, int y0, int x1, int y1, double scale) {
    auto s = [&](int v) { return static_cast<int>(std::lround(v * scale)); };
    return PixelArea{s(x0), s(y0), s(x1), s(y1)};
}

} // namespace w32test
