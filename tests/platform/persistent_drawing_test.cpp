// What survives a repaint: the persistent-drawing switch, cls() and the first repaint of a newly
// shown form, seen on the presented screen.

#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "headless_rig.h"
#include "platform/form.h"
#include "platform/label.h"
#include "support/pixel_compare.h"

namespace peilrad {
namespace {

using testing::describe;
using testing::HeadlessRig;

constexpr Rgb background{0, 0, 96};
constexpr Rgb red{255, 0, 0};       // drawn with the switch on (the exercise's dial and figure)
constexpr Rgb yellow{255, 255, 0};  // drawn with the switch off (its needle and buttons)
constexpr Rgb green{0, 255, 0};     // the form's own mark, drawn by Form_Paint

// Points of the 160 x 120 screen where each drawing lies.
struct Point {
    int x, y;
};
constexpr Point onRed{20, 20}, onYellow{50, 20}, onMark{150, 5}, free{100, 100};

class DrawingForm : public Form {
public:
    explicit DrawingForm(EventLoop& loop) : Form(loop, "DrawingForm"), LabelWeiter(*this, "LabelWeiter") {
        setBackColour(background);
        LabelWeiter.left = 10;
        LabelWeiter.top = 10;
        LabelWeiter.width = 60;
        LabelWeiter.height = 20;
        LabelWeiter.transparent = true;
    }

    Label LabelWeiter;
    std::function<void()> onActivate;
    std::function<void(int)> onKey;

    void drawRed() { surface().fillBox(10, 10, 29, 29, red); }
    void drawYellow() { surface().fillBox(40, 10, 59, 29, yellow); }

protected:
    void Form_Activate() override {
        if (onActivate) onActivate();
    }
    void Form_Paint() override { surface().fillBox(146, 2, 153, 9, green); }
    void Form_KeyDown(int keyCode, int) override {
        if (onKey) onKey(keyCode);
    }
};

// What the screen shows at the four points, e.g. "red yellow mark -" for all drawings present.
std::string seen(const HeadlessRig& rig) {
    const Surface* s = rig.backend.lastPresented();
    if (!s) return "nothing presented";
    auto at = [s](Point p, Rgb want, const char* name) {
        Rgb c = s->pixel(p.x, p.y);
        if (c == want) return std::string(name);
        if (c == background) return std::string("-");
        return describe(c);
    };
    return at(onRed, red, "red") + " " + at(onYellow, yellow, "yellow") + " " + at(onMark, green, "mark") +
           " " + at(free, background, "free");
}

using Notes = std::vector<std::string>;

// The read exercise builds an item like this: hide its buttons, clear, switch persistent drawing
// on and clear again, draw the picture, let events run, switch off, draw the needle and the
// buttons, let events run.
void buildItem(DrawingForm& form, const HeadlessRig& rig, Notes& notes) {
    form.LabelWeiter.hide();  // leaves its rectangle, across the red box, to be repainted
    form.cls();
    form.setPersistentDrawing(true);
    form.cls();
    form.drawRed();
    form.invalidate({0, 0, 80, 40});  // as if a window had covered the picture meanwhile
    form.loop().doEvents();
    notes.push_back("events with the switch on: " + seen(rig));
    form.setPersistentDrawing(false);
    form.drawYellow();
    form.loop().doEvents();
    notes.push_back("events with the switch off: " + seen(rig));
    form.LabelWeiter.show();
}

TEST(PersistentDrawing, ARepaintKeepsWhatWasDrawnWithTheSwitchOnAndRemovesTheRest) {
    // Item 1 is built by the activation, item 2 by N; R forces a repaint of the whole form.
    HeadlessRig rig("key 82\nkey 78\nkey 82\n");
    DrawingForm form(rig.loop);
    Notes notes;
    form.onActivate = [&] { buildItem(form, rig, notes); };
    form.onKey = [&](int key) {
        if (key == 78) buildItem(form, rig, notes);
        if (key == 82) {
            form.invalidateAll();
            rig.loop.doEvents();
            notes.push_back("forced repaint: " + seen(rig));
        }
    };
    rig.loop.run(form);

    const Notes item = {"events with the switch on: red - mark free",
                        "events with the switch off: red yellow mark free",
                        "forced repaint: red - mark free"};
    Notes want = item;
    want.insert(want.end(), item.begin(), item.end());
    EXPECT_EQ(notes, want);
}

TEST(PersistentDrawing, ClsWithTheSwitchOffGoesBackToTheStoredImageAndWithItOnClearsIt) {
    HeadlessRig rig("");
    DrawingForm form(rig.loop);
    Notes notes;
    form.onActivate = [&] {
        form.setPersistentDrawing(true);
        form.cls();
        form.drawRed();
        form.setPersistentDrawing(false);
        form.drawYellow();
        form.cls();
        rig.loop.doEvents();
        notes.push_back(seen(rig));
        form.setPersistentDrawing(true);
        form.cls();
        form.setPersistentDrawing(false);
        form.invalidateAll();
        rig.loop.doEvents();
        notes.push_back(seen(rig));
    };
    rig.loop.run(form);
    EXPECT_EQ(notes, (Notes{"red - mark free", "- - mark free"}));
}

// A hidden form gives its pixels back; shown again it is repainted from the stored image.
TEST(PersistentDrawing, AFormHiddenAndShownAgainShowsItsStoredImageAndItsMark) {
    HeadlessRig rig("key 72\n");
    DrawingForm form(rig.loop);
    Notes notes;
    bool built = false;
    form.onActivate = [&] {
        if (std::exchange(built, true)) return;
        form.setPersistentDrawing(true);
        form.cls();
        form.drawRed();
        form.setPersistentDrawing(false);
        form.drawYellow();
        rig.loop.doEvents();
        notes.push_back(seen(rig));
    };
    form.onKey = [&](int) {
        form.hide();
        form.show();
        rig.loop.doEvents();
        notes.push_back(seen(rig));
    };
    rig.loop.run(form);
    EXPECT_EQ(notes, (Notes{"red yellow mark free", "red - mark free"}));
}

// Without the switch: a newly shown form whose activation draws after clearing it (or without
// clearing it) keeps the drawing when the pending events run.
struct ActivateCase {
    const char* name;
    std::function<void(DrawingForm&)> before;
};

void PrintTo(const ActivateCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstRepaint : public ::testing::TestWithParam<ActivateCase> {};

TEST_P(FirstRepaint, CannotWipeWhatTheActivationDrew) {
    HeadlessRig rig("");
    DrawingForm form(rig.loop);
    Notes notes;
    form.onActivate = [&] {
        GetParam().before(form);
        form.drawYellow();
        rig.loop.doEvents();
        notes.push_back(seen(rig));
    };
    rig.loop.run(form);
    EXPECT_EQ(notes, (Notes{"- yellow mark free"}));
    EXPECT_FALSE(form.surface().hasStoredImage());
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstRepaint,
                         ::testing::Values(ActivateCase{"Cls", [](DrawingForm& f) { f.cls(); }},
                                           ActivateCase{"Refresh", [](DrawingForm& f) { f.refresh(); }},
                                           ActivateCase{"NoClear", [](DrawingForm&) {}},
                                           // The label's rectangle lies under the drawing: the clear must
                                           // satisfy its pending repaint too.
                                           ActivateCase{"HiddenLabelThenCls",
                                                        [](DrawingForm& f) {
                                                            f.LabelWeiter.hide();
                                                            f.cls();
                                                        }}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace peilrad
