/*
 * Tests for the figure interpreter, which draws a figure: a string of comma-ended tokens that must
 * end in "*,". Each token is a command letter with its numbers, or a bare number that draws a
 * line. Each test draws through the Canvas helper with a start point, pen colour, scale, rotation,
 * fill flag and an optional vertical scale. It then checks the surface's pixels, the pen position,
 * the point slots ptX and ptY, and the secondary colour. When a figure is malformed, the
 * interpreter stops at the fault and reports a fault kind, a one-based character position and a
 * message on stderr.
 */
#include "figures/fngrafin.h"

#include <cmath>
#include <string>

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

// Every expected pen position carries this offset until a P command drops it, so a start of
// 100,100 is checked as 100 + off.
constexpr double off = 0.0002;  // the start point's offset from the pixel grid

// ---- letters compared in upper case ---------------------------------------------------------

struct SameFigure {
    // The same figure spelled twice, with every command letter in lower case in one spelling and
    // in upper case in the other.
    const char* lower;
    const char* upper;
};

class CaseInsensitiveLetter : public ::testing::TestWithParam<SameFigure> {};

// Both canvases start with the same secondary colour and fill flag, so a command that reads either
// of them behaves alike in both.
TEST_P(CaseInsensitiveLetter, DrawsAsTheUpperCaseCommand) {
    Canvas a, b;
    a.state.secColour = b.state.secColour = 6;
    a.drawOk(GetParam().lower, 100, 100, 1, 4, 30, FillEnabled::Yes);
    b.drawOk(GetParam().upper, 100, 100, 1, 4, 30, FillEnabled::Yes);
    EXPECT_TRUE(samePixels(a.surface, b.surface));
    EXPECT_EQ(a.state.curX, b.state.curX);
    EXPECT_EQ(a.state.curY, b.state.curY);
    EXPECT_EQ(a.state.penColour, b.state.penColour);
    EXPECT_EQ(a.state.ptX, b.state.ptX);
    // Colours 1, 2 and 6 are summed so that two blank surfaces can't pass as equal.
    EXPECT_GT(a.pixels(1).size() + a.pixels(2).size() + a.pixels(6).size(), 0u) << "the case draws nothing";
}

// None of these figures use f, e or k, because those letters change meaning with case, as the
// CaseVariant tests below show.
INSTANTIATE_TEST_SUITE_P(
    Letters, CaseInsensitiveLetter,
    ::testing::Values(SameFigure{"m1,b20,0,l10,90,g1,d5,45,*,", "M1,B20,0,L10,90,G1,D5,45,*,"},
                      SameFigure{"c2,a40,w3,10,100,*,", "C2,A40,W3,10,100,*,"},
                      SameFigure{"n15,10,n15,80,p,z0,*,", "N15,10,N15,80,P,Z0,*,"},
                      SameFigure{"m3,r10,20,0,s8,8,0,2,t5,5,*,", "M3,R10,20,0,S8,8,0,2,T5,5,*,"},
                      SameFigure{"m4,b20,0,y4,l5,0,*,", "M4,B20,0,Y4,L5,0,*,"},
                      SameFigure{"v5,20,0,3,o3,10,0,2,2,3,*,", "V5,20,0,3,O3,10,0,2,2,3,*,"},
                      SameFigure{"l10,0,x3,9,25,*,", "L10,0,X3,9,25,*,"}));

// ---- the variants that case selects ---------------------------------------------------------

TEST(CaseVariant, LowerFFillsOnlyWithTheFillFlagUpperFAlways) {
    // R20,20,0 outlines 100..120 square, and b5,315 moves the pen down and right to about 105,105,
    // inside the box, where the fill seed starts.
    const std::string box = "R20,20,0,b5,315,";
    for (auto [letter, flag, filled] :
         {std::tuple{"f", FillEnabled::No, false}, std::tuple{"f", FillEnabled::Yes, true},
          std::tuple{"F", FillEnabled::No, true}, std::tuple{"F", FillEnabled::Yes, true}}) {
        Canvas c;
        // Only lower-case f looks at the fill flag argument; upper-case F fills whatever the flag
        // says.
        c.drawOk(box + letter + "-1,*,", 100, 100, 1, 4, 0, flag);
        EXPECT_EQ(c.at(110, 110), c.colour(filled ? 1 : 0))
            << letter << (flag == FillEnabled::Yes ? " with" : " without") << " the fill flag";
        // A fill that escaped the outline would colour 50,50, so it must stay background.
        EXPECT_EQ(c.at(50, 50), c.colour(0));
        // The interpreter leaves the surface in transparent fill mode after a fill.
        EXPECT_EQ(c.surface.fillMode(), FillMode::Transparent);
    }
}

