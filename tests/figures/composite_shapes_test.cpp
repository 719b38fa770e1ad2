#include "figures/composite_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "figures/figure_canvas.h"

namespace peilrad {
namespace {

using testing::boundsOf;
using testing::Canvas;
using testing::pixelsAre;
using testing::PixelSet;
using testing::samePixels;
using testing::segment;

constexpr double off = 0.0002;
constexpr double x0 = 100 + off, y0 = 100 + off;

struct Pt {
    double x, y;
};

// A point `len` pixels from (x, y) at `deg` degrees counter-clockwise, screen y down.
Pt polar(double x, double y, double len, double deg) {
    double a = deg * std::numbers::pi / 180;
    return {x + len * std::cos(a), y - len * std::sin(a)};
}

// ---- rounded regular polygons ----------------------------------------------------------------

struct PolygonCase {
    const char* figure;
    std::vector<double> cornerAngles;  // degrees, in drawing order
};

class PolygonCorners : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(PolygonCorners, LieOnTheirCircleAndAreJoinedInOrder) {
    const PolygonCase& p = GetParam();
    Canvas c, want;
    c.drawOk(p.figure);
    const std::size_t n = p.cornerAngles.size();
    std::vector<Pt> corner;
    for (std::size_t i = 0; i < n; ++i) {
        corner.push_back(polar(x0, y0, 20, p.cornerAngles[i]));
        EXPECT_NEAR(c.state.ptX[i + 15], corner[i].x, 1e-4) << "corner " << i + 1;
        EXPECT_NEAR(c.state.ptY[i + 15], corner[i].y, 1e-4) << "corner " << i + 1;
    }
    for (std::size_t i = 0; i < n; ++i)
        segment(want.surface, corner[i].x, corner[i].y, corner[(i + 1) % n].x, corner[(i + 1) % n].y,
                want.colour(1));
    EXPECT_TRUE(samePixels(c.surface, want.surface));
    EXPECT_NEAR(c.state.curX, x0, 1e-9);  // back at the centre
    EXPECT_NEAR(c.state.curY, y0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Polygons, PolygonCorners,
                         ::testing::Values(PolygonCase{"V3,20,0,0,*,",
                                                       {90, 210, 330}},  // a corner straight up
                                           PolygonCase{"V4,20,0,0,*,", {135, 225, 315, 45}},  // a flat top
                                           PolygonCase{"V4,20,30,0,*,", {165, 255, 345, 75}},
                                           PolygonCase{"V5,20,0,0,*,", {90, 162, 234, 306, 18}},
                                           PolygonCase{"V1,20,0,0,*,", {90}}));

// The ideal outline of the rounded polygon, in pixels: each corner's arc of radius `grow`
// running `overlap` degrees past the edges, and the edges moved out by `grow`.
class RoundedOutline {
public:
    RoundedOutline(double cx, double cy, int n, double t1, double firstCorner, double grow, double overlap) {
        const double step = 180.0 / n;
        for (int i = 0; i < n; ++i) {
            const double h = firstCorner + i * 2 * step;
            const Pt p = polar(cx, cy, t1, h);
            // Rounded inwards, each arc lies on the far side of its corner.
            const double turn = grow < 0 ? 180 : 0;
            arcs_.push_back({p, std::abs(grow), h - step - overlap + turn, h + step + overlap + turn});
            const Pt q = polar(cx, cy, t1, h + 2 * step);
            edges_.push_back({polar(p.x, p.y, grow, h + step), polar(q.x, q.y, grow, h + step)});
        }
    }

