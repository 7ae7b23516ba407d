// The generator's geometry and the shapes the rose and the icon share: points,
// distances to segments and rounded rectangles, curves, shaded tubes, leaves
// and thorns. Header only; every picture file draws with it.
#pragma once

#include <cmath>
#include <vector>

#include "canvas.h"

namespace artgen {

using namespace art;

// The flat grey inside the panel's bevel; knob and switch pictures are opaque
// rectangles with this background, so they vanish into the panel.
constexpr Rgb kPanelGrey = Rgb8(188, 190, 196);

struct P {
    double x, y;
};
inline P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}
inline P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
inline P operator*(P a, double k) {
    return {a.x * k, a.y * k};
}
inline double Dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
inline double Cross(P a, P b) {
    return a.x * b.y - a.y * b.x;
}
inline double Len(P a) {
    return std::sqrt(Dot(a, a));
}

// Distance from p to the segment a-b, with the parameter of the nearest point.
inline double SegDist(P p, P a, P b, double* tOut = nullptr) {
    P ab = b - a;
    double t = std::clamp(Dot(p - a, ab) / std::max(1e-12, Dot(ab, ab)), 0.0, 1.0);
    if (tOut) *tOut = t;
    return Len(p - (a + ab * t));
}

inline P Bezier(P a, P b, P c, P d, double t) {
    double u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

// Signed distance to a rounded rectangle, negative inside.
inline double RoundRectDist(P p, double x0, double y0, double x1, double y1, double r) {
    double ex = std::abs(p.x - (x0 + x1) / 2) - ((x1 - x0) / 2 - r);
    double ey = std::abs(p.y - (y0 + y1) / 2) - ((y1 - y0) / 2 - r);
    double qx = std::max(ex, 0.0), qy = std::max(ey, 0.0);
    return std::sqrt(qx * qx + qy * qy) + std::min(std::max(ex, ey), 0.0) - r;
}

// ---- shapes shared by the rose and the icon ---------------------------------

// A round, shaded tube along a polyline (stems, leaf stalks, the switch lever).
struct Tube {
    std::vector<P> pts;
    std::vector<double> halfWidth; // per point
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;

    void Finish() {
        double hw = *std::max_element(halfWidth.begin(), halfWidth.end());
        for (P p : pts) {
            minX = std::min(minX, p.x - hw), maxX = std::max(maxX, p.x + hw);
            minY = std::min(minY, p.y - hw), maxY = std::max(maxY, p.y + hw);
        }
    }
    // Signed cross position in [-1, 1] (negative on the left of the running
    // direction) and the running direction at the nearest point.
    bool Hit(P p, double* cross, P* dir, double* along = nullptr) const {
        if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY) return false;
        double best = 1e9, bestT = 0;
        std::size_t bestI = 0;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            double t;
            double d = SegDist(p, pts[i], pts[i + 1], &t);
            if (d < best) best = d, bestT = t, bestI = i;
        }
        double hw = Mix(halfWidth[bestI], halfWidth[bestI + 1], bestT);
        if (best >= hw) return false;
        P d = pts[bestI + 1] - pts[bestI];
        d = d * (1.0 / Len(d));
        double side = Cross(d, p - pts[bestI]) < 0 ? -1 : 1;
        *cross = side * best / hw;
        *dir = d;
        if (along) *along = (bestI + bestT) / double(pts.size() - 1);
        return true;
    }
};

// Colour of a tube at cross position s, lit from the upper left.
inline Rgb ShadeTube(double s, P dir, Rgb base, double gloss, double shininess) {
    P n = {-dir.y, dir.x}; // the side Tube::Hit counts as positive
    double nz = std::sqrt(std::max(0.0, 1 - s * s));
    Lit l = Light(-n.x * s, -n.y * s, nz, shininess);
    Rgb c = base * (0.28 + 0.85 * l.diffuse);
    return c + Rgb{1, 1, 1} * (gloss * l.specular);
}

// A leaf between base and tip, its axis bowed sideways by `bend` (fraction of
// its length), folded along the midrib so one half catches the light.
struct Leaf {
    P base, tip;
    double halfWidth, bend;
    Rgb colour;

    bool Eval(P p, Rgb* out) const {
        P axis = tip - base;
        double len = Len(axis);
        P e = axis * (1.0 / len), n = {-e.y, e.x};
        double u = Dot(p - base, e) / len;
        if (u <= 0 || u >= 1) return false;
        double v = Dot(p - base, n) - bend * len * 4 * u * (1 - u);
        double w = halfWidth * std::pow(std::sin(kPi * std::pow(u, 0.8)), 0.85);
        // Fine serration along the edge.
        double saw = u * len / 3.2;
        w *= 1 - 0.07 * (saw - std::floor(saw));
        if (std::abs(v) >= w) return false;
        double q = std::abs(v) / w;
        // The midrib's slope gives the halves different light.
        double bow = 2 * bend * (1 - 2 * u);
        bool lit = (v < 0) == (n.x + n.y * 0.8 > 0);
        double shade = lit ? 1.0 - 0.28 * q : 0.58 - 0.12 * q;
        shade *= 0.72 + 0.28 * Smooth(0.0, 0.35, u) + 0.05 * bow;
        Rgb c = colour * shade;
        // Veins: the midrib and side veins running out towards the tip.
        double rib = Gauss(v, 0.45);
        double vein = u * len - std::abs(v) * 1.3;
        double fv = vein / 6.0 - std::floor(vein / 6.0);
        double sideVein = Gauss((fv - 0.5) * 6.0, 0.35) * (1 - q) * Smooth(0.08, 0.2, u);
        c = Mix(c, Rgb{0.55, 0.75, 0.35} * shade, 0.55 * rib + 0.25 * sideVein);
        // Dark rim and a waxy highlight on the lit half.
        c = c * (1 - 0.4 * Smooth(0.82, 1.0, q));
        if (lit)
            c = c + Rgb{0.35, 0.42, 0.3} * (0.5 * Gauss(u - 0.38, 0.14) * Gauss(q - 0.45, 0.2));
        *out = c;
        return true;
    }
};

// A thorn: a small curved cone from the stem, darkening to its point.
struct Thorn {
    P base, tip;
    double halfBase;
    bool Eval(P p, Rgb* out) const {
        P axis = tip - base;
        double len = Len(axis);
        P e = axis * (1.0 / len), n = {-e.y, e.x};
        double u = Dot(p - base, e) / len;
        if (u <= -0.2 || u >= 1) return false;
        double v = Dot(p - base, n) + 0.25 * len * u * u;
        double w = halfBase * std::pow(1 - std::max(0.0, u), 1.4);
        if (std::abs(v) >= w) return false;
        Rgb c = Mix(Rgb{0.2, 0.45, 0.14}, Rgb{0.45, 0.16, 0.08}, Smooth(0.1, 0.9, u));
        c = c * (v < 0 ? 1.0 : 0.55);
        *out = c;
        return true;
    }
};

inline double Wrap(double a) {
    return std::remainder(a, 2 * kPi);
}

// A shaded ball (the hour dots).
inline bool Ball(P p, P c, double r, Rgb base, Rgb* out) {
    P d = p - c;
    double q = Len(d) / r;
    if (q >= 1) return false;
    double nz = std::sqrt(1 - q * q);
    Lit l = Light(d.x / r, d.y / r, nz, 30);
    *out = base * (0.3 + 0.8 * l.diffuse) + Rgb{1, 1, 1} * (0.6 * l.specular);
    return true;
}

} // namespace artgen
