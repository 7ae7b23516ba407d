// artgen - draws the pictures and icons of the About box and the alarm clock
// and synthesises the alarm sound, all into the folder given as the one
// argument. Everything is procedural and deterministic (fixed seeds), so a
// build always produces the same files.
//
//   artgen <folder>
//
// Exit status 0 on success; 1 with a message on stderr when a file cannot be
// written or a picture fails its own checks (wrong size, background not the
// exact panel grey at the edges).
#include "canvas.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace art;

namespace {

// The flat grey inside the panel's bevel; knob and switch pictures are opaque
// rectangles with this background, so they vanish into the panel.
constexpr Rgb kPanelGrey = Rgb8(188, 190, 196);

struct P {
    double x, y;
};
inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, double k) { return {a.x * k, a.y * k}; }
inline double Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
inline double Cross(P a, P b) { return a.x * b.y - a.y * b.x; }
inline double Len(P a) { return std::sqrt(Dot(a, a)); }

// Distance from p to the segment a-b, with the parameter of the nearest point.
inline double SegDist(P p, P a, P b, double* tOut = nullptr) {
    P ab = b - a;
    double t = std::clamp(Dot(p - a, ab) / std::max(1e-12, Dot(ab, ab)), 0.0, 1.0);
    if (tOut) *tOut = t;
    return Len(p - (a + ab * t));
}

