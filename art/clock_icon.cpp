// artgen: the clock's icon, in 16 colours.
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "shapes.h"

namespace artgen {

namespace {

// Palette indices.
enum : int {
    kClear = -1,
    kBlack = 0,
    kNavy = 4,
    kSilver = 7,
    kGrey = 8,
    kYellow = 11,
    kBlue = 12,
    kWhite = 15
};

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

} // namespace

// A small square clock: black outline, grey frame lit along the top and left
// (from 32 pixels on), blue dial with four white marks and yellow hands at
// nine o'clock. The clock's centre lies on the middle pixel corner, so hands
// and marks are whole pixels, two wide (four from 64 on). Every size Windows
// asks for, 16 to 64, is drawn for itself; the lines stay whole pixels.
std::vector<int> DrawClockIcon(int n) {
    const bool big = n >= 32;
    const double c = n / 2.0, k = n / 32.0;
    const double line = big ? std::floor(k) : 1; // outline and half a hand's width
    auto box = [](P p, double x0, double y0, double x1, double y1) {
        return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
    };
    return RenderIndexed(n, 8, [&](double x, double y) {
        P p = {x, y};
        const double edge = RoundRectDist(p, 0, 0, n, n, big ? 4.5 * k : 2.5 * (n / 16.0));
        if (edge >= 0) return kClear;
        if (edge > -line) return kBlack;
        const double frame = big ? std::floor(3 * k) : 1;
        if (edge > -frame) {
            bool lit = x + y < n && edge < -2 * line;
            return lit ? kSilver : kGrey;
        }
        // Hands: the minute hand up to twelve, the hour hand to nine, a hub.
        const double minute = big ? 11 * k : std::round(n / 4.0);
        if (box(p, c - line, c - minute, c + line, c + line) ||
            box(p, c - std::round(8 * k), c - line, c + line, c + line) ||
            (big && box(p, c - 2 * line, c - 2 * line, c + 2 * line, c + 2 * line)))
            return kYellow;
        // Marks at 12, 3, 6 and 9.
        const double mark = big ? std::round(2 * k) : 1;
        const double m0 = frame + mark, m1 = m0 + mark;
        if (box(p, c - line, m0, c + line, m1) || box(p, c - line, n - m1, c + line, n - m0) ||
            box(p, m0, c - line, m1, c + line) || box(p, n - m1, c - line, n - m0, c + line))
            return kWhite;
        // The second hand, thin and white, towards twenty past.
        if (big && SegDist(p, {c, c}, {c + 9 * k, c + 5.2 * k}) < 0.5 * line) return kWhite;
        // Dial, in the frame's shadow along its top and left.
        if (big && edge > -frame - line && x + y < n) return kNavy;
        return kBlue;
    });
}

} // namespace artgen
