// artgen: the bottom panel, the knob in its three positions and the switch.
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "shapes.h"

namespace artgen {

namespace {

// Soft contact shadow of a round object on the panel, cut off to zero before
// `limit` so picture edges stay exact grey.
double ContactShadow(P p, P c, double r, double limit) {
    double d = Len(p - c);
    if (d >= limit) return 0;
    return 0.42 * (1 - Smooth(r - 1.0, limit, d));
}

} // namespace

// Raised bevel rings, from the outside in: light on the top and left, dark on
// the bottom and right. The rings are whole pixels at 96 DPI; at a larger
// scale each pixel of the picture takes the ring of the 96-DPI pixel it lies
// in, so the rings stay sharp-edged bands.
Image DrawPanel(double scale) {
    const int w = 147, h = 59;
    Image img(ScaledSide(w, scale), ScaledSide(h, scale));
    const Rgb light[] = {Rgb8(250, 251, 253), Rgb8(226, 228, 232), Rgb8(208, 210, 215)};
    const Rgb dark[] = {Rgb8(86, 88, 96), Rgb8(128, 130, 138), Rgb8(162, 164, 171)};
    // A sunken well around the alarm display (x 48..104, y 16..40 inside the panel).
    const int wx0 = 46, wx1 = 106, wy0 = 14, wy1 = 42;
    const Rgb wellDark[] = {Rgb8(148, 150, 157), Rgb8(112, 114, 122)};
    const Rgb wellLight[] = {Rgb8(232, 233, 237), Rgb8(210, 212, 217)};
    for (int py = 0; py < img.h; ++py) {
        for (int px = 0; px < img.w; ++px) {
            const int x = std::min(w - 1, static_cast<int>((px + 0.5) / scale));
            const int y = std::min(h - 1, static_cast<int>((py + 0.5) / scale));
            Rgb c = kPanelGrey;
            int ring = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
            if (ring < 3) {
                // The top-right and bottom-left corners split on the diagonal.
                bool lit = (x == ring || y == ring) && !(x == w - 1 - ring && y > ring) &&
                           !(y == h - 1 - ring && x > ring);
                if (x == w - 1 - ring && y == ring) lit = true;
                if (y == h - 1 - ring && x == ring) lit = false;
                c = lit ? light[ring] : dark[ring];
            } else if (x >= wx0 && x <= wx1 && y >= wy0 && y <= wy1) {
                int wr = std::min(std::min(x - wx0, y - wy0), std::min(wx1 - x, wy1 - y));
                if (wr < 2) {
                    bool shadowSide = (x - wx0 == wr || y - wy0 == wr) &&
                                      !(x == wx1 - wr && y > wy0 + wr) &&
                                      !(y == wy1 - wr && x > wx0 + wr);
                    c = shadowSide ? wellDark[wr] : wellLight[wr];
                }
            }
            img.At(px, py) = c;
        }
    }
    return img;
}

// The knob: a ridged dark-metal rim around a brushed cap with an engraved
// pointer notch at `angle` radians clockwise from straight up. The ridges turn
// with it; the light does not.
Image DrawKnob(int w, int h, double angle, double scale) {
    const P c = {17.0, 17.0}; // same place in all three pictures
    const double R = 14.6, capR = 11.1;
    const int ridges = 24;
    Image img = Render(
        w, h, 6,
        [&](double x, double y) {
            P p = {x, y};
            Sample s;
            s.c = kPanelGrey * (1 - ContactShadow(p, c + P{0.8, 1.0}, R, R + 1.4));
            P d = p - c;
            double r = Len(d);
            double phi = std::atan2(d.x, -d.y); // clockwise from up
            double rel = phi - angle;
            double ridge = std::cos(ridges * rel);
            double notchGap = Gauss(Wrap(rel), 0.09);
            double edge = R - 0.55 * (1 - ridge) - 3.0 * notchGap;
            if (r >= edge) return s;
            P u = r > 1e-9 ? d * (1.0 / r) : P{0, -1};
            Rgb metal;
            if (r > capR + 0.8) {
                // Rim: facets of the ridges face alternately along the turn.
                double facet = std::sin(ridges * rel) * 0.7;
                P t = {-u.y, u.x};
                double nx = u.x * 0.75 + t.x * facet, ny = u.y * 0.75 + t.y * facet, nz = 0.62;
                double l = std::sqrt(nx * nx + ny * ny + nz * nz);
                Lit lt = Light(nx / l, ny / l, nz / l, 14);
                metal = Rgb{0.3, 0.31, 0.35} * (0.3 + 0.95 * lt.diffuse) +
                        Rgb{1, 1, 1} * (0.45 * lt.specular);
                metal = metal * (0.8 + 0.2 * Smooth(-1, 1, ridge));
                metal = metal * (1 - 0.35 * Smooth(edge - 0.9, edge, r)); // dark outline
            } else if (r > capR) {
                // Chamfer between rim and cap.
                Lit lt = Light(u.x * 0.8, u.y * 0.8, 0.6, 10);
                metal = Rgb{0.52, 0.54, 0.58} * (0.25 + 0.9 * lt.diffuse) +
                        Rgb{1, 1, 1} * (0.3 * lt.specular);
            } else {
                // Cap: a shallow dome with fine turned rings.
                double q = r / 28;
                Lit lt = Light(d.x / 28, d.y / 28, std::sqrt(1 - q * q), 40);
                metal = Rgb{0.6, 0.62, 0.66} * (0.35 + 0.75 * lt.diffuse) +
                        Rgb{1, 1, 1} * (0.22 * lt.specular);
                metal = metal * (1 + 0.03 * std::sin(r * 5.3));
                // Pointer groove from near the centre to the rim.
                P dirv = {std::sin(angle), -std::cos(angle)};
                double across = Cross(dirv, d);
                double gd = SegDist(p, c + dirv * 3.2, c + dirv * (capR - 0.6));
                if (gd < 1.35) {
                    // Engraved: the wall facing the light is lit, the other dark.
                    double wall = Clamp01(0.5 + across * 0.45 * (dirv.y > 0 ? 1 : -1));
                    double depth = 1 - gd / 1.35;
                    Rgb groove =
                        Mix(Rgb{0.12, 0.12, 0.14}, Rgb{0.78, 0.8, 0.84}, 0.25 + 0.5 * wall);
                    metal = Mix(metal, groove, Smooth(0.0, 0.45, depth));
                }
            }
            s.c = metal;
            return s;
        },
        scale);
    return img;
}

// The toggle switch: a silver plate with a round bushing and a chrome lever,
// down for off, up for on; a small lamp at the free end, red when off and
// green when on. Plate and bushing sit in the same place in both pictures.
Image DrawSwitch(int w, int h, bool on, double scale) {
    const double px0 = 1.2, px1 = 21.4, py0 = 1.2, py1 = 31.0, rad = 4.2;
    const P hub = {(px0 + px1) / 2, (py0 + py1) / 2};
    const double dirY = on ? -1 : 1;
    const P tip = {hub.x, hub.y + dirY * 10.8};
    Tube lever;
    for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        lever.pts.push_back(hub + P{0, dirY * 10.8 * t});
        lever.halfWidth.push_back(Mix(2.3, 1.6, t));
    }
    lever.Finish();
    const P lamp = {hub.x, hub.y - dirY * 10.6};
    const Rgb lampColour = on ? Rgb{0.15, 0.85, 0.25} : Rgb{0.9, 0.12, 0.1};