TEST(CaseVariant, LowerEAndKDrawArcsOfTheUpperCaseShape) {
    // The angles run from 0 (pointing right) to 90 (pointing up) at rotation 0, giving the upper
    // right quarter.
    for (auto [whole, arc] : {std::pair{"E8,4,*,", "e8,4,0,90,*,"}, std::pair{"K10,*,", "k10,0,90,*,"}}) {
        Canvas full, part;
        full.drawOk(whole);
        part.drawOk(arc);
        // The arc is exactly the whole shape's upper right quarter (the centre lies between pixels 99 and
        // 100).
        PixelSet quarter;
        for (auto [x, y] : full.pixels(1))
            if (x >= 100 && y <= 99) quarter.insert({x, y});
        EXPECT_TRUE(pixelsAre(part.surface, part.colour(1), quarter)) << arc;
        // The quarter must be smaller than the whole outline; otherwise an arc that drew the full
        // shape would also pass.
        EXPECT_LT(quarter.size(), full.pixels(1).size());
    }
}

// ---- colours and counts are rounded -----------------------------------------------------------

struct ColourCase {
    const char* figure;
    int x, y;    // probe pixel
    int colour;  // expected colour number there
};

class ColourRounding : public ::testing::TestWithParam<ColourCase> {};

// The fill flag is on, so F, S and T all get to paint their fill colour at the probe pixel.
TEST_P(ColourRounding, UsesTheRoundedColourNumber) {
    Canvas c;
    c.drawOk(GetParam().figure, 100, 100, 1, 4, 0, FillEnabled::Yes);
    EXPECT_EQ(c.at(GetParam().x, GetParam().y), c.colour(GetParam().colour)) << GetParam().figure;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ColourRounding,
    ::testing::Values(ColourCase{"C2.5,L10,0,*,", 105, 100, 2},  // halves to even
                      ColourCase{"C3.5,L10,0,*,", 105, 100, 4}, ColourCase{"C2.49,L10,0,*,", 105, 100, 2},
                      ColourCase{"R20,20,0,b5,315,F2.7,*,", 110, 110, 2},   // a fill colour is rounded down
                      ColourCase{"R20,20,0,b5,315,F-0.5,*,", 110, 110, 1},  // down to -1: the pen colour
                      ColourCase{"C3,R20,20,0,b5,315,F-1,*,", 110, 110, 3},
                      ColourCase{"S20,20,0,2.5,*,", 110, 110, 2},  // the fill colour of S is rounded
                      ColourCase{"S20,20,0,-1,*,", 110, 110, 1}, ColourCase{"C5,T20,20,*,", 110, 110, 5}));

// Each pair must draw identical pixels. Counts round half to even: 2.5 gives 2, 3.5 gives 4 and
// 4.5 gives 4. The slot in G rounds the same way: G1.5 goes to slot 2, the start stored by m2.
TEST(CountRounding, RepeatCountsAndCornerCountsRoundHalfToEven) {
    for (auto [rounded, whole] :
         {std::pair{"W2.5,10,90,*,", "W2,10,90,*,"}, std::pair{"W3.5,10,90,*,", "W4,10,90,*,"},
          std::pair{"V3.5,20,0,0,*,", "V4,20,0,0,*,"}, std::pair{"V4.5,20,0,0,*,", "V4,20,0,0,*,"},
          std::pair{"m2,L10,0,G1.5,L10,90,*,", "m2,L10,0,G2,L10,90,*,"}}) {
        Canvas a, b;
        a.drawOk(rounded);
        b.drawOk(whole);
        EXPECT_TRUE(samePixels(a.surface, b.surface)) << rounded;
    }
    // If three and four sides drew alike, the pair checks above would prove nothing.
    Canvas three, four;
    three.drawOk("W3,10,90,*,");
    four.drawOk("W4,10,90,*,");
    EXPECT_FALSE(samePixels(three.surface, four.surface));  // the count does matter
}

