// artgen: the clock face.
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "shapes.h"

namespace artgen {

// The face: dial centre at continuous (75.5, 75.5), i.e. on pixel (75, 75),
// where the hands start. The dial spans 7..144 both ways; the frame runs out to
// the picture's edges (only the left 147 columns show, so the right frame is a
// narrow strip and its outer edge lies off the window). In the top right corner
// the dial reaches up into the frame, a calm bay for the window's "~" and "x".
Image DrawFace(double scale) {
    const double dial0 = 7, dial1 = 144, ctr = 75.5;
    const double outerR = 151; // right edge of the frame, beyond the picture
    const double outerB = 150;
    const double bayX = 117, bayY = 1.5, bayB = 19.5;
    const Rgb frame{0.17, 0.18, 0.23};
    return Render(
        150, 150, 4,
        [&](double x, double y) {
            Sample s;
            const P p = {x, y};
            const double bay = RoundRectDist(p, bayX, bayY, 156, bayB, 4);
            const bool inDial = x >= dial0 && y >= dial0 && x <= dial1 && y <= dial1;
            if (!inDial && bay >= 0) {
                // Rounded bar across the frame; pick the side by the nearest edge.
                struct Side {
                    double q, ox, oy;
                };
                const Side sides[] = {{x / dial0, -1, 0},
                                      {y / dial0, 0, -1},
                                      {(outerR - x) / (outerR - dial1), 1, 0},
                                      {(outerB - y) / (outerB - dial1), 0, 1}};
                const Side* best = &sides[0];
                for (const Side& sd : sides)
                    if (sd.q < best->q) best = &sd;
                double q = Clamp01(best->q);
                double slope = std::cos(kPi * q) * 1.3; // > 0: facing outwards
                double nx = best->ox * slope, ny = best->oy * slope, nz = 1;
                double l = std::sqrt(nx * nx + ny * ny + nz * nz);
                Lit lt = Light(nx / l, ny / l, nz / l, 18);
                s.c =
                    frame * (0.35 + 0.95 * lt.diffuse) + Rgb{0.75, 0.8, 0.95} * (0.3 * lt.specular);
                // A crisp dark line where the frame meets the dial.
                s.c = s.c * (1 - 0.55 * Smooth(0.8, 1.0, q));
                s.c = s.c * (1 - 0.55 * (1 - Smooth(0.0, 1.1, bay)));
                return s;
            }
            // Dial: a deep blue, lighter towards the middle, with a soft sheen.
            double d = Len(P{x - ctr, (y - ctr) * 1.05 + 8});
            Rgb c = Mix(Rgb{0.16, 0.33, 0.82}, Rgb{0.05, 0.12, 0.48}, Smooth(0.0, 1.0, d / 105));
            double sheen =
                Gauss(((x - 20) + (y - 20)) / 1.41 - 40, 22) * Smooth(0, 60, 150 - x - y);
            c = c + Rgb{0.04, 0.07, 0.12} * sheen;
            // Sunk into the frame: shadow under the top and left edges, a faint
            // light lip along the bottom and right.
            const double top = y - (x >= bayX + 2 ? bayY : dial0);
            const double left = x - (y < dial0 + 1 ? bayX : dial0);
            const double right = (y <= bayB ? 150 : dial1) - x;
            double shade = 0.5 * std::exp(-std::max(0.0, top) / 2.2) +
                           0.42 * std::exp(-std::max(0.0, left) / 2.2);
            c = c * (1 - std::min(0.7, shade));
            double lip = 0.18 * std::exp(-std::max(0.0, dial1 - y) / 1.2) +
                         0.14 * std::exp(-std::max(0.0, right) / 1.2);
            c = c + Rgb{0.3, 0.4, 0.6} * lip;
            // Hour dots, each with a little shadow on the dial.
            const P dots[] = {{ctr, ctr - 60}, {ctr + 60, ctr}, {ctr, ctr + 60}, {ctr - 60, ctr}};
            for (P dc : dots) {
                double sd = Len(p - (dc + P{0.8, 1.0}));
                c = c * (1 - 0.45 * (1 - Smooth(2.4, 4.6, sd)));
            }
            for (P dc : dots) {
                Rgb b;
                if (Ball(p, dc, 3.1, Rgb{0.86, 0.88, 0.95}, &b)) c = b;
            }
            // A small recessed boss under the hands' pivot.
            double bd = Len(p - P{ctr, ctr});
            if (bd < 4.2) {
                Rgb bc;
                Ball(p, {ctr, ctr}, 4.2, Rgb{0.1, 0.16, 0.38}, &bc);
                c = bc * (1 - 0.4 * Smooth(3.4, 4.2, bd));
            }
            s.c = c;
            return s;
        },
        scale);
}

} // namespace artgen