    auto plateDist = [&](P p) { return RoundRectDist(p, px0, py0, px1, py1, rad); };
    return Render(
        w, h, 6,
        [&](double x, double y) {
            P p = {x, y};
            Sample s;
            // Contact shadow of the plate, ending inside the picture.
            double sd = plateDist(p - P{0.7, 0.9});
            s.c = kPanelGrey * (1 - 0.4 * (1 - Smooth(-0.8, 0.8, sd)));
            double pd = plateDist(p);
            if (pd >= 0) return s;
            // Plate: brushed silver, its edge rounded over.
            double e = Clamp01(-pd / 1.8);
            double gx = plateDist(p + P{0.05, 0}) - pd, gy = plateDist(p + P{0, 0.05}) - pd;
            double gl = std::sqrt(gx * gx + gy * gy) + 1e-12;
            double tilt = (1 - e) * 1.2;
            double nx = gx / gl * tilt, ny = gy / gl * tilt, nz = 1;
            double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
            Lit lt = Light(nx / nl, ny / nl, nz / nl, 16);
            Rgb c = Rgb{0.7, 0.72, 0.76} * (0.35 + 0.75 * lt.diffuse) +
                    Rgb{1, 1, 1} * (0.25 * lt.specular);
            c = c * (1 + 0.025 * std::sin(y * 9.1 + std::sin(x * 1.3)));
            c = c * (1 - 0.35 * Smooth(-0.7, 0.0, pd));
            // Lamp in a dark socket.
            double ld = Len(p - lamp);
            if (ld < 3.0) c = Mix(c, Rgb{0.15, 0.15, 0.17}, Smooth(3.0, 2.4, ld));
            Rgb lc;
            if (Ball(p, lamp, 2.2, lampColour, &lc)) c = lc + lampColour * 0.15;
            // Bushing: a chamfered ring round a dark hole.
            double hd = Len(p - hub);
            c = c * (1 - 0.35 * (1 - Smooth(5.6, 7.0, Len(p - hub - P{0.8, 1.0}))));
            if (hd < 5.6) {
                P u = hd > 1e-9 ? (p - hub) * (1.0 / hd) : P{0, 0};
                double k = hd > 3.2 ? 0.8 : -0.6;
                Lit bl = Light(u.x * k, u.y * k, 0.6, 20);
                c = Rgb{0.62, 0.64, 0.68} * (0.25 + 0.9 * bl.diffuse) +
                    Rgb{1, 1, 1} * (0.4 * bl.specular);
                if (hd < 2.4) c = Rgb{0.08, 0.08, 0.1};
            }
            // Lever shadow, then the lever and its ball tip.
            double cr;
            P dir;
            if (lever.Hit(p - P{1.4, 1.7}, &cr, &dir) && hd >= 2.0) c = c * 0.62;
            if (lever.Hit(p, &cr, &dir)) c = ShadeTube(cr, dir, Rgb{0.75, 0.77, 0.82}, 0.9, 30);
            Rgb tc;
            if (Ball(p, tip, 2.9, Rgb{0.78, 0.8, 0.85}, &tc)) c = tc;
            s.c = c;
            return s;
        },
        scale);
}

} // namespace artgen
