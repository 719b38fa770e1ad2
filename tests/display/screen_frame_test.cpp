/*
 * Tests two screen marks. drawCancelMark paints a bevelled box with a cross in system colours over
 * a label's face rectangle. The rectangle comes from faceRectOf and is rounded half to even.
 * DrawAreaFrame draws a black one-pixel outline around the scaled area when the area is centred on
 * a larger screen. FormRig provides a 1024 x 768 form cleared to navy with a label named
 * LabelCancel, so any pixel that is not navy was drawn.
 */
#include "display/screen_frame.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/system_colours.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "support/pixel_compare.h"

namespace peilrad {
namespace {

// The navy background makes untouched pixels easy to tell apart from any system colour or from
// black.
constexpr Rgb navy{0, 0, 64};

struct FormRig {
    explicit FormRig(int w = 1024, int h = 768)
        : backend(w, h, 96, nullptr), loop(backend), form(loop, "F"), LabelCancel(form, "LabelCancel") {
        form.surface().clear(navy);
    }
    HeadlessBackend backend;
    EventLoop loop;
    Form form;
    Label LabelCancel;
};

// The mark of a 16 x 14 label, row by row: F face, H highlight, L 3D light, S shadow, T text.
const std::vector<std::string> cancelMark16x14 = {
    "HHHHHHHHHHHHHHHT",  //
    "HLLLLLLLLLLLLLST",  //
    "HLFFFFFFFFFFFFST",  //
    "HLFFTTFFFFTTFFST",  //
    "HLFFFTTFFTTFFFST",  //
    "HLFFFFTTTTFFFFST",  //
    "HLFFFFFTTFFFFFST",  //
    "HLFFFFTTTTFFFFST",  //
    "HLFFFTTFFTTFFFST",  //
    "HLFFTTFFFFTTFFST",  //
    "HLFFFFFFFFFFFFST",  //
    "HFFFFFFFFFFFFFST",  //
    "FSSSSSSSSSSSSSST",  //
    "TTTTTTTTTTTTTTTT",  //
};

// The centring offset is (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144. R and B are inclusive:
// 811 + 16 - 1 = 826 and 148 + 14 - 1 = 161.
TEST(CancelMark, BevelAndCrossOfTheLabelOnACentredDesignArea) {
    // A 640 x 480 area centred on 1024 x 768: the label designed at 619, 4 lands at 811, 148.
    FormRig rig;
    ScreenMetrics m = setupScreenMetrics(640, 480, 1024, 768, 96, 96);
    rig.LabelCancel.left = scalePosX(m, 619);
    rig.LabelCancel.top = scalePosY(m, 4);
    rig.LabelCancel.width = scaleLenX(m, 16);
    rig.LabelCancel.height = scaleLenY(m, 14);
    FaceRect r = faceRectOf(rig.LabelCancel);
    EXPECT_EQ(r.L, 811);
    EXPECT_EQ(r.T, 148);
    EXPECT_EQ(r.R, 826);
    EXPECT_EQ(r.B, 161);

    drawCancelMark(rig.LabelCancel);
    const Surface& s = rig.form.surface();
    const SystemColours& c = systemColours;
    const std::map<char, Rgb> colour = {{'F', c.buttonFace},
                                        {'H', c.buttonHighlight},
                                        {'L', c.light3D},
                                        {'S', c.buttonShadow},
                                        {'T', c.buttonText}};
    // The scan covers one extra pixel all round, which must stay navy, so the mark never spills
    // outside the face rectangle.
    for (int y = 147; y <= 162; ++y)
        for (int x = 810; x <= 827; ++x) {
            bool inside = x >= 811 && x <= 826 && y >= 148 && y <= 161;
            Rgb want = inside ? colour.at(cancelMark16x14[y - 148][x - 811]) : navy;
            ASSERT_EQ(s.pixel(x, y), want) << "pixel " << x << "," << y;
        }
}

TEST(CancelMark, RoundsAFractionalLabelHalfToEven) {
    FormRig rig;
    rig.LabelCancel.left = 100.5;  // -> 100
    rig.LabelCancel.top = 41.5;    // -> 42
    rig.LabelCancel.width = 16.5;  // R = round(100 + 15.5) = 116
    rig.LabelCancel.height = 14;   // B = 42 + 13
    drawCancelMark(rig.LabelCancel);
    const Surface& s = rig.form.surface();
    EXPECT_EQ(s.pixel(100, 42), systemColours.buttonHighlight);
    EXPECT_EQ(s.pixel(99, 42), navy);
    EXPECT_EQ(s.pixel(100, 41), navy);
    // Column 116 is the right edge, which the mark paints in the text colour, and 117 beyond it
    // stays untouched.
    EXPECT_EQ(s.pixel(116, 55), systemColours.buttonText);
    EXPECT_EQ(s.pixel(117, 55), navy);
    EXPECT_EQ(s.pixel(116, 56), navy);
}

TEST(CancelMark, AHiddenLabelGetsNoMark) {
    FormRig rig;
    rig.LabelCancel.left = 20;
    rig.LabelCancel.top = 20;
    rig.LabelCancel.width = 16;
    rig.LabelCancel.height = 14;
    rig.LabelCancel.hide();
    drawCancelMark(rig.LabelCancel);
    // A hidden label draws nothing: all 1024 * 768 pixels stay navy.
    EXPECT_EQ(testing::pixelsOf(rig.form.surface(), navy).size(), std::size_t{1024 * 768});
}

struct FrameCase {
    const char* name;
    double areaW, areaH;
    int screenW, screenH;
    bool drawn;
    // Inclusive corners of the expected black outline; they are ignored when drawn is false.
    int x1, y1, x2, y2;
};
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}
class AreaFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(AreaFrame, OutlinesTheAreaFromOutsideOnTheLeftAndTop) {
    const FrameCase& fc = GetParam();
    ScreenMetrics m = setupScreenMetrics(fc.areaW, fc.areaH, fc.screenW, fc.screenH, 96, 96);
    Surface s(fc.screenW, fc.screenH);
    s.clear(navy);
    DrawAreaFrame(s, m);
    testing::PixelSet want;
    if (fc.drawn) {
        // The expected set holds just the four edges of the rectangle.
        for (int x = fc.x1; x <= fc.x2; ++x)
            want.insert({x, fc.y1}), want.insert({x, fc.y2});
        for (int y = fc.y1; y <= fc.y2; ++y)
            want.insert({fc.x1, y}), want.insert({fc.x2, y});
    }
    EXPECT_TRUE(testing::pixelsAre(s, Rgb{0, 0, 0}, want));
}

INSTANTIATE_TEST_SUITE_P(
    Areas, AreaFrame,
    ::testing::Values(FrameCase{"DesignAreaOn1024x768", 640, 480, 1024, 768, true, 191, 143, 832, 624},
                      FrameCase{"OddAreaRoundsHalfToEven", 641, 481, 1024, 768, true, 190, 142, 832, 624},
                      FrameCase{"AreaOn1280x1024", 800, 600, 1280, 1024, true, 239, 211, 1040, 812},
                      FrameCase{"FullWidthButLowerArea", 1024, 600, 1024, 768, false, 0, 0, 0, 0},
                      FrameCase{"WholeScreen", -1, -1, 800, 600, false, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<FrameCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace peilrad
