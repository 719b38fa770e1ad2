// Labels composed over the form's surface, and what hiding one does to the surface under it.

#include "platform/label.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>

#include <gtest/gtest.h>

#include "headless_rig.h"
#include "platform/form.h"

namespace peilrad {
namespace {

using testing::HeadlessRig;

// The form's back colour: the place of a hidden label must show it again once the form repaints
// there.
constexpr Rgb background{0, 0, 160};
constexpr Rgb face{192, 192, 192};
constexpr Rgb highlight{255, 255, 255};
constexpr Rgb red{255, 0, 0};

// The first pixel of `r` on `s` that is not `c`, described for the failure message.
std::optional<std::string> firstPixelNot(const Surface& s, const PixelRect& r, Rgb c) {
    // The rectangle is half open, so right and bottom are not scanned; an empty rectangle or one
    // that is all `c` gives nullopt.
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            Rgb p = s.pixel(x, y);
            if (p != c) {
                std::ostringstream os;
                os << "pixel (" << x << ", " << y << ") is " << int(p.r) << "," << int(p.g) << ","
                   << int(p.b);
                return os.str();
            }
        }
    }
    return std::nullopt;
}

// A form that paints a raised button face under its transparent label while the label shows,
// the way the start screen paints its yes and no buttons.
class ButtonForm : public Form {
public:
    // The label covers columns 40 to 99 and rows 30 to 59, the rectangle {40, 30, 100, 60} that
    // the first test expects as the clip of the repaint.
    explicit ButtonForm(EventLoop& loop) : Form(loop, "ButtonForm"), LabelJa(*this, "LabelJa") {
        setBackColour(background);
        LabelJa.left = 40;
        LabelJa.top = 30;
        LabelJa.width = 60;
        LabelJa.height = 30;
        // Transparent, so the composed label shows the face painted on the form's surface instead
        // of a back colour of its own.
        LabelJa.transparent = true;
    }
    Label LabelJa;
    std::vector<PixelRect> paintClips;
    std::function<void()> onKey;

protected:
    void Form_Paint() override {
        // Each paint records its clip, so a test can see how many paints ran and which area each
        // one covered.
        paintClips.push_back(surface().clip());
        if (LabelJa.visible()) {
            PixelRect r = LabelJa.pixelRect();
            // fillBox and line take inclusive corners, hence the minus one on the right and bottom
            // edges.
            surface().fillBox(r.left, r.top, r.right - 1, r.bottom - 1, face);
            surface().line(r.left, r.top, r.right - 1, r.top, highlight);
        }
    }
    void Form_KeyDown(int, int) override {
        if (onKey) onKey();
    }
};

TEST(HidingALabel, LeavesBackgroundWhereItsPaintedFaceWasAndRepaintsOnlyThere) {
    // Two key presses run the handler twice: the first hides the label, and the second looks at
    // the result after the loop has handled the hide.
    HeadlessRig rig("key 65\nkey 66\n");
    ButtonForm form(rig.loop);
    std::optional<std::string> faceBefore, afterHide, markAfter;
    int step = 0;
    form.onKey = [&] {
        if (step++ == 0) {
            // Row 30 carries the highlight line, so the check of the plain face starts at row 31.
            faceBefore = firstPixelNot(form.surface(), {40, 31, 100, 60}, face);
            form.surface().setPixel(5, 5, red);  // a drawing outside the label must survive
            form.LabelJa.hide();
            // Cleared here so that only the paints caused by hiding are counted afterwards.
            form.paintClips.clear();
        } else {
            afterHide = firstPixelNot(form.surface(), form.LabelJa.pixelRect(), background);
            markAfter = firstPixelNot(form.surface(), {5, 5, 6, 6}, red);
            // The composed screen shows the same: the label no longer covers anything.
            const Surface* shown = rig.backend.lastPresented();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(firstPixelNot(*shown, form.LabelJa.pixelRect(), background), std::nullopt);
        }
    };

    rig.loop.run(form);

    // gtest streams the message only when the check fails, and then the optional holds a value, so
    // the dereference is reached only in that case.
    EXPECT_EQ(faceBefore, std::nullopt) << "the face was not painted at first: " << *faceBefore;
    EXPECT_EQ(afterHide, std::nullopt) << "after hiding: " << *afterHide;
    EXPECT_EQ(markAfter, std::nullopt) << "the repaint reached outside the label: " << *markAfter;
    // Exactly one paint, clipped to the label's old rectangle, so nothing outside it was painted
    // over.
    ASSERT_EQ(form.paintClips.size(), 1u);
    EXPECT_EQ(form.paintClips[0], (PixelRect{40, 30, 100, 60}));
    // The rig's default screen is 160 by 120, so this is the whole surface.
    EXPECT_EQ(form.surface().clip(), (PixelRect{0, 0, 160, 120}));  // clip restored after the paint
}

