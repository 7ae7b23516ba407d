// artgen: the About box's rose for the programs, drawn at run time for a
// scale above the shipped ones.
#include "pictures.h"

#include "art/drawing.h"

namespace artdraw {

void DrawRose(double scale, int& width, int& height, std::vector<std::uint8_t>& bgr) {
    RoundedBgr(artgen::DrawRoseBackground(scale), width, height, bgr);
}

} // namespace artdraw