// ---- "W": the turtle polyline ---------------------------------------------------------------

TEST(Turtle, TurnsBeforeEachStepSoTheSquareStartsUpwards) {
    // A0 sets the heading to 0, and each of the four steps turns 90 before it moves 10. The first
    // side goes up (y - 10), then the sides run left, down and right back to the start.
    Canvas c, want;
    c.drawOk("A0,W4,10,90,*,");
    const double x = 100 + off, y = 100 + off;
    segment(want.surface, x, y, x, y - 10, want.colour(1));
    segment(want.surface, x, y - 10, x - 10, y - 10, want.colour(1));
    segment(want.surface, x - 10, y - 10, x - 10, y, want.colour(1));
    segment(want.surface, x - 10, y, x, y, want.colour(1));
    EXPECT_TRUE(samePixels(c.surface, want.surface));
    EXPECT_EQ(c.state.secColour, 4);  // the repeat count lands in the secondary colour
}

struct TurtleCase {
    const char* figure;
    double rotation;
    double endX, endY;  // pen afterwards, relative to the start
    int secColour;
};

class TurtleHeading : public ::testing::TestWithParam<TurtleCase> {};

// The end position is measured from the offset start, so it is read relative to 100 + off.
TEST_P(TurtleHeading, ContinuesFromTheHeadingLeftBefore) {
    const TurtleCase& t = GetParam();
    Canvas c;
    c.drawOk(t.figure, 100, 100, 1, 4, t.rotation);
    EXPECT_NEAR(c.state.curX - 100 - off, t.endX, 1e-9) << t.figure;
    EXPECT_NEAR(c.state.curY - 100 - off, t.endY, 1e-9) << t.figure;
    EXPECT_EQ(c.state.secColour, t.secColour);
}

// With a rotation of 0, a heading of 90 moves the pen toward smaller y. L10,90 leaves the heading
// at 90, so W1,10,-90 turns back to 0 and steps right from 100,90. With W2,10,89.5 the turn rounds
// to 90, giving up then left, which ends at -10,-10. Counts of 0 and -3 draw nothing, but they
// still land in the secondary colour.
INSTANTIATE_TEST_SUITE_P(
    Headings, TurtleHeading,
    ::testing::Values(TurtleCase{"A45,W1,10,45,*,", 0, 0, -10, 1},       // 45 + 45: up
                      TurtleCase{"W1,10,90,*,", 0, 0, -10, 1},           // starts at the rotation
                      TurtleCase{"W1,10,90,*,", 90, -10, 0, 1},          // 90 + 90: left
                      TurtleCase{"L10,90,W1,10,-90,*,", 0, 10, -10, 1},  // L left heading 90
                      TurtleCase{"W2,10,89.5,*,", 0, -10, -10, 2},       // the turn is a whole 90
                      TurtleCase{"W0,10,90,*,", 0, 0, 0, 0},             // nothing drawn
                      TurtleCase{"W-3,10,90,*,", 0, 0, 0, -3}));

// Neither a zero count nor a negative count puts any pen-colour pixel on the surface.
TEST(Turtle, ACountBelowOneDrawsNothing) {
    Canvas c;
    c.drawOk("W0,10,90,W-2,10,90,*,");
    EXPECT_TRUE(c.pixels(1).empty());
}

// ---- single commands ------------------------------------------------------------------------

struct PenCase {
    const char* figure;
    double rotation;
    double x, y;  // pen afterwards, absolute
};

class PenMoves : public ::testing::TestWithParam<PenCase> {};

// Positions are absolute. They keep the offset unless the figure ends with a P.
TEST_P(PenMoves, LeavesThePenWhereTheCommandSays) {
    const PenCase& p = GetParam();
    Canvas c;
    c.drawOk(p.figure, 100, 100, 1, 4, p.rotation);
    EXPECT_NEAR(c.state.curX, p.x, 1e-9) << p.figure;
    EXPECT_NEAR(c.state.curY, p.y, 1e-9) << p.figure;
}

