/*
 * Tests the figure primitives on their own. stepPoint computes the next point in figure units,
 * with y up on the screen, and leaves the pen where it is. nextToken reads comma-ended tokens from
 * the figure string slot chosen by figNo, starting at the 1-based tokPos. normAngle rounds an
 * angle to a whole degree and wraps it. drawStep draws a segment and moves the pen. fillAt
 * flood-fills from the rounded pen position. Each drawing test builds a fresh Canvas, so its
 * colour numbers map to distinct colours and the surface starts as colour 0.
 */
#include "figures/figure_primitives.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "figures/figure_canvas.h"

namespace peilrad {
namespace {

using testing::Canvas;
using testing::pixelsAre;
using testing::PixelSet;

// ---- stepPoint ----------------------------------------------------------------------------

struct StepCase {
    // Scale 4 is one pixel per unit on that axis. The wanted point is where a step from the pen at
    // (100, 100) lands.
    double scaleX, scaleY, heading, segLen;
    double wantX, wantY;
};

class StepPointTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepPointTest, MovesInFigureUnitsWithYUp) {
    const StepCase& c = GetParam();
    FigureState st;
    // stepPoint takes its degree-to-radian factor from the state, so the test must set it.
    // atan(1)/45 is pi/180.
    st.deg2rad = std::atan(1.0) / 45.0;
    st.curX = 100;
    st.curY = 100;
    st.scaleX = c.scaleX;
    st.scaleY = c.scaleY;
    st.heading = c.heading;
    st.segLen = c.segLen;
    stepPoint(st);
    EXPECT_NEAR(st.newX, c.wantX, 1e-9);
    EXPECT_NEAR(st.newY, c.wantY, 1e-9);
    EXPECT_EQ(st.curX, 100);  // the pen stays
    EXPECT_EQ(st.curY, 100);
}

// Worked case: heading 270 with scaleY 12 and segLen 2 goes 2 × 12/4 = 6 pixels down, giving y
// 106. A length of 10√2 at 315 or -45 degrees moves 10 pixels on each axis.
INSTANTIATE_TEST_SUITE_P(Headings, StepPointTest,
                         ::testing::Values(StepCase{4, 4, 0, 10, 110, 100},    //
                                           StepCase{4, 4, 90, 10, 100, 90},    // up on the screen
                                           StepCase{4, 4, 180, 10, 90, 100},   //
                                           StepCase{4, 4, 270, 10, 100, 110},  //
                                           StepCase{4, 4, 315, 10 * std::sqrt(2.0), 110, 110},  //
                                           StepCase{4, 4, -45, 10 * std::sqrt(2.0), 110, 110},  //
                                           StepCase{8, 4, 0, 10, 120, 100},    // x unit is 2 px
                                           StepCase{8, 4, 90, 10, 100, 90},    // y unit stays 1 px
                                           StepCase{4, 12, 270, 2, 100, 106},  //
                                           StepCase{4, 4, 0, -5, 95, 100}));

// ---- nextToken ----------------------------------------------------------------------------

TEST(NextToken, ReturnsEachTokenUpToItsComma) {
    // The string is 8 characters long, so after its three tokens tokPos ends at 9.
    FigureState st;
    st.figStr[1] = "12,90,*,";
    st.figNo = 1;
    st.tokPos = 1;
    std::vector<std::string> got;
    // The loop stops at the first nullopt, which nextToken returns once no comma is left.
    while (auto tok = nextToken(st))
        got.emplace_back(*tok);
    EXPECT_EQ(got, (std::vector<std::string>{"12", "90", "*"}));
    EXPECT_EQ(st.tokPos, 9);  // one past the string: nothing is left
}

TEST(NextToken, ReturnsAnEmptyTokenBetweenTwoCommas) {
    FigureState st;
    st.figStr[0] = "L5,,90,";
    st.tokPos = 1;
    EXPECT_EQ(nextToken(st), "L5");
    EXPECT_EQ(nextToken(st), "");
    EXPECT_EQ(nextToken(st), "90");
}

// Text after the last comma is not a token, and tokPos stays just past "L5,".
TEST(NextToken, FindsNoTokenWithoutACommaAndStays) {
    FigureState st;
    st.figStr[0] = "L5,90";
    st.tokPos = 1;
    EXPECT_EQ(nextToken(st), "L5");
    EXPECT_EQ(nextToken(st), std::nullopt);
    EXPECT_EQ(st.tokPos, 4);
    st.figNo = 2;  // no such slot: nothing is read
    st.tokPos = 1;
    EXPECT_EQ(nextToken(st), std::nullopt);
}

// ---- normAngle ----------------------------------------------------------------------------

struct AngleCase {
    double in;
    int out;
};

class NormAngleTest : public ::testing::TestWithParam<AngleCase> {};

// Halves round to the even whole degree, so 0.5 gives 0 and 2.5 gives 2. A positive multiple of
// 360 stays 360, while 0 and negative multiples give 0.
TEST_P(NormAngleTest, BringsIntoZeroTo360) {
    EXPECT_EQ(normAngle(GetParam().in), GetParam().out) << GetParam().in;
}

INSTANTIATE_TEST_SUITE_P(Angles, NormAngleTest,
                         ::testing::Values(AngleCase{-30, 330}, AngleCase{725, 5}, AngleCase{360, 360},
                                           AngleCase{359.5, 360}, AngleCase{0.5, 0}, AngleCase{1.5, 2},
                                           AngleCase{2.5, 2}, AngleCase{0, 0}, AngleCase{720, 360},
                                           AngleCase{-360, 0}, AngleCase{-720, 0}, AngleCase{-0.4, 360},
                                           AngleCase{-0.6, 359}, AngleCase{3600000.5, 0},
                                           AngleCase{-3600030, 330}));

// ---- drawStep -----------------------------------------------------------------------------

TEST(DrawStep, SetsBothEndsAndMovesThePen) {
    Canvas c;
    FigureState& st = c.state;
    st.deg2rad = std::atan(1.0) / 45.0;
    st.scaleX = st.scaleY = 4;
    // The 0.0002 offset keeps pen positions off pixel boundaries. The 10-unit step at scale 4
    // covers x 50 to 60, and the end pixel is included.
    st.curX = st.curY = 50.0002;
    st.penColour = 3;
    st.heading = 0;
    st.segLen = 10;
    drawStep(c.context());
    PixelSet want;
    for (int x = 50; x <= 60; ++x)
        want.insert({x, 50});
    EXPECT_TRUE(pixelsAre(c.surface, c.colour(3), want));
    EXPECT_NEAR(st.curX, 60.0002, 1e-9);
    // The surface keeps its position as a float, so the comparison narrows curX the same way.
    EXPECT_EQ(c.surface.currentX(), static_cast<float>(st.curX));  // the surface's position follows
}

TEST(DrawStep, ZeroLengthSetsTheSinglePixel) {
    Canvas c;
    FigureState& st = c.state;
    st.deg2rad = std::atan(1.0) / 45.0;
    st.scaleX = st.scaleY = 4;
    st.curX = 20.3;
    st.curY = 30.6;
    st.penColour = 2;
    st.heading = 123;
    st.segLen = 0;
    drawStep(c.context());
    // With no length, only the rounded pen pixel (20, 31) is set, whatever the heading.
    EXPECT_TRUE(pixelsAre(c.surface, c.colour(2), PixelSet{{20, 31}}));
}

// ---- fillAt -------------------------------------------------------------------------------

// A closed 10x10 square in colour 3 with its inside at (11..19, 11..19).
Canvas squareCanvas() {
    // The box is the border that every fill case tests against. The seed (15.4, 14.6) rounds to
    // (15, 15), inside the box.
    Canvas c;
    c.surface.box(10, 10, 20, 20, c.colour(3));
    c.state.curX = 15.4;
    c.state.curY = 14.6;
    return c;
}

struct FillCase {
    const char* name;
    int border, fill;
    FillEnabled enabled;
    int insideColour;  // colour number expected at the seed afterwards
    bool leaks;        // whether the fill runs out to the surface's corner
};

class FillAtTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillAtTest, FillsTheBoundedRegion) {
    const FillCase& f = GetParam();
    Canvas c = squareCanvas();
    // A fill colour of -1 fills with the border colour. A border number that differs from the
    // square's colour lets the fill spread over the whole surface.
    fillAt(c.context(), f.border, f.fill, f.enabled);
    EXPECT_EQ(c.at(15, 15), c.colour(f.insideColour));
    EXPECT_EQ(c.at(0, 0), c.colour(f.leaks ? f.insideColour : 0));
    EXPECT_EQ(c.at(10, 10), c.colour(f.leaks ? f.insideColour : 3));  // a leak paints over the square too
    EXPECT_EQ(c.surface.fillMode(), FillMode::Transparent);
}