P Bezier(P a, P b, P c, P d, double t) {
    double u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

// Signed distance to a rounded rectangle, negative inside.
double RoundRectDist(P p, double x0, double y0, double x1, double y1, double r) {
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
Rgb ShadeTube(double s, P dir, Rgb base, double gloss, double shininess) {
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
        if (lit) c = c + Rgb{0.35, 0.42, 0.3} * (0.5 * Gauss(u - 0.38, 0.14) * Gauss(q - 0.45, 0.2));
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

// ---- the rose -----------------------------------------------------------------

// One petal, drawn in a polar frame around its layer's centre; the frame is
// squashed vertically because the bloom is seen a little from the side.
struct Petal {
    P c;
    double squash, theta, w, R, skew, tone, phase, lip;
    int layer;
};

double Wrap(double a) { return std::remainder(a, 2 * kPi); }

class Rose {
  public:
    Rose(P centre, double scale) {
        Rng rng(0x5EED0F0A05Eull);
        // Layers from the outside in: count, radius, half angle, lift of the centre.
        struct LayerDef {
            int n;
            double R, w, lift, spread;
        };
        const LayerDef layers[] = {{5, 62, 0.82, 0, 0.07},  {5, 52, 0.8, 5, 0.09},
                                   {5, 42, 0.82, 10, 0.1},  {4, 32, 0.98, 15, 0.12},
                                   {4, 23, 1.2, 19, 0.15},  {3, 15.5, 1.55, 22, 0.2},
                                   {3, 10, 1.95, 24, 0.25}, {2, 5.5, 2.5, 25, 0.3}};
        double start = -0.9;
        int li = 0;
        for (const LayerDef& L : layers) {
            for (int i = 0; i < L.n; ++i) {
                Petal p;
                double jitter = li > 2 ? 2.2 : 0.5;
                p.c = {centre.x + scale * rng.Range(-jitter, jitter),
                       centre.y - scale * (L.lift + rng.Range(-jitter, jitter) * 0.5)};
                // The front of the bloom opens towards the viewer.
                p.squash = 0.8 + 0.025 * li;
                p.theta = start + 2 * kPi * i / L.n + rng.Range(-L.spread, L.spread);
                p.w = L.w * rng.Range(0.92, 1.08);
                p.R = scale * L.R * rng.Range(0.93, 1.05);
                // Inner petals open in a spiral: each grows along its turn.
                p.skew = (li >= 4 ? rng.Range(0.2, 0.35) : rng.Range(-0.1, 0.1));
                p.tone = (1.0 - 0.05 * li) * rng.Range(0.9, 1.06);
                p.phase = rng.Range(0, 2 * kPi);
                p.lip = rng.Range(0.8, 1.3);
                p.layer = li;
                petals_.push_back(p);
            }
            start += 2.39996; // golden angle: the gaps of one layer sit behind the next
            ++li;
        }
        scale_ = scale;
        centre_ = centre;

        // Stem: from under the bloom down to the lower right, with a gentle S.
        P s0 = {centre.x + 4 * scale, centre.y + 40 * scale}, s1 = {centre.x - 6 * scale, centre.y + 100 * scale},
          s2 = {centre.x + 40 * scale, centre.y + 120 * scale}, s3 = {centre.x + 38 * scale, centre.y + 172 * scale};
        for (int i = 0; i <= 80; ++i) {
            double t = i / 80.0;
            stem_.pts.push_back(Bezier(s0, s1, s2, s3, t));
            stem_.halfWidth.push_back(scale * Mix(3.0, 3.9, t));
        }
        stem_.Finish();
        auto on = [&](double t) { return Bezier(s0, s1, s2, s3, t); };

        // Leaves with short stalks, both pointing away from the text side.
        struct LeafDef {
            double t, dx, dy, len, halfWidth, bend;
        };
        const LeafDef leafDefs[] = {{0.36, -1.0, 0.42, 46, 13, 0.1}, {0.66, 1.0, -0.55, 40, 11.5, -0.12}};
        for (const LeafDef& d : leafDefs) {
            P a = on(d.t);
            P dir = P{d.dx, d.dy} * (1.0 / Len(P{d.dx, d.dy}));
            P b = a + dir * (7 * scale);
            Tube stalk;
            stalk.pts = {a, b};
            stalk.halfWidth = {1.8 * scale, 1.4 * scale};
            stalk.Finish();
            stalks_.push_back(stalk);
            leaves_.push_back({b - dir * scale, b + dir * (d.len * scale), d.halfWidth * scale, d.bend,
                               Rgb{0.16, 0.43, 0.12}});
        }
        // Thorns on both sides of the stem.
        const double thornT[] = {0.22, 0.5, 0.8};
        for (int i = 0; i < 3; ++i) {
            P a = on(thornT[i]), b = on(thornT[i] + 0.01);
            P d = (b - a) * (1.0 / Len(b - a));
            P side = i % 2 ? P{-d.y, d.x} : P{d.y, -d.x};
            P base = a + side * (2.6 * scale);
            P tip = base + (side * 0.8 + d * 0.6) * (5 * scale);
            thorns_.push_back({base, tip, 1.9 * scale});
        }
        // Sepals peeping out below the outer petals.
        P cup = {centre.x + 3 * scale, centre.y + 36 * scale};
        const double sepalDirs[][2] = {{-1, 0.35}, {0.15, 1}, {1, 0.45}, {-0.5, 0.9}};
        for (auto& d : sepalDirs) {
            P dir = P{d[0], d[1]} * (1.0 / Len(P{d[0], d[1]}));
            sepals_.push_back({cup, cup + dir * (30 * scale), 4.2 * scale, 0.15, Rgb{0.12, 0.33, 0.1}});
        }
    }

    // withGround: the dark backdrop with its faint glow; without it the sample
    // is transparent where nothing is drawn (for the icon).
    Sample Eval(double x, double y, bool withGround) const {
        P p = {x, y};
        Sample s;
        s.a = withGround ? 1 : 0;
        if (withGround) {
            // A faint warm glow behind the bloom; the text side stays black.
            double d = Len(P{(x - centre_.x) / 1.15, y - centre_.y - 10});
            s.c = Rgb{0.085, 0.006, 0.012} * std::exp(-d * d / (2 * 70.0 * 70.0));
        }
        auto put = [&](Rgb c) { s.c = c, s.a = 1; };
        double cr;
        P dir;
        if (stem_.Hit(p, &cr, &dir)) put(ShadeTube(cr, dir, Rgb{0.17, 0.42, 0.12}, 0.35, 24));
        for (const Thorn& t : thorns_) {
            Rgb c;
            if (t.Eval(p, &c)) put(c);
        }
        for (const Tube& t : stalks_)
            if (t.Hit(p, &cr, &dir)) put(ShadeTube(cr, dir, Rgb{0.17, 0.42, 0.12}, 0.25, 20));
        for (const Leaf& l : leaves_) {
            Rgb c;
            if (l.Eval(p, &c)) put(c);
        }
        for (const Leaf& l : sepals_) {
            Rgb c;
            if (l.Eval(p, &c)) put(c);
        }
        for (const Petal& pt : petals_) PaintPetal(pt, p, s);
        // The heart of the bloom lies deep in shade.
        if (s.a > 0) {
            double hd = Len(P{(x - centre_.x) / 1.0, (y - centre_.y + 22 * scale_) / 0.85});
            s.c = s.c * (1 - 0.4 * Gauss(hd, 7 * scale_));
        }
        return s;
    }

  private:
    void PaintPetal(const Petal& pt, P p, Sample& s) const {
        double dx = p.x - pt.c.x, dy = (p.y - pt.c.y) / pt.squash;
        double r = std::sqrt(dx * dx + dy * dy);
        if (r > pt.R * 1.35 + 4) return;
        double phi = std::atan2(dy, dx);
        double t = Wrap(phi - pt.theta) / pt.w;
        if (std::abs(t) >= 1) return;
        double t2 = t * t;
        double prof = (1 - 0.12 * t2) * std::sqrt(std::max(0.0, 1 - t2 * t2)) * (1 + pt.skew * t) *
                      (1 + 0.03 * std::sin(5 * t + pt.phase)) * (1 - 0.04 * Gauss(t, 0.07));
        double re = pt.R * prof;
        if (r >= re) {
            // Outside the rim: the petal's soft shadow on whatever lies behind,
            // which is what makes the dark folds between petals.
            double f = r - re, len = 1.5 + 0.08 * pt.R;
            if (s.a > 0 && f < 4 * len) s.c = s.c * (1 - 0.75 * std::exp(-f / len) * (1 - t2 * t2));
            return;
        }
        double rho = r / re;
        const Rgb deep{0.2, 0.0, 0.03}, mid{0.68, 0.025, 0.06}, bright{0.9, 0.1, 0.13};
        const Rgb rim{1.0, 0.42, 0.42};
        Rgb c = Mix(deep, mid, Smooth(0.0, 0.72, rho));
        c = Mix(c, bright, 0.85 * Smooth(0.55, 0.97, rho));
        // Shape of the surface for the light: each petal is cupped across its
        // width; the outer ones bend back towards their rims, the inner ones
        // stand up round the heart, their inner faces turned to the centre.
        const double cphi = std::cos(phi), sphi = std::sin(phi);
        double nt = -0.85 * t;
        double nr = pt.layer < 3 ? 1.1 * (rho - 0.5) : -0.75 + 0.9 * rho * rho;
        double nx = nr * cphi - nt * sphi, ny = nr * sphi + nt * cphi, nz = 1;
        double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
        Lit lt = Light(nx / nl, ny / nl, nz / nl, 12);
        double lf = 0.3 + 0.95 * lt.diffuse;
        c = c * (lf * pt.tone * (1 - 0.2 * t2));
        c = c + Rgb{0.35, 0.12, 0.12} * (0.35 * lt.specular * rho);
        const double facing = lt.diffuse - 0.5;
        // Fine streaks running out along the petal.
        c = c * (1 - 0.06 * (0.5 + 0.5 * std::sin(t * pt.w * pt.R * 0.9 + pt.phase)) * rho);
        // The edge rolls back: a dark crease, then a pale, lit lip.
        double lipW = std::min(0.1, 2.2 * pt.lip / pt.R);
        c = c * (1 - 0.45 * Gauss(rho - (1 - 2.2 * lipW), 0.35 * lipW));
        c = Mix(c, rim * std::min(1.0, 0.4 + 0.6 * lf), 0.6 * Smooth(1 - 1.3 * lipW, 1 - 0.15 * lipW, rho) * (1 - 0.5 * t2));
        // A soft sheen on the outer petals' bellies.
        if (pt.layer < 3) c = c + Rgb{0.2, 0.06, 0.07} * (Gauss(rho - 0.62, 0.15) * Gauss(t, 0.35) * std::max(0.0, facing));
        s.c = c;
        s.a = 1;
    }

    std::vector<Petal> petals_;
    Tube stem_;
    std::vector<Tube> stalks_;
    std::vector<Leaf> leaves_, sepals_;
    std::vector<Thorn> thorns_;
    P centre_;
    double scale_ = 1;
};

Image DrawRoseBackground() {
    Rose rose({228, 84}, 1.0);
    return Render(316, 250, 5, [&](double x, double y) { return rose.Eval(x, y, true); });
}

// The bloom and a bit of stem, on a transparent ground.
Image DrawRoseIcon(int n) {
    Rose rose({228, 84}, 1.0);
    // The small icon shows just the bloom; both are brightened a little, as
    // the dark shading of the big picture turns muddy at this size.
    const double span = n >= 32 ? 150 : 126, x0 = 228 - span / 2, y0 = n >= 32 ? 14 : 18;
    Image img = Render(n, n, 8, [&](double x, double y) {
        return rose.Eval(x0 + x * span / n, y0 + y * span / n, false);
    });
    for (Rgb& c : img.px) c = Rgb{std::pow(Clamp01(c.r * 1.15), 0.8), std::pow(Clamp01(c.g * 1.15), 0.85),
                                  std::pow(Clamp01(c.b * 1.15), 0.85)};
    return img;
}

// ---- the clock face -----------------------------------------------------------

// A shaded ball (the hour dots).
bool Ball(P p, P c, double r, Rgb base, Rgb* out) {
    P d = p - c;
    double q = Len(d) / r;
    if (q >= 1) return false;
    double nz = std::sqrt(1 - q * q);
    Lit l = Light(d.x / r, d.y / r, nz, 30);
    *out = base * (0.3 + 0.8 * l.diffuse) + Rgb{1, 1, 1} * (0.6 * l.specular);
    return true;
}

// The face: dial centre at continuous (75.5, 75.5), i.e. on pixel (75, 75),
// where the hands start. The dial spans 7..144 both ways; the frame runs out to
// the picture's edges (only the left 147 columns show, so the right frame is a
// narrow strip and its outer edge lies off the window). In the top right corner
// the dial reaches up into the frame, a calm bay for the window's "~" and "x".
Image DrawFace() {
    const double dial0 = 7, dial1 = 144, ctr = 75.5;
    const double outerR = 151; // right edge of the frame, beyond the picture
    const double outerB = 150;
    const double bayX = 117, bayY = 1.5, bayB = 19.5;
    const Rgb frame{0.17, 0.18, 0.23};
    return Render(150, 150, 4, [&](double x, double y) {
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
            s.c = frame * (0.35 + 0.95 * lt.diffuse) + Rgb{0.75, 0.8, 0.95} * (0.3 * lt.specular);
            // A crisp dark line where the frame meets the dial.
            s.c = s.c * (1 - 0.55 * Smooth(0.8, 1.0, q));
            s.c = s.c * (1 - 0.55 * (1 - Smooth(0.0, 1.1, bay)));
            return s;
        }
        // Dial: a deep blue, lighter towards the middle, with a soft sheen.
        double d = Len(P{x - ctr, (y - ctr) * 1.05 + 8});
        Rgb c = Mix(Rgb{0.16, 0.33, 0.82}, Rgb{0.05, 0.12, 0.48}, Smooth(0.0, 1.0, d / 105));
        double sheen = Gauss(((x - 20) + (y - 20)) / 1.41 - 40, 22) * Smooth(0, 60, 150 - x - y);
        c = c + Rgb{0.04, 0.07, 0.12} * sheen;
        // Sunk into the frame: shadow under the top and left edges, a faint
        // light lip along the bottom and right.
        const double top = y - (x >= bayX + 2 ? bayY : dial0);
        const double left = x - (y < dial0 + 1 ? bayX : dial0);
        const double right = (y <= bayB ? 150 : dial1) - x;
        double shade = 0.5 * std::exp(-std::max(0.0, top) / 2.2) + 0.42 * std::exp(-std::max(0.0, left) / 2.2);
        c = c * (1 - std::min(0.7, shade));
        double lip = 0.18 * std::exp(-std::max(0.0, dial1 - y) / 1.2) + 0.14 * std::exp(-std::max(0.0, right) / 1.2);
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
    });
}

// ---- the bottom panel, knob and switch ------------------------------------------

// Raised bevel rings, from the outside in: light on the top and left, dark on
// the bottom and right.
Image DrawPanel() {
    const int w = 147, h = 59;
    Image img(w, h);
    const Rgb light[] = {Rgb8(250, 251, 253), Rgb8(226, 228, 232), Rgb8(208, 210, 215)};
    const Rgb dark[] = {Rgb8(86, 88, 96), Rgb8(128, 130, 138), Rgb8(162, 164, 171)};
    // A sunken well around the alarm display (x 48..104, y 16..40 inside the panel).
    const int wx0 = 46, wx1 = 106, wy0 = 14, wy1 = 42;
    const Rgb wellDark[] = {Rgb8(148, 150, 157), Rgb8(112, 114, 122)};
    const Rgb wellLight[] = {Rgb8(232, 233, 237), Rgb8(210, 212, 217)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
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
                    bool shadowSide = (x - wx0 == wr || y - wy0 == wr) && !(x == wx1 - wr && y > wy0 + wr) &&
                                      !(y == wy1 - wr && x > wx0 + wr);
                    c = shadowSide ? wellDark[wr] : wellLight[wr];
                }
            }
            img.At(x, y) = c;
        }
    }
    return img;
}

