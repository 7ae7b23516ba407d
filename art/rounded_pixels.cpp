// artgen: a drawn image as the programs take it (art/drawing.h).
#include <cmath>

#include "pictures.h"

namespace artdraw {

void RoundedBgr(const artgen::Image& img, int& width, int& height, std::vector<std::uint8_t>& bgr) {
    bgr.clear();
    bgr.reserve(img.px.size() * 3);
    using artgen::Clamp01;
    auto level = [](double v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); };
    for (const artgen::Rgb& c : img.px) {
        bgr.push_back(level(c.b));
        bgr.push_back(level(c.g));
        bgr.push_back(level(c.r));
    }
    width = img.w;
    height = img.h;
}

} // namespace artdraw