// B moves without drawing. Rotation 90 turns its angle 0 to point up, and its own angle replaces
// the heading that A set. A bare number is a line of that length, so 13 at 90 ends at y 87. P
// brings the pen to whole numbers: 103.4002 and 97.4002 become 103 and 97. G7 returns to slot 7,
// stored by m7 at the start.
INSTANTIATE_TEST_SUITE_P(
    Commands, PenMoves,
    ::testing::Values(PenCase{"B10,0,*,", 0, 110 + off, 100 + off},      //
                      PenCase{"B10,0,*,", 90, 100 + off, 90 + off},      // angles turn with the rotation
                      PenCase{"A30,B10,0,*,", 0, 110 + off, 100 + off},  // B sets the heading itself
                      PenCase{"D10,315,*,", 0, 110 + off, 110 + off},    // a diagonal of 10 x sqrt 2
                      PenCase{"13,90,*,", 0, 100 + off, 87 + off},       // the plain line form
                      PenCase{"-5,0,*,", 0, 95 + off, 100 + off},        // a sign starts a number too
                      PenCase{",90,*,", 0, 100 + off, 100 + off},        // an empty token is length 0
                      PenCase{"H5,90,*,", 0, 100 + off, 100 + off},      // so is a letter that is no command
                      PenCase{"N10,0,*,", 0, 100 + off, 100 + off},      // a spoke leaves the pen
                      PenCase{"P,*,", 0, 100, 100},                      // P drops the offset
                      PenCase{"B3.4,0,B2.6,90,P,*,", 0, 103, 97},        //
                      PenCase{"m7,B10,0,G7,*,", 0, 100 + off, 100 + off},   //
                      PenCase{"m7,B10,0,Y7,*,", 0, 96 + off, 100 + off},    // Y: back 4 units from the slot
                      PenCase{"m7,B10,0,Y7,*,", 90, 100 + off, 104 + off},  //
                      PenCase{"R10,20,0,*,", 0, 100 + off, 100 + off},      // rectangles return to the corner
                      PenCase{"K10,E8,4,*,", 0, 100 + off, 100 + off}));

// H is not a command, so it draws just the pen pixel and swallows 90 as its angle. L3,0 then draws
// 100..103 along the row.
TEST(UnknownLetter, DrawsOnlyThePixelAtThePenAndConsumesItsAngle) {
    Canvas c;
    c.drawOk("H5,90,L3,0,*,");
    PixelSet want{{100, 100}, {101, 100}, {102, 100}, {103, 100}};
    EXPECT_TRUE(pixelsAre(c.surface, c.colour(1), want));
}

// m1 stores the pen's own position at 105,100, so Z1 closes a line of length zero.
TEST(CloseToSlot, ToTheSlotThatHoldsThePenDrawsOnePixel) {
    Canvas c;
    c.drawOk("B5,0,m1,Z1,*,");
    EXPECT_TRUE(pixelsAre(c.surface, c.colour(1), PixelSet{{105, 100}}));
}

// Z1 draws from 110,90 back to slot 1 at the start, closing a triangle, and leaves the pen there.
TEST(CloseToSlot, DrawsBackToTheSlotAndEndsThere) {
    Canvas c, want;
    c.drawOk("m1,L10,0,L10,90,Z1,*,");
    const double x = 100 + off, y = 100 + off;
    segment(want.surface, x, y, x + 10, y, want.colour(1));
    segment(want.surface, x + 10, y, x + 10, y - 10, want.colour(1));
    segment(want.surface, x + 10, y - 10, x, y, want.colour(1));
    EXPECT_TRUE(samePixels(c.surface, want.surface));
}

// The second spoke still starts at 100,100 because N doesn't move the pen. Its angle 270 points
// down, toward larger y.
TEST(Spoke, DrawsBothEndsButLeavesThePen) {
    Canvas c;
    c.drawOk("N3,0,N3,270,*,");
    PixelSet want{{100, 100}, {101, 100}, {102, 100}, {103, 100}, {100, 101}, {100, 102}, {100, 103}};
    EXPECT_TRUE(pixelsAre(c.surface, c.colour(1), want));
}

// m1 stores the offset start as given. After P, m2 stores the same point on whole numbers.
TEST(StartPoint, IsOffsetFromTheGridAndPUndoesIt) {
    Canvas c;
    c.drawOk("m1,P,m2,*,", 320, 240);
    EXPECT_EQ(c.state.ptX[1], 320.0002);
    EXPECT_EQ(c.state.ptY[1], 240.0002);
    EXPECT_EQ(c.state.ptX[2], 320);
    EXPECT_EQ(c.state.ptY[2], 240);
}