// Soft contact shadow of a round object on the panel, cut off to zero before
// `limit` so picture edges stay exact grey.
double ContactShadow(P p, P c, double r, double limit) {
    double d = Len(p - c);
    if (d >= limit) return 0;
    return 0.42 * (1 - Smooth(r - 1.0, limit, d));
}

// The knob: a ridged dark-metal rim around a brushed cap with an engraved
// pointer notch at `angle` radians clockwise from straight up. The ridges turn
// with it; the light does not.
Image DrawKnob(int w, int h, double angle) {
    const P c = {17.0, 17.0}; // same place in all three pictures
    const double R = 14.6, capR = 11.1;
    const int ridges = 24;
    Image img = Render(w, h, 6, [&](double x, double y) {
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
            metal = Rgb{0.3, 0.31, 0.35} * (0.3 + 0.95 * lt.diffuse) + Rgb{1, 1, 1} * (0.45 * lt.specular);
            metal = metal * (0.8 + 0.2 * Smooth(-1, 1, ridge));
            metal = metal * (1 - 0.35 * Smooth(edge - 0.9, edge, r)); // dark outline
        } else if (r > capR) {
            // Chamfer between rim and cap.
            Lit lt = Light(u.x * 0.8, u.y * 0.8, 0.6, 10);
            metal = Rgb{0.52, 0.54, 0.58} * (0.25 + 0.9 * lt.diffuse) + Rgb{1, 1, 1} * (0.3 * lt.specular);
        } else {
            // Cap: a shallow dome with fine turned rings.
            double q = r / 28;
            Lit lt = Light(d.x / 28, d.y / 28, std::sqrt(1 - q * q), 40);
            metal = Rgb{0.6, 0.62, 0.66} * (0.35 + 0.75 * lt.diffuse) + Rgb{1, 1, 1} * (0.22 * lt.specular);
            metal = metal * (1 + 0.03 * std::sin(r * 5.3));
            // Pointer groove from near the centre to the rim.
            P dirv = {std::sin(angle), -std::cos(angle)};
            double across = Cross(dirv, d);
            double gd = SegDist(p, c + dirv * 3.2, c + dirv * (capR - 0.6));
            if (gd < 1.35) {
                // Engraved: the wall facing the light is lit, the other dark.
                double wall = Clamp01(0.5 + across * 0.45 * (dirv.y > 0 ? 1 : -1));
                double depth = 1 - gd / 1.35;
                Rgb groove = Mix(Rgb{0.12, 0.12, 0.14}, Rgb{0.78, 0.8, 0.84}, 0.25 + 0.5 * wall);
                metal = Mix(metal, groove, Smooth(0.0, 0.45, depth));
            }
        }
        s.c = metal;
        return s;
    });
    return img;
}

