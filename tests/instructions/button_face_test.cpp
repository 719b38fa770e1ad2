/*
 * Tests the button-face painting of a label by drawing the same picture by hand and comparing
 * pixels. PaintButtonFace or PaintLabel paints onto a headless form's surface. Each test then
 * draws the raised face and the centred caption itself on a second surface of the same size, and
 * requires the two to match. ButtonRig gives both surfaces the same paper, red drawing colour and
 * bold font, so any difference comes from the painting under test. Spot checks of bevel corners,
 * ink extent and the restored font and colour then say where a mismatch lies.
 */
#include "instructions/button_face.h"

#include <string>

#include <gtest/gtest.h>

#include "display/screen_frame.h"
#include "display/system_colours.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/ttf_font_engine.h"
#include "run/program.h"
#include "support/pixel_compare.h"

namespace peilrad {
namespace {

// A paper colour used by none of the face colours, so captionInk can tell the background apart
// from the face.
constexpr Rgb paper{0, 0, 96};
// The form's drawing colour; the caption must come out in it, and the painting must leave it set
// afterwards.
constexpr Rgb red{200, 0, 0};

// One headless screen holding a form with a single label named LabelOK, plus the expected surface
// of the same size that the test draws by hand.
struct ButtonRig {
    ButtonRig(int w, int h, double areaW, double areaH)
        : backend(w, h, 96, makeTtfFontEngine()),
          loop(backend),
          form(loop, "F"),
          button(form, "LabelOK"),
          expected(w, h, backend.fonts()) {
        // An area of -1 x -1 is what every test here passes for the design-sized area; a real area
        // such as 640 x 480 is laid out on the larger screen.
        p.metrics = setupScreenMetrics(areaW, areaH, w, h, 96, 96);
        // The charset the painting is given; the test with the hand-drawn expected caption uses
        // 238 in its Arial font too, so the two must agree.
        p.charsetNo = 238;
        // Both surfaces start identical, so the pixel comparison only sees what the painting adds.
        for (Surface* s : {&form.surface(), &expected}) {
            s->clear(paper);
            s->setForeColour(red);
            s->setFont(FontSpec{"MS Sans Serif", 8.25, true, 0});
        }
    }
    // Positions are in pixels of the design and may be fractional; faceRectOf turns them into the
    // whole-pixel rectangle that is painted.
    void place(double left, double top, double width, double height) {
        button.left = left, button.top = top, button.width = width, button.height = height;
    }
    Surface& surface() { return form.surface(); }
    // The caption's ink: neither the face nor one of the bevel colours nor the paper.
    testing::PixelSet captionInk() {
        // Collects every pixel that is none of the five face colours and not the paper, which
        // leaves the red caption and its anti-aliased blends. A caption drawn in buttonText would
        // not be counted.
        testing::PixelSet out;
        const SystemColours& c = systemColours;
        for (int y = 0; y < surface().height(); ++y)
            for (int x = 0; x < surface().width(); ++x) {
                Rgb px = surface().pixel(x, y);
                if (px != paper && px != c.buttonFace && px != c.buttonHighlight && px != c.light3D &&
                    px != c.buttonShadow && px != c.buttonText)
                    out.insert({x, y});
            }
        return out;
    }

