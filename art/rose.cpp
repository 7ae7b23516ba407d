// artgen: the rose, as the About box's background and as its icon.
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "shapes.h"

namespace artgen {

namespace {

// One petal, drawn in a polar frame around its layer's centre; the frame is
// squashed vertically because the bloom is seen a little from the side.
struct Petal {
    P c;
    double squash, theta, w, R, skew, tone, phase, lip;
    int layer;
};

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
        P s0 = {centre.x + 4 * scale, centre.y + 40 * scale},
          s1 = {centre.x - 6 * scale, centre.y + 100 * scale},
          s2 = {centre.x + 40 * scale, centre.y + 120 * scale},
          s3 = {centre.x + 38 * scale, centre.y + 172 * scale};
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
        const LeafDef leafDefs[] = {{0.36, -1.0, 0.42, 46, 13, 0.1},
                                    {0.66, 1.0, -0.55, 40, 11.5, -0.12}};
        for (const LeafDef& d : leafDefs) {
            P a = on(d.t);
            P dir = P{d.dx, d.dy} * (1.0 / Len(P{d.dx, d.dy}));
            P b = a + dir * (7 * scale);
            Tube stalk;
            stalk.pts = {a, b};
            stalk.halfWidth = {1.8 * scale, 1.4 * scale};
            stalk.Finish();
            stalks_.push_back(stalk);
            leaves_.push_back({b - dir * scale, b + dir * (d.len * scale), d.halfWidth * scale,
                               d.bend, Rgb{0.16, 0.43, 0.12}});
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
            sepals_.push_back(
                {cup, cup + dir * (30 * scale), 4.2 * scale, 0.15, Rgb{0.12, 0.33, 0.1}});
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
        for (const Petal& pt : petals_)
            PaintPetal(pt, p, s);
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
        c = Mix(c, rim * std::min(1.0, 0.4 + 0.6 * lf),
                0.6 * Smooth(1 - 1.3 * lipW, 1 - 0.15 * lipW, rho) * (1 - 0.5 * t2));
        // A soft sheen on the outer petals' bellies.
        if (pt.layer < 3)
            c = c + Rgb{0.2, 0.06, 0.07} *
                        (Gauss(rho - 0.62, 0.15) * Gauss(t, 0.35) * std::max(0.0, facing));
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

} // namespace

// The rose is laid out in the 96-DPI picture's pixels; at a larger scale the
// same scene is only sampled more finely.
Image DrawRoseBackground(double scale) {
    Rose rose({228, 84}, 1.0);
    // 5 x 5 samples a pixel at 100 %; at a larger scale as many to a 96-DPI
    // pixel, no fewer than 2 x 2 to a pixel: a scale drawn at run time costs
    // about what 100 % costs times the area (at 200 % 3 x 3, not 5 x 5, which
    // took the box's drawing thread three times as long).
    const int samples = scale <= 1 ? 5 : std::max(2, static_cast<int>(std::ceil(5 / scale - 1e-9)));
    return Render(
        316, 250, samples, [&](double x, double y) { return rose.Eval(x, y, true); }, scale);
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
    for (Rgb& c : img.px)
        c = Rgb{std::pow(Clamp01(c.r * 1.15), 0.8), std::pow(Clamp01(c.g * 1.15), 0.85),
                std::pow(Clamp01(c.b * 1.15), 0.85)};
    return img;
}

} // namespace artgen