TEST(HidingALabel, RefreshPaintsAtOnceAndLeavesNothingPending) {
    HeadlessRig rig("key 65\n");
    ButtonForm form(rig.loop);
    std::size_t paintsInHandler = 0;
    form.onKey = [&] {
        form.LabelJa.hide();
        form.paintClips.clear();
        // refresh must paint before it returns and clear the invalid rectangle, instead of leaving
        // the paint for the loop.
        form.refresh();
        paintsInHandler = form.paintClips.size();
        EXPECT_TRUE(form.invalidRect().empty());
    };
    rig.loop.run(form);
    EXPECT_EQ(paintsInHandler, 1u);
    // Still one after the loop has run, so no paint was left queued for later.
    EXPECT_EQ(form.paintClips.size(), 1u);  // no second paint for the hidden label
}

class Composition : public ::testing::Test {
protected:
    Composition() : rig(""), form(rig.loop, "f"), label(form, "LabelX") {
        form.setBackColour(background);
        label.left = 20;
        label.top = 20;
        label.width = 100;
        label.height = 40;
        label.backColour = Rgb{250, 250, 0};
        label.foreColour = Rgb{0, 0, 0};
        label.font = FontSpec{"Arial", 12, true, 0};
        // The fill comes after show so that the green drawing, not the form's back colour, lies
        // under the label.
        form.show();
        // Inclusive corners: 159 and 119 reach the last column and row of the 160 by 120 surface.
        form.surface().fillBox(0, 0, 159, 119, Rgb{0, 128, 0});  // a drawing under the label
    }

    const Surface& screen() { return rig.loop.composeScreen(); }

    // Leftmost and rightmost column with ink (black-ish) inside the label.
    std::pair<int, int> inkColumns() {
        const Surface& s = screen();
        // Sentinels: if no ink is found, hi stays below lo, which the alignment test checks.
        int lo = 1000, hi = -1;
        PixelRect r = label.pixelRect();
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                Rgb p = s.pixel(x, y);
                // A loose threshold, so anti-aliased edge pixels of the black text count as ink
                // too.
                if (p.r < 100 && p.g < 100 && p.b < 100) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
        }
        return {lo, hi};
    }

    HeadlessRig rig;
    Form form;
    Label label;
};

TEST_F(Composition, OpaqueLabelShowsItsBackColourAndTransparentOneTheSurface) {
    // {20, 20, 120, 60} is exactly the label: left 20 plus width 100, top 20 plus height 40.
    EXPECT_EQ(firstPixelNot(screen(), {20, 20, 120, 60}, label.backColour), std::nullopt);
    label.transparent = true;
    EXPECT_EQ(firstPixelNot(screen(), {20, 20, 120, 60}, Rgb{0, 128, 0}), std::nullopt);
    // Composing must not write into the form's surface; the label is added only on the composed
    // screen.
    EXPECT_EQ(firstPixelNot(form.surface(), {20, 20, 120, 60}, Rgb{0, 128, 0}), std::nullopt)
        << "composing drew into the form's own surface";
}

// Each composition copies only what changed since the one before: the drawing of the form and
// the places of its labels then and now. A moved label leaves no trace, a later drawing shows.
TEST_F(Composition, AMovedLabelLeavesNoTraceAndALaterDrawingShows) {
    EXPECT_EQ(screen().pixel(25, 25), label.backColour);
    label.left = 60;
    label.top = 70;
    form.surface().setPixel(150, 5, Rgb{255, 0, 0});
    const Surface& s = screen();
    // The new place, from column 60 and row 70, does not overlap this rectangle, so it must show
    // the green drawing again.
    EXPECT_EQ(firstPixelNot(s, {20, 20, 60, 60}, Rgb{0, 128, 0}), std::nullopt) << "the label's old place";
    EXPECT_EQ(s.pixel(65, 75), label.backColour);
    // The pixel at (150, 5) lies outside both places of the label; it shows only if the drawing of
    // the form is copied as well.
    EXPECT_EQ(s.pixel(150, 5), (Rgb{255, 0, 0}));
    label.hide();
    EXPECT_EQ(screen().pixel(65, 75), (Rgb{0, 128, 0})) << "a hidden label's place";
}

