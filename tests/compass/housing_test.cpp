/*
 * Tests DrawHousing, PickRotation and setCompassConstants on CompassRig surfaces. The arrow tests
 * take the ink pixel farthest from the housing centre as the tip and compare its angle with
 * housingDirection for several directions, with and without fill, in both layouts. Other tests
 * check that the direction is brought into 0 to 359, that drawing again in colour 0 erases the
 * figure, that drawing repeats exactly and that scaling follows the smaller axis factor.
 * PickRotation is checked for skipping multiples of 45 and drawing again, and the number of random
 * draws is counted through p.random.drawn().
 */
#include "compass/housing.h"

#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "compass/compass_rig.h"

namespace peilrad {
namespace {

using testing::CompassRig;

struct ArrowCase {
    int direction;
    bool overDial;
    bool fill;
};
void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << "direction " << c.direction << (c.overDial ? ", over the dial" : "") << (c.fill ? ", filled" : "");
}
class HousingArrow : public ::testing::TestWithParam<ArrowCase> {};

// On the design screen one figure unit is one pixel. The pixel farthest from the origin is the
// arrow's tip, 129 units ahead; the tail ends 120 units behind.
TEST_P(HousingArrow, PointsInTheScreenDirectionOfHousingDirection) {
    const ArrowCase& ac = GetParam();
    CompassRig rig;
    if (ac.overDial) rig.figureOverDial();
    rig.p.task.figureFillFlag = ac.fill;
    // Colour 9 is drawn only by the housing, so the ink can be found by that colour alone.
    rig.p.compass.housingDirection = static_cast<std::int16_t>(ac.direction);
    rig.p.compass.housingColour = 9;
    FigureResult r = DrawHousing(compassContext(rig.p), rig.surface);
    ASSERT_TRUE(r.ok()) << r.message;

    const double x0 = rig.p.task.housingCentreX, y0 = rig.p.task.housingCentreY;
    testing::PixelSet ink = rig.pixels(9);
    ASSERT_FALSE(ink.empty());
    double far = -1, farAngle = 0;
    for (auto [x, y] : ink) {
        // Screen y grows downward, so dy is flipped to make angles run the same way as
        // housingDirection.
        double dx = x - x0, dy = y0 - y;  // y up, so angles run counter-clockwise
        if (std::hypot(dx, dy) > far)
            far = std::hypot(dx, dy), farAngle = std::atan2(dy, dx) * 180 / std::numbers::pi;
    }
    EXPECT_NEAR(far, 129, 1.5);
    // remainder brings the difference into −180..180: direction 315 with a tip at atan2's −45
    // gives remainder(−360, 360) = 0.
    double off = std::remainder(farAngle - ac.direction, 360.0);
    EXPECT_NEAR(off, 0, 1.5) << "tip at " << farAngle << " degrees";

    // A point of the shaft 90 units ahead is filled only with the fill flag.
    const double a = ac.direction * std::numbers::pi / 180;
    // For direction 90 around (129, 230) the shaft point is (129, 140).
    const int sx = static_cast<int>(std::lround(x0 + 90 * std::cos(a))),
              sy = static_cast<int>(std::lround(y0 - 90 * std::sin(a)));
    EXPECT_EQ(rig.surface.pixel(sx, sy) == rig.colour(9), ac.fill) << "shaft point " << sx << "," << sy;
    // Nothing of the arrow reaches further behind the origin than its tail.
    for (auto [x, y] : ink)
        EXPECT_GT((x - x0) * std::cos(a) - (y - y0) * std::sin(a), -122) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Directions, HousingArrow,
                         ::testing::Values(ArrowCase{0, false, false}, ArrowCase{90, false, true},
                                           ArrowCase{200, false, false}, ArrowCase{315, false, true},
                                           ArrowCase{0, true, true}, ArrowCase{90, true, false},
                                           ArrowCase{200, true, true}, ArrowCase{315, true, false}),
                         [](const ::testing::TestParamInfo<ArrowCase>& i) {
                             return std::to_string(i.param.direction) +
                                    (i.param.overDial ? "_overDial" : "") + (i.param.fill ? "_filled" : "");
                         });

// In this layout the dial has radius 60 around (230, 240), so every housing pixel must lie at
// least that far out.
TEST(Housing, OverTheDialLeavesTheDialAreaFree) {
    CompassRig rig;
    rig.figureOverDial();
    rig.p.task.figureFillFlag = true;
    rig.p.compass.housingDirection = 30;
    ASSERT_TRUE(DrawHousing(compassContext(rig.p), rig.surface).ok());
    for (auto [x, y] : rig.pixels(9))
        EXPECT_GE(std::hypot(x - 230.0, y - 240.0), 60) << x << "," << y;
}

TEST(Housing, DirectionIsBroughtIntoZeroTo359AndDrawnThere) {
    struct Case {
        int given, stored;
    };
    // Each stored value is the given value brought into 0..359: −90 gives 270, 720 and −360 give
    // 0, −1 gives 359.
    for (Case c : {Case{405, 45}, Case{-90, 270}, Case{360, 0}, Case{0, 0}, Case{359, 359}, Case{720, 0},
                   Case{-1, 359}, Case{-360, 0}}) {
        CompassRig given, normal;
        given.p.compass.housingDirection = static_cast<std::int16_t>(c.given);
        normal.p.compass.housingDirection = static_cast<std::int16_t>(c.stored);
        ASSERT_TRUE(DrawHousing(compassContext(given.p), given.surface).ok());
        ASSERT_TRUE(DrawHousing(compassContext(normal.p), normal.surface).ok());
        EXPECT_EQ(given.p.compass.housingDirection, c.stored) << "given " << c.given;
        // An out-of-range direction must draw exactly the same figure as its normal form.
        EXPECT_TRUE(testing::samePixels(given.surface, normal.surface)) << "given " << c.given;
    }
}

TEST(Housing, DrawingAgainInTheBackgroundColourRemovesIt) {
    for (bool fill : {false, true}) {
        for (bool overDial : {false, true}) {
            CompassRig rig;
            if (overDial) rig.figureOverDial();
            rig.p.task.figureFillFlag = fill;
            rig.p.compass.housingDirection = 123;
            rig.p.compass.housingColour = 9;
            ASSERT_TRUE(DrawHousing(compassContext(rig.p), rig.surface).ok());
            ASSERT_FALSE(rig.pixels(9).empty());
            rig.p.compass.housingColour = 0;
            ASSERT_TRUE(DrawHousing(compassContext(rig.p), rig.surface).ok());
            // After the second drawing every one of the 640 × 480 pixels is colour 0, so drawing
            // in colour 0 covers exactly the pixels the first drawing inked.
            EXPECT_EQ(rig.pixels(0).size(), std::size_t{640 * 480})
                << "fill " << fill << " over dial " << overDial;
        }
    }
}

TEST(Housing, TheSameStateDrawsTheSameFigureEveryTime) {
    CompassRig rig;
    rig.figureOverDial();
    rig.p.task.figureFillFlag = true;
    rig.p.compass.housingDirection = 77;
    // figStr[0] is preloaded with another string; afterwards it must hold exactly the over-dial
    // front and rear joined, so the figure text is rebuilt rather than added to.
    rig.p.figures.figStr[0] = "left over from another figure";
    ASSERT_TRUE(DrawHousing(compassContext(rig.p), rig.surface).ok());
    // A second drawing on a cleared surface must match the first pixel for pixel.
    Surface first = rig.surface;
    rig.surface.clear(rig.colour(0));
    ASSERT_TRUE(DrawHousing(compassContext(rig.p), rig.surface).ok());
    EXPECT_TRUE(testing::samePixels(rig.surface, first));
    EXPECT_EQ(rig.p.figures.figStr[0],
              std::string(housingFigureOverDialFront) + std::string(housingFigureOverDialRear));
}

TEST(Housing, ScalesWithTheSmallerAxisAroundTheScaledCentre) {
    // 1280 x 720: x factor 2, y factor 1.5, so one unit is 1.5 pixels both ways.
    CompassRig rig(1280, 720);
    rig.p.compass.housingDirection = 0;
    ASSERT_TRUE(DrawHousing(compassContext(rig.p), rig.surface).ok());
    testing::Bounds b = testing::boundsOf(rig.pixels(9));
    // The housing centre (129, 230) scales to (258, 345); the tip lies 129 × 1.5 = 193.5 pixels to
    // the right and the tail 180 pixels to the left.
    EXPECT_NEAR(b.right, 258 + 129 * 1.5, 1.5);
    EXPECT_NEAR(b.left, 258 - 120 * 1.5, 1.5);
    // The head is 38 units across, centred one unit below the origin's row.
    EXPECT_NEAR(b.top, 345 + 1.5 - 19 * 1.5, 1.5);
    EXPECT_NEAR(b.bottom, 345 + 1.5 + 19 * 1.5, 1.5);
}

TEST(PickRotation, NoRotationGivesZeroWithoutARandomNumber) {
    Program p;
    p.task.noRotation = true;
    EXPECT_EQ(PickRotation(compassContext(p)), 0);
    // drawn() counts the random numbers taken, and none may be taken here.
    EXPECT_EQ(p.random.drawn(), 0u);
}

TEST(PickRotation, NeverACompassPointAndEveryOtherDegreeCanCome) {
    Program p;
    p.random.reseed(11);
    int low = 360, high = -1;
    // Over 20000 picks both extremes, 1 and 359, must turn up, and a multiple of 45 never.
    for (int i = 0; i < 20000; ++i) {
        int r = PickRotation(compassContext(p));
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 359);
        ASSERT_NE(r % 45, 0) << r;
        low = std::min(low, r), high = std::max(high, r);
    }
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 359);
}