// The toggle switch: a silver plate with a round bushing and a chrome lever,
// down for off, up for on; a small lamp at the free end, red when off and
// green when on. Plate and bushing sit in the same place in both pictures.
Image DrawSwitch(int w, int h, bool on) {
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
    return Render(w, h, 6, [&](double x, double y) {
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
        Rgb c = Rgb{0.7, 0.72, 0.76} * (0.35 + 0.75 * lt.diffuse) + Rgb{1, 1, 1} * (0.25 * lt.specular);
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
            c = Rgb{0.62, 0.64, 0.68} * (0.25 + 0.9 * bl.diffuse) + Rgb{1, 1, 1} * (0.4 * bl.specular);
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
    });
}

// ---- the clock icon (16 colours) ----------------------------------------------

// Palette indices.
enum : int { kClear = -1, kBlack = 0, kNavy = 4, kSilver = 7, kGrey = 8, kYellow = 11, kBlue = 12, kWhite = 15 };

// Each pixel takes the palette entry that most of its samples see, so edges
// stay crisp instead of turning into stray colours.
template <class Scene> std::vector<int> RenderIndexed(int n, int ss, Scene&& scene) {
    std::vector<int> out(n * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            int votes[17] = {};
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx)
                    ++votes[scene(x + (sx + 0.5) / ss, y + (sy + 0.5) / ss) + 1];
            int best = 0;
            for (int i = 1; i < 17; ++i)
                if (votes[i] > votes[best]) best = i;
            out[y * n + x] = best - 1;
        }
    }
    return out;
}