    // The members are built in this order, and the order matters: the loop needs the backend, the
    // form needs the loop, and the label and expected surface need the form and the fonts.
    HeadlessBackend backend;
    EventLoop loop;
    Form form;
    Label button;
    Program p;
    Surface expected;
};

struct InkBox {
    // Sentinels start far outside any screen, so the first ink pixel sets all four edges. An empty
    // set leaves them as they are.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};
InkBox inkBox(const testing::PixelSet& ink) {
    InkBox b;
    for (auto [x, y] : ink)
        b.left = std::min(b.left, x), b.right = std::max(b.right, x), b.top = std::min(b.top, y),
        b.bottom = std::max(b.bottom, y);
    return b;
}

// One parameter set. The screen size and the area give the metrics, the four doubles place the
// label, and size is the caption size the painting is asked for.
struct FaceCase {
    const char* name;
    int screenW, screenH;
    double areaW, areaH;
    double left, top, width, height;
    const char* caption;
    double size;
    // For example, 10 on an 800 x 600 screen with the design width of 640 becomes 10 × 800 / 640 =
    // 12.5 points.
    double points;  // dpiLenY(size)
};
// Makes gtest print a case as its name instead of its raw bytes.
void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.name;
}
class ButtonFace : public ::testing::TestWithParam<FaceCase> {};

TEST_P(ButtonFace, RaisedFaceWithTheCaptionCentredInArial) {
    const FaceCase& fc = GetParam();
    ButtonRig rig(fc.screenW, fc.screenH, fc.areaW, fc.areaH);
    rig.place(fc.left, fc.top, fc.width, fc.height);
    // Paints with the rig's metrics and charset: a raised face over the label, with the caption on
    // it.
    PaintButtonFace(rig.p.metrics, rig.p.charsetNo, rig.button, fc.caption, fc.size);

    // The face of the label's whole-pixel rectangle, then the caption: centred on it both ways,
    // in the form's drawing colour, in Arial (not bold) of the scaled size.
    const FaceRect r = faceRectOf(rig.button);
    // The expected picture is built the same way: the face first, then the caption over it.
    drawRaisedFace(rig.expected, r);
    // Arial at the scaled size, not bold, even though the form's font is bold.
    rig.expected.setFont(FontSpec{"Arial", fc.points, false, 238});
    const double tw = rig.expected.textWidth(fc.caption), th = rig.expected.textHeight(fc.caption);
    // Centres the caption's text box on the face's midpoint. With integer edges of 510 and 569,
    // for example, the midpoint is 539.5.
    rig.expected.moveTo((r.L + r.R) / 2.0 - tw / 2, (r.T + r.B) / 2.0 - th / 2);
    rig.expected.print(fc.caption);
    EXPECT_TRUE(testing::samePixels(rig.surface(), rig.expected));

    // Checks independently of the drawn copy: the ink's horizontal centre lies within 1.5 pixels
    // of the face's centre.
    InkBox ink = inkBox(rig.captionInk());
    EXPECT_NEAR((ink.left + ink.right) / 2.0, (r.L + r.R) / 2.0, 1.5);
    // The top-left corner is the light bevel, the outermost bottom-right is buttonText, and one
    // pixel further in is the shadow.
    EXPECT_EQ(rig.surface().pixel(r.L, r.T), systemColours.buttonHighlight);
    EXPECT_EQ(rig.surface().pixel(r.R, r.B), systemColours.buttonText);
    EXPECT_EQ(rig.surface().pixel(r.R - 1, r.B - 1), systemColours.buttonShadow);
    // The pixels just right of and just below the face keep the paper, so the face stays inside
    // its rectangle.
    EXPECT_EQ(rig.surface().pixel(r.R + 1, r.T), paper);
    EXPECT_EQ(rig.surface().pixel(r.L, r.B + 1), paper);

    // The form's font as it was, its size a whole number now.
    EXPECT_EQ(rig.surface().font(), (FontSpec{"MS Sans Serif", 8, true, 0}));
    // The painting's own font and colour changes must not leak into the form's state.
    EXPECT_EQ(rig.surface().foreColour(), red);
}

// The cases cover the design screen, an area centred on a larger screen, fractional placement with
// a scaled font, and a caption wider than its label.
INSTANTIATE_TEST_SUITE_P(
    Labels, ButtonFace,
    ::testing::Values(FaceCase{"OkOnTheDesignScreen", 640, 480, -1, -1, 510, 424, 60, 25, "OK", 10, 10},
                      // Form1's yes button on a 640 x 480 area centred on 1024 x 768.
                      FaceCase{"YesOnACentredArea", 1024, 768, 640, 480, 632, 574, 60, 30, "Ja", 12, 12},
                      FaceCase{"FractionalLabelOnALargerArea", 800, 600, -1, -1, 637.5, 530.3, 75, 31.25,
                               "Weiter", 10, 12.5},
                      FaceCase{"CaptionWiderThanTheLabel", 640, 480, -1, -1, 300, 200, 30, 20,
                               "a caption far wider than its button", 10, 10}),
    [](const ::testing::TestParamInfo<FaceCase>& i) { return std::string(i.param.name); });

// A 30-pixel label from x 300 covers columns 300 to 329. A caption wider than that must spill past
// both edges.
TEST(ButtonFace, AWideCaptionOverflowsEquallyOnBothSides) {
    ButtonRig rig(640, 480, -1, -1);
    rig.place(300, 200, 30, 20);
    PaintButtonFace(rig.p.metrics, rig.p.charsetNo, rig.button, "a caption far wider than its button", 10);
    InkBox ink = inkBox(rig.captionInk());
    ASSERT_LT(ink.left, 300);
    ASSERT_GT(ink.right, 329);
    // The overflow on the left and on the right may differ by at most 2 pixels, so the centring
    // still holds when the caption is clipped by nothing.
    EXPECT_NEAR(300 - ink.left, ink.right - 329, 2);
}

// PaintLabel puts the caption a fixed distance below the top instead of centring it vertically.
TEST(PaintLabel, CaptionSixDesignUnitsBelowTheTopInTheFormsFontNotBold) {
    // An 800 x 600 screen: 6 design units are 7.5 pixels, 12 points become 15.
    ButtonRig rig(800, 600, -1, -1);
    // Both surfaces get a fractional bold font so the test can see the form's font rounded
    // afterwards; 13.5 comes back as 14.
    rig.surface().setFont(FontSpec{"Arial", 13.5, true, 7});
    rig.expected.setFont(FontSpec{"Arial", 13.5, true, 7});
    // A fractional left edge of 637.5 gives a whole-pixel face from 638 to 712.
    rig.place(637.5, 530, 75, 31.25);
    PaintLabel(rig.p.metrics, rig.p.charsetNo, rig.button, ">>");

    const FaceRect r = faceRectOf(rig.button);
    EXPECT_EQ(r.L, 638);
    EXPECT_EQ(r.R, 712);
    drawRaisedFace(rig.expected, r);
    // The caption is Arial of 12 points scaled to 15 on this screen, not bold, charset 238,
    // whatever the form's font.
    rig.expected.setFont(FontSpec{"Arial", 15, false, 238});
    // Horizontally centred; vertically at the face's top plus 7.5 pixels, which is 6 design units
    // × 1.25.
    rig.expected.moveTo((r.L + r.R) / 2.0 - rig.expected.textWidth(">>") / 2, r.T + 7.5);
    rig.expected.print(">>");
    EXPECT_TRUE(testing::samePixels(rig.surface(), rig.expected));
    // The form keeps its own name, boldness and charset; only the size is rounded to a whole
    // number.
    EXPECT_EQ(rig.surface().font(), (FontSpec{"Arial", 14, true, 7}));
}

}  // namespace
}  // namespace peilrad