    // Distance of (x, y) from the outline.
    double distance(double x, double y) const {
        double best = 1e9;
        for (const Arc& a : arcs_) {
            double deg = std::atan2(-(y - a.centre.y), x - a.centre.x) * 180 / std::numbers::pi;
            while (deg < a.from)
                deg += 360;
            if (deg <= a.to)
                best = std::min(best, std::abs(std::hypot(x - a.centre.x, y - a.centre.y) - a.r));
            for (double end : {a.from, a.to}) {
                Pt e = polar(a.centre.x, a.centre.y, a.r, end);
                best = std::min(best, std::hypot(x - e.x, y - e.y));
            }
        }
        for (const auto& [p, q] : edges_) {
            double dx = q.x - p.x, dy = q.y - p.y;
            double t = std::clamp(((x - p.x) * dx + (y - p.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            best = std::min(best, std::hypot(x - p.x - t * dx, y - p.y - t * dy));
        }
        return best;
    }

    // Points every quarter pixel along the outline.
    std::vector<Pt> samples() const {
        std::vector<Pt> out;
        for (const Arc& a : arcs_)
            for (double deg = a.from; deg <= a.to; deg += 0.25 / a.r * 180 / std::numbers::pi)
                out.push_back(polar(a.centre.x, a.centre.y, a.r, deg));
        for (const auto& [p, q] : edges_) {
            const double len = std::hypot(q.x - p.x, q.y - p.y);
            for (double t = 0; t <= len; t += 0.25)
                out.push_back({p.x + (q.x - p.x) * t / len, p.y + (q.y - p.y) * t / len});
        }
        return out;
    }

private:
    struct Arc {
        Pt centre;
        double r, from, to;
    };
    std::vector<Arc> arcs_;
    std::vector<std::pair<Pt, Pt>> edges_;
};

// Pixels of a chord of the outline lie up to half a pixel from the line between its rounded
// ends, which lie up to half a pixel from the true ones; a chord of an arc is up to a quarter
// pixel inside it.
constexpr double pixelSlack = 1.25;

// Every point of the outline has a pixel of `colour` within the slack in x and in y.
::testing::AssertionResult outlineCovered(const Canvas& c, const RoundedOutline& outline, int colour) {
    const PixelSet pixels = c.pixels(colour);
    for (Pt p : outline.samples()) {
        bool near = false;
        for (int x = static_cast<int>(std::ceil(p.x - pixelSlack)); x <= p.x + pixelSlack && !near; ++x)
            for (int y = static_cast<int>(std::ceil(p.y - pixelSlack)); y <= p.y + pixelSlack && !near; ++y)
                near = pixels.count({x, y}) != 0;
        if (!near) return ::testing::AssertionFailure() << "no pixel near (" << p.x << "," << p.y << ")";
    }
    return ::testing::AssertionSuccess();
}

struct OutlineCase {
    const char* figure;
    double scale, rotation;
    int n;
    double t1, firstCorner, grow;  // pixels and degrees
};

void PrintTo(const OutlineCase& o, std::ostream* out) {
    *out << o.figure << " scale " << o.scale << " rotation " << o.rotation;
}

class RoundedPolygonOutline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(RoundedPolygonOutline, IsGrownWithArcsFiveDegreesPastTheEdges) {
    const OutlineCase& o = GetParam();
    Canvas c;
    c.drawOk(o.figure, 100, 100, 1, o.scale, o.rotation);
    const RoundedOutline outline(x0, y0, o.n, o.t1, o.firstCorner, o.grow, 5);
    EXPECT_TRUE(outlineCovered(c, outline, 1));
    for (auto [x, y] : c.pixels(1))
        ASSERT_LE(outline.distance(x, y), pixelSlack) << "stray pixel " << x << "," << y;
    EXPECT_NEAR(c.state.curX, x0, 1e-9);  // back at the centre
    EXPECT_NEAR(c.state.curY, y0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, RoundedPolygonOutline,
    ::testing::Values(OutlineCase{"V4,20,0,6,*,", 4, 0, 4, 20, 135, 6},
                      OutlineCase{"V3,10,0,20,*,", 4, 0, 3, 10, 90, 20},    // arcs larger than the corners
                      OutlineCase{"V5,10,20,7,*,", 8, 13, 5, 20, 123, 14},  // turned by rotation + t2
                      OutlineCase{"V12,30,0,1.5,*,", 4, 0, 12, 30, 105, 1.5},
                      OutlineCase{"V6,10,0,-2,*,", 4, 0, 6, 10, 120, -2}));  // rounded inwards

TEST(RoundedPolygon, EdgeEndsAreTheCornersMovedOut) {
    Canvas c;
    c.drawOk("V4,20,0,6,*,");
    // Both ends of the top edge are moved up by the 6 units of rounding.
    EXPECT_NEAR(c.state.ptY[6], y0 - 20 * std::sqrt(0.5) - 6, 1e-4);
    EXPECT_NEAR(c.state.ptY[15], y0 - 20 * std::sqrt(0.5) - 6, 1e-4);
    EXPECT_NEAR(c.state.ptX[6], x0 + 20 * std::sqrt(0.5), 1e-4);
    EXPECT_NEAR(c.state.ptX[15], x0 - 20 * std::sqrt(0.5), 1e-4);
}

TEST(RoundedPolygon, ShadowedPolygonHasFaceBorderAndShadow) {
    Canvas c;
    c.drawOk("C7,O4,10,0,24,2,3,*,");
    EXPECT_EQ(c.state.penColour, 2);  // the border colour, not the 7 before
    EXPECT_EQ(c.state.secColour, 2);
    EXPECT_NEAR(c.state.curX, x0, 1e-9);
    EXPECT_EQ(c.at(100, 100), c.colour(3));  // face
    // The border is drawn last, its arcs 20 degrees past the edges: at a radius of 24 pixels
    // their ends hook 1.4 pixels in from the edges, where five degrees would not reach.
    EXPECT_TRUE(outlineCovered(c, RoundedOutline(x0, y0, 4, 10, 135, 24, 20), 2));
    EXPECT_FALSE(outlineCovered(c, RoundedOutline(x0, y0, 4, 10, 135, 24, 30), 2));
    // The shadow shows 3 units beyond the lower right, not the upper left.
    double edge = 10 * std::sqrt(0.5) + 24;
    EXPECT_EQ(c.at(static_cast<int>(100 + edge + 2), 100), c.colour(2));
    EXPECT_EQ(c.at(100, static_cast<int>(100 + edge + 2)), c.colour(2));
    EXPECT_EQ(c.at(static_cast<int>(100 - edge - 2), 100), c.colour(0));
    EXPECT_EQ(c.at(100, static_cast<int>(100 - edge - 2)), c.colour(0));
}

TEST(RoundedPolygon, TwelveCornersUseTheLastSlot) {
    Canvas c;
    c.state.ptX[26] = -1;
    c.drawOk("O12,20,0,0,2,3,*,");
    EXPECT_NEAR(c.state.ptX[26], x0 + 20 * std::cos(75 * std::numbers::pi / 180),
                1e-4);  // the twelfth corner
    EXPECT_EQ(c.at(100, 100), c.colour(3));
}

// ---- chord arcs -------------------------------------------------------------------------------

// The reference: chords between the points of the ellipse at every 10 degrees from a1 to a2.
Surface chordReference(const Canvas& c, double cx, double cy, int a1, int a2) {
    Surface s(c.surface.width(), c.surface.height());
    s.clear(c.colour(0));
    for (int k = a1 + 10; k <= a2; k += 10) {
        Pt p = polar(cx, cy, 1, k - 10), q = polar(cx, cy, 1, k);
        auto onEllipse = [&](Pt u) { return Pt{cx + 40 * (u.x - cx), cy + 20 * (u.y - cy)}; };
        Pt a = onEllipse(p), b = onEllipse(q);
        segment(s, a.x, a.y, b.x, b.y, c.colour(1));
    }
    return s;
}

struct ChordCase {
    const char* figure;
    int a1, a2;  // what the reference draws
};

class ChordArc : public ::testing::TestWithParam<ChordCase> {};

TEST_P(ChordArc, DrawsTenDegreeChordsAndReturnsToTheCentre) {
    const ChordCase& a = GetParam();
    Canvas c;
    c.drawOk(a.figure);
    EXPECT_TRUE(samePixels(c.surface, chordReference(c, x0, y0, a.a1, a.a2))) << a.figure;
    EXPECT_NEAR(c.state.curX, x0, 1e-9);
    EXPECT_NEAR(c.state.curY, y0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, ChordArc,
    ::testing::Values(ChordCase{"I40,20,0,360,*,", 0, 360},     // the whole ellipse, 36 chords
                      ChordCase{"I40,20,0,95,*,", 0, 90},       // stops at the last multiple of 10
                      ChordCase{"I40,20,350,10,*,", 350, 370},  // through 0: two chords
                      ChordCase{"I40,20,30,30,*,", 30, 30},     // nothing
                      ChordCase{"A0,I40,20,0,90,*,", 0, 90},
                      ChordCase{"I39.9,20.1,-0.4,89.6,*,", 0, 90}));  // all four rounded

TEST(ChordArc, FromThePenTurnedByTheHeadingEndsAtTheArcsEnd) {
    Canvas c, want;
    c.drawOk("A90,i40,20,0,90,*,");
    // Turned by 90 the ellipse's right end (the start, at the pen) is its top and its top is its
    // left end: the chords run from the pen down and to the left.
    auto vertex = [](int k) {
        double a = k * std::numbers::pi / 180;
        return Pt{x0 - 20 * std::sin(a), y0 + 40 - 40 * std::cos(a)};
    };
    for (int k = 10; k <= 90; k += 10) {
        Pt p = vertex(k - 10), q = vertex(k);
        segment(want.surface, p.x, p.y, q.x, q.y, want.colour(1));
    }
    EXPECT_TRUE(samePixels(c.surface, want.surface));
    EXPECT_NEAR(c.state.curX, x0 - 20, 1e-9);
    EXPECT_NEAR(c.state.curY, y0 + 40, 1e-9);
}

TEST(ChordArc, RadiiAreInPixelsAndIgnoreTheVerticalScale) {
    Canvas plain, stretched;
    plain.drawOk("I40,20,0,360,*,");
    stretched.drawOk("I40,20,0,360,*,", 100, 100, 1, 4, 0, FillEnabled::No, 12.0);
    EXPECT_TRUE(samePixels(plain.surface, stretched.surface));
}

// ---- emblems ----------------------------------------------------------------------------------

TEST(Emblem, ArgumentZeroIsTheOutlineAndZeroZeroAFilledEmblemOfSizeZero) {
    Canvas outline, tiny;
    outline.drawOk("J0,*,");
    tiny.drawOk("J00,*,");
    EXPECT_LT(outline.pixels(1).size(), 40u);
    EXPECT_EQ(outline.at(0, 0), outline.colour(0));  // an outline is never filled
    // Size 0 leaves no closed outline around its fill seed, so the fill runs over the surface.
    EXPECT_EQ(tiny.at(0, 0), tiny.colour(1));
}

TEST(Emblem, LowerJZeroReadsNoAngle) {
    Canvas j, J;
    j.drawOk("j0,L5,0,*,");
    J.drawOk("J0,L5,0,*,");
    EXPECT_TRUE(samePixels(j.surface, J.surface));
}

TEST(Emblem, FilledEmblemIsClosedAndTurnedByItsAngle) {
    Canvas plain, turned, rotated;
    plain.drawOk("J20,*,");
    turned.drawOk("j20,45,*,", 100, 100, 1, 4, 45);  // its angle adds to the rotation
    rotated.drawOk("J20,*,", 100, 100, 1, 4, 90);
    EXPECT_TRUE(samePixels(turned.surface, rotated.surface));
    EXPECT_FALSE(samePixels(plain.surface, turned.surface));
    for (const Canvas* c : {&plain, &turned}) {
        EXPECT_EQ(c->at(0, 0), c->colour(0));  // the fill stayed inside
        EXPECT_EQ(c->at(199, 199), c->colour(0));
        auto b = boundsOf(c->pixels(1));
        EXPECT_GT(b.width(), 20);
        EXPECT_GT(c->pixels(1).size(), 300u);  // filled, not only an outline
    }
    // The pen stays at the inner seed, s + 1 units from the start along the base angle.
    EXPECT_NEAR(plain.state.curX, x0 + 21, 1e-9);
    EXPECT_NEAR(turned.state.curY, y0 - 21, 1e-9);
}

// ---- discs and rings --------------------------------------------------------------------------

TEST(ShadowDisc, HasAFaceABorderAndAShadowToTheLowerRight) {
    Canvas c;
    c.drawOk("C4,Q10,2,3,*,");
    EXPECT_EQ(c.at(100, 100), c.colour(3));  // face
    EXPECT_EQ(c.at(100, 90), c.colour(2));   // border on the radius
    Pt lowerRight = polar(x0, y0, 11.5, 315), upperLeft = polar(x0, y0, 11.5, 135);
    EXPECT_EQ(c.at(static_cast<int>(lowerRight.x), static_cast<int>(lowerRight.y)), c.colour(2));  // shadow
    EXPECT_EQ(c.at(static_cast<int>(upperLeft.x), static_cast<int>(upperLeft.y)), c.colour(0));
    EXPECT_EQ(c.state.penColour, 4);  // unchanged
    EXPECT_EQ(c.state.secColour, 2);
    EXPECT_EQ(c.state.heading, 315);
    EXPECT_EQ(c.surface.fillMode(), FillMode::Transparent);
    EXPECT_NEAR(c.state.curX, x0, 1e-9);
}

struct RingCase {
    const char* figure;
    int centreColour;  // colour number left in the hole
    int ringColour;    // 9 units above the centre
};

class ShadowRing : public ::testing::TestWithParam<RingCase> {};

TEST_P(ShadowRing, FillsTheRingAndItsShadow) {
    Canvas c;
    c.drawOk(GetParam().figure);
    EXPECT_EQ(c.at(100, 100), c.colour(GetParam().centreColour)) << GetParam().figure;
    EXPECT_EQ(c.at(100, 91), c.colour(GetParam().ringColour));
    Pt shadow = polar(x0, y0, 13, 315);  // 10 from the shadow centre: in the shadow ring
    EXPECT_EQ(c.at(static_cast<int>(shadow.x), static_cast<int>(shadow.y)), c.colour(2));
    EXPECT_EQ(c.at(0, 0), c.colour(0));
    EXPECT_EQ(c.state.secColour, 2);
}

INSTANTIATE_TEST_SUITE_P(Rings, ShadowRing,
                         ::testing::Values(RingCase{"q12,6,2,3,*,", 0, 3},     // the hole stays open
                                           RingCase{"q12,12,2,3,*,", 3, 3},    // the seed falls in the hole
                                           RingCase{"q12,11,2,3,*,", 2, 2}));  // on the inner edge: the face
                                                                               // fills nothing, the shadow's
                                                                               // hole shows

// ---- scatter ----------------------------------------------------------------------------------

struct ScatterCase {
    const char* figure;
    double cx, cy;        // the surface's last drawing position
    double rMin, rMax;    // dot distances from it
    std::uint64_t draws;  // random numbers taken
};

class Scatter : public ::testing::TestWithParam<ScatterCase> {};

TEST_P(Scatter, PutsDotsInTheRingAroundTheSurfacesLastPosition) {
    const ScatterCase& s = GetParam();
    Canvas c;
    c.state.secColour = 5;
    c.drawOk(s.figure);
    PixelSet dots = c.pixels(5);
    EXPECT_EQ(c.random.drawn(), s.draws);
    if (s.draws == 0)
        EXPECT_TRUE(dots.empty());
    else
        EXPECT_FALSE(dots.empty());
    for (auto [x, y] : dots) {
        double d = std::hypot(x - s.cx, y - s.cy);
        EXPECT_GE(d, s.rMin - 0.71) << x << "," << y;
        EXPECT_LE(d, s.rMax + 0.71) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dots, Scatter,
    ::testing::Values(ScatterCase{"L10,0,B30,90,X5,5,40,*,", 110, 100, 5, 5, 80},  // r1 = r2: a circle
                      ScatterCase{"K10,B30,0,X4,4,20,*,", 100, 100, 4, 4, 40},     // a circle's centre
                      ScatterCase{"L10,0,X0,20,300,*,", 110, 100, 0, 20, 600},
                      ScatterCase{"L10,0,X5,10,0,*,", 110, 100, 0, 0, 0},      // n = 0
                      ScatterCase{"W20,0,0,X5,10,0,*,", 100, 100, 0, 0, 0}));  // no dot reads
                                                                               // the count in
                                                                               // secColour

TEST(Scatter, DotsSpreadOverTheWholeRing) {
    Canvas c;
    c.state.secColour = 5;
    c.drawOk("L10,0,X0,20,300,*,");
    int nearDots = 0, farDots = 0;
    for (auto [x, y] : c.pixels(5)) {
        double d = std::hypot(x - 110, y - 100);
        nearDots += d < 7;
        farDots += d > 13;
    }
    EXPECT_GT(nearDots, 10);
    EXPECT_GT(farDots, 10);
}

}  // namespace
}  // namespace peilrad