// Slot 5 is set at 50,60 in the first figure and is used in the second, which starts at 0,0. G
// moves there without drawing, so 0,0 stays background, and L10,0 draws 50..60 along row 60.
TEST(PointSlots, KeepTheirValuesFromOneFigureToTheNext) {
    Canvas c;
    c.drawOk("m5,*,", 50, 60);
    c.drawOk("g5,L10,0,*,", 0, 0);
    EXPECT_EQ(c.at(50, 60), c.colour(1));
    EXPECT_EQ(c.at(60, 60), c.colour(1));
    EXPECT_EQ(c.at(0, 0), c.colour(0));
}

// ---- rectangles -----------------------------------------------------------------------------

TEST(Rectangle, StartsAtTheTopLeftCornerAndRunsDownFirst) {
    // The first number (10) is the side that runs down, and the second (20) is the side that runs
    // across, so the box spans 100..120 by 100..110.
    Canvas c, want;
    c.drawOk("R10,20,0,*,");
    want.surface.box(100, 100, 120, 110, want.colour(1));
    EXPECT_TRUE(samePixels(c.surface, want.surface));
}

struct RectFill {
    const char* figure;
    FillEnabled flag;
    int inside;  // colour number inside
};

class RectangleFill : public ::testing::TestWithParam<RectFill> {};

// The seed pixel is 101,101, one diagonal step in from the corner. R never fills, even with the
// flag on. S fills with its own colour and T fills with the pen colour, but both only when the
// flag is on.
TEST_P(RectangleFill, FillsFromOneDiagonalStepInsideOnlyWithTheFillFlag) {
    const RectFill& r = GetParam();
    Canvas c;
    c.drawOk(r.figure, 100, 100, 1, 4, 0, r.flag);
    for (auto [x, y] : {std::pair{101, 101}, std::pair{119, 109}, std::pair{110, 105}})
        EXPECT_EQ(c.at(x, y), c.colour(r.inside)) << r.figure << " at " << x << "," << y;
    EXPECT_EQ(c.at(100, 100), c.colour(1));  // the outline stays the pen's
    EXPECT_EQ(c.at(121, 111), c.colour(0));  // nothing outside
    EXPECT_EQ(c.at(99, 99), c.colour(0));
}

INSTANTIATE_TEST_SUITE_P(Fills, RectangleFill,
                         ::testing::Values(RectFill{"S10,20,0,3,*,", FillEnabled::Yes, 3},
                                           RectFill{"S10,20,0,3,*,", FillEnabled::No, 0},
                                           RectFill{"T10,20,*,", FillEnabled::Yes, 1},
                                           RectFill{"T10,20,*,", FillEnabled::No, 0},
                                           RectFill{"R10,20,0,*,", FillEnabled::Yes, 0}));

// A rotation of 90 and an own angle of 90 add the same turn. The 10-long side then runs right and
// the 20-long side runs up, giving a box from 100,80 to 110,100.
TEST(Rectangle, TurnsWithTheRotationAndItsOwnAngle) {
    Canvas turned, angled;
    turned.drawOk("R10,20,0,*,", 100, 100, 1, 4, 90);
    angled.drawOk("R10,20,90,*,", 100, 100, 1, 4, 0);
    EXPECT_TRUE(samePixels(turned.surface, angled.surface));
    Canvas want;
    want.surface.box(100, 80, 110, 100, want.colour(1));  // first side runs right, then up
    EXPECT_TRUE(samePixels(turned.surface, want.surface));
}

// ---- ellipses, circles and arcs ----------------------------------------------------------------

struct ShapeCase {
    const char* figure;
    double rotation;
    std::optional<double> scaleY;
    int width, height;  // of the drawn pixels
    int left, top;
};

class RoundShape : public ::testing::TestWithParam<ShapeCase> {};

// Only pen-colour pixels count toward the bounds.
TEST_P(RoundShape, HasTheSizeAndPlaceOfItsRadii) {
    const ShapeCase& s = GetParam();
    Canvas c;
    c.drawOk(s.figure, 100, 100, 1, 4, s.rotation, FillEnabled::No, s.scaleY);
    auto b = boundsOf(c.pixels(1));
    EXPECT_EQ(b.width(), s.width) << s.figure;
    EXPECT_EQ(b.height(), s.height) << s.figure;
    EXPECT_EQ(b.left, s.left) << s.figure;
    EXPECT_EQ(b.top, s.top) << s.figure;
}