TEST_F(Composition, HiddenLabelIsNotDrawnAndBorderIsOnePixelInside) {
    label.border = LabelBorder::FixedSingle;
    // The border takes the outermost row and column of the label, 20 and 119, and the back colour
    // starts one pixel inside.
    EXPECT_EQ(firstPixelNot(screen(), {20, 20, 120, 21}, Rgb{0, 0, 0}), std::nullopt);   // top edge
    EXPECT_EQ(firstPixelNot(screen(), {119, 20, 120, 60}, Rgb{0, 0, 0}), std::nullopt);  // right edge
    EXPECT_EQ(firstPixelNot(screen(), {21, 21, 119, 59}, label.backColour), std::nullopt);
    label.hide();
    // Unlike composing alone, the repaint fills the hidden label's place with the back colour,
    // covering the green drawing.
    rig.loop.doEvents();  // the repaint of the hidden label's place
    EXPECT_EQ(firstPixelNot(screen(), {20, 20, 120, 60}, background), std::nullopt);
}

struct AlignCase {
    Alignment alignment;
    const char* name;
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

class CaptionAlignment : public Composition, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(CaptionAlignment, InkSitsWhereTheAlignmentPutsIt) {
    label.caption = "OK";
    label.alignment = GetParam().alignment;
    auto [lo, hi] = inkColumns();
    ASSERT_GE(hi, lo) << "no caption drawn";
    // The label spans columns 20 to 119, so each gap is measured from an inner edge.
    const int leftGap = lo - 20, rightGap = 119 - hi;
    switch (GetParam().alignment) {
        case Alignment::Left:
            EXPECT_LE(leftGap, 3);
            EXPECT_GT(rightGap, 40);
            break;
        case Alignment::Right:
            EXPECT_LE(rightGap, 3);
            EXPECT_GT(leftGap, 40);
            break;
        case Alignment::Center:
            EXPECT_LE(std::abs(leftGap - rightGap), 3) << "gaps " << leftGap << " and " << rightGap;
            break;
    }
}

// The fourth argument names each instance after its case, for example
// Alignments/CaptionAlignment.Left.
INSTANTIATE_TEST_SUITE_P(Alignments, CaptionAlignment,
                         ::testing::Values(AlignCase{Alignment::Left, "Left"},
                                           AlignCase{Alignment::Right, "Right"},
                                           AlignCase{Alignment::Center, "Center"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(Composition, CaptionWrapsBetweenWordsAndStaysInsideTheLabel) {
    // At 40 pixels wide, the two words of this bold 12 point caption are expected not to fit on
    // one line.
    label.width = 40;
    label.caption = "WWW WWW";
    const Surface& s = screen();
    int top = 1000, bottom = -1;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            Rgb p = s.pixel(x, y);
            if (p.r < 100 && p.g < 100 && p.b < 100) {
                // The scan covers the whole screen, so any ink clipped wrongly outside the label
                // is caught.
                EXPECT_TRUE(label.pixelRect().contains(x, y)) << "ink outside the label at " << x << "," << y;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // A gap above 20 rows between the highest and lowest ink shows that a second line was drawn.
    EXPECT_GT(bottom - top, 20) << "the second word did not go to a second line";
}

TEST(Caption, MnemonicMarksAreNotDrawn) {
    struct Case {
        const char* caption;
        const char* shown;
    };
    // A single ampersand is dropped, a doubled one shows as one, a lone one leaves nothing, and
    // other signs pass through unchanged.
    for (Case c : {Case{"a&b", "ab"}, Case{"a&&b", "a&b"}, Case{"&", ""}, Case{"weiter <+>", "weiter <+>"}}) {
        EXPECT_EQ(displayedCaption(c.caption), c.shown) << c.caption;
    }
}

}  // namespace
}  // namespace peilrad
