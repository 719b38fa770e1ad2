/*
 * Tests DrawNeedle and DrawDial on CompassRig surfaces whose colour numbers all differ, so each
 * painted part can be found by its colour. The needle's four saved points are checked at angle
 * zero on three screen shapes, and its tips at several angles on the design screen. Further tests
 * check how a later needle removes the earlier one: over a dial, and, with no dial, by painting
 * colour 6 only over the old outline. The dial test checks the circle's size and that the fill
 * mode is left transparent.
 */
#include "compass/dial_needle.h"

#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "compass/compass_rig.h"

namespace peilrad {
namespace {

using testing::boundsOf;
using testing::CompassRig;
constexpr double pi = std::numbers::pi;

// The expected points are in savedNeedle's order: a, b, d, c, so tip D is the third stored point.
struct CornerCase {
    const char* name;
    int screenW, screenH;
    double areaW, areaH;
    NeedlePoint a, b, d, c;
};
// Lets gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const CornerCase& c, std::ostream* os) {
    *os << c.name;
}
class NeedleAtAngleZero : public ::testing::TestWithParam<CornerCase> {};

TEST_P(NeedleAtAngleZero, TipDRightTipALeftCrossBarVertical) {
    const CornerCase& cc = GetParam();
    CompassRig rig(cc.screenW, cc.screenH, cc.areaW, cc.areaH);
    rig.p.compass.needleDrawnAngle = 0;
    DrawNeedle(compassContext(rig.p), rig.surface);
    const auto& saved = rig.p.compass.savedNeedle;
    EXPECT_EQ(saved[0], cc.a);
    EXPECT_EQ(saved[1], cc.b);
    EXPECT_EQ(saved[2], cc.d);
    EXPECT_EQ(saved[3], cc.c);

    // Tip D ends the half outlined in colour 7; tip A, the cross bar and the other half are 8.
    EXPECT_EQ(rig.surface.pixel(cc.d.x, cc.d.y), rig.colour(7));
    EXPECT_EQ(rig.surface.pixel(cc.a.x, cc.a.y), rig.colour(8));
    // The cross bar runs straight down from B to C at B's x, all in colour 8.
    for (int y = cc.b.y; y <= cc.c.y; ++y)
        EXPECT_EQ(rig.surface.pixel(cc.b.x, y), rig.colour(8)) << "bar at y " << y;
    for (auto [x, y] : rig.pixels(7))
        EXPECT_GT(x, cc.b.x) << "colour 7 at " << x << "," << y;
    for (auto [x, y] : rig.pixels(8))
        EXPECT_LE(x, cc.b.x) << "colour 8 at " << x << "," << y;
    // Together the two colours must span exactly from A to D across and from B to C down.
    testing::PixelSet all = rig.pixels(7);
    all.merge(rig.pixels(8));
    testing::Bounds box = boundsOf(all);
    EXPECT_EQ(box.left, cc.a.x);
    EXPECT_EQ(box.right, cc.d.x);
    EXPECT_EQ(box.top, cc.b.y);
    EXPECT_EQ(box.bottom, cc.c.y);
}

// CentredArea puts the 640x480 area 192 and 144 pixels in on 1024x768, so the centre (349, 310)
// lands at (541, 454). WideScreen has factors 1.6 and 620/480 ≈ 1.2917, so the centre is (558.4,
// 400.4) and the half length is 50 × 1.2917 ≈ 64.6. That gives D at 623 and A at 494, and B and C
// at 400.4 ∓ 7.75, rounded to 393 and 408.
INSTANTIATE_TEST_SUITE_P(
    Screens, NeedleAtAngleZero,
    ::testing::Values(
        CornerCase{"DesignScreen", 640, 480, -1, -1, {299, 310}, {349, 304}, {399, 310}, {349, 316}},
        CornerCase{"CentredArea", 1024, 768, 640, 480, {491, 454}, {541, 448}, {591, 454}, {541, 460}},
        // Unequal axis factors: lengths follow the smaller one, and the coordinates are rounded
        // only after the offset is added to the unrounded centre.
        CornerCase{"WideScreen", 1024, 620, -1, -1, {494, 400}, {558, 393}, {623, 400}, {558, 408}}),
    [](const ::testing::TestParamInfo<CornerCase>& i) { return std::string(i.param.name); });

TEST(Needle, TipDPointsCounterClockwiseFromTheRight) {
    struct Case {
        double angle;
        int dx, dy;  // tip D relative to the dial centre (349, 310)
    };
    // At π/4 the tip is 50·cos 45° ≈ 35.4, rounded to 35, off on each axis. Screen y grows
    // downward, so positive angles move D up. A always mirrors D through the centre.
    for (Case c : {Case{0, 50, 0}, Case{pi / 2, 0, -50}, Case{pi, -50, 0}, Case{3 * pi / 2, 0, 50},
                   Case{pi / 4, 35, -35}, Case{-pi / 4, 35, 35}}) {
        CompassRig rig;
        rig.p.compass.needleDrawnAngle = c.angle;
        DrawNeedle(compassContext(rig.p), rig.surface);
        const NeedlePoint d = rig.p.compass.savedNeedle[2];
        const NeedlePoint a = rig.p.compass.savedNeedle[0];
        EXPECT_EQ(d,
                  (NeedlePoint{static_cast<std::int16_t>(349 + c.dx), static_cast<std::int16_t>(310 + c.dy)}))
            << "angle " << c.angle;
        EXPECT_EQ(a,
                  (NeedlePoint{static_cast<std::int16_t>(349 - c.dx), static_cast<std::int16_t>(310 - c.dy)}))
            << "angle " << c.angle;
        // The colour-7 half lies on D's side of the cross bar.
        const double ux = std::cos(c.angle), uy = -std::sin(c.angle);
        for (auto [x, y] : rig.pixels(7))
            EXPECT_GT((x - 349) * ux + (y - 310) * uy, 0) << "angle " << c.angle;
        // Colour 8 may reach values below 1 rather than below 0, which leaves room for the cross
        // bar's rounded pixels on the centre line.
        for (auto [x, y] : rig.pixels(8))
            EXPECT_LT((x - 349) * ux + (y - 310) * uy, 1) << "angle " << c.angle;
    }
}

// Drawing at 0 and then at 1.0 over a dial must leave the same pixels as drawing at 1.0 alone: the
// first needle is painted over completely.
TEST(Needle, ASecondNeedleLeavesOnlyItselfOnTheDial) {
    CompassRig twice, once;
    for (CompassRig* rig : {&twice, &once})
        DrawDial(compassContext(rig->p), rig->surface);
    twice.p.compass.needleDrawnAngle = 0;
    DrawNeedle(compassContext(twice.p), twice.surface);
    twice.p.compass.needleDrawnAngle = 1.0;
    DrawNeedle(compassContext(twice.p), twice.surface);
    once.p.compass.needleDrawnAngle = 1.0;
    DrawNeedle(compassContext(once.p), once.surface);
    EXPECT_TRUE(testing::samePixels(twice.surface, once.surface));
}

TEST(Needle, PaintsOverTheStoredOutlineOnlyAfterTheFirstNeedleOfTheRun) {
    CompassRig rig;  // no dial: whatever is painted in colour 6 shows
    rig.p.compass.needleDrawnAngle = 0;
    DrawNeedle(compassContext(rig.p), rig.surface);
    // The rig has had no earlier needle, so any colour-6 pixel would mean an outline that was
    // never drawn got painted over.
    EXPECT_TRUE(rig.pixels(6).empty()) << "the first needle painted over a needle never drawn";
    testing::PixelSet first = rig.pixels(7);
    first.merge(rig.pixels(8));

    // The surface is cleared between items; the old outline is painted over all the same.
    rig.surface.clear(rig.colour(0));
    rig.p.compass.needleDrawnAngle = pi / 2;
    DrawNeedle(compassContext(rig.p), rig.surface);
    testing::PixelSet painted = rig.pixels(6);
    EXPECT_FALSE(painted.empty());
    // Every pixel painted in colour 6 must belong to the first needle.
    for (auto px : painted)
        EXPECT_TRUE(first.count(px)) << px.first << "," << px.second << " was not the old needle";
    testing::PixelSet now = rig.pixels(7);
    now.merge(rig.pixels(8));
    // Every pixel of the first needle is either painted over or taken by the new needle, so
    // nothing of it is left.
    for (auto px : first)
        EXPECT_TRUE(painted.count(px) || now.count(px)) << px.first << "," << px.second << " left";
}

TEST(Dial, FilledCircleOfRadiusSixtyAndFillModeLeftTransparent) {
    for (FillMode before : {FillMode::Solid, FillMode::Transparent}) {
        CompassRig rig(1280, 960);  // twice the design: radius 120 around (698, 620)
        rig.surface.setFillMode(before);
        DrawDial(compassContext(rig.p), rig.surface);
        EXPECT_EQ(rig.surface.fillMode(), FillMode::Transparent);
        // The centre is filled in colour 6, and the outline is found by colour 5; the tolerance of
        // 1 allows for how the circle rounds to pixels.
        EXPECT_EQ(rig.surface.pixel(698, 620), rig.colour(6));
        testing::Bounds outline = boundsOf(rig.pixels(5));
        EXPECT_NEAR(outline.left, 698 - 120, 1);
        EXPECT_NEAR(outline.right, 698 + 120, 1);
        EXPECT_NEAR(outline.top, 620 - 120, 1);
        EXPECT_NEAR(outline.bottom, 620 + 120, 1);
        testing::Bounds fill = boundsOf(rig.pixels(6));
        EXPECT_GT(fill.left, outline.left);
        EXPECT_LT(fill.right, outline.right);
        // A needle at any angle stays inside the fill, so painting over it never spoils the outline.
        EXPECT_LT(fill.left, 698 - 100);
    }
}

}  // namespace
}  // namespace peilrad