// Radii of 8 and 4 give 16 by 8 pixels starting at 92,96, because the centre lies between pixels
// 99 and 100. Rotation and vertical scale leave ellipses and circles as they are, but rotation
// still moves where an arc lies. With the scale at 4 and scaleY at 8, a 10-unit vertical line
// covers 21 pixels while a horizontal one covers 11.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RoundShape,
    ::testing::Values(ShapeCase{"E8,4,*,", 0, {}, 16, 8, 92, 96},    //
                      ShapeCase{"E4,8,*,", 0, {}, 8, 16, 96, 92},    //
                      ShapeCase{"E8,8,*,", 0, {}, 16, 16, 92, 92},   //
                      ShapeCase{"E8,4,*,", 90, {}, 16, 8, 92, 96},   // the rotation never turns the ellipse
                      ShapeCase{"E8,4,*,", 0, 8.0, 16, 8, 92, 96},   // nor does a vertical scale stretch it
                      ShapeCase{"K10,*,", 0, 12.0, 20, 20, 90, 90},  //
                      ShapeCase{"k10,0,90,*,", 90, {}, 10, 10, 90, 90},    // turned: the upper left quarter
                      ShapeCase{"k10,0,90,*,", 180, {}, 10, 10, 90, 100},  // the lower left
                      ShapeCase{"e8,4,0,90,*,", 90, {}, 8, 4, 92, 96},     //
                      ShapeCase{"e8,4,270,90,*,", 0, {}, 8, 8, 100, 96},   // through 0: the right half
                      ShapeCase{"k10,0,360,*,", 0, {}, 20, 20, 90, 90},    // 0 to 360 is the whole circle
                      ShapeCase{"L10,90,*,", 0, 8.0, 1, 21, 100, 80},      // lines do stretch
                      ShapeCase{"L10,0,*,", 0, 8.0, 11, 1, 100, 100}));

// Without a fill in the figure, K keeps whatever fill mode and colour the caller set, so the
// circle's centre takes colour 7.
TEST(SurfaceFillMode, CirclesAreFilledUntilTheFigureFillsOnce) {
    Canvas c;
    c.surface.setFillMode(FillMode::Solid);
    c.surface.setFillColour(c.colour(7));
    c.drawOk("K10,*,");
    EXPECT_EQ(c.at(100, 100), c.colour(7));  // the caller's mode is left alone
    EXPECT_EQ(c.surface.fillMode(), FillMode::Solid);
    // This figure starts at 40,40. F-1 fills the small box, B40,0 moves to 80,40, and the circle
    // drawn there comes after the fill.
    c.drawOk("R4,4,0,b2,315,F-1,B40,0,K10,*,", 40, 40);
    EXPECT_EQ(c.at(80, 40), c.colour(0));  // after the fill the circle is an outline
    EXPECT_EQ(c.surface.fillMode(), FillMode::Transparent);
}

// ---- malformed figures ------------------------------------------------------------------------

struct FaultCase {
    const char* figure;
    FigureFault fault;
    int position;
};

class MalformedFigure : public ::testing::TestWithParam<FaultCase> {};

// The captured stderr must hold exactly the result's message plus a newline, and that message
// names both the figure and the position.
TEST_P(MalformedFigure, IsReportedWithItsPositionAndEndsTheFigure) {
    const FaultCase& f = GetParam();
    Canvas c;
    c.state.secColour = 3;
    ::testing::internal::CaptureStderr();
    FigureResult r = c.draw(f.figure);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.fault, f.fault) << f.figure << ": " << r.message;
    EXPECT_EQ(r.position, f.position) << f.figure;
    EXPECT_FALSE(r.ok());
    EXPECT_NE(err.find(f.figure), std::string::npos) << err;
    EXPECT_NE(err.find("position " + std::to_string(f.position)), std::string::npos) << err;
    EXPECT_EQ(err, r.message + "\n");
}

