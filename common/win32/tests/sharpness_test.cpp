// The tests' edge sharpness on pictures made here: one shape drawn crisp at
// 100 % and at 300 % measures about the same, and the 100 % one enlarged to
// 300 % measures clearly less.
#include "w32test/sharpness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using w32test::EdgeSharpness;
using w32test::PixelArea;

// A grey picture of `side` x `side` pixels, rows top first.
struct GreyPicture {
    int side = 0;
    std::vector<double> grey;
    double At(int x, int y) const { return grey[static_cast<std::size_t>(y) * side + x]; }
};

constexpr int kSide96 = 100;
constexpr double kGround = 40, kInk = 200;

// A shape of the 100 x 100 picture laid out at 96 DPI, drawn at `scale`:
// each pixel the ground and the ink mixed by the part of it the shape
// covers, found on a grid of 8 x 8 points.
GreyPicture Draw(double scale, const std::function<bool(double, double)>& inside) {
    GreyPicture p;
    p.side = static_cast<int>(std::lround(kSide96 * scale));
    p.grey.resize(static_cast<std::size_t>(p.side) * p.side);
    for (int y = 0; y < p.side; ++y)
        for (int x = 0; x < p.side; ++x) {
            int in = 0;
            for (int sy = 0; sy < 8; ++sy)
                for (int sx = 0; sx < 8; ++sx)
                    in += inside((x + (sx + 0.5) / 8) / scale, (y + (sy + 0.5) / 8) / scale);
            p.grey[static_cast<std::size_t>(y) * p.side + x] = kGround + (kInk - kGround) * in / 64;
        }
    return p;
}

bool Square(double x, double y) {
    return x >= 40 && x < 60 && y >= 40 && y < 60;
}
bool Disc(double x, double y) {
    return std::hypot(x - 50.3, y - 49.6) < 13.7;
}

// `p` enlarged `by` times, each pixel interpolated between the four nearest
// (bilinear), as a picture shown larger than it was drawn.
GreyPicture Enlarge(const GreyPicture& p, int by) {
    GreyPicture big;
    big.side = p.side * by;
    big.grey.resize(static_cast<std::size_t>(big.side) * big.side);
    auto clampTo = [&](int v) { return std::clamp(v, 0, p.side - 1); };
    for (int y = 0; y < big.side; ++y)
        for (int x = 0; x < big.side; ++x) {
            const double sx = (x + 0.5) / by - 0.5, sy = (y + 0.5) / by - 0.5;
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            const double fx = sx - x0, fy = sy - y0;
            auto at = [&](int ax, int ay) { return p.At(clampTo(ax), clampTo(ay)); };
            big.grey[static_cast<std::size_t>(y) * big.side + x] =
                (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
                (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
        }
    return big;
}

double Sharpness(const GreyPicture& p, double scale) {
    return EdgeSharpness({PixelArea{0, 0, p.side, p.side}}, scale,
                         [&](int x, int y) { return p.At(x, y); });
}

struct ShapeCase {
    const char* name;
    bool (*inside)(double, double);
};
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class EdgeSharpnessOf : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(EdgeSharpnessOf, AShapeDrawnCrispAt300PercentMeasuresAsAt100) {
    const double at100 = Sharpness(Draw(1, GetParam().inside), 1);
    const double at300 = Sharpness(Draw(3, GetParam().inside), 3);
    ASSERT_GT(at100, 0);
    EXPECT_NEAR(at300 / at100, 1.0, 0.1) << at100 << " at 100 %, " << at300 << " at 300 %";
}

TEST_P(EdgeSharpnessOf, TheShapeAt100PercentEnlargedTo300MeasuresClearlyLess) {
    const GreyPicture at100 = Draw(1, GetParam().inside);
    const double crisp = Sharpness(at100, 1), enlarged = Sharpness(Enlarge(at100, 3), 3);
    EXPECT_LT(enlarged, 0.8 * crisp) << crisp << " at 100 %, " << enlarged << " enlarged";
}

INSTANTIATE_TEST_SUITE_P(Shapes, EdgeSharpnessOf,
                         ::testing::Values(ShapeCase{"square", Square}, ShapeCase{"disc", Disc}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EdgeSharpness, TakenAtTheRankOf100PercentACrispPictureAt300PercentMeasuresOffItsEdges) {
    // Its edges are a third as large a share of its pixels as at 100 %: at
    // the 99th percentile the measure falls between them.
    const double at100 = Sharpness(Draw(1, Square), 1);
    const GreyPicture at300 = Draw(3, Square);
    EXPECT_LT(EdgeSharpness({PixelArea{0, 0, at300.side, at300.side}}, 1,
                            [&](int x, int y) { return at300.At(x, y); }),
              0.5 * at100);
}

TEST(EdgeSharpness, ReadsOnlyItsAreasPixelsAndPoolsThem) {
    const GreyPicture p = Draw(1, Square);
    // The square's left and right edges, each in an area of its own: what
    // lies outside them is never read, and the two alike measure as one.
    const std::vector<PixelArea> edges{{35, 35, 45, 65}, {55, 35, 65, 65}};
    int outside = 0;
    auto grey = [&](int x, int y) {
        outside += std::none_of(edges.begin(), edges.end(), [&](const PixelArea& a) {
            return x >= a.left && x < a.right && y >= a.top && y < a.bottom;
        });
        return p.At(x, y);
    };
    const double both = EdgeSharpness(edges, 1, grey);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(both, 0);
    EXPECT_DOUBLE_EQ(both, EdgeSharpness({edges[0]}, 1, grey));
}

TEST(EdgeSharpness, IsNoughtOnPlainGroundAndWithoutAnInnerPixel) {
    const GreyPicture p = Draw(1, Square);
    auto grey = [&](int x, int y) { return p.At(x, y); };
    EXPECT_EQ(EdgeSharpness({PixelArea{2, 2, 30, 30}}, 1, grey), 0);
    EXPECT_EQ(EdgeSharpness({PixelArea{38, 38, 40, 60}}, 1, grey), 0);
    EXPECT_EQ(EdgeSharpness({}, 1, grey), 0);
}

TEST(ScaledArea, RoundsEachEdgeAsThePicturesSidesAre) {
    const PixelArea a = w32test::ScaledArea(9, 69, 23, 83, 2.5);
    EXPECT_EQ(a.left, 23); // 22.5 rounds up
    EXPECT_EQ(a.top, 173);
    EXPECT_EQ(a.right, 58);
    EXPECT_EQ(a.bottom, 208);
}

} // namespace
