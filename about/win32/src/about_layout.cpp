// The About window's design in 96-DPI pixels, and its scaling.
#include "about_layout.h"

#include "about/scroll.h"

namespace aboutwin {

namespace {

using about::ScaledPixels;

// 5550 x 4590 twips at 15 twips a pixel.
constexpr SIZE kClient{370, 306};
constexpr Place kPicture1{8, 8, 356, 292};
constexpr POINT kPicOutAt{16, 16};
// The rose: picOut's 320 x 254 less its 2-pixel border.
constexpr SIZE kPicture{316, 250};
constexpr Place kTextArea{16, 24, 285, 196};

Place Scaled(const Place& p, int dpi) {
    return Place{ScaledPixels(p.left, dpi), ScaledPixels(p.top, dpi), ScaledPixels(p.width, dpi),
                 ScaledPixels(p.height, dpi)};
}

} // namespace

AboutLayout LayOutAbout(int dpi, int edge) {
    if (dpi <= 0) dpi = 96;
    AboutLayout l;
    l.dpi = dpi;
    l.client = SIZE{ScaledPixels(kClient.cx, dpi), ScaledPixels(kClient.cy, dpi)};
    l.picture1 = Scaled(kPicture1, dpi);
    // The picture keeps its scaled size whatever border the system draws
    // round it, so the rose fills it exactly.
    l.picture = SIZE{ScaledPixels(kPicture.cx, dpi), ScaledPixels(kPicture.cy, dpi)};
    l.picOut = Place{ScaledPixels(kPicOutAt.x, dpi), ScaledPixels(kPicOutAt.y, dpi),
                     l.picture.cx + 2 * edge, l.picture.cy + 2 * edge};
    l.textArea = Scaled(kTextArea, dpi);
    return l;
}

} // namespace aboutwin