// Positions count from 1. Most point at the first character of the bad number, so S10,10,0,17
// gives 10. A missing end mark points one past the text, and an empty figure gives 1. Fractional
// values are rounded before the range check, so Z26.6 and q5,2,16.6 fail, and so does V0.4. For X
// the position is the letter itself, not one of its numbers.
INSTANTIATE_TEST_SUITE_P(Faults, MalformedFigure,
                         ::testing::Values(FaultCase{"L10,0", FigureFault::MissingComma, 5},  //
                                           FaultCase{"L10,0,", FigureFault::MissingEndMark, 7},
                                           FaultCase{"", FigureFault::MissingEndMark, 1},
                                           FaultCase{"B5,", FigureFault::MissingEndMark,
                                                     4},  // the angle token is missing
                                           FaultCase{"G27,*,", FigureFault::SlotOutOfRange, 2},
                                           FaultCase{"M-1,*,", FigureFault::SlotOutOfRange, 2},
                                           FaultCase{"Z26.6,*,", FigureFault::SlotOutOfRange, 2},
                                           FaultCase{"L1,0,Y99999,*,", FigureFault::SlotOutOfRange, 7},
                                           FaultCase{"V13,10,0,0,*,", FigureFault::CountOutOfRange, 2},
                                           FaultCase{"V0.4,10,0,0,*,", FigureFault::CountOutOfRange, 2},
                                           FaultCase{"O0,10,0,0,1,2,*,", FigureFault::CountOutOfRange, 2},
                                           FaultCase{"C17,*,", FigureFault::ColourOutOfRange, 2},
                                           FaultCase{"C-1,*,", FigureFault::ColourOutOfRange, 2},
                                           FaultCase{"F-1.5,*,", FigureFault::ColourOutOfRange, 2},
                                           FaultCase{"S10,10,0,17,*,", FigureFault::ColourOutOfRange, 10},
                                           FaultCase{"Q5,3,17,*,", FigureFault::ColourOutOfRange, 6},
                                           FaultCase{"q5,2,16.6,2,*,", FigureFault::ColourOutOfRange, 6},
                                           FaultCase{"O4,10,0,0,1,20,*,", FigureFault::ColourOutOfRange, 13},
                                           FaultCase{"W20,0,0,X1,2,3,*,", FigureFault::ColourOutOfRange, 9},
                                           FaultCase{"E0,5,*,", FigureFault::FlatEllipse, 2},
                                           FaultCase{"L10000000,0,*,", FigureFault::NumberOutOfRange, 2},
                                           FaultCase{"W40000,1,0,*,", FigureFault::NumberOutOfRange, 2},
                                           FaultCase{"I40000,1,0,90,*,", FigureFault::NumberOutOfRange, 2}));

// The fault at G30, position 8, ends the figure. The L before it is drawn, and the L10,90 after it
// is not.
TEST(MalformedFigure, StopsDrawingAtTheFault) {
    Canvas c;
    ::testing::internal::CaptureStderr();
    FigureResult r = c.draw("L10,0,G30,L10,90,*,");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.fault, FigureFault::SlotOutOfRange);
    EXPECT_EQ(r.position, 8);
    PixelSet want;
    for (int x = 100; x <= 110; ++x)
        want.insert({x, 100});
    EXPECT_TRUE(pixelsAre(c.surface, c.colour(1), want));  // the line before it, nothing after
}

// These faults come from the arguments of the direct call: figure slot 2, where only slot 0 holds
// a figure, and pen colour 17. Neither call draws a pixel.
TEST(MalformedFigure, ABadSlotNumberOrColourIsRefusedBeforeAnyRead) {
    Canvas c;
    c.state.figStr[0] = "L10,0,*,";
    ::testing::internal::CaptureStderr();
    FigureResult slot = fngrafin(c.context(), 2, 100, 100, 1, 4, 0, FillEnabled::No);
    FigureResult colour = fngrafin(c.context(), 0, 100, 100, 17, 4, 0, FillEnabled::No);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(slot.fault, FigureFault::NoSuchFigure);
    EXPECT_EQ(colour.fault, FigureFault::ColourOutOfRange);
    EXPECT_TRUE(c.pixels(1).empty());
}

// The "G99" and the missing comma after "*," would both be faults if the interpreter read them.
TEST(MalformedFigure, TextAfterTheEndMarkIsNeverRead) {
    Canvas c;
    EXPECT_TRUE(c.draw("L3,0,*,G99,no comma").ok());
}

}  // namespace
}  // namespace peilrad