// A small square clock: black outline, grey frame lit along the top and left
// (only at 32 pixels), blue dial with four white marks and yellow hands at
// nine o'clock. The clock's centre lies on the middle pixel corner, so hands
// and marks are whole pixels, two wide.
std::vector<int> DrawClockIcon(int n) {
    const bool big = n >= 32;
    const double c = n / 2.0, k = n / 32.0;
    auto box = [](P p, double x0, double y0, double x1, double y1) {
        return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
    };
    return RenderIndexed(n, 8, [&](double x, double y) {
        P p = {x, y};
        const double edge = RoundRectDist(p, 0, 0, n, n, big ? 4.5 : 2.5);
        if (edge >= 0) return kClear;
        if (edge > -1) return kBlack;
        const double frame = big ? 3 : 1;
        if (edge > -frame) {
            bool lit = x + y < n && edge < -2;
            return lit ? kSilver : kGrey;
        }
        // Hands: the minute hand up to twelve, the hour hand to nine, a hub.
        if (box(p, c - 1, c - (big ? 11 : 4), c + 1, c + 1) || box(p, c - 8 * k, c - 1, c + 1, c + 1) ||
            (big && box(p, c - 2, c - 2, c + 2, c + 2)))
            return kYellow;
        // Marks at 12, 3, 6 and 9.
        const double m0 = frame + (big ? 2 : 1), m1 = m0 + (big ? 2 : 1);
        if (box(p, c - 1, m0, c + 1, m1) || box(p, c - 1, n - m1, c + 1, n - m0) ||
            box(p, m0, c - 1, m1, c + 1) || box(p, n - m1, c - 1, n - m0, c + 1))
            return kWhite;
        // The second hand, thin and white, towards twenty past.
        if (big && SegDist(p, {c, c}, {c + 9, c + 5.2}) < 0.5) return kWhite;
        // Dial, in the frame's shadow along its top and left.
        if (big && edge > -frame - 1 && x + y < n) return kNavy;
        return kBlue;
    });
}

