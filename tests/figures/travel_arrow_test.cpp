// The travel arrow of the compass housing, drawn at 320,240 with one figure unit per pixel: the
// figure the program draws most, checked against its geometry at several rotations.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "figures/figure_canvas.h"

namespace peilrad {
namespace {

using testing::Canvas;

const std::string arrow = "m1,b5,90,m2,110,0,13,90,d19,315,d19,225,13,90,230,180,12,90,z2,b6,270,f-1,*,";

// Corners at rotation 0 relative to the start point, screen orientation (y down), in order.
constexpr std::array<std::array<double, 2>, 8> corners0{
    {{0, -5}, {110, -5}, {110, -18}, {129, 1}, {110, 20}, {110, 7}, {-120, 7}, {-120, -5}}};

struct Point {
    double x, y;
};

std::array<Point, 8> cornersAt(double rotation) {
    const double a = rotation * std::numbers::pi / 180;
    std::array<Point, 8> out{};
    for (std::size_t i = 0; i < corners0.size(); ++i) {
        // Counter-clockwise on a screen whose y runs down.
        double sx = corners0[i][0], sy = corners0[i][1];
        out[i] = {320.0002 + sx * std::cos(a) + sy * std::sin(a),
                  240.0002 + sy * std::cos(a) - sx * std::sin(a)};
    }
    return out;
}

bool insidePolygon(const std::array<Point, 8>& p, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    return in;
}

double distanceToOutline(const std::array<Point, 8>& p, double x, double y) {
    double best = 1e9;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        double dx = p[i].x - p[j].x, dy = p[i].y - p[j].y;
        double t = std::clamp(((x - p[j].x) * dx + (y - p[j].y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(x - p[j].x - t * dx, y - p[j].y - t * dy));
    }
    return best;
}

class TravelArrow : public ::testing::TestWithParam<double> {
protected:
    static constexpr int pen = 9;
    Canvas canvas{640, 480};
};

TEST_P(TravelArrow, EveryCornerLiesOnTheOutline) {
    canvas.drawOk(arrow, 320, 240, pen, 4, GetParam());
    for (Point c : cornersAt(GetParam())) {
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                near = near || canvas.at(static_cast<int>(std::lround(c.x)) + dx,
                                         static_cast<int>(std::lround(c.y)) + dy) == canvas.colour(pen);
        EXPECT_TRUE(near) << "no outline pixel within a pixel of corner (" << c.x << "," << c.y << ")";
    }
    EXPECT_NEAR(canvas.state.ptX[1], 320.0002, 1e-9);
    EXPECT_NEAR(canvas.state.ptY[1], 240.0002, 1e-9);
}

TEST_P(TravelArrow, WithoutFillFlagTheOutlineIsClosedAndEmpty) {
    canvas.drawOk(arrow, 320, 240, pen, 4, GetParam(), FillEnabled::No);
    EXPECT_EQ(canvas.surface.fillMode(), FillMode::Transparent);
    // Inside the shaft, where f-1 would have started: still background.
    double a = GetParam() * std::numbers::pi / 180;
    int seedX = static_cast<int>(std::lround(320.0002 + 1 * std::sin(a)));
    int seedY = static_cast<int>(std::lround(240.0002 + 1 * std::cos(a)));
    ASSERT_EQ(canvas.at(seedX, seedY), canvas.colour(0));
    // A probe fill from there must stay inside the outline.
    canvas.surface.setFillColour(canvas.colour(5));
    canvas.surface.floodFill(seedX, seedY, canvas.colour(pen));
    EXPECT_EQ(canvas.at(0, 0), canvas.colour(0)) << "the probe fill leaked out of the outline";
    EXPECT_EQ(canvas.at(639, 479), canvas.colour(0));
}

TEST_P(TravelArrow, WithFillFlagShaftAndHeadAreFilledAndNothingElse) {
    canvas.drawOk(arrow, 320, 240, pen, 4, GetParam(), FillEnabled::Yes);
    const auto poly = cornersAt(GetParam());
    // Pixels more than a pixel from the outline must be pen colour inside and background outside.
    int inside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (distanceToOutline(poly, x, y) <= 1.0) continue;
            bool in = insidePolygon(poly, x, y);
            inside += in;
            ASSERT_EQ(canvas.at(x, y), canvas.colour(in ? pen : 0))
                << "first wrong pixel (" << x << "," << y << ") " << (in ? "inside" : "outside")
                << " the arrow";
        }
    EXPECT_GT(inside, 2000);  // shaft 230 x 12 plus head, less the border band
}

INSTANTIATE_TEST_SUITE_P(Rotations, TravelArrow, ::testing::Values(0.0, 90.0, 180.0, 217.0, 322.5));

TEST(TravelArrowDirection, Rotation90PointsUp) {
    Canvas canvas(640, 480);
    canvas.drawOk(arrow, 320, 240, 9, 4, 90, FillEnabled::Yes);
    auto b = testing::boundsOf(canvas.pixels(9));
    EXPECT_EQ(b.top, 111);     // the tip, 129 units above the start
    EXPECT_EQ(b.bottom, 360);  // the tail, 120 units below
    EXPECT_EQ(b.width(), 39);  // the head is 38 units across
    EXPECT_EQ(canvas.at(321, 112), canvas.colour(9));
}

TEST(TravelArrowDirection, Rotation0PointsRightAndIs249Long) {
    Canvas canvas(640, 480);
    canvas.drawOk(arrow, 320, 240, 9, 4, 0, FillEnabled::Yes);
    auto b = testing::boundsOf(canvas.pixels(9));
    EXPECT_EQ(b.left, 200);
    EXPECT_EQ(b.right, 449);
    EXPECT_EQ(b.top, 222);
    EXPECT_EQ(b.bottom, 260);
}

}  // namespace
}  // namespace peilrad