TEST(PickRotation, ACompassPointIsDrawnAgain) {
    // A seed whose first number falls on a compass point.
    double seed = 0;
    for (;; ++seed) {
        RandomSource probe(seed);
        if (static_cast<int>(std::floor(probe.next() * 360)) % 45 == 0) break;
    }
    RandomSource probe(seed);
    probe.next();
    int second = static_cast<int>(std::floor(probe.next() * 360));
    // The test only works if the second value is no compass point, so that PickRotation stops
    // there.
    ASSERT_NE(second % 45, 0) << "pick a seed whose second number is no compass point";
    Program p;
    p.random.reseed(seed);
    // PickRotation throws the first value away and returns the second, after exactly two draws.
    EXPECT_EQ(PickRotation(compassContext(p)), second);
    EXPECT_EQ(p.random.drawn(), 2u);
}

TEST(CompassConstants, StartUpValuesAndTheFirstRotation) {
    Program p;
    // Every field is first set to a value it should not keep, so the test shows that
    // setCompassConstants overwrites each one.
    p.compass.needleNotDrawn = false;
    p.compass.dialRadius = 1;
    p.task.noRotation = true;
    p.compass.compassRotation = 99;
    setCompassConstants(compassContext(p));
    EXPECT_EQ(p.compass.compassRotation, 0);
    EXPECT_TRUE(p.compass.needleNotDrawn);
    EXPECT_EQ(p.compass.dialRadius, 60);
    EXPECT_EQ(p.compass.needleHalfLength, 50);
    EXPECT_EQ(p.compass.needleHalfWidth, 6);
    EXPECT_DOUBLE_EQ(p.compass.needleSideAngle, std::numbers::pi / 2);

    p.task.noRotation = false;
    setCompassConstants(compassContext(p));
    // With rotation allowed, the first rotation is picked and is never a multiple of 45.
    EXPECT_NE(p.compass.compassRotation % 45, 0);
}

}  // namespace
}  // namespace peilrad