// ---- the alarm sound ------------------------------------------------------------

// A twin-bell alarm clock: a hammer swings between two small steel domes about
// 20 times a second. Each dome rings with the inharmonic modes of a thin
// hemispherical shell (each mode a close doublet, which gives the shimmer),
// excited by a short smooth force pulse. The mechanism runs in rings of half a
// second with short pauses; the bells ring on into each pause.
std::vector<double> SynthAlarm(int rate) {
    const double duration = 4.0;
    const int n = int(duration * rate);
    std::vector<double> out(n, 0.0);
    Rng rng(0xA1A2B3C4ull);

    struct Mode {
        double ratio, amp, t60;
    };
    const Mode modes[] = {{1.0, 1.0, 0.75}, {2.83, 0.5, 0.42}, {5.42, 0.26, 0.22}, {8.77, 0.1, 0.11}};
    const double bells[2] = {1175.0, 1238.0};

    struct Osc {
        double re = 0, im = 0, cr = 0, ci = 0, gain = 0;
    };
    std::vector<Osc> osc[2];
    for (int b = 0; b < 2; ++b) {
        for (const Mode& m : modes) {
            for (int k = 0; k < 2; ++k) {
                double f = bells[b] * m.ratio * (k ? 1.0031 : 1.0);
                if (f > 0.45 * rate) continue;
                double decay = std::exp(-6.9078 / (m.t60 * rate));
                Osc o;
                o.cr = decay * std::cos(2 * kPi * f / rate);
                o.ci = decay * std::sin(2 * kPi * f / rate);
                o.gain = m.amp * (k ? 0.55 : 1.0);
                osc[b].push_back(o);
            }
        }
    }

    // Strike times: 20 a second within each ring, a touch of mechanical jitter.
    const double ringLen = 0.5, pause = 0.25, strikeGap = 0.05;
    std::vector<std::vector<double>> force(2, std::vector<double>(n, 0.0));
    std::vector<double> clack(n, 0.0);
    const int pulseLen = std::max(4, int(0.00035 * rate));
    int which = 0;
    for (double ringStart = 0.01; ringStart + ringLen <= 3.6; ringStart += ringLen + pause) {
        for (double t = ringStart; t < ringStart + ringLen - 1e-9; t += strikeGap) {
            double when = t + rng.Range(-0.002, 0.002);
            int at = int(when * rate);
            // The first blows of a ring are a little weaker while the hammer swings up.
            double strength = rng.Range(0.85, 1.0) * Smooth(-0.03, 0.12, t - ringStart);
            for (int i = 0; i < pulseLen && at + i < n; ++i)
                force[which][at + i] += strength * std::sin(kPi * (i + 0.5) / pulseLen);
            // The hammer's own faint clack: a few milliseconds of soft noise.
            const int clackLen = int(0.004 * rate);
            double lp = 0;
            for (int i = 0; i < clackLen && at + i < n; ++i) {
                lp += 0.25 * (rng.Range(-1, 1) - lp);
                double env = std::sin(kPi * (i + 0.5) / clackLen);
                clack[at + i] += 0.05 * strength * lp * env * env;
            }
            which ^= 1;
        }
    }

    for (int b = 0; b < 2; ++b) {
        for (Osc& o : osc[b]) {
            for (int i = 0; i < n; ++i) {
                double re = o.re * o.cr - o.im * o.ci + force[b][i];
                double im = o.re * o.ci + o.im * o.cr;
                o.re = re, o.im = im;
                out[i] += o.gain * o.im;
            }
        }
    }
    for (int i = 0; i < n; ++i) out[i] += clack[i] * 40;

    // Fades at both ends, then a peak of -1.5 dBFS.
    const int fadeIn = int(0.004 * rate), fadeOut = int(0.35 * rate);
    for (int i = 0; i < fadeIn; ++i) out[i] *= Smooth(0, fadeIn, i);
    for (int i = 0; i < fadeOut; ++i) out[n - 1 - i] *= Smooth(0, fadeOut, i);
    double peak = 0;
    for (double v : out) peak = std::max(peak, std::abs(v));
    const double target = std::pow(10.0, -1.5 / 20);
    for (double& v : out) v *= target / peak;
    return out;
}