// The lambda names each instance after its case, so failures read as OwnColour, Disabled and so
// on.
INSTANTIATE_TEST_SUITE_P(Cases, FillAtTest,
                         ::testing::Values(FillCase{"OwnColour", 3, 5, FillEnabled::Yes, 5, false},
                                           FillCase{"MinusOneIsBorder", 3, -1, FillEnabled::Yes, 3, false},
                                           FillCase{"OtherBorderLeaks", 4, 5, FillEnabled::Yes, 5, true},
                                           FillCase{"Disabled", 3, 5, FillEnabled::No, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FillAt, DisabledLeavesTheFillModeAlone) {
    Canvas c = squareCanvas();
    c.surface.setFillMode(FillMode::Solid);
    fillAt(c.context(), 3, -1, FillEnabled::No);
    EXPECT_EQ(c.surface.fillMode(), FillMode::Solid);
    fillAt(c.context(), 3, -1, FillEnabled::Yes);
    EXPECT_EQ(c.surface.fillMode(), FillMode::Transparent);
}

TEST(FillAt, SeedsAtTheRoundedPointAndStopsOnTheBorder) {
    Canvas c = squareCanvas();
    c.state.curX = 20.4;  // rounds onto the right-hand side of the square: nothing to fill
    c.state.curY = 15;
    fillAt(c.context(), 3, 5, FillEnabled::Yes);
    EXPECT_TRUE(c.pixels(5).empty());
    c.state.curX = 19.5;  // halves go to the even pixel, 20, the border again
    fillAt(c.context(), 3, 5, FillEnabled::Yes);
    EXPECT_TRUE(c.pixels(5).empty());
    c.state.curX = 18.5;  // 18: inside
    fillAt(c.context(), 3, 5, FillEnabled::Yes);
    // The inside of the square is x 11..19 by y 11..19, which gives 9 × 9 = 81 pixels.
    EXPECT_EQ(c.pixels(5).size(), 81u);
}

}  // namespace
}  // namespace peilrad