// ---- checks and main ------------------------------------------------------------

void Require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

// The outermost rows and columns of a picture that sits on the panel must be
// the panel grey exactly, or its rectangle would show.
void RequireGreyBorder(const Image& img, const std::string& name) {
    auto exact = [](const Rgb& c) {
        return std::lround(c.r * 255) == std::lround(kPanelGrey.r * 255) &&
               std::lround(c.g * 255) == std::lround(kPanelGrey.g * 255) &&
               std::lround(c.b * 255) == std::lround(kPanelGrey.b * 255);
    };
    for (int x = 0; x < img.w; ++x)
        Require(exact(img.At(x, 0)) && exact(img.At(x, img.h - 1)), name + ": edge is not the panel grey");
    for (int y = 0; y < img.h; ++y)
        Require(exact(img.At(0, y)) && exact(img.At(img.w - 1, y)), name + ": edge is not the panel grey");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen <output folder>\n");
        return 1;
    }
    const std::string dir = std::string(argv[1]) + "/";
    try {
        SaveBmp24(DrawRoseBackground(), dir + "rose.bmp", 1);
        SaveIco({Icon32(DrawRoseIcon(32), 2), Icon32(DrawRoseIcon(16), 3)}, dir + "about.ico");

        SaveBmp24(DrawFace(), dir + "face.bmp", 4);
        SaveBmp24(DrawPanel(), dir + "panel.bmp", 5);
        struct Knob {
            const char* name;
            int w, h;
            double angle;
        };
        const Knob knobs[] = {{"knob_rest.bmp", 37, 35, 0.0},
                              {"knob_right.bmp", 35, 37, kPi / 2},
                              {"knob_left.bmp", 35, 37, -kPi / 2}};
        for (const Knob& k : knobs) {
            Image img = DrawKnob(k.w, k.h, k.angle);
            RequireGreyBorder(img, k.name);
            SaveBmp24(img, dir + k.name, 6);
        }
        Image off = DrawSwitch(26, 35, false), on = DrawSwitch(24, 34, true);
        RequireGreyBorder(off, "switch_off.bmp");
        RequireGreyBorder(on, "switch_on.bmp");
        SaveBmp24(off, dir + "switch_off.bmp", 7);
        SaveBmp24(on, dir + "switch_on.bmp", 8);

        SaveIco({Icon4(DrawClockIcon(32), 32), Icon4(DrawClockIcon(16), 16)}, dir + "clock.ico");

        const int rate = 44100;
        std::vector<double> bell = SynthAlarm(rate);
        double peak = 0;
        for (double v : bell) peak = std::max(peak, std::abs(v));
        Require(peak < std::pow(10.0, -1.0 / 20), "alarm sound: peak too high");
        Require(std::abs(bell.front()) < 1e-3 && std::abs(bell.back()) < 1e-3, "alarm sound: not silent at the ends");
        SaveWav(bell, rate, dir + "alrmSnd.wav");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
